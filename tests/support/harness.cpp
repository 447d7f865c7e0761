/*
 * Runs a program on its scripted host and reads rows of its screen back for checks.
 */
#include "support/harness.h"

namespace zirpo::testing {

int Harness::run() {
  try {
    return run_program(program);
  } catch (const ScriptEnd&) {
    return -1;
  }
}

std::string Harness::row(int r, int first, int last) const { return row_text(screen(), r, first, last); }

::testing::AssertionResult row_starts_with(const Screen& s, int row, int first, std::string_view text) {
  const std::string actual = row_text(s, row, first);
  // Compares only as many bytes as the text has, so the rest of the row may hold anything; an
  // empty text matches.
  if (actual.compare(0, text.size(), text) == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " from column " << first << "\n  expected: \"" << text
                                       << "\"\n  actual:   \"" << actual << "\"\nscreen:\n"
                                       << screen_dump(s);
}

}  // namespace zirpo::testing
