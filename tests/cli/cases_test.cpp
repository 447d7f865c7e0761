// The teacher's cases file and the numbers typed for IND.

#include <gtest/gtest.h>

#include <sstream>

#include "cli/cases.h"
#include "cli/commands.h"
#include "cli/machine_run.h"

namespace zirpo::cli {
namespace {

// Checks that parse_cases turns a text into cases or into one error with its line, that
// typed_number reads a typed line by the screen's rules, and that run_command prompts on the error
// stream. The fault and number tests run from tables whose rows print their text or name it on
// failure.
TEST(Cases, AForgivingFormat) {
  // Covers CRLF ends, keys in either case, commas or blanks between numbers, and runs of blank
  // lines between cases.
  const CasesParse p = parse_cases(
      "# opgave 3\r\n"
      "input: 3 4\r\n"
      "output: 7\r\n"
      "\r\n"
      "  Name: store tal  \n"
      "IN: 9999,  -9999\n"
      "# a comment inside a case does not end it\n"
      "in: +5\n"
      "out: 0 5\n"
      "\n\n\n"
      "output:\n"
      "ud: 1   # WRITE(1) and nothing to read\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.cases.size(), 3u);
  EXPECT_EQ(p.cases[0].input, (std::vector<std::int16_t>{3, 4}));
  EXPECT_EQ(p.cases[0].output, (std::vector<std::int16_t>{7}));
  EXPECT_EQ(p.cases[0].line, 2);
  EXPECT_EQ(p.cases[1].name, "store tal");
  // Two input lines in one case add up: 9999 and -9999, then 5.
  EXPECT_EQ(p.cases[1].input, (std::vector<std::int16_t>{9999, -9999, 5}));
  EXPECT_EQ(p.cases[1].output, (std::vector<std::int16_t>{0, 5}));
  EXPECT_TRUE(p.cases[2].input.empty());
  EXPECT_EQ(p.cases[2].output, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(p.cases[2].line, 13);
  // No case here has a points line, so 1 is the default.
  for (const TestCase& c : p.cases) EXPECT_EQ(c.points, 1);
}

// Both ends of the range, 0 and 1000, are accepted, and the points line may stand before or after
// the other keys.
TEST(Cases, PointsGiveACaseItsWorth) {
  const CasesParse p = parse_cases("points: 3\ninput: 1\n\nname: a\nPOINTS: 0\n\ninput: 2\npoints: 1000\n");
  ASSERT_EQ(p.error, "");
  ASSERT_EQ(p.cases.size(), 3u);
  EXPECT_EQ(p.cases[0].points, 3);
  EXPECT_EQ(p.cases[1].points, 0);
  EXPECT_EQ(p.cases[1].name, "a");
  EXPECT_EQ(p.cases[2].points, 1000);
}

TEST(Cases, FaultsNameTheirLine) {
  struct Case {
    const char* text;
    int line;
    std::string error;
  } cases[] = {
      {"input: 3\nexpect: 3\n", 2, "expected \"input:\", \"output:\", \"name:\" or \"points:\""},
      {"input 3\n", 1, "expected \"input:\", \"output:\", \"name:\" or \"points:\""},
      // Two cases run together where the blank line between them was forgotten.
      {"name: a\ninput: 1\nname: b\ninput: 2\n", 3, "a second \"name:\" in one case (a blank line starts the next case)"},
      {"points: 2\ninput: 1\n# comment\npoints: 3\n", 4, "a second \"points:\" in one case"},
      {"points: two\n", 1, "not a number of points 0..1000: two"},
      {"points: -1\n", 1, "not a number of points 0..1000: -1"},
      {"points: 1001\n", 1, "not a number of points 0..1000: 1001"},
      {"input: 3\n\noutput: 7 x\n", 3, "not a whole number -9999..9999: x"},
      {"input: 10000\n", 1, "not a whole number -9999..9999: 10000"},
      {"output: 1.5\n", 1, "not a whole number -9999..9999: 1.5"},
      {"# nothing\n\n", 0, "no cases"},
      {"", 0, "no cases"},
  };
  for (const Case& c : cases) {
    const CasesParse p = parse_cases(c.text);
    EXPECT_EQ(p.error, c.error) << c.text;
    EXPECT_EQ(p.error_line, c.line) << c.text;
    // One fault discards the whole file: in "input: 3", blank line, "output: 7 x", the sound first
    // case is dropped too.
    EXPECT_TRUE(p.cases.empty());
  }
}

// Only the last four digits count, so 12345 gives 2345 and -20000 gives 0. Malformed text gives 0,
// but an empty or blank line gives no value at all.
TEST(TypedNumber, TheScreensRulesForInd) {
  struct Case {
    const char* text;
    std::optional<std::int16_t> value;
  } cases[] = {
      {"42", 42},       {" -9999 ", -9999}, {"+7", 7},         {"-0", 0},       {"99999", 9999},
      {"12345", 2345},  {"-20000", 0},      {"123456789012", 9012}, {"+", 0}, {"-", 0},
      {"5-3", 0},       {"--1", 0},         {"abc", 0},        {"3 4", 0},      {"4\r", 4},
      {"", std::nullopt}, {"   ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(typed_number(c.text), c.value) << c.text;
}

// A person typing at a terminal sees the screen's prompt before each line
// IND reads from stdin; numbers from --input need none.
TEST(TypedNumber, StdinOnATerminalIsAskedWithThePrompt) {
  // The 3 comes from inputs and the 4 from the stream, so one prompt is expected, and on err,
  // which leaves out with the result alone.
  for (const bool prompt : {false, true}) {
    RunOptions o;
    o.file = ZIRPO_FIXTURES "/klasse/anna.ZPA";
    o.inputs = {"3"};
    o.prompt = prompt;
    std::istringstream in("4\n");
    std::ostringstream out, err;
    EXPECT_EQ(run_command(o, in, out, err), exit_ok);
    EXPECT_EQ(out.str(), "7\n");
    EXPECT_EQ(err.str(), prompt ? ">> " : "");
  }
}

}  // namespace
}  // namespace zirpo::cli
