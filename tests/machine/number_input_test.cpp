/*
 * Runs a tiny program whose first instruction reads a number, types keys at it, and checks the
 * stored cell, the echo on the output screen, the message lines, the cursor and the bell count.
 * ind_program queues the step that loads the memory and returns the script, so each test chains
 * its keys and checks onto it. Nothing happens until h.run() plays the script.
 */
#include <vector>

#include "machine/engine.h"
#include "support/harness.h"

namespace zirpo::testing {
namespace {

// An instruction is its code times 100 plus its operand: 842 is code 8 (IND) on cell 42, 100 is
// code 1 (STOP), and 1001 is code 10 (HOP) to address 1, a jump to itself when it stands there.
constexpr int kInd42 = 842;
constexpr int kStop = 100;
constexpr int kHop1 = 1001;

const std::string kWaiting = " Maskinkoden IND venter på tal (se skærm)";
const std::string kOnlyNumbers = " Maskinkoden IND kan kun læse helt tal -9999..9999 ";

// IND 42 at address 0, then `next` at address 1; cell 42 holds 555 before.
HeadlessHost& ind_program(Harness& h, int next = kStop) {
  // The step runs after this function has returned, so next is captured by copy, while h must
  // outlive the run.
  return h.script().key(' ').then([&h, next] {
    Machine& m = h.program.machine;
    m.cells[0] = kInd42;
    m.cells[1] = static_cast<std::int16_t>(next);
    m.cells[42] = 555;
  });
}

// Output lines are 14 characters wide. resize counts bytes, so this suits only text with one byte
// per character.
std::string padded(std::string text) {
  text.resize(14, ' ');
  return text;
}

struct EntryCase {
  const char* keys;  // typed after Run starts
  int cell;
  bool ends;  // the entry ended the program (P stays 1)
  int bells;
  const char* echo;
};

// The field takes five characters, sign included, and the stored value keeps the last four digits.
// 12345 fits and is stored as 2345 while the echo shows all five digits; in -12345 the final 5 is
// the sixth character, so it beeps and -1234 is stored.
TEST(NumberInput, Entries) {
  const std::vector<EntryCase> cases = {
      {"42\r", 42, false, 0, ">>42"},
      {"-9999\r", -9999, false, 0, ">>-9999"},
      {"-99991\r", -9999, false, 1, ">>-9999"},  // a sixth character only beeps
      {"99999\r", 9999, false, 0, ">>99999"},
      {"12345\r", 2345, false, 0, ">>12345"},
      {"-12345\r", -1234, false, 1, ">>-1234"},
      {"+7\r", 7, false, 0, ">>+7"},
      {"-0\r", 0, false, 0, ">>-0"},
      {"+\r", 0, false, 0, ">>+"},  // not a number: 0, and the program goes on
      {"5-3\r", 0, false, 0, ">>5-3"},
      {"--1\r", 0, false, 0, ">>--1"},
      {"5\b\r", 0, true, 0, ">>"},  // Enter on an empty field is Esc
      {"1\b\b5\r", 5, false, 1, ">>5"},
      {"1x\r", 1, false, 1, ">>1"},
      {" \r\b7\r", 7, false, 3, ">>7"},  // Space, Enter and Backspace cannot start a number
      {"\x1b", 0, true, 0, ">>"},
      {"12\x1b", 0, true, 0, ">>12"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.keys);
    Harness h;
    ind_program(h).type("r").type(c.keys).idle(10000).then([&] {
      const Machine& m = h.program.machine;
      EXPECT_EQ(m.cells[42], c.cell);
      // P has already moved past IND when the entry is read, so giving up leaves it at 1.
      // Otherwise STOP at address 1 runs too and leaves it at 2.
      EXPECT_EQ(m.p, c.ends ? 1 : 2);
      EXPECT_EQ(h.host.bells, c.bells);
      EXPECT_ROW(h, 15, 33, padded(c.echo));
      EXPECT_EQ(h.program.panels.output_lines[0], padded(c.echo));
      EXPECT_EQ(h.program.panels.next_output_line, 2);
      EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet - Tryk på ESC");
    }).key(key::esc);
    EXPECT_EQ(h.run(), -1);
  }
}

TEST(NumberInput, LeftArrowRemovesTheLastCharacter) {
  Harness h;
  ind_program(h).type("r12").ext(scan::left).type("3\r").idle(10000).then([&] {
    EXPECT_EQ(h.program.machine.cells[42], 13);
    EXPECT_EQ(h.host.bells, 0);
  }).key(key::esc);
  h.run();
}

// HOP 1 keeps the program running after the entry, so the screen can be checked back in Run before
// Esc breaks the loop.
TEST(NumberInput, MessageLinePromptAndCursor) {
  Harness h;
  const Console& c = h.program.console;
  ind_program(h, kHop1).type("r").then([&] {
    // The old 555 is gone before a key is typed, which is why giving up leaves 0 in the cell.
    EXPECT_EQ(h.program.machine.cells[42], 0);  // 0 at once
    EXPECT_ROW(h, 4, 1, kWaiting + "  ");
    EXPECT_EQ(h.attr(2, 4), attr_of(c.roles.normal));
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
    EXPECT_ROW(h, 15, 33, ">>");
    EXPECT_EQ(h.attr(33, 15), attr_of(c.roles.output));
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 35);
    EXPECT_EQ(h.screen().cursor_row, 15);
  }).type("4").then([&] {
    EXPECT_ROW(h, 15, 33, ">>4 ");
    EXPECT_EQ(h.attr(35, 15), attr_of(c.roles.output));
    EXPECT_EQ(h.screen().cursor_column, 36);
  }).type("2\r").then([&] {
    // Back in Run, looping on HOP 1.
    EXPECT_EQ(h.program.machine.cells[42], 42);
    EXPECT_ROW(h, 15, 33, ">>42" + std::string(10, ' '));
    EXPECT_ROW(h, 4, 1, std::string(80, ' '));
    EXPECT_ROW(h, 24, 1, " " + utf8(engine_texts().running));
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden);
    EXPECT_EQ(attr_of(h.program.console.base), attr_of(c.roles.panel));
  }).key(key::esc).key('x');
  h.run();
}

TEST(NumberInput, AKeyThatCannotStartANumberShowsTheSecondMessage) {
  Harness h;
  const Console& c = h.program.console;
  ind_program(h).type("ra").then([&] {
    EXPECT_ROW(h, 4, 1, kOnlyNumbers + " - Tryk på en tast ");
    EXPECT_EQ(h.attr(2, 4), attr_of(c.roles.normal));
    // The first text fills 51 columns, so column 55 is the T of Tryk, in the part with foreground
    // and background swapped.
    EXPECT_EQ(h.attr(55, 4), attr_of(c.roles.normal.bg, c.roles.normal.fg));
    EXPECT_EQ(h.host.bells, 1);
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden);
  }).type("z").then([&] {
    EXPECT_ROW(h, 4, 1, std::string(80, ' '));  // the waiting message is gone too
    // The key that dismisses the message is not taken as input: the cursor is still just after the
    // prompt, and 7 alone is stored below.
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 35);
    EXPECT_EQ(h.screen().cursor_row, 15);
  }).type("7\r").idle(10000).then([&] {
    EXPECT_EQ(h.program.machine.cells[42], 7);
    EXPECT_EQ(h.program.machine.p, 2);
  }).key(key::esc);
  h.run();
}

TEST(NumberInput, AFullOutputScreenScrollsFirst) {
  Harness h;
  ind_program(h).then([&] {
    PanelState& s = h.program.panels;
    for (int i = 0; i < 6; ++i) s.output_lines[static_cast<std::size_t>(i)] = padded("LINE" + std::to_string(i + 1));
    s.next_output_line = 7;
  }).type("r").then([&] {
    EXPECT_ROW(h, 15, 33, "LINE2");
    EXPECT_ROW(h, 19, 33, "LINE6");
    EXPECT_ROW(h, 20, 33, ">>" + std::string(12, ' '));
  }).type("42\r").idle(10000).then([&] {
    const PanelState& s = h.program.panels;
    EXPECT_EQ(s.output_lines[0], padded("LINE2"));
    EXPECT_EQ(s.output_lines[5], padded(">>42"));
    EXPECT_EQ(s.next_output_line, 7);
    EXPECT_ROW(h, 20, 33, padded(">>42"));
    EXPECT_ROW(h, 21, 32, "▄▄▄");  // the frame below is untouched
  }).key(key::esc);
  h.run();
}

TEST(NumberInput, F1TogglesHelpWhileWaitingAndBeepsInTheField) {
  Harness h;
  ind_program(h).type("r").ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
    EXPECT_EQ(h.host.bells, 0);
  }).ext(scan::f1).then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
  }).type("4").ext(scan::f1).ext(scan::down).then([&] {
    // Once the field holds a character, F1 no longer opens the box. Down still moves the panel by
    // one.
    EXPECT_EQ(h.host.bells, 2);
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_EQ(h.program.panels.panel_start, 1);  // the panel keys still work
  }).type("\r").idle(10000).then([&] {
    EXPECT_EQ(h.program.machine.cells[42], 4);
  }).key(key::esc);
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
