// The teacher's cases file on arbitrary text: the parse must be sound, its
// messages printable, and the cases it finds must read back the same when
// written out again.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/cases.h"
#include "utf8_check.h"

namespace {

using namespace zirpo::cli;

void check(bool ok) {
  if (!ok) std::abort();
}

// The cases' numbers in the file's own form, one case after another.
std::string written_out(const CasesParse& p) {
  std::string text;
  for (const TestCase& c : p.cases) {
    text += "input:";
    for (std::int16_t n : c.input) text += " " + std::to_string(n);
    text += "\noutput:";
    for (std::int16_t n : c.output) text += ", " + std::to_string(n);
    text += "\n\n";
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const CasesParse p = parse_cases(text);
  int lines = 1;
  for (char ch : text) lines += ch == '\n' ? 1 : 0;

  check(zirpo::fuzz::is_utf8(p.error));
  check(p.error_line >= 0 && p.error_line <= lines);
  if (!p.error.empty()) return 0;
  check(!p.cases.empty());
  int previous = 0;
  for (const TestCase& c : p.cases) {
    check(c.line > previous && c.line <= lines);
    previous = c.line;
    check(zirpo::fuzz::is_utf8(c.name));
    for (std::int16_t n : c.input) check(n >= -9999 && n <= 9999);
    for (std::int16_t n : c.output) check(n >= -9999 && n <= 9999);
  }

  const CasesParse again = parse_cases(written_out(p));
  check(again.error.empty() && again.cases.size() == p.cases.size());
  for (std::size_t i = 0; i < p.cases.size(); ++i) {
    check(again.cases[i].input == p.cases[i].input);
    check(again.cases[i].output == p.cases[i].output);
  }
  return 0;
}
