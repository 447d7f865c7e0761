#pragma once
// A program file for the command line: read as Load reads it (code page
// 865, its line rules) and translated with no screen.

#include <string>
#include <vector>

#include "cli/visible_names.h"
#include "compiler/compiler.h"
#include "text/text_buffer.h"
#include "files/files.h"
#include "machine/machine.h"

namespace zirpo::cli {

enum class FileRead { read, not_found, path_not_found, failed };

struct ProgramFile {
  std::string path;  // as given
  std::string name;  // the path as messages show it (printable_text)
  FileRead read = FileRead::failed;
  LoadReport report;
  bool lf_line_ends = false;  // an LF without CR before it, as Linux editors write lines
  bool cut_at_limit = false;  // the file goes on after the bytes Load reads
  TextBuffer text;
  Machine machine;  // the initial machine with the translation in it
  CompilerState compiler;
  CompileRecord record;
};

// Reads and, when that went well, translates. The machine starts as at
// start-up; after a successful translation P is set to 0, ready to run.
void load_and_translate(ProgramFile& f);

// Load's message for a file that could not be read (UTF-8), or "".
std::string read_problem(const ProgramFile& f);
// Load's warnings about what was left out (UTF-8): lines after line 200,
// lines longer than 28 characters, bytes after Load's limit; and a hint for
// a file with LF line ends.
std::vector<std::string> read_warnings(const ProgramFile& f);

// A program line as UTF-8, without its trailing blanks.
std::string source_line(const TextBuffer& t, int line);

// "LINE:COLUMN: message" of a translation error (UTF-8).
std::string error_position_text(const CompileRecord& r);
// The same for the check table, with a word on LF line ends when the file has them.
std::string error_position_text(const ProgramFile& f);

// "FILE:LINE:COLUMN: message", the source line and a caret under the
// column, each line ending in "\n" (UTF-8).
std::string error_report(const ProgramFile& f);

}  // namespace zirpo::cli
