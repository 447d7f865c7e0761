// Run worked out by hand: small programs put straight into memory, the
// expected screen and machine state at every key wait: pause, resume, Esc,
// the end texts and IND.

#include "machine/run_scenario.h"

namespace zirpo::testing {
namespace {

// Runs the memory with Run until it stops by itself (within 10000 steps) and
// returns the machine as it is at the end texts.
Machine run_to_end(Cells cells, std::int32_t a = 0) {
  // The locals below are captured by reference in a callback that runs inside h.run(), so they
  // must outlive that call and hold their results only after it.
  Harness h;
  Machine at_end;
  bool ended = false;
  // The machine is copied before the Esc, while the end texts still stand. 10000 is an upper bound
  // on the polls without a key, not a number of steps the program has to use up.
  with_memory(h, std::move(cells), a).type("r").idle(10000).then([&] {
    at_end = h.program.machine;
    ended = h.row(3).starts_with(utf8(engine_texts().ended));
  }).key(key::esc);
  h.run();
  // The flag starts as false, so a program that never gets to the end texts fails here with its
  // screen, not just through odd values in the returned machine.
  EXPECT_TRUE(ended) << screen_dump(h.screen());
  return at_end;
}

// One small program with A before it and A and P after it. Cells not listed stay empty. The
// expected P is one past the last instruction run: STOP at 5 gives 6, and a STOP reached by a jump
// to 10 gives 11.
struct EffectCase {
  const char* what;
  Cells cells;
  std::int32_t a_before;
  std::int32_t a_after;
  int p_after;
  int cell_address = -1;  // a cell to check afterwards, -1 for none
  int cell_value = 0;
};

// ADD, SUB and MULT keep the remainder by 10000, taken from the full 32-bit result: 32767 + 32767
// = 65534 leaves 5534, and -32768 squared is 1073741824, which leaves 1824. HENT loads a cell
// uncut, so 12345 stays 12345.
TEST(Engine, InstructionEffects) {
  // The wrap case runs 0, 98, 99, 0, 1: HNUL jumps to 98 while A is 0, HENT loads 99, the empty
  // cell at 99 does nothing, P goes round to 0, HNUL now falls through, and STOP at 1 leaves P at
  // 2.
  const std::vector<EffectCase> cases = {
      {"ADD giving 10005 keeps 5", {{0, op(2, 20)}, {1, op(4, 21)}, {2, kStop}, {20, 9999}, {21, 6}}, 0, 5, 3, -1, 0},
      {"SUB -9999 - 1 gives 0", {{0, op(2, 20)}, {1, op(5, 21)}, {2, kStop}, {20, -9999}, {21, 1}}, 0, 0, 3, -1, 0},
      {"MULT 9999 * 9999 gives 1", {{0, op(2, 20)}, {1, op(6, 20)}, {2, kStop}, {20, 9999}}, 0, 1, 3, -1, 0},
      {"DIV -7 / 2 truncates to -3", {{0, op(2, 20)}, {1, op(7, 21)}, {2, kStop}, {20, -7}, {21, 2}}, 0, -3, 3, -1, 0},
      {"arithmetic is 32-bit before the cut", {{0, op(2, 20)}, {1, op(4, 20)}, {2, kStop}, {20, 32767}}, 0, 5534, 3, -1, 0},
      {"MULT of 16-bit extremes", {{0, op(2, 20)}, {1, op(6, 20)}, {2, kStop}, {20, -32768}}, 0, 1824, 3, -1, 0},
      {"HENT does not normalise", {{0, op(2, 20)}, {1, kStop}, {20, 12345}}, 7, 12345, 2, -1, 0},
      {"HENT of an empty cell, then HNEG jumps", {{0, op(2, 20)}, {1, op(12, 10)}, {2, kStop}, {10, kStop}}, 0, -100, 11, -1, 0},
      {"HNEG does not jump on 0", {{0, op(12, 10)}, {1, kStop}, {10, kStop}}, 0, 0, 2, -1, 0},
      {"HNUL jumps on 0", {{0, op(11, 10)}, {1, kStop}, {10, kStop}}, 0, 0, 11, -1, 0},
      {"HNUL does not jump otherwise", {{0, op(11, 10)}, {1, kStop}, {10, kStop}}, -1, -1, 2, -1, 0},
      {"HOP jumps", {{0, op(10, 7)}, {1, kStop}, {7, kStop}}, 3, 3, 8, -1, 0},
      {"GEM stores A", {{0, op(3, 40)}, {1, kStop}}, -4711, -4711, 2, 40, -4711},
      {"DIV by 0 stops and keeps A", {{0, op(7, 21)}, {1, kStop}, {21, 0}}, 77, 77, 1, -1, 0},
      {"codes outside 1..12 do nothing", {{0, 1350}, {1, -5}, {2, -250}, {3, 0}, {4, kStop}}, 42, 42, 5, -1, 0},
      {"STOP at 5 leaves P at 6", {{5, kStop}}, 0, 0, 6, -1, 0},
      {"P wraps from 99 to 0", {{0, op(11, 98)}, {1, kStop}, {98, op(2, 20)}, {20, 99}}, 0, 99, 2, -1, 0},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a harness of its own inside run_to_end, so no cell or A carries over from the
    // case before.
    const Machine m = run_to_end(c.cells, c.a_before);
    EXPECT_EQ(m.a, c.a_after);
    EXPECT_EQ(m.p, c.p_after);
    // The guard is needed because -1 cast to size_t would index far outside the cells.
    if (c.cell_address >= 0) {
      EXPECT_EQ(m.cells[static_cast<std::size_t>(c.cell_address)], c.cell_value);
    }
  }
}

// Cells 0 to 4 are empty and do nothing, then STOP at 5 leaves P at 6. P is checked again after
// the other keys to show that none of them, Space included, ran another instruction.
TEST(Engine, EndTextsAndOnlyEscLeavesThem) {
  Harness h;
  const std::string end_row = " Maskinkodeprogram afsluttet - Tryk på ESC";
  with_memory(h, {{5, kStop}}).type("r").idle(10000).then([&] {
    EXPECT_ROW(h, 3, 1, end_row);
    EXPECT_EQ(h.attr(1, 3), attr_of(h.program.console.roles.normal));
    EXPECT_EQ(h.attr(32, 3), attr_of(colour::black, colour::light_grey));  // "Tryk på ESC" swapped
    EXPECT_ROW(h, 1, 38, " RUN ");
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  }).type("x ").key(key::enter).ext(scan::f1).ext(scan::f1).then([&] {
    EXPECT_ROW(h, 3, 1, end_row);  // still waiting for Esc
    EXPECT_EQ(h.program.machine.p, 6);
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 3, 1, " Edit ");  // back in the main menu
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  });
  EXPECT_EQ(h.run(), -1);
}

// P counts modulo 100, so 250 instructions leave it at 50. Empty cells run as instructions without
// effect: A stays 0 and memory is unchanged.
TEST(Engine, RunOnEmptyMemoryCountsPUntilEsc) {
  Harness h;
  const std::string running = " " + utf8(engine_texts().running);
  with_memory(h, {}).type("r").then([&] {
    EXPECT_ROW(h, 1, 38, " RUN ");
    EXPECT_ROW(h, 24, 1, running);
  }).idle(249).key(key::esc).then([&] {
    // 250 instructions: 249 polls find no key (the first also ran the check above).
    EXPECT_EQ(h.program.machine.p, 50);
    EXPECT_EQ(h.program.machine.a, 0);
    for (std::int16_t v : h.program.machine.cells) EXPECT_EQ(v, kEmptyCell);
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afbrudt - Tryk på en tast");
    // Column 30 is the first swapped one, since the normal part of the interrupted text fills
    // columns 1 to 29.
    EXPECT_EQ(h.attr(30, 3), attr_of(colour::black, colour::light_grey));
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  }).key('x').then([&] {
    EXPECT_ROW(h, 3, 1, " Edit ");  // one key leads back
    EXPECT_EQ(h.program.machine.p, 50);
  });
  EXPECT_EQ(h.run(), -1);
}

// Run executes one instruction and then polls, so nine empty polls and the Space make ten
// instructions.
TEST(Engine, RunPausesResumesAndEndsSilentlyInThePause) {
  Harness h;
  const EngineTexts& t = engine_texts();
  with_memory(h, {}).type("r").idle(9).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.p, 10);
    EXPECT_ROW(h, 1, 34, " RUN - PAUSE ");
    EXPECT_ROW(h, 24, 1, " " + utf8(t.paused));
  }).type("xr").ext(scan::f1).then([&] {
    EXPECT_EQ(h.program.machine.p, 10);  // other keys do not resume
    EXPECT_ROW(h, 1, 34, " RUN - PAUSE ");
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.p, 11);  // one instruction after resuming
    EXPECT_ROW(h, 1, 38, " RUN ");
    EXPECT_ROW(h, 24, 1, " " + utf8(t.resumed));
  }).idle(4).key(' ').key(key::esc).then([&] {
    // After the resume the polls at P 11, 12, 13 and 14 find nothing and the one at 15 finds the
    // Space. Esc then comes in the pause, where no instruction runs, so P stays 15.
    EXPECT_EQ(h.program.machine.p, 15);
    EXPECT_ROW(h, 3, 1, " Edit ");  // no interrupted texts: straight back
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  });
  EXPECT_EQ(h.run(), -1);
}

// A key takes up one poll just as an empty poll does, so the count is 3 + 1 + 3 + 1 + 3 + 1 = 12
// instructions. Home rings the bell and q does not.
TEST(Engine, RunBeepsAtExtendedKeysAndIgnoresOtherPlainKeys) {
  Harness h;
  with_memory(h, {}).type("r").idle(3).ext(scan::home).idle(3).type("q").idle(3).key(key::esc).then([&] {
    EXPECT_EQ(h.host.bells, 1);
    EXPECT_EQ(h.program.machine.p, 12);
  }).key('x');
  h.run();
}

// Output line n is drawn in row 14 + n: -7 goes to row 15 and the DIV message to row 16, which
// leaves 3 as the next line. Address 9 shows in row 6 + 9 = 15 of the memory panel.
TEST(Engine, ScreenShowsWhatTheInstructionsDid) {
  Harness h;
  // HENT -32768, UD of -7, GEM into 9, DIV by an empty-looking 0.
  with_memory(h, {{0, op(2, 20)}, {1, op(9, 21)}, {2, op(3, 9)}, {3, op(7, 22)}, {20, -32768}, {21, -7}, {22, 0}})
      .type("r").idle(10000).then([&] {
        EXPECT_ROW(h, 7, 31, "A:│ -32768 │");
        EXPECT_ROW(h, 10, 31, "P:    │  4 │");
        EXPECT_ROW(h, 15, 33, "-7" + std::string(12, ' '));
        EXPECT_ROW(h, 16, 33, "DIVISION MED 0");
        EXPECT_EQ(h.attr(33, 16), attr_of(h.program.console.roles.output));
        EXPECT_ROW(h, 15, 50, "  9:│ -32768 │");
        EXPECT_EQ(h.program.panels.next_output_line, 3);
      }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

// --- Run: pause, resume, interrupt ---------------------------------------

TEST(HandDerivedRun, PauseResumeAndEscWhileRunning) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  s.key(' ').type("R").idle(10).key(' ').then([&] {
    // Eleven empty cells executed: polls 1..10 found nothing, the 11th the Space.
    EXPECT_EQ(p.machine.p, 11);
    expect_p(h, " 11 ");
    EXPECT_EQ(h.row(1, 21, 60), kStatusPause);
    EXPECT_EQ(h.row(3), std::string(80, ' '));
    expect_prompt(h, kPaused);
    // The marker stands at P, the instruction to run next: address 11 is in the left column, row 6
    // + 11 = 17, hence 1753.
    EXPECT_EQ(current_markers(h), std::vector<int>{1753});
  });
  s.key('x').key(key::tab).then([&] {
    EXPECT_EQ(h.host.bells, 0);
    EXPECT_EQ(h.row(1, 21, 60), kStatusPause);
  });
  s.key(key::tab).key(' ').then([&] {
    EXPECT_EQ(h.row(1, 21, 60), kStatusRun);
    expect_prompt(h, kResumed);
  });
  // The check above ran at the first poll after the resume, with P at 12. Five empty polls take P
  // through 16, and the Esc is found at 17.
  s.idle(5).key(key::esc).then([&] {
    EXPECT_EQ(p.machine.p, 17);
    expect_prompt_cleared(h);
    expect_row3(h, kInterrupted, 29, 15);
    EXPECT_EQ(h.row(1, 21, 60), kStatusRun);
    EXPECT_EQ(current_markers(h), std::vector<int>{769});  // address 17: right column, row 7
  });
  s.key('q').then([&] {  // the one key: back in the menu
    EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU ");
    EXPECT_TRUE(current_markers(h).empty());
    // Leaving the interrupted texts puts the colon back where the marker stood.
    EXPECT_EQ(ch(h, 69, 7), ':');
    expect_prompt_cleared(h);
  });
  EXPECT_EQ(h.run(), -1);
  // A check in a callback the run never reaches fails nothing, so the script must also be used up.
  EXPECT_TRUE(h.host.script_done());
}

TEST(HandDerivedRun, EscInThePauseEndsSilently) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  // No key follows the Esc, so the menu must already be there. Had the interrupted texts come up,
  // they would still be waiting and the status field would show RUN.
  s.key(' ').type("R").idle(3).key(' ').key(key::esc).then([&] {
    EXPECT_EQ(p.machine.p, 4);
    EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU ");
    EXPECT_TRUE(current_markers(h).empty());
    expect_prompt_cleared(h);
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_TRUE(h.host.script_done());
}

TEST(HandDerivedRun, KeysWhileRunningAndPWrapping) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  // Each key and each empty poll costs one instruction: 2 + 1 up to F1, 2 + 1 up to Down, 116 + 1
  // up to x, and one for the Esc.
  s.key(' ').type("R").idle(2).ext(scan::f1).idle(2).ext(scan::down).idle(116).key('x');
  s.key(key::esc).then([&] {
    EXPECT_TRUE(p.shell.help_shown);
    EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
    EXPECT_EQ(h.host.bells, 1);
    // Down has moved the panel by one address, so row_of and field_col, which assume a start of 0,
    // cannot be used for the marker here.
    EXPECT_EQ(p.panels.panel_start, 1);
    // 3 + 3 + 117 + 1 instructions: P went round once and stands at 24.
    EXPECT_EQ(p.machine.p, 24);
    expect_p(h, " 24 ");
    EXPECT_EQ(current_markers(h), std::vector<int>{1369});  // 24 - 1 = 23: right column, row 6 + 7
    expect_row3(h, kInterrupted, 29, 15);
  });
  s.ext(scan::f1).then([&] {  // F1 is the one key, and hides the box
    EXPECT_FALSE(p.shell.help_shown);
    EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU ");
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_TRUE(h.host.script_done());
}

TEST(HandDerivedRun, StopAsTheFirstInstruction) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  setup.cells = {{0, 100}};
  // There is no idle after the R: STOP ends the run before any poll, and the check runs at the
  // first wait of the end texts.
  s.key(' ').then([&] { load(p, setup); }).type("R").then([&] {
    EXPECT_EQ(p.machine.p, 1);
    expect_p(h, "  1 ");
    // A program that ends by itself leaves no marker, unlike one interrupted by Esc, where it
    // stays at P until the next key.
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(h.row(1, 21, 60), kStatusRun);
    expect_prompt_cleared(h);
    expect_row3(h, kEnded, 31, 11);
  });
  // F1 is sent twice so that the help box, should the first one open it, is closed again before
  // the check.
  s.key(' ').key(key::enter).ext(scan::f1).ext(scan::f1).then([&] {
    EXPECT_FALSE(p.shell.help_shown);
    EXPECT_EQ(h.host.bells, 0);
    expect_row3(h, kEnded, 31, 11);
  });
  s.key(key::esc).then([&] { EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU "); });
  EXPECT_EQ(h.run(), -1);
  EXPECT_TRUE(h.host.script_done());
}

TEST(HandDerivedRun, DivisionByZeroOnAFullOutputScreen) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  // Six UD of cell 30 fill all six output lines, HENT 31 loads -7, and DIV by the 0 in cell 32
  // must then write its message on a full screen.
  setup.cells = {{0, 930}, {1, 930}, {2, 930}, {3, 930}, {4, 930}, {5, 930}, {6, 231}, {7, 732},
                 {30, 5},  {31, -7}, {32, 0}};
  setup.code_end = 7;
  s.key(' ').then([&] { load(p, setup); }).type("R").idle(100).then([&] {
    EXPECT_EQ(p.machine.a, -7);
    expect_a(h, "     -7 ");
    expect_p(h, "  8 ");
    // The message scrolled the first 5 away, so five remain in rows 15 to 19. The next line stays
    // at 7, which marks the screen as full.
    for (int row = 15; row <= 19; ++row) EXPECT_EQ(h.row(row, 33, 47), "5" + std::string(14, ' ')) << row;
    EXPECT_EQ(h.row(20, 33, 47), "DIVISION MED 0 ");
    EXPECT_EQ(h.attr(33, 20), kOutput);
    EXPECT_EQ(p.panels.next_output_line, 7);
    expect_row3(h, kEnded, 31, 11);
    EXPECT_TRUE(current_markers(h).empty());
  });
  // The script stops at the end texts without an Esc, and run() is expected to give -1 here too.
  EXPECT_EQ(h.run(), -1);
}

// --- IND ------------------------------------------------------------------

TEST(HandDerivedRun, IndWithEveryKindOfEntry) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  // Eight INDs against six output lines: the last two have to scroll. The STOP at 8 is there to
  // show that the empty entry at the end stops the program before it.
  for (int i = 0; i < 8; ++i) setup.cells.push_back({i, 820 + i});  // IND 20 .. IND 27
  setup.cells.push_back({8, 100});
  setup.code_end = 8;
  s.key(' ').then([&] { load(p, setup); }).type("R");
  s.then([&] {  // IND 20 waits
    EXPECT_ROW(h, 4, 1, kIndWaiting + "  ");
    EXPECT_EQ(h.attr(2, 4), kNormal);
    expect_prompt_cleared(h);
    EXPECT_EQ(h.row(15, 33, 34), ">>");
    EXPECT_EQ(h.attr(33, 15), kOutput);
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 35);
    EXPECT_EQ(h.screen().cursor_row, 15);
    // The cell was empty before and is already 0 while IND waits, so the 0 is stored before
    // anything is typed.
    EXPECT_EQ(p.machine.cells[20], 0);
    expect_p(h, "  1 ");
  });
  s.type("4").then([&] { EXPECT_EQ(h.screen().cursor_column, 36); });
  // The idle stands for the one poll between two instructions. Without it that poll would take the
  // first key meant for the next IND.
  s.type("2").key(key::enter).idle(1).then([&] {  // IND 21 waits
    EXPECT_EQ(p.machine.cells[20], 42);
    expect_cell(h, 20, "   0042 ");
    EXPECT_EQ(h.row(15, 33, 46), ">>42          ");
    EXPECT_EQ(h.attr(46, 15), kOutput);
    EXPECT_ROW(h, 4, 1, kIndWaiting);
  });
  // The field holds five characters, sign included, so the final 1 is refused with a bell and
  // -9999 is entered.
  s.type("-99991").key(key::enter).idle(1).then([&] {
    EXPECT_EQ(h.host.bells, 1);
    EXPECT_EQ(p.machine.cells[21], -9999);
    expect_cell(h, 21, "  -9999 ");
    EXPECT_EQ(h.row(16, 33, 46), ">>-9999       ");
  });
  // Five digits fit the field, and the output keeps them as typed while the cell gets 9999.
  s.type("99999").key(key::enter).idle(1).then([&] {
    EXPECT_EQ(p.machine.cells[22], 9999);
    EXPECT_EQ(h.row(17, 33, 46), ">>99999       ");
  });
  // A letter rings the bell and replaces the waiting text with an error that takes one key to
  // dismiss. The cursor is hidden meanwhile.
  s.type("a").then([&] {
    EXPECT_EQ(h.host.bells, 2);
    EXPECT_ROW(h, 4, 1, " Maskinkoden IND kan kun læse helt tal -9999..9999  - Tryk på en tast ");
    EXPECT_EQ(h.attr(51, 4), kNormal);  // the message is 51 characters
    EXPECT_EQ(h.attr(52, 4), kSwapped);
    EXPECT_EQ(h.attr(70, 4), kSwapped);
    EXPECT_EQ(h.attr(71, 4), kNormal);
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden);
  });
  // The q only dismisses the error and is not put in the field: the cursor is back at column 35,
  // right after the prompt.
  s.key('q').then([&] {
    EXPECT_EQ(h.row(4), std::string(80, ' '));
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 35);
    EXPECT_EQ(h.screen().cursor_row, 18);
  });
  s.ext(scan::f1).then([&] {
    EXPECT_TRUE(p.shell.help_shown);
    EXPECT_EQ(h.screen().cursor_column, 35);
    EXPECT_EQ(h.screen().cursor_row, 18);
  });
  // The count goes from 2 to 5 over these keys, and the field is still empty when +7 is typed.
  s.ext(scan::f1).ext(scan::end).key(key::space).key(key::backspace).then([&] { EXPECT_EQ(h.host.bells, 5); });
  s.type("+7").key(key::enter).idle(1).then([&] {
    EXPECT_EQ(p.machine.cells[23], 7);
    EXPECT_EQ(h.row(18, 33, 46), ">>+7          ");
  });
  s.type("+").key(key::enter).idle(1).then([&] {  // no number: 0, and the program goes on
    EXPECT_EQ(p.machine.cells[24], 0);
    EXPECT_EQ(h.row(19, 33, 46), ">>+           ");
    EXPECT_EQ(h.row(3), std::string(80, ' '));
  });
  // With characters in the field F1 rings the bell and does not open the help, unlike on the empty
  // field above.
  s.type("12").ext(scan::f1).then([&] {
    EXPECT_EQ(h.host.bells, 6);
    EXPECT_FALSE(p.shell.help_shown);
  });
  // Left deletes the last character, so 12 becomes 1 and the 3 typed next makes 13.
  s.ext(scan::left).then([&] {
    EXPECT_EQ(h.row(20, 33, 37), ">>1  ");
    EXPECT_EQ(h.screen().cursor_column, 36);
  });
  // INDs 20 to 25 filled rows 15 to 20. The scroll drops the line with 42, so the one with -9999
  // is now at the top and the new prompt is in row 20.
  s.type("3").key(key::enter).idle(1).then([&] {  // IND 26 on a full screen: it scrolls first
    EXPECT_EQ(p.machine.cells[25], 13);
    EXPECT_EQ(h.row(15, 33, 46), ">>-9999       ");
    EXPECT_EQ(h.row(19, 33, 46), ">>13          ");
    EXPECT_EQ(h.row(20, 33, 47), ">>             ");
    EXPECT_EQ(h.screen().cursor_row, 20);
  });
  s.type("-0").key(key::enter).idle(1).then([&] {
    EXPECT_EQ(p.machine.cells[26], 0);
    expect_cell(h, 26, "   0000 ");
    EXPECT_EQ(h.row(19, 33, 46), ">>-0          ");
  });
  // An empty field ends the program, whereas a lone + counted as 0 and went on. P is 8, one past
  // this IND at 7, so the STOP at 8 never ran; it would have left 9. No idle follows because the
  // run ends without another poll.
  s.type("5").key(key::backspace).key(key::enter).then([&] {  // empty field: the program ends
    EXPECT_EQ(p.machine.cells[27], 0);
    expect_cell(h, 27, "   0000 ");
    EXPECT_EQ(h.row(20, 33, 47), ">>             ");
    EXPECT_EQ(h.row(19, 33, 46), ">>-0          ");
    EXPECT_EQ(h.row(4), std::string(80, ' '));
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden);
    expect_prompt_cleared(h);
    expect_row3(h, kEnded, 31, 11);
    expect_p(h, "  8 ");
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(p.panels.next_output_line, 7);
  });
  s.key(key::esc).then([&] { EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU "); });
  EXPECT_EQ(h.run(), -1);
  EXPECT_TRUE(h.host.script_done());
}

}  // namespace
}  // namespace zirpo::testing
