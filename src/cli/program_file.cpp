/*
 * Turns a file's bytes into a translated program, with the reasons when that cannot be done.
 * translate_bytes classifies the bytes, records what loading will leave out, fills the text buffer
 * through BytesInput and compiles only when the kind is text. The functions after it change
 * nothing: they read the ProgramFile it filled, read_problem for a file that could not be read,
 * kind_problem for one of the wrong kind, read_warnings for lost parts and error_report for a
 * failed translation.
 */
#include "cli/program_file.h"

#include <algorithm>
#include <cstring>

#include "console/cp865.h"
#include "files/file_system.h"

namespace zirpo::cli {
namespace {

constexpr char kCtrlZ = 0x1A;

// The file's bytes as Load reads them from a disk.
class BytesInput : public InputFile {
 public:
  explicit BytesInput(std::string_view bytes) : bytes_(bytes) {}
  // Hands out the bytes piece by piece and shrinks the view by as much; a count of 0 tells the
  // reader that the end is reached. The bytes must outlive this object, which holds only a view of
  // them.
  ReadResult read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min(size, bytes_.size());
    if (n > 0) std::memcpy(buffer, bytes_.data(), n);
    bytes_.remove_prefix(n);
    ReadResult r;
    r.count = n;
    return r;
  }

 private:
  std::string_view bytes_;
};

// Load ends a line only at CR LF, so a file written with LF alone reads as
// one long line; the hint tells why its translation fails. A file with any
// CR LF in it (a program, or binary data) gets no hint.
bool has_lf_line_ends(std::string_view bytes) {
  bool lone_lf = false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') continue;
    if (i > 0 && bytes[i - 1] == '\r') return false;
    lone_lf = true;
  }
  return lone_lf;
}

// Anything but blanks, line ends and more Ctrl-Z after the first Ctrl-Z.
bool has_text_after_ctrl_z(std::string_view bytes) {
  const std::size_t z = bytes.find(kCtrlZ);
  if (z == std::string_view::npos) return false;
  // The search starts at the Ctrl-Z itself, which is in the skipped set, so a file that ends in it
  // gives false.
  return bytes.find_first_not_of(std::string_view(" \t\r\n\x1a", 5), z) != std::string_view::npos;
}

// The lines longer than a program line, split as Load splits them: CR ends
// a line (an LF right after it belongs to it), Ctrl-Z ends the file.
std::vector<ProgramFile::CutLine> long_lines_of(std::string_view bytes) {
  std::vector<ProgramFile::CutLine> out;
  int line = 1, length = 0;
  // A line of 28 is not listed, one of 29 is; the count goes back to 0 either way.
  auto end_line = [&] {
    if (length > kLineWidth) out.push_back({line, length});
    ++line;
    length = 0;
  };
  for (std::size_t i = 0; i < bytes.size() && bytes[i] != kCtrlZ && line <= kLineRecords; ++i) {
    if (bytes[i] != '\r') {
      ++length;
      continue;
    }
    if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    end_line();
  }
  // A last line without CR still counts; nothing after the last CR makes no line.
  if (length > 0 && line <= kLineRecords) end_line();
  return out;
}

struct Signature {
  std::string_view start;
  const char* format;
};

// Files a pupil hands in by mistake, known by their first bytes.
constexpr Signature kSignatures[] = {
    {std::string_view("\x89PNG", 4), "a PNG image"},
    {std::string_view("\xFF\xD8\xFF", 3), "a JPEG image"},
    {"GIF8", "a GIF image"},
    {"BM", "a BMP image"},
    {"%PDF", "a PDF document"},
    {std::string_view("PK\x03\x04", 4), "a ZIP archive or an office document"},
    {std::string_view("\xD0\xCF\x11\xE0", 4), "an office document"},
    {"{\\rtf", "an RTF document"},
};

constexpr const char* kLfEnds = "lines end in LF, not CR LF";

}  // namespace

std::string utf16_form(std::string_view text) {
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) return "UTF-16";
  const std::size_t pairs = std::min<std::size_t>(text.size() / 2, 512);
  std::size_t even_nul = 0, odd_nul = 0;
  for (std::size_t i = 0; i < pairs; ++i) {
    even_nul += text[2 * i] == '\0' ? 1 : 0;
    odd_nul += text[2 * i + 1] == '\0' ? 1 : 0;
  }
  if (pairs == 0) return "";
  // ASCII letters in UTF-16LE have NUL as their second byte: 10 such pairs give odd_nul 10 and
  // even_nul 0, and 20 >= 10 with 0 < 10 passes. Data with many NULs in both places fails the
  // second test.
  if (odd_nul * 2 >= pairs && even_nul * 8 < pairs) return "UTF-16LE";
  if (even_nul * 2 >= pairs && odd_nul * 8 < pairs) return "UTF-16BE";
  return "";
}

// The order of the tests matters. UTF-16 comes before the NUL test, since its text is full of NULs
// and would be reported as binary, and UTF-8 and Windows-1252 are looked for only in bytes without
// a NUL. format is set for utf16 and other and left empty for the rest.
FileKind file_kind(std::string_view bytes, std::string& format) {
  format.clear();
  if (bytes.size() > kProgramReadLimit) bytes = bytes.substr(0, kProgramReadLimit);
  for (const Signature& s : kSignatures) {
    // "BM" also begins an ordinary word: only a BMP's header counts.
    if (s.start == "BM" && (bytes.size() < 26 || bytes[14] > 124 || bytes[6] != 0)) continue;
    if (bytes.substr(0, s.start.size()) == s.start) {
      format = s.format;
      return FileKind::other;
    }
  }
  if (std::string form = utf16_form(bytes); !form.empty()) {
    format = std::move(form);
    return FileKind::utf16;
  }
  if (bytes.find('\0') != std::string_view::npos) {
    format = "NUL bytes";
    return FileKind::other;
  }
  if (bytes.find_first_not_of(std::string_view(" \t\r\n\x1a", 5)) == std::string_view::npos) return FileKind::empty;
  // Plain ASCII is valid UTF-8 as well, so it must be told apart first to pass as text.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && is_utf8(bytes)) return FileKind::utf8;
  // Windows-1252's Danish letters are box-drawing characters in code page
  // 865, which no program holds; its own Danish letters make it code page 865.
  constexpr std::string_view kAnsiDanish = "\xC6\xD8\xC5\xE6\xF8\xE5";
  constexpr std::string_view kCp865Danish = "\x92\x9D\x8F\x91\x9B\x86";
  // One letter of the second set is enough to make it text: \xE6 alone gives ansi, \xE6 with \x91
  // gives text.
  if (bytes.find_first_of(kAnsiDanish) != std::string_view::npos &&
      bytes.find_first_of(kCp865Danish) == std::string_view::npos)
    return FileKind::ansi;
  return FileKind::text;
}

void translate_bytes(ProgramFile& f, std::string_view bytes) {
  // Noted before the bytes are cut, while the size still tells.
  f.cut_at_limit = bytes.size() > kProgramReadLimit;
  if (f.cut_at_limit) bytes = bytes.substr(0, kProgramReadLimit);
  f.name = printable_text(f.path);
  initialise_machine(f.machine);
  clear_text(f.text);
  f.read = FileRead::read;
  f.kind = file_kind(bytes, f.format);
  f.byte_order_mark = f.kind == FileKind::utf8 && bytes.starts_with("\xEF\xBB\xBF");
  f.lf_line_ends = has_lf_line_ends(bytes);
  f.after_ctrl_z = has_text_after_ctrl_z(bytes);
  f.cut_lines = long_lines_of(bytes);
  BytesInput input(bytes);
  // Also done for a kind that is not translated, so that report is filled for read_warnings.
  f.report = read_source(f.text, input);
  if (f.kind != FileKind::text) return;
  TranslationListener silent;
  f.record = compile(f.text, f.machine, f.compiler, silent);
  if (f.record.result == CompileResult::ok) f.machine.p = 0;
}

// A ProgramFile that was never loaded gives the failure message, as failed is the initial value of
// read.
std::string read_problem(const ProgramFile& f) {
  switch (f.read) {
    case FileRead::read: return "";
    case FileRead::not_found: return "Fil findes ikke";
    case FileRead::path_not_found: return "Katalogsti findes ikke";
    case FileRead::failed: return "Fejl under læsning af fil";
  }
  return "";
}

std::string kind_problem(const ProgramFile& f) {
  // An unread file has its reason from read_problem, and its kind is only the default.
  if (f.read != FileRead::read) return "";
  switch (f.kind) {
    case FileKind::text: return "";
    case FileKind::empty: return "empty file";
    // With LF line ends the advice becomes a pipe through unix2dos, which changes the encoding and
    // the line ends in one go.
    case FileKind::utf8:
      // iconv -c drops the byte-order mark, which code page 865 has no character for.
      return std::string(f.byte_order_mark ? "saved as UTF-8 with a byte-order mark: convert with iconv -c -f UTF-8 -t CP865"
                                           : "saved as UTF-8: convert with iconv -f UTF-8 -t CP865") +
             (f.lf_line_ends ? " | unix2dos" : "");
    case FileKind::ansi:
      return std::string("saved as Windows-1252: convert with iconv -f WINDOWS-1252 -t CP865") +
             (f.lf_line_ends ? " | unix2dos" : "");
    case FileKind::utf16: return "saved as UTF-16: convert with iconv -f " + f.format + " -t CP865";
    case FileKind::other: return "not a program file (" + f.format + ")";
  }
  return "";
}

std::vector<std::string> read_warnings(const ProgramFile& f) {
  std::vector<std::string> out;
  if (f.read != FileRead::read || f.kind == FileKind::other || f.kind == FileKind::utf16 || f.kind == FileKind::empty)
    return out;
  if (f.report.too_long) out.push_back("Filen er for lang. Alt efter linie 200 ignoreret.");
  // LF line ends make lines long by themselves, so the LF advice stands in for this warning.
  if (f.report.long_lines && !f.lf_line_ends) {
    out.push_back("Lange linier i filen er ikke fuldt indlæst");
    if (!f.cut_lines.empty()) {
      const ProgramFile::CutLine& first = f.cut_lines.front();
      const std::size_t more = f.cut_lines.size() - 1;
      out.push_back("line " + std::to_string(first.line) + " has " + std::to_string(first.length) + " characters, " +
                    std::to_string(kLineWidth) + " were read" +
                    (more == 0 ? "" : " (and " + std::to_string(more) + (more == 1 ? " more line)" : " more lines)")));
    }
  }
  // For UTF-8 and Windows-1252 the unix2dos step is already in kind_problem's command.
  if (f.lf_line_ends && f.kind == FileKind::text) out.push_back(std::string(kLfEnds) + ": convert the file with unix2dos");
  if (f.after_ctrl_z) out.push_back("text after a Ctrl-Z, which ends the file, was not read");
  if (f.cut_at_limit)
    out.push_back("longer than " + std::to_string(kProgramReadLimit >> 20) + " MiB: only the first " +
                  std::to_string(kProgramReadLimit >> 20) + " MiB read, as Load reads it");
  return out;
}

std::string source_line(const TextBuffer& t, int line) {
  std::string text = line_text(t, line);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return utf8(text);
}

std::string error_position_text(const CompileRecord& r) {
  return std::to_string(r.error_position.line + 1) + ":" + std::to_string(r.error_position.column) + ": " +
         utf8(r.error_message);
}

std::string error_report(const ProgramFile& f) {
  const TextPosition at = f.record.error_position;
  std::string out = f.name + ":" + error_position_text(f.record) + "\n";
  out += source_line(f.text, at.line) + "\n";
  // Column 1 puts the caret first on its line, column 5 after four spaces; the column must be at
  // least 1, as the subtraction goes into an unsigned size.
  out += std::string(static_cast<std::size_t>(at.column - 1), ' ') + "^\n";
  return out;
}

}  // namespace zirpo::cli
