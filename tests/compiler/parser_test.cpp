/*
 * Translates small programs and compares the cells, symbol tables, record and beeps with fixed
 * expected values. The tests fill a CompilerFixture, run the silent translation and read the
 * result back through the fixture; one goes through the screen with scripted keys to see the wait
 * at the data move. Code grows up from cell 0 while variables and constants go down from cell 31,
 * and the 32nd cell used moves the data to 99 and below. The tests of that move therefore count
 * cells exactly, and one statement more or less in their source shifts the point where it happens.
 * Expected errors go through a helper that converts positions in the given lines to positions in
 * the split buffer.
 */
#include <string>
#include <vector>

#include "compiler/compiler_fixture.h"

namespace zirpo::testing {
namespace {

// Instruction cell values.
constexpr int stop = 100, hent = 200, gem = 300, add = 400, sub = 500, mult = 600, div_ = 700, ind = 800,
              ud = 900, hop = 1000, hnul = 1100, hneg = 1200;

// Stops at the end mark, because the cells above it may hold data or code left from an earlier
// program.
std::vector<int> code_of(const CompilerFixture& f) {
  std::vector<int> out;
  for (int a = 0; a < f.code_end(); ++a) out.push_back(f.cell(a));
  return out;
}

TEST(Translate, ExampleProgram) {
  CompilerFixture f({"VAR X, Y : INTEGER;", "BEGIN", "READ(X);", "Y := X * 2;", "WHILE Y > 0 DO",
                     "Y := Y - 1;", "WRITE(Y)", "END."});
  f.translate_quietly();
  ASSERT_EQ(f.record().result, CompileResult::ok) << utf8(f.record().error_message);
  EXPECT_EQ(code_of(f), (std::vector<int>{ind + 31, hent + 31, mult + 29, gem + 30, hent + 28, sub + 30, hneg + 8,
                                          hop + 12, hent + 30, sub + 27, gem + 30, hop + 4, ud + 30, stop}));
  // Before the program runs, a variable holds minus its number in the declaration: X -1, Y -2. The
  // constants follow below in the order they are met, here 2, 0 and 1.
  EXPECT_EQ(f.cell(31), -1);
  EXPECT_EQ(f.cell(30), -2);
  EXPECT_EQ(f.cell(29), 2);
  EXPECT_EQ(f.cell(28), 0);
  EXPECT_EQ(f.cell(27), 1);
  // Cell 26 is just below the last constant and cell 14 just above the STOP in 13, so both ends of
  // the gap between code and data are checked.
  EXPECT_EQ(f.cell(26), kEmptyCell);
  EXPECT_EQ(f.cell(14), kEmptyCell);
  const std::vector<int> lines{2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 7};
  for (int a = 0; a < 14; ++a) EXPECT_EQ(f.h.program.machine.source_line_map[static_cast<std::size_t>(a)], lines[a]) << a;
  EXPECT_EQ(f.h.program.machine.p, 1);
  EXPECT_FALSE(f.record().error_position_flag);
  EXPECT_EQ(f.symbols().variables[0].text, "X");
  EXPECT_EQ(f.symbols().constants[2].text, "1");
  EXPECT_EQ(f.beeps(), 0);
}

// Jump operands are cell numbers from the start of the code. In the IF with ELSE, HNEG 4 enters
// the THEN part, HOP 6 enters the ELSE part, and the HOP 7 after the THEN part skips ELSE and
// lands on STOP. A constant used twice shares one cell: both 5s in WRITE(5, X, 5) are UD 29.
TEST(Translate, CodeOfConstructs) {
  struct Case {
    std::string source;
    std::vector<int> code;
  };
  const std::string xy = "VAR X, Y : INTEGER; BEGIN ";  // X 31, Y 30, first constant 29
  const Case cases[] = {
      {"BEGIN END.", {stop}},
      {"BEGIN BEGIN END END.", {stop}},
      {"begin end.", {stop}},
      {"BEGIN X; Y END.", {stop}},  // lone names need no declaration
      {xy + "WRITE(X).", {ud + 31, stop}},
      {xy + "WRITE(5, X, 5) END.", {ud + 29, ud + 31, ud + 29, stop}},
      {xy + "READ(X, Y) END.", {ind + 31, ind + 30, stop}},
      {xy + "X := Y END.", {hent + 30, gem + 31, stop}},
      {xy + "X := Y + X; X := Y - 3; X := 3 * 3; X := X / Y END.",
       {hent + 30, add + 31, gem + 31, hent + 30, sub + 29, gem + 31, hent + 29, mult + 29, gem + 31, hent + 31,
        div_ + 30, gem + 31, stop}},
      {xy + "IF X > 0 THEN BEGIN WRITE(X) END ELSE WRITE(Y) END.",
       {hent + 29, sub + 31, hneg + 4, hop + 6, ud + 31, hop + 7, ud + 30, stop}},
      {xy + "IF X = Y THEN WRITE(X); WRITE(Y) END.", {hent + 31, sub + 30, hnul + 4, hop + 5, ud + 31, ud + 30, stop}},
      {xy + "WHILE X < Y DO BEGIN BEGIN X := Y END; WRITE(X) END END.",
       {hent + 31, sub + 30, hneg + 4, hop + 8, hent + 30, gem + 31, ud + 31, hop + 0, stop}},
      {"VAR THEN, DO : INTEGER; BEGIN THEN := DO END.", {hent + 30, gem + 31, stop}},
      {"VAR A, : INTEGER; BEGIN A := A END.", {hent + 31, gem + 31, stop}},
      {"VAR tæller : INTEGER; BEGIN TÆLLER := Tæller END.", {hent + 31, gem + 31, stop}},
      // The block ends at the first "." after a statement; an operator's
      // second operand is followed by no test, so its STOP comes first.
      {xy + "X := X + 1.", {hent + 31, add + 29, stop, gem + 31}},
      {"BEGIN END. #$%", {stop}},
  };
  for (const Case& c : cases) {
    CompilerFixture f({c.source});
    f.translate_quietly();
    EXPECT_EQ(f.record().result, CompileResult::ok) << c.source << ": " << utf8(f.record().error_message);
    EXPECT_EQ(code_of(f), c.code) << c.source;
  }
}

// A condition is a subtraction followed by a test of the result. X < Y takes X - Y, and HNEG
// enters the body in cell 4 while a HOP passes it when the relation is false; X > Y swaps the
// operands. <=, >= and <> test the opposite relation and jump past the body, which saves the HOP.
// X <= Y takes Y - X: a negative result means X > Y, and HNEG 4 skips the UD in cell 3.
TEST(Translate, ConditionCodeOfEveryRelation) {
  struct Case {
    std::string op;
    std::vector<int> code;  // X at 31, Y at 30; the body WRITE(X) follows the condition
  };
  const Case cases[] = {
      {"<", {hent + 31, sub + 30, hneg + 4, hop + 5, ud + 31}},
      {">", {hent + 30, sub + 31, hneg + 4, hop + 5, ud + 31}},
      {"=", {hent + 31, sub + 30, hnul + 4, hop + 5, ud + 31}},
      {"<>", {hent + 31, sub + 30, hnul + 4, ud + 31}},
      {"<=", {hent + 30, sub + 31, hneg + 4, ud + 31}},
      {">=", {hent + 31, sub + 30, hneg + 4, ud + 31}},
  };
  for (const Case& c : cases) {
    CompilerFixture f({"VAR X, Y : INTEGER; BEGIN IF X " + c.op + " Y THEN WRITE(X) END."});
    f.translate_quietly();
    ASSERT_EQ(f.record().result, CompileResult::ok) << c.op;
    // The STOP stands where the jump past the body lands: cell 5 for <, > and =, cell 4 for the
    // other three.
    std::vector<int> expected = c.code;
    expected.push_back(stop);
    EXPECT_EQ(code_of(f), expected) << c.op;
  }
}

// Constants are looked up by their text, so 5 and 05 take two cells with the same value. Values
// wrap to signed 16 bits: 40000 - 65536 is -25536, and 99999 - 131072 is -31073. Of 123456789 only
// eight digits count, and 12345678 - 188 * 65536 is 24910.
TEST(Translate, ConstantsAreTextsKeptIn16Bits) {
  struct Case {
    std::string source;
    int constants;
    std::vector<int> values;  // from cell 30 down (X at 31)
  };
  const Case cases[] = {
      {"X := 5; X := 5", 1, {5}},
      {"X := 5; X := 05", 2, {5, 5}},
      {"X := 40000; X := 99999", 2, {-25536, -31073}},
      {"X := 123456789", 1, {24910}},  // read as 12345678
      {"X := 32767; X := 0", 2, {32767, 0}},
  };
  for (const Case& c : cases) {
    CompilerFixture f({"VAR X : INTEGER; BEGIN " + c.source + " END."});
    f.translate_quietly();
    ASSERT_EQ(f.record().result, CompileResult::ok) << c.source;
    EXPECT_EQ(f.symbols().constant_count, c.constants) << c.source;
    // X has cell 31, so constant i stands in cell 30 - i.
    for (std::size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(f.cell(30 - static_cast<int>(i)), c.values[i]) << c.source;
  }
}

// A source that must fail, with the message and place expected. Lines count from 0 and columns
// from 1.
struct ErrorCase {
  std::vector<std::string> lines;
  std::string message;  // UTF-8
  TextPosition position;  // in the lines as given; long lines are split in the buffer
  Layout layout = Layout::typed;
};

// Uses EXPECT and not ASSERT, so a wrong case shows all its differences at once and the calling
// loop goes on to the next.
void expect_error(const ErrorCase& c) {
  CompilerFixture f(c.lines, c.layout);
  f.translate_quietly();
  const std::string where = c.lines.back();
  EXPECT_EQ(f.record().result, CompileResult::error) << where;
  EXPECT_EQ(utf8(f.record().error_message), c.message) << where;
  EXPECT_EQ(f.record().error_position, buffer_position(c.lines, c.position.line, c.position.column)) << where << " at " << f.record().error_position.line << ","
                                                   << f.record().error_position.column;
  EXPECT_TRUE(f.record().error_position_flag) << where;
  EXPECT_EQ(f.beeps(), f.symbols().data_moved ? 2 : 1) << where;  // the move beeps too
}

// The position is normally the start of the token that does not fit: in "X := X + X * X" it is the
// *, column 35. Names are compared by their first eight characters, so ABCDEFGHIJ and ABCDEFGHXY
// are one name and the second is reported at column 17. The blanks in the END cases are counted:
// END in columns 26 to 28 fills the line, while END in 25 to 27 leaves one column and gives
// another message.
TEST(Translate, ErrorMessagesAndPositions) {
  const std::string x = "VAR X : INTEGER; BEGIN ";    // the body starts at column 24
  const std::string xy = "VAR X, Y : INTEGER; BEGIN ";  // column 27
  const ErrorCase cases[] = {
      {{"VAR X_1 : INTEGER;"}, "Ulovligt tegn i navn", {0, 5}},
      {{"BEGIN #"}, "Ulovligt tegn i navn", {0, 7}},
      {{"BEGIN" + std::string(20, ' ') + "END"}, "Programafslut forventet", {0, 26}},
      {{"BEGIN END"}, "Programafslut forventet", {0, 28}},
      {{"BEGIN END"}, "Programafslut forventet", {0, 28}, Layout::loaded},
      {{"BEGIN", "END", ""}, "Programafslut forventet", {2, 28}},
      {{"VAR ABCDEFGHIJ, ABCDEFGHXY : INTEGER;"}, "Variabel allerede erklæret", {0, 17}},
      {{"BEGIN WRITE(X) END."}, "Variabel ikke erklæret", {0, 13}},
      {{"BEGIN Y := 5 END."}, "Variabel ikke erklæret", {0, 14}},
      {{"VAR A : INTEGER; B : INTEGER;"}, "BEGIN forventet", {0, 18}},
      {{"X := 1. END."}, "BEGIN forventet", {0, 1}},
      {{x + "X := X + X * X END."}, "Sætningsafslut forventet", {0, 35}},
      {{x + "BEGIN X := X + X * X END END."}, "Sætningsafslut forventet", {0, 41}},
      {{x + "BEGIN WRITE(X). END."}, "Sætningsafslut forventet", {0, 38}},
      {{"BEGIN" + std::string(19, ' ') + "END"}, "Program kan ikke slutte her", {0, 25}},
      {{"BEGIN" + std::string(19, ' ') + "END;"}, "Program kan ikke slutte her", {0, 25}},
      {{"BEGIN" + std::string(21, ' ') + ";;"}, "Program kan ikke slutte her", {0, 27}},
      {{"VAR 5 : INTEGER;"}, "Navn forventet", {0, 5}},
      {{"VAR A,, B : INTEGER;"}, "Navn forventet", {0, 7}},
      {{"VAR : INTEGER; BEGIN END."}, "Navn forventet", {0, 5}},  // at least one name
      {{"VAR A B : INTEGER;"}, ", eller : forventet", {0, 7}},
      {{"VAR A : REAL;"}, "forkert type (kun INTEGER kan benyttes)", {0, 9}},
      {{"VAR A : INTEGER BEGIN END."}, "; forventet", {0, 17}},
      {{x + "WRITE X END."}, "( forventet", {0, 30}},
      {{x + "READ X END."}, "( forventet", {0, 29}},
      {{x + "WRITE() END."}, "Navn eller tal forventet", {0, 30}},
      {{x + "X := -5 END."}, "Navn eller tal forventet", {0, 29}},
      {{x + "X := X + ; END."}, "Navn eller tal forventet", {0, 33}},
      {{x + "IF ; THEN END."}, "Navn eller tal forventet", {0, 27}},
      {{x + "IF X < ) THEN END."}, "Navn eller tal forventet", {0, 31}},
      {{x + "READ(5) END."}, "Navn på variabel forventet", {0, 29}},
      {{x + "WRITE(X; END."}, ", eller ) forventet", {0, 31}},
      {{x + "READ(X X) END."}, ", eller ) forventet", {0, 31}},
      {{x + "WHILE X > 0 THEN X := 0 END."}, "DO forventet", {0, 36}},
      {{x + "IF X > 0 DO X := 0 END."}, "THEN forventet", {0, 33}},
      {{xy + "IF X = Y THEN WRITE(X)."}, "; eller END forventet", {0, 49}},
      {{xy + "IF X = Y THEN BEGIN WRITE(X) END."}, "; eller END forventet", {0, 59}},
      {{x + "X = 1 END."}, ":= forventet", {0, 26}},
      {{x + "X := 1."}, "aritmetrisk operator forventet", {0, 30}},
      {{x + "X := 1 2 END."}, "aritmetrisk operator forventet", {0, 31}},
      {{"BEGIN ELSE END."}, "Syntaks-fejl", {0, 7}},
      {{"BEGIN ) END."}, "Syntaks-fejl", {0, 7}},
      {{"BEGIN 5 END."}, "Syntaks-fejl", {0, 7}},
      {{x + "IF X THEN END."}, "RelationsOperator forventet", {0, 29}},
      {{x + "WHILE X := 1 DO END."}, "RelationsOperator forventet", {0, 32}},
  };
  for (const ErrorCase& c : cases) expect_error(c);
}

// The dot ends the block at once. The HENT of the constant in cell 30 and a STOP are already
// written when the missing operator is reported, and no GEM comes after them.
TEST(Translate, StopIsEmittedBeforeAnErrorAtTheDot) {
  CompilerFixture f({"VAR X : INTEGER; BEGIN X := 1."});
  f.translate_quietly();
  EXPECT_EQ(utf8(f.record().error_message), "aritmetrisk operator forventet");
  EXPECT_EQ(code_of(f), (std::vector<int>{hent + 30, stop}));
}

// names(3) gives "V0, V1, V2"; the comma is left out while the string is still empty.
std::string names(int count, int first = 0) {
  std::string s;
  for (int i = first; i < first + count; ++i) s += (s.empty() ? "V" : ", V") + std::to_string(i);
  return s;
}

TEST(Translate, TwentyFiveVariablesFitTheTwentySixthDoesNot) {
  // V0 gets cell 31 and V24 gets 31 - 24 = 7, which holds -25. With three code cells that makes 28
  // cells in use, so the data stays where it was declared.
  CompilerFixture ok({"VAR " + names(25) + " : INTEGER;", "BEGIN V24 := V0 END."});
  ok.translate_quietly();
  ASSERT_EQ(ok.record().result, CompileResult::ok);
  EXPECT_EQ(ok.cell(7), -25);
  EXPECT_EQ(code_of(ok), (std::vector<int>{hent + 31, gem + 7, stop}));

  // V25 is the 26th name: on line 1, column 1.
  expect_error({{"VAR " + names(25) + ",", "V25 : INTEGER;"}, "For mange variabel", {1, 1}});
}

TEST(Translate, TwentySixthConstant) {
  std::string list;
  for (int i = 1; i <= 26; ++i) list += (i == 1 ? "" : ",") + std::to_string(i);
  // 26 UD cells and 25 constants: the data area has moved by then.
  const std::string source = "BEGIN WRITE(" + list + ") END.";
  expect_error({{source}, "For mange talkonstanter", {0, static_cast<int>(source.find("26")) + 1}});
}

TEST(Translate, TheThirtySecondCellMovesTheData) {
  // A at 31, B at 30, the constant 7 at 29: 29 code cells fit. The HNEG in
  // cell 28 is the 32nd cell used.
  std::vector<std::string> lines{"VAR A, B : INTEGER;", "BEGIN", "READ(A); A := 7; WRITE(B);"};
  for (int i = 0; i < 11; ++i) lines.push_back("A := B;");
  lines.push_back("IF A < B THEN WRITE(7) END.");
  CompilerFixture f(lines);
  // The expectations in the scripted step run only if the step is reached. Without this flag, a
  // move that never waited would pass them unnoticed.
  bool waited = false;
  // The step runs inside translate_on_screen, while f and waited, both captured by reference,
  // still exist. The x after it is the key that ends the wait.
  f.h.script().idle(CompilerFixture::kNever).then([&] {
    waited = true;
    EXPECT_ROW(f.h, 3, 1, " Variable flyttes til bunden af lager - Tryk på en tast");
    EXPECT_EQ(f.h.attr(2, 3), attr_of(colour::light_grey, colour::black));
    // Column 41 is the T of "Tryk", so the request for a key has other colours than the message
    // that starts in column 2.
    EXPECT_EQ(f.h.attr(41, 3), attr_of(colour::black, colour::light_grey));
    // Cells 0 to 27 are finished at this moment; the HNEG meant for cell 28 is not counted yet.
    EXPECT_EQ(f.code_end(), 28);
  }).key('x').idle(CompilerFixture::kNever);
  f.translate_on_screen();
  ASSERT_EQ(f.record().result, CompileResult::ok) << utf8(f.record().error_message);
  EXPECT_TRUE(waited);
  EXPECT_EQ(f.h.host.bells, 1);
  EXPECT_ROW(f.h, 3, 1, std::string(80, ' '));
  EXPECT_TRUE(f.symbols().data_moved);
  EXPECT_EQ(f.symbols().variables[0].address, 99);
  EXPECT_EQ(f.symbols().variables[1].address, 98);
  EXPECT_EQ(f.symbols().constants[0].address, 97);
  // data_bottom is the lowest data cell in use, here that of the constant 7.
  EXPECT_EQ(f.symbols().data_bottom, 97);
  EXPECT_EQ(f.cell(99), -1);
  EXPECT_EQ(f.cell(98), -2);
  EXPECT_EQ(f.cell(97), 7);
  // These instructions were written before the move with operands 31, 30 and 29, so the move has
  // to change them along with the data.
  std::vector<int> code{ind + 99, hent + 97, gem + 99, ud + 98};
  for (int i = 0; i < 11; ++i) {
    code.push_back(hent + 98);
    code.push_back(gem + 99);
  }
  // The jump keeps its operand: two cells after itself.
  for (int v : {hent + 99, sub + 98, hneg + 30, hop + 31, ud + 97, stop}) code.push_back(v);
  EXPECT_EQ(code_of(f), code);
}

TEST(Translate, AConstantCreatedAtTheMoveGetsTheCellBelowTheMovedOnes) {
  // X at 31, constant 1 at 30; 29 code cells (0..28); the new constant 2 is
  // the 32nd cell.
  std::vector<std::string> lines{"VAR X : INTEGER;", "BEGIN", "X := 1;"};
  // X := 1 takes two cells, the 13 copies 26 and READ one, which gives the 29.
  for (int i = 0; i < 13; ++i) lines.push_back("X := X;");
  lines.push_back("READ(X); X := 2 END.");
  CompilerFixture f(lines);
  f.translate_quietly();
  ASSERT_EQ(f.record().result, CompileResult::ok) << utf8(f.record().error_message);
  EXPECT_TRUE(f.symbols().data_moved);
  EXPECT_EQ(f.cell(99), -1);
  EXPECT_EQ(f.cell(98), 1);
  // Without a move the constant 2 would have gone to cell 29. It must be placed from the new data
  // bottom, below the 1 in 98.
  EXPECT_EQ(f.cell(97), 2);
  EXPECT_EQ(f.symbols().constants[1].address, 97);
  // First written with operand 30, the old cell of the constant 1.
  EXPECT_EQ(f.cell(0), hent + 98);
  EXPECT_EQ(f.cell(29), hent + 97);
  EXPECT_EQ(f.cell(30), gem + 99);
  // The code now reaches cell 31, where X stood before the move.
  EXPECT_EQ(f.cell(31), stop);
}

TEST(Translate, AConditionsOperandsFollowAMoveInTheMiddleOfTheCondition) {
  // The two operands are looked up before the condition's code goes out; a
  // move in between must not leave an instruction on the emptied old cell.
  {
    // X at 31; 30 code cells; the constant 5 is the 32nd cell.
    std::vector<std::string> lines{"VAR X : INTEGER;", "BEGIN"};
    for (int i = 0; i < 15; ++i) lines.push_back("X := X;");
    lines.push_back("IF X < 5 THEN WRITE(X) END.");
    CompilerFixture f(lines);
    f.translate_quietly();
    ASSERT_EQ(f.record().result, CompileResult::ok) << utf8(f.record().error_message);
    ASSERT_TRUE(f.symbols().data_moved);
    EXPECT_EQ(f.cell(98), 5);
    // Cells 30 and 31 now belong to the condition. Before the move, 31 was X and 30 was the next
    // free data cell, so clearing the old data after writing the code would leave a hole here.
    for (int a : {30, 31, 32, 33, 34}) EXPECT_NE(f.cell(a), kEmptyCell) << a;
    EXPECT_EQ(f.cell(30), hent + 99);
    EXPECT_EQ(f.cell(31), sub + 98);
  }
  {
    // X at 31, Y at 30; the HENT of the condition in cell 29 is the 32nd cell.
    std::vector<std::string> lines{"VAR X, Y : INTEGER;", "BEGIN"};
    for (int i = 0; i < 14; ++i) lines.push_back("X := Y;");
    lines.push_back("READ(X);");
    lines.push_back("IF X > Y THEN WRITE(X) END.");
    CompilerFixture f(lines);
    f.translate_quietly();
    ASSERT_EQ(f.record().result, CompileResult::ok) << utf8(f.record().error_message);
    ASSERT_TRUE(f.symbols().data_moved);
    // X > Y is computed as Y - X, so Y comes first. Both addresses were looked up as 30 and 31 and
    // must reach the code as 98 and 99.
    EXPECT_EQ(f.cell(29), hent + 98);
    EXPECT_EQ(f.cell(30), sub + 99);
  }
}

TEST(Translate, ProgramTooBig) {
  // After the move X is at 99; the emission into cell 98, the last free
  // one, does not fit. It is the HENT of the 50th statement, on line 51.
  std::vector<std::string> lines{"VAR X : INTEGER;", "BEGIN"};
  for (int i = 0; i < 50; ++i) lines.push_back("X := X;");
  lines.push_back("END.");
  expect_error({lines, "Program for stort", {51, 6}});
  CompilerFixture f(lines);
  f.translate_quietly();
  // The first 49 statements fill cells 0 to 97. The next HENT is still written and counted before
  // the error is raised, so the mark ends at 99, the cell of X itself.
  EXPECT_EQ(f.cell(98), hent + 99);
  EXPECT_EQ(f.code_end(), 99);
  EXPECT_EQ(f.beeps(), 2);  // the move and the error
}

TEST(Translate, ShortProgramsAreNotMoved) {
  // 31 cells: 29 of code, two variables.
  std::vector<std::string> lines{"VAR A, B : INTEGER;", "BEGIN"};
  // The 14 copies take 28 cells and STOP is the 29th. With A and B that is 31, one short of the
  // cell that triggers the move.
  for (int i = 0; i < 14; ++i) lines.push_back("A := B;");
  lines.push_back("END.");
  CompilerFixture f(lines);
  f.translate_quietly();
  ASSERT_EQ(f.record().result, CompileResult::ok);
  EXPECT_FALSE(f.symbols().data_moved);
  EXPECT_EQ(f.code_end(), 29);
  EXPECT_EQ(f.beeps(), 0);
}

TEST(Translate, ResetKeepsOldCellsAndClearsTheErrorFlag) {
  // This source is 56 characters long and fills two buffer lines.
  CompilerFixture f({"VAR X : INTEGER; BEGIN WRITE(X); WRITE(X); WRITE(X) END."});
  f.translate_quietly();
  // Replaces only the first line; the tail of the old program stays on the second. It does no harm
  // here, as this text stops at the undeclared Y and the next one at its dot.
  store_line(f.h.program.text, 0, "BEGIN WRITE(Y) END.");
  f.translate_quietly();
  EXPECT_EQ(f.record().result, CompileResult::error);
  store_line(f.h.program.text, 0, "BEGIN END.");
  f.translate_quietly();
  EXPECT_EQ(f.record().result, CompileResult::ok);
  EXPECT_FALSE(f.record().error_position_flag);
  EXPECT_EQ(f.cell(0), stop);
  EXPECT_EQ(f.cell(1), ud + 31);  // left from the first program
  // The mark, and not the contents of the cells, says where the program ends, so the old UD in
  // cell 1 is no part of it.
  EXPECT_EQ(f.code_end(), 1);
  EXPECT_EQ(f.symbols().variable_count, 0);
}

}  // namespace
}  // namespace zirpo::testing

namespace zirpo::testing {
namespace {

TEST(Translate, LoadedLinesAndADotInTheLastColumn) {
  // A "." in the last column of the text ends the program like any other.
  for (const std::vector<std::string>& lines :
       {std::vector<std::string>{"BEGIN" + std::string(19, ' ') + "END."}, std::vector<std::string>{"BEGIN", "END."}}) {
    // The first text has its dot in column 28 of a full line. In the second it ends a line of four
    // characters, because loaded lines are not padded.
    CompilerFixture f(lines, Layout::loaded);
    f.translate_quietly();
    EXPECT_EQ(f.record().result, CompileResult::ok) << utf8(f.record().error_message);
    // 100 is STOP, the only instruction of an empty block.
    EXPECT_EQ(f.cell(0), 100);
  }
}

}  // namespace
}  // namespace zirpo::testing
