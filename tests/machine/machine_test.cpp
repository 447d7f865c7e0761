/*
 * Checks the machine's number helpers against tables of values, and the reset of its state,
 * without a screen or a key script.
 */
#include <gtest/gtest.h>

#include "machine/machine.h"

namespace zirpo {
namespace {

// The code is the value divided by 100, rounded towards zero, and the operand is the remainder
// without its sign: -250 gives -2 and 50. For -5 the code is 0, so the sign is lost.
TEST(Machine, DecodeSplitsCodeAndOperand) {
  struct Case {
    std::int16_t value;
    Instruction expected;
  };
  const Case cases[] = {
      {-100, {-1, 0}},  // the empty cell
      {-5, {0, 5}},     // a name marker
      {1234, {12, 34}}, {-250, {-2, 50}}, {0, {0, 0}},     {1299, {12, 99}},
      {231, {2, 31}},   {1000, {10, 0}},  {-1, {0, 1}},    {9999, {99, 99}},
      {32767, {327, 67}}, {-32768, {-327, 68}},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.value), c.expected) << "value " << c.value;
}

// The remainder by 10000 keeps the sign of A: -12345 becomes -2345, and -20000 becomes 0.
TEST(Machine, NormaliseKeepsTheSignAndTheLastFourDigits) {
  struct Case {
    std::int32_t a, expected;
  };
  const Case cases[] = {
      {12345, 2345}, {-12345, -2345}, {10000, 0},  {-20000, 0},         {9999, 9999},
      {-9999, -9999}, {0, 0},         {1, 1},      {2147483647, 3647},  {-2147483647, -3647},
  };
  for (const Case& c : cases) EXPECT_EQ(normalise(c.a), c.expected) << "A " << c.a;
}

TEST(Machine, MnemonicsAreFourCharacters) {
  const char* expected[] = {"TOM ", "STOP", "HENT", "GEM ", "ADD ", "SUB ", "MULT",
                            "DIV ", "IND ", "UD  ", "HOP ", "HNUL", "HNEG"};
  for (int code = 0; code <= 12; ++code) EXPECT_EQ(mnemonic(code), expected[code]) << "code " << code;
  EXPECT_EQ(mnemonic(9), "UD  ");
}

// The fields are given other values first, so the zeros checked below must come from
// initialise_machine.
TEST(Machine, InitialiseEmptiesEveryCell) {
  Machine m;
  m.a = 77;
  m.p = 12;
  m.code_end_mark = 9;
  m.source_line_map[4] = 3;
  initialise_machine(m);
  for (std::int16_t v : m.cells) EXPECT_EQ(v, kEmptyCell);
  for (std::int16_t line : m.source_line_map) EXPECT_EQ(line, 0);
  EXPECT_EQ(m.a, 0);
  EXPECT_EQ(m.p, 0);
  EXPECT_EQ(m.code_end_mark, 0);
}

}  // namespace
}  // namespace zirpo
