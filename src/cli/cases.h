#pragma once
// The teacher's cases file: plain text, one case after another.
//
//   # Opgave 3: the sum of two numbers
//   input: 3 4
//   output: 7
//
//   input: -2 2
//   output: 0
//
// Blank lines separate cases; "#" starts a comment to the end of the line;
// "input:" (or "in:", "ind:") gives the numbers IND reads, "output:" (or
// "out:", "ud:") the numbers UD must write, in order, separated by blanks or
// commas; several such lines add up; "name:" names a case and "points:"
// gives what it is worth (1 unless given). A case without an output line
// expects no output. Upper and lower case are the same.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zirpo::cli {

struct TestCase {
  std::string name;  // "" unless given
  int line = 0;      // where the case starts, from 1
  int points = 1;    // what passing it is worth
  std::vector<std::int16_t> input;
  std::vector<std::int16_t> output;
};

struct CasesParse {
  std::vector<TestCase> cases;
  std::string error;   // the first fault, else ""
  int error_line = 0;  // its line from 1; 0 for the file as a whole
};

// The text of a cases file: UTF-8 (a byte-order mark at the start is
// skipped) or code page 865. A file in UTF-16 is refused with a hint.
CasesParse parse_cases(std::string_view text);

// A cases file is a page or two; more than this is no cases file.
constexpr std::size_t kCasesFileLimit = 4 << 20;

// Reads and parses the file; a file that cannot be read, or is longer than
// kCasesFileLimit, is an error of the whole file.
CasesParse read_cases_file(const std::string& path);

}  // namespace zirpo::cli
