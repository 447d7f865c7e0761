#include "compiler/scanner.h"

#include "compiler/compiler_fixture.h"
#include "compiler/symbols.h"

namespace zirpo::testing {
namespace {

// The silent listener, counting the errors the scanner reports.
struct ErrorCount : TranslationListener {
  void error_raised(const CompileRecord&) override { ++errors; }
  int errors = 0;
};

// The scanner on the fixture's text and machine, with no screen.
struct ScanRun {
  explicit ScanRun(CompilerFixture& f)
      : t{f.h.program.text, f.h.program.machine, f.h.program.compiler, errors} {
    f.h.script().idle(CompilerFixture::kNever);
  }
  ErrorCount errors;
  Translation t;
};

// The tokens of a text up to its "." or the first error.
std::vector<std::string> tokens_of(ScanRun& run) {
  Translation& t = run.t;
  reset_symbols(t);
  reset_scanner(t);
  // A failure left from an earlier run would otherwise make scan_token do nothing and end the loop
  // at once.
  t.state.record.result = CompileResult::ok;
  std::vector<std::string> out;
  // The limit ends the test if a faulty scanner keeps giving tokens without reaching a "." or an
  // error.
  for (int guard = 0; guard < 1000; ++guard) {
    scan_token(t);
    // Checked before the token is stored, so the token of a failed scan is left out: "X_1 Y" gives
    // an empty list.
    if (failed(t)) break;
    out.push_back(utf8(t.state.scanner.token));
    if (t.state.scanner.token == ".") break;
  }
  return out;
}

// For tests that need only the tokens. The ScanRun is gone on return, so everything else has to be
// read from the fixture.
std::vector<std::string> tokens_of(CompilerFixture& f) {
  ScanRun run(f);
  return tokens_of(run);
}

using Tokens = std::vector<std::string>;

TEST(Scanner, TokensOfFragments) {
  struct Case {
    std::vector<std::string> lines;
    Tokens tokens;
    Layout layout = Layout::typed;
  };
  const std::string pad26(26, ' ');
  // Names and numbers are cut after eight characters, and letters become capitals, æ, ø and å
  // included. "=<" is no operator of its own and comes out as "=" and "<".
  const Case cases[] = {
      {{"begin Begin BEGIN."}, {"BEGIN", "BEGIN", "BEGIN", "."}},
      {{"tæller TÆLLER ø å."}, {"TÆLLER", "TÆLLER", "Ø", "Å", "."}},
      {{"ABCDEFGHIJ 123456789."}, {"ABCDEFGH", "12345678", "."}},
      {{"2x X1 x2y."}, {"2X", "X1", "X2Y", "."}},
      {{":= <= >= <> =< => : =."}, {":=", "<=", ">=", "<>", "=", "<", "=", ">", ":", "=", "."}},
      {{"a:=b+c-d*e/f;(g,h)<i>j."}, {"A", ":=", "B", "+", "C", "-", "D", "*", "E", "/", "F", ";", "(", "G", ",",
                                      "H", ")", "<", "I", ">", "J", "."}},
      // A name in column 28 runs on into the next line; a padded line does not.
      {{pad26 + "AB", "CD."}, {"ABCD", "."}},
      {{pad26 + "A ", "CD."}, {"A", "CD", "."}},
      {{std::string(27, ' ') + "<", "=."}, {"<=", "."}},
      // A line loaded shorter than 28 reads as if padded with blanks.
      {{"X", "Y."}, {"X", "Y", "."}, Layout::loaded},
      {{"X", "", "Y."}, {"X", "Y", "."}, Layout::loaded},
      {{"X", "Y."}, {"X", "Y", "."}},
      // Nothing after the "." is read.
      {{"END. #$%"}, {"END", "."}},
  };
  for (const Case& c : cases) {
    CompilerFixture f(c.lines, c.layout);
    ScanRun run(f);
    EXPECT_EQ(tokens_of(run), c.tokens) << c.lines[0];
    EXPECT_FALSE(failed(run.t)) << c.lines[0];
  }
}

TEST(Scanner, TokenKinds) {
  EXPECT_TRUE(is_name("X1"));
  EXPECT_TRUE(is_name(cp("TÆLLER")));
  // THEN and INTEGER count as names, unlike the eight words tested below, so a program may declare
  // a variable called THEN.
  EXPECT_TRUE(is_name("THEN"));
  EXPECT_TRUE(is_name("INTEGER"));
  EXPECT_FALSE(is_name("2X"));
  EXPECT_FALSE(is_name("2X"));
  for (const char* w : {"ELSE", "END", "IF", "WHILE", "BEGIN", "VAR", "WRITE", "READ"}) EXPECT_FALSE(is_name(w)) << w;
  EXPECT_FALSE(is_name(""));
  EXPECT_TRUE(is_number("0012"));
  EXPECT_FALSE(is_number("2X"));
  EXPECT_FALSE(is_number(""));
  for (const char* op : {"<", ">", "=", ">=", "<=", "<>"}) EXPECT_TRUE(is_relational_operator(op)) << op;
  EXPECT_FALSE(is_relational_operator("=<"));
  for (const char* op : {"+", "-", "*", "/"}) EXPECT_TRUE(is_arithmetic_operator(op)) << op;
  EXPECT_FALSE(is_arithmetic_operator(":="));
}

TEST(Scanner, TextWalkAndCharacterAt) {
  CompilerFixture f({"AB", "", "C"}, Layout::loaded);
  const TextBuffer& t = f.h.program.text;
  EXPECT_EQ(text_walk(t, {0, 1}), (TextPosition{0, 2}));
  EXPECT_EQ(text_walk(t, {0, 2}), (TextPosition{0, 3}));
  EXPECT_EQ(text_walk(t, {0, 28}), (TextPosition{1, 1}));
  EXPECT_EQ(text_walk(t, {1, 28}), (TextPosition{2, 1}));
  EXPECT_EQ(text_walk(t, {2, 28}), std::nullopt);
  EXPECT_EQ(character_at(t, {0, 3}), ' ');
  EXPECT_EQ(character_at(t, {1, 1}), ' ');
  EXPECT_EQ(character_at(t, {2, 1}), 'C');
  EXPECT_TRUE(on_last_character(t, {2, 28}));
  EXPECT_FALSE(on_last_character(t, {2, 1}));
}

TEST(Scanner, ErrorsStopTheScanner) {
  CompilerFixture f({"X_1 Y"});
  ScanRun run(f);
  EXPECT_EQ(tokens_of(run), Tokens{});
  Program& p = f.h.program;
  EXPECT_EQ(f.record().result, CompileResult::error);
  EXPECT_EQ(f.record().error_message, "Ulovligt tegn i navn");
  EXPECT_EQ(f.record().error_position, (TextPosition{0, 1}));
  EXPECT_TRUE(f.record().error_position_flag);
  EXPECT_EQ(run.errors.errors, 1);
  const ScannerState before = p.compiler.scanner;
  scan_token(run.t);
  EXPECT_EQ(p.compiler.scanner.token, before.token);
  EXPECT_EQ(p.compiler.scanner.scan_position, before.scan_position);
  EXPECT_EQ(run.errors.errors, 1);
}

// Reading the "." stores STOP (100) in cell 0 and sets program_end. The token starts and ends in
// column 3, and the Y after it is not read.
TEST(Scanner, DotEmitsStopAndIsNeverPassed) {
  CompilerFixture f({"X . Y"});
  EXPECT_EQ(tokens_of(f), (Tokens{"X", "."}));
  const Program& p = f.h.program;
  EXPECT_EQ(p.compiler.scanner.token_start, (TextPosition{0, 3}));
  EXPECT_EQ(p.compiler.scanner.token_end, (TextPosition{0, 3}));
  EXPECT_TRUE(p.compiler.scanner.program_end);
  EXPECT_EQ(f.cell(0), 100);
  EXPECT_EQ(f.code_end(), 1);
}

}  // namespace
}  // namespace zirpo::testing
