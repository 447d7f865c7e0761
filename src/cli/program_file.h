#pragma once
// A program file for the command line: read as Load reads it (code page
// 865, its line rules) and translated with no screen. translate_bytes works
// on the file's bytes alone, so the check's core needs no file system;
// load_and_translate reads a host file first (read_program_file.cpp, which
// alone needs the host's file system).

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/visible_names.h"
#include "compiler/compiler.h"
#include "text/text_buffer.h"
#include "files/files.h"
#include "machine/machine.h"

namespace zirpo::cli {

// Load stops reading after this many bytes, so nothing beyond them matters.
constexpr std::size_t kProgramReadLimit = kLoadReadLimit;

enum class FileRead { read, not_found, path_not_found, failed };

// What the bytes are, before Load reads them as code page 865 text.
enum class FileKind {
  text,   // code page 865 (or plain ASCII) text
  empty,  // nothing, or only blanks and line ends
  utf8,   // valid UTF-8 with letters beyond ASCII: saved by a Linux editor
  ansi,   // Æ Ø Å æ ø å as Windows-1252 (Latin-1) bytes: saved by an old Windows editor
  utf16,  // UTF-16, as Notepad saves "Unicode"
  other,  // NUL bytes or a known binary format: no program at all
};

struct ProgramFile {
  std::string path;  // as given
  std::string name;  // the path as messages show it (printable_text)
  FileRead read = FileRead::failed;
  FileKind kind = FileKind::text;
  std::string format;  // for FileKind::other: "a PNG image", "NUL bytes" ...; for utf16 its iconv name
  bool byte_order_mark = false;  // for FileKind::utf8: it begins with one
  LoadReport report;
  bool lf_line_ends = false;  // an LF without CR before it, as Linux editors write lines
  bool after_ctrl_z = false;  // text after a Ctrl-Z, which ends the file for Load
  bool cut_at_limit = false;  // the file goes on after the bytes Load reads
  struct CutLine {
    int line = 0;    // from 1
    int length = 0;  // characters, more than 28
  };
  std::vector<CutLine> cut_lines;  // the lines Load kept only the start of
  TextBuffer text;
  Machine machine;  // the initial machine with the translation in it
  CompilerState compiler;
  CompileRecord record;
};

// Reads f.path and, when that went well, translates. The machine starts as
// at start-up; after a successful translation P is set to 0, ready to run.
void load_and_translate(ProgramFile& f);
// The same from the file's bytes (at most kProgramReadLimit of them matter;
// more of them tell that the file goes on after what Load reads).
// A file that is no program text (f.kind) is not translated.
void translate_bytes(ProgramFile& f, std::string_view bytes);

// What the bytes are: text, empty, UTF-8 or no text at all (with `format`).
FileKind file_kind(std::string_view bytes, std::string& format);
// "UTF-16", "UTF-16LE" or "UTF-16BE" (iconv's names) for text that looks
// like UTF-16, else "".
std::string utf16_form(std::string_view text);

// Load's message for a file that could not be read (UTF-8), or "".
std::string read_problem(const ProgramFile& f);
// Why a file that was read is no program text ("empty file", "saved as
// UTF-8: ..."), or "".
std::string kind_problem(const ProgramFile& f);
// Load's warnings about what was left out (UTF-8): lines after line 200,
// lines longer than 28 characters, bytes after Load's limit; and hints for
// LF line ends and for text after a Ctrl-Z.
std::vector<std::string> read_warnings(const ProgramFile& f);

// A program line as UTF-8, without its trailing blanks.
std::string source_line(const TextBuffer& t, int line);

// "LINE:COLUMN: message" of a translation error (UTF-8).
std::string error_position_text(const CompileRecord& r);

// "FILE:LINE:COLUMN: message", the source line and a caret under the
// column, each line ending in "\n" (UTF-8).
std::string error_report(const ProgramFile& f);

}  // namespace zirpo::cli
