#include "cli/program_file.h"

#include <algorithm>
#include <memory>

#include "console/cp865.h"
#include "host/posix_file_system.h"

namespace zirpo::cli {
namespace {

// The file as Load reads it, its bytes kept for the checks after it.
class KeptInput : public InputFile {
 public:
  explicit KeptInput(InputFile& file) : file_(file) {}
  ReadResult read(char* buffer, std::size_t size) override {
    const ReadResult r = file_.read(buffer, size);
    if (!r.failed) bytes.append(buffer, std::min(r.count, size));
    return r;
  }
  // True when the file goes on after what Load read.
  bool goes_on() {
    char one;
    return file_.read(&one, 1).count > 0;
  }
  std::string bytes;

 private:
  InputFile& file_;
};

// Load ends a line only at CR LF, so a file written with LF alone reads as
// one long line; the hint tells why its translation fails. A file with any
// CR LF in it (a program, or binary data) gets no hint.
bool has_lf_line_ends(std::string_view bytes) {
  bool lone_lf = false;
  char previous = 0;
  for (const char c : bytes) {
    if (c == '\n') {
      if (previous == '\r') return false;
      lone_lf = true;
    }
    previous = c;
  }
  return lone_lf;
}

constexpr const char* kLfEnds = "lines end in LF, not CR LF";

}  // namespace

void load_and_translate(ProgramFile& f) {
  f.name = printable_text(f.path);
  initialise_machine(f.machine);
  clear_text(f.text);
  std::unique_ptr<InputFile> input;
  switch (open_host_file(f.path, input)) {
    case OpenOutcome::opened: break;
    case OpenOutcome::file_not_found: f.read = FileRead::not_found; return;
    case OpenOutcome::path_not_found: f.read = FileRead::path_not_found; return;
    case OpenOutcome::other_failure: f.read = FileRead::failed; return;
  }
  KeptInput kept(*input);
  f.report = read_source(f.text, kept);
  if (f.report.read_failed) {
    f.read = FileRead::failed;
    return;
  }
  f.read = FileRead::read;
  f.lf_line_ends = has_lf_line_ends(kept.bytes);
  f.cut_at_limit = kept.bytes.size() >= kLoadReadLimit && !f.report.too_long && kept.goes_on();
  TranslationListener silent;
  f.record = compile(f.text, f.machine, f.compiler, silent);
  if (f.record.result == CompileResult::ok) f.machine.p = 0;
}

std::string read_problem(const ProgramFile& f) {
  switch (f.read) {
    case FileRead::read: return "";
    case FileRead::not_found: return "Fil findes ikke";
    case FileRead::path_not_found: return "Katalogsti findes ikke";
    case FileRead::failed: return "Fejl under læsning af fil";
  }
  return "";
}

std::vector<std::string> read_warnings(const ProgramFile& f) {
  std::vector<std::string> out;
  if (f.read != FileRead::read) return out;
  if (f.report.too_long) out.push_back("Filen er for lang. Alt efter linie 200 ignoreret.");
  if (f.report.long_lines) out.push_back("Lange linier i filen er ikke fuldt indlæst");
  if (f.cut_at_limit)
    out.push_back("longer than " + std::to_string(kLoadReadLimit >> 20) + " MiB: only the first " +
                  std::to_string(kLoadReadLimit >> 20) + " MiB read, as Load reads it");
  if (f.lf_line_ends) out.push_back(std::string(kLfEnds) + ": convert the file with unix2dos");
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

std::string error_position_text(const ProgramFile& f) {
  std::string text = error_position_text(f.record);
  if (f.lf_line_ends) text += std::string("; ") + kLfEnds;
  return text;
}

std::string error_report(const ProgramFile& f) {
  const TextPosition at = f.record.error_position;
  std::string out = f.name + ":" + error_position_text(f.record) + "\n";
  out += source_line(f.text, at.line) + "\n";
  out += std::string(static_cast<std::size_t>(at.column - 1), ' ') + "^\n";
  return out;
}

}  // namespace zirpo::cli
