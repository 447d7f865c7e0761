// The translation as a plain function: text in, cells and messages out, with
// no console, no host and no keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/compiler_fixture.h"
#include "console/cp865.h"
#include "text/text_buffer.h"
#include "machine/machine.h"

namespace zirpo::testing {
namespace {

// Lines as typed in the editor: code page 865, padded to 28.
TextBuffer typed_text(const std::vector<std::string>& lines) {
  // Builds the buffer directly instead of sending keys through the editor. last_line is the index
  // of the last line and not a count, so three lines leave it at 2. A line's record is reached
  // through t.index, not by the line number itself.
  TextBuffer t;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    t.last_line = static_cast<int>(i);
    store_line(t, static_cast<int>(i), cp(lines[i]));
    // Set after store_line, so that blanks up to the edge belong to the line: "BEGIN" counts as 28
    // characters, not 5.
    t.records[t.index[i]].length = kLineWidth;
  }
  return t;
}

// Holds what one translation leaves behind, so that a test can look at cells, symbols and result
// together once the text is gone.
struct Compiled {
  Machine machine;
  CompilerState state;
  CompileRecord record;
};

// Each translation starts from a freshly initialised machine. compile() leaves cells beyond the
// new program as they were, so on a reused machine a comparison of whole cell arrays could meet
// old code.
Compiled compile_silently(const std::vector<std::string>& lines) {
  Compiled c;
  initialise_machine(c.machine);
  const TextBuffer text = typed_text(lines);
  TranslationListener silent;
  c.record = compile(text, c.machine, c.state, silent);
  return c;
}

// code_end_mark is one past the last code cell, so data cells and older code above it are left
// out. For "BEGIN END." the mark is 1 and the result is {100}.
std::vector<int> code_of(const Machine& m) {
  return {m.cells.begin(), m.cells.begin() + m.code_end_mark};
}

// An instruction is one number, the operation in the hundreds plus a cell number below 100. ind +
// 31 is 831 and works on cell 31; for a jump the number is the cell to go on from, so hneg + 8 is
// 1208.
constexpr int stop = 100, hent = 200, gem = 300, add = 400, sub = 500, mult = 600, ind = 800, ud = 900, hop = 1000,
              hneg = 1200;

// In the first case data goes down from cell 31 in the order it is met: X 31, Y 30, then the
// constants 2, 0 and 1 in 29, 28 and 27. Y > 0 is computed as 0 - Y, so a positive Y gives a
// negative result and HNEG enters the body at 8, while HOP 12 leaves the loop.
TEST(Compile, TextInCellsAndMessagesOut) {
  struct Case {
    std::vector<std::string> lines;
    std::vector<int> code{};  // for a translation without errors
    std::string message{};    // UTF-8, for an error
    // Lines count from 0 and columns from 1: in "BEGIN WRITE(X) END." the X is at {0, 13}.
    TextPosition at{};
  } cases[] = {
      {{"VAR X, Y : INTEGER;", "BEGIN", "READ(X);", "Y := X * 2;", "WHILE Y > 0 DO", "Y := Y - 1;", "WRITE(Y)", "END."},
       {ind + 31, hent + 31, mult + 29, gem + 30, hent + 28, sub + 30, hneg + 8, hop + 12, hent + 30, sub + 27, gem + 30,
        hop + 4, ud + 30, stop}},
      {{"BEGIN END."}, {stop}},
      {{"VAR A, : INTEGER;", "BEGIN A := A + 1 END."}, {hent + 31, add + 30, gem + 31, stop}},
      {{"BEGIN WRITE(X) END."}, {}, "Variabel ikke erklæret", {0, 13}},
      {{"VAR X : INTEGER;", "BEGIN X := 1."}, {}, "aritmetrisk operator forventet", {1, 13}},
      {{"VAR A : INTEGER; B : INTEGER;"}, {}, "BEGIN forventet", {0, 18}},
      {{"VAR X : INTEGER;", "BEGIN READ(5) END."}, {}, "Navn på variabel forventet", {1, 12}},
      {{"VAR X : INTEGER;", "BEGIN X := -5 END."}, {}, "Navn eller tal forventet", {1, 12}},
      {{"VAR X : INTEGER;", "BEGIN WHILE X < 1", "X := 1 END."}, {}, "DO forventet", {2, 1}},
      {{"VAR X : REAL;"}, {}, "forkert type (kun INTEGER kan benyttes)", {0, 9}},
      {{"VAR X : INTEGER;", "BEGIN X := 1 + 2 * 3 END."}, {}, "Sætningsafslut forventet", {1, 18}},
      {{"VAR X_1 : INTEGER;"}, {}, "Ulovligt tegn i navn", {0, 5}},
      // Blanks after END: the error stands on the last character of the text.
      {{"BEGIN END"}, {}, "Programafslut forventet", {0, 28}},
  };
  for (const Case& c : cases) {
    const Compiled r = compile_silently(c.lines);
    // An empty message marks a case that must translate. Code is compared only then, because an
    // error can leave half a program in the cells.
    if (c.message.empty()) {
      EXPECT_EQ(r.record.result, CompileResult::ok) << c.lines[0] << ": " << utf8(r.record.error_message);
      EXPECT_EQ(code_of(r.machine), c.code) << c.lines[0];
      EXPECT_EQ(r.machine.p, 1);
    } else {
      EXPECT_EQ(r.record.result, CompileResult::error) << c.lines[0];
      EXPECT_EQ(utf8(r.record.error_message), c.message) << c.lines[0];
      EXPECT_EQ(r.record.error_position, c.at) << c.lines[0] << " " << c.message;
      EXPECT_TRUE(r.record.error_position_flag);
    }
    // The record is both returned and kept in the state, and the two must agree whichever one a
    // caller reads.
    EXPECT_EQ(r.record.result, r.state.record.result);
  }
}

// Every program that the screen translates gives the same cells, line map
// and record when translated with no screen at all.
TEST(Compile, TheSilentTranslationIsTheScreensTranslation) {
  // This program needs the data move: its code takes cells 0 to 31, and A, B and the constant 7
  // would stand in 31, 30 and 29.
  std::vector<std::string> moved{"VAR A, B : INTEGER;", "BEGIN", "READ(A); A := 7; WRITE(B);"};
  for (int i = 0; i < 11; ++i) moved.push_back("A := B;");
  moved.push_back("IF A < B THEN WRITE(7) END.");
  // Too big even after the move: 40 statements of three cells (HENT, ADD, GEM) ask for 120 cells,
  // and with A at 99 there are fewer than 100 below it.
  std::vector<std::string> too_big{"VAR A : INTEGER;", "BEGIN"};
  for (int i = 0; i < 40; ++i) too_big.push_back("A := A + 1;");
  too_big.push_back("END.");
  const std::vector<std::vector<std::string>> programs{
      {"VAR X, Y : INTEGER;", "BEGIN READ(X, Y);", "IF X > Y THEN WRITE(X)", "ELSE WRITE(Y) END."},
      {"VAR TÆLLER : INTEGER;", "BEGIN TÆLLER := 70000", "END."},
      {"VAR X : INTEGER;", "BEGIN WHILE X <> 3 DO", "BEGIN X := X + 1;", "WRITE(X) END END."},
      moved,
      too_big,
      {"BEGIN WRITE(X) END."},
  };
  for (const std::vector<std::string>& lines : programs) {
    CompilerFixture screen(lines);
    // On the screen the data move waits for a key, and this call scripts one Space for it. The
    // silent run has no such wait.
    screen.translate_on_screen_quietly();
    const Compiled silent = compile_silently(lines);
    const Machine& m = screen.h.program.machine;
    EXPECT_EQ(silent.machine.cells, m.cells) << lines[1];
    EXPECT_EQ(silent.machine.source_line_map, m.source_line_map) << lines[1];
    EXPECT_EQ(silent.machine.code_end_mark, m.code_end_mark) << lines[1];
    EXPECT_EQ(silent.machine.p, m.p) << lines[1];
    EXPECT_EQ(silent.record.result, screen.record().result) << lines[1];
    EXPECT_EQ(silent.record.error_message, screen.record().error_message) << lines[1];
    EXPECT_EQ(silent.record.error_position, screen.record().error_position) << lines[1];
    EXPECT_EQ(silent.state.symbols.data_moved, screen.symbols().data_moved) << lines[1];
    // The screen beeps at the error and at the data move.
    EXPECT_EQ(screen.h.host.bells, (silent.record.result == CompileResult::error ? 1 : 0) +
                                       (silent.state.symbols.data_moved ? 1 : 0))
        << lines[1];
  }
}

// What the listener hears, in order: the moments the screen draws or waits.
struct Recorder : TranslationListener {
  void token_starting(const CompilerState&) override { ++starts; }
  TokenWait token_read(const CompilerState&) override {
    // Counted before the comparison, so stop_at is a token number from 1. The default -1 is never
    // reached.
    ++reads;
    return reads == stop_at ? TokenWait::stop : TokenWait::go_on;
  }
  void instruction_emitted(const Machine& m, int a, Operand o) override {
    log.push_back("emit " + std::to_string(a) + (o == Operand::pending ? " ??" : "") + " = " +
                  std::to_string(m.cells[static_cast<std::size_t>(a)]) + " end " + std::to_string(m.code_end_mark));
  }
  void operand_patched(const Machine& m, int a) override {
    log.push_back("patch " + std::to_string(a) + " = " + std::to_string(m.cells[static_cast<std::size_t>(a)]));
  }
  void variable_placed(const Symbols& s, int v) override {
    // The listener gets variable numbers from 1, while the table is indexed from 0.
    log.push_back("variable " + s.variables[static_cast<std::size_t>(v - 1)].text + " at " +
                  std::to_string(s.variables[static_cast<std::size_t>(v - 1)].address));
  }
  void constant_placed(const Machine& m, int a) override {
    log.push_back("constant " + std::to_string(m.cells[static_cast<std::size_t>(a)]) + " at " + std::to_string(a));
  }
  void data_moving() override { log.push_back("data moving"); }
  // Only counted, so a move adds one line to the log however many cells it touches.
  void cell_moved(const Machine&, int) override { ++moved; }
  void error_raised(const CompileRecord& r) override { log.push_back("error " + r.error_message); }
  void program_end_reached(const CompileRecord& r) override {
    log.push_back(r.result == CompileResult::ok ? "end" : "end with error");
  }
  int starts = 0, reads = 0, moved = 0, stop_at = -1;
  std::vector<std::string> log;
};

TEST(Compile, TheListenerHearsEachCellAsItIsWritten) {
  Machine m;
  initialise_machine(m);
  CompilerState state;
  Recorder on;
  // READ goes out as 800 before its X is read and is patched to 831. The HENT already knows its X
  // and is written complete as 231. SUB goes out first again, and since 1 is a new constant it
  // gets cell 30 before the patch makes 530.
  const TextBuffer text = typed_text({"VAR X : INTEGER;", "BEGIN READ(X);", "X := X - 1 END."});
  compile(text, m, state, on);
  EXPECT_EQ(on.log, (std::vector<std::string>{"variable X at 31", "emit 0 ?? = 800 end 0", "patch 0 = 831",
                                               "emit 1 = 231 end 1", "emit 2 ?? = 500 end 2", "constant 1 at 30",
                                               "patch 2 = 530", "emit 3 = 331 end 3", "emit 4 = 100 end 4", "end"}));
  // One highlight before every token read, one pause after it: 18 tokens.
  EXPECT_EQ(on.starts, 18);
  // Five tokens for the VAR line, six for "BEGIN READ(X);" and seven for "X := X - 1 END.", with
  // := read as one.
  EXPECT_EQ(on.reads, 18);
  EXPECT_EQ(on.moved, 0);

  Recorder err;
  // The machine and state are used again, and the code still starts at cell 0. UD is written
  // before Y is looked up, so the error leaves a bare 900 and no patch line.
  compile(typed_text({"BEGIN", "WRITE(Y) END."}), m, state, err);
  // \x91 is æ in code page 865. The r after it is no hexadecimal digit, so the escape ends there.
  EXPECT_EQ(err.log, (std::vector<std::string>{"emit 0 ?? = 900 end 0", "error Variabel ikke erkl\x91ret"}));
}

TEST(Compile, AStopAtAPauseAbortsEvenAfterAnError) {
  Machine m;
  initialise_machine(m);
  CompilerState state;
  Recorder on;
  // The third token is the colon of the declaration: X already has its cell, but no instruction is
  // out.
  on.stop_at = 3;
  CompileRecord r = compile(typed_text({"VAR X : INTEGER;", "BEGIN X := 1 END."}), m, state, on);
  EXPECT_EQ(r.result, CompileResult::aborted);
  EXPECT_EQ(utf8(r.error_message), "Oversættelse afbrudt");
  EXPECT_EQ(on.reads, 3);  // nothing is read after the stop
  // An abort sets a message without raising an error, so the log has no error line.
  EXPECT_EQ(on.log, (std::vector<std::string>{"variable X at 31"}));

  Recorder after_error;
  // The pause after a token comes even when that token raised the error, and a stop there turns
  // the result from error into aborted.
  after_error.stop_at = 1;
  r = compile(typed_text({"X_1"}), m, state, after_error);
  EXPECT_EQ(r.result, CompileResult::aborted);
  EXPECT_EQ(after_error.log, (std::vector<std::string>{"error Ulovligt tegn i navn"}));
}

TEST(Compile, TheDataMoveNeedsNoKeyWithNoScreen) {
  std::vector<std::string> lines{"VAR A, B : INTEGER;", "BEGIN", "READ(A); A := 7; WRITE(B);"};
  for (int i = 0; i < 11; ++i) lines.push_back("A := B;");
  lines.push_back("IF A < B THEN WRITE(7) END.");
  Machine m;
  initialise_machine(m);
  CompilerState state;
  Recorder on;
  const CompileRecord r = compile(typed_text(lines), m, state, on);
  ASSERT_EQ(r.result, CompileResult::ok) << utf8(r.error_message);
  EXPECT_EQ(std::count(on.log.begin(), on.log.end(), "data moving"), 1);
  // A, B and the 7 make only three cells, so a higher count means that changed instruction cells
  // are reported as well.
  EXPECT_GT(on.moved, 3);
  EXPECT_TRUE(state.symbols.data_moved);
  // The cells 31, 30 and 29 became 99, 98 and 97, each 68 higher and in the same order. -1 and -2
  // are what the first and second variable hold before the program runs.
  EXPECT_EQ(m.cells[99], -1);
  EXPECT_EQ(m.cells[98], -2);
  EXPECT_EQ(m.cells[97], 7);
}

}  // namespace
}  // namespace zirpo::testing
