// Steprun worked out by hand: small programs put straight into memory, the
// expected screen and machine state at every key wait.

#include "machine/run_scenario.h"

namespace zirpo::testing {
namespace {

// --- Steprun through every instruction ----------------------------------
//
//  0 HENT 20   A = 7          12 SUB 20   A = 0
//  1 ADD 21    A = 12         13 HNUL 15  jumps
//  2 GEM 22    cell 22 = 12   15 SUB 21   A = -5
//  3 SUB 23    A = 10         16 HNEG 18  jumps
//  4 MULT 24   A = 30         18 TOM
//  5 DIV 25    A = 7          19 STOP     P = 20
//  6 UD 22     output "12"
//  7 HNUL 10   no jump (A = 7)
//  8 HNEG 11   no jump
//  9 HOP 12
// Address a comes from line a of a 30-line text, so lines 16..19 lie below
// the first view and the view has to follow; address 20 maps to line 0.
Memory every_instruction() {
  Memory s;
  s.cells = {{0, 220},  {1, 421},  {2, 322},  {3, 523},  {4, 624},  {5, 725},  {6, 922},
             {7, 1110}, {8, 1211}, {9, 1012}, {12, 520}, {13, 1115}, {15, 521}, {16, 1218},
             {18, 0},   {19, 100}, {20, 7},   {21, 5},   {23, 2},   {24, 3},   {25, 4}};
  for (int a = 0; a < 20; ++a) s.lines.push_back({a, a});
  s.code_end = 19;
  s.text_lines = 30;
  return s;
}

TEST(HandDerivedSteprun, EveryInstructionStepByStep) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  s.key(' ').then([&] { load(p, every_instruction()); }).type("S");

  // Before the first step: P 0 marked, line 0 marked, nothing executed.
  s.then([&] {
    EXPECT_EQ(h.row(1, 21, 60), kStatusSteprun);
    EXPECT_EQ(h.attr(36, 1), kStatus);
    EXPECT_EQ(h.attr(35, 1), 0x47);
    EXPECT_EQ(h.row(3), std::string(80, ' '));
    expect_prompt(h, kFirstStep);
    EXPECT_EQ(current_markers(h), std::vector<int>{653});
    EXPECT_EQ(h.attr(53, 6), kPanel);
    EXPECT_EQ(source_markers(h), std::vector<int>{6});
    EXPECT_EQ(h.attr(27, 6), kPanel);
    EXPECT_ROW(h, 6, 1, "L0");
    expect_a(h, "      0 ");
    expect_p(h, "  0 ");
    expect_cell(h, 0, "HENT 20 ");
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden);
  });
  s.key(' ').then([&] {  // HENT 20
    expect_prompt(h, kNextStep);
    EXPECT_EQ(p.machine.a, 7);
    expect_a(h, "      7 ");
    expect_p(h, "  1 ");
    EXPECT_EQ(ch(h, 53, 6), ':');
    EXPECT_EQ(current_markers(h), std::vector<int>{753});
    EXPECT_EQ(source_markers(h), std::vector<int>{7});
    EXPECT_EQ(h.attr(27, 6), kNormal);
  });
  s.key(' ').then([&] { expect_a(h, "     12 "); });  // ADD 21
  s.key(' ').then([&] {                                // GEM 22
    EXPECT_EQ(p.machine.cells[22], 12);
    expect_cell(h, 22, "   0012 ");
    EXPECT_EQ(h.attr(71, 12), kPanel);
    expect_a(h, "     12 ");
  });
  s.key(' ').then([&] { expect_a(h, "     10 "); });  // SUB 23
  s.key(' ').then([&] { expect_a(h, "     30 "); });  // MULT 24
  s.key(' ').then([&] { expect_a(h, "      7 "); });  // DIV 25
  s.key(' ').then([&] {                                // UD 22
    EXPECT_EQ(h.row(15, 33, 46), "12            ");
    EXPECT_EQ(h.attr(33, 15), kOutput);
    EXPECT_EQ(h.attr(46, 15), kOutput);
    EXPECT_EQ(p.panels.next_output_line, 2);
    expect_p(h, "  7 ");
  });
  s.key(' ').then([&] { expect_p(h, "  8 "); });  // HNUL 10, A = 7: no jump
  s.key(' ').then([&] { expect_p(h, "  9 "); });  // HNEG 11: no jump
  s.key(' ').then([&] {                            // HOP 12
    expect_p(h, " 12 ");
    EXPECT_EQ(ch(h, 53, 15), ':');
    EXPECT_EQ(current_markers(h), std::vector<int>{1853});
    EXPECT_EQ(source_markers(h), std::vector<int>{18});
  });
  s.key(' ').then([&] { expect_a(h, "      0 "); });  // SUB 20
  s.key(' ').then([&] {                              // HNUL 15: jumps
    expect_p(h, " 15 ");
    EXPECT_EQ(current_markers(h), std::vector<int>{2153});
    EXPECT_EQ(source_markers(h), std::vector<int>{21});
    EXPECT_EQ(p.text.view.view_top, 0);
  });
  s.key(' ').then([&] {  // SUB 21: P 16, line 16 is below the view
    expect_a(h, "     -5 ");
    EXPECT_EQ(current_markers(h), std::vector<int>{669});
    EXPECT_EQ(p.text.view.view_top, 1);
    EXPECT_ROW(h, 6, 1, "L1 ");
    EXPECT_ROW(h, 21, 1, "L16");
    EXPECT_EQ(source_markers(h), std::vector<int>{21});
  });
  s.key(' ').then([&] {  // HNEG 18: jumps, view top 3
    expect_p(h, " 18 ");
    EXPECT_EQ(ch(h, 69, 6), ':');
    EXPECT_EQ(current_markers(h), std::vector<int>{869});
    EXPECT_EQ(p.text.view.view_top, 3);
    EXPECT_EQ(source_markers(h), std::vector<int>{21});
  });
  s.key(' ').then([&] { expect_p(h, " 19 "); });  // TOM
  s.key(' ').then([&] {                            // STOP
    expect_p(h, " 20 ");
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(ch(h, 69, 9), ':');
    // The view followed P to the line of address 20 (line 0), unmarked.
    EXPECT_EQ(p.text.view.view_top, 0);
    EXPECT_ROW(h, 6, 1, "L0 ");
    EXPECT_TRUE(source_markers(h).empty());
    EXPECT_EQ(h.row(1, 21, 60), kStatusSteprun);
    expect_prompt_cleared(h);
    expect_row3(h, kEnded, 31, 11);
    EXPECT_EQ(p.machine.a, -5);
  });
  s.key(' ').key('x').then([&] { EXPECT_EQ(h.host.bells, 0); });  // only Esc leaves
  s.key(key::esc).then([&] {
    EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU ");
    expect_prompt_cleared(h);
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_TRUE(source_markers(h).empty());
    EXPECT_EQ(p.machine.p, 20);
    EXPECT_TRUE(p.panels.name_form);
    EXPECT_EQ(h.host.bells, 0);
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_TRUE(h.host.script_done());
}

// --- Steprun waits: F1 and the other keys at each kind of wait -----------

TEST(HandDerivedSteprun, KeysAtTheFirstWaitAreSilentAndF1TogglesTheBox) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  setup.cells = {{0, 0}, {1, 100}};
  setup.lines = {{0, 2}, {1, 3}};
  setup.code_end = 1;
  setup.text_lines = 5;
  s.key(' ').then([&] { load(p, setup); }).type("S");
  s.ext(scan::f1).then([&] {
    EXPECT_TRUE(p.shell.help_shown);
    EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
    EXPECT_EQ(source_markers(h), std::vector<int>{8});
  });
  // x, Tab, Enter and the semicolon mean nothing here, and make no sound.
  s.key('x').key(key::tab).key(key::enter).key(';').then([&] {
    EXPECT_EQ(h.host.bells, 0);
    expect_prompt(h, kFirstStep);
  });
  // Hiding the box repaints the editor view, column 27 included: the
  // source-line marker is gone until the next step draws it again.
  s.ext(scan::f1).then([&] {
    EXPECT_FALSE(p.shell.help_shown);
    EXPECT_ROW(h, 6, 1, "L0" + std::string(26, ' '));
    EXPECT_TRUE(source_markers(h).empty());
    EXPECT_EQ(current_markers(h), std::vector<int>{653});
  });
  s.key(' ').then([&] {  // TOM: line 3 marked, nothing to remove on line 2
    EXPECT_EQ(source_markers(h), std::vector<int>{9});
    EXPECT_EQ(ch(h, 27, 8), ' ');
    EXPECT_EQ(h.attr(27, 8), kNormal);
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(HandDerivedSteprun, KeysBetweenStepsAndAtTheEnd) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  setup.cells = {{0, 0}, {1, 100}};
  setup.lines = {{0, 0}, {1, 1}, {2, 1}};
  setup.code_end = 1;
  setup.text_lines = 3;
  s.key(' ').then([&] { load(p, setup); }).type("S").key(' ');
  s.key(';').then([&] { EXPECT_EQ(h.host.bells, 0); });
  s.key('x').then([&] { EXPECT_EQ(h.host.bells, 1); });
  s.key(key::enter).then([&] { EXPECT_EQ(h.host.bells, 2); });
  // Tab beeps and still switches the view; Down beeps and still scrolls.
  s.key(key::tab).then([&] {
    EXPECT_EQ(h.host.bells, 3);
    expect_cell(h, 1, "   0100 ");
    EXPECT_EQ(current_markers(h), std::vector<int>{753});
  });
  s.ext(scan::down).then([&] {
    EXPECT_EQ(h.host.bells, 4);
    EXPECT_EQ(p.panels.panel_start, 1);
    EXPECT_TRUE(current_markers(h).empty());
  });
  s.ext(scan::up).key(key::tab).then([&] {
    EXPECT_EQ(p.panels.panel_start, 0);
    expect_cell(h, 1, "STOP  0 ");
    EXPECT_TRUE(current_markers(h).empty());
  });
  s.ext(scan::f1).then([&] {  // the box, and no bell
    EXPECT_EQ(h.host.bells, 6);
    EXPECT_TRUE(p.shell.help_shown);
    EXPECT_EQ(source_markers(h), std::vector<int>{7});
  });
  s.ext(scan::f1).then([&] {
    EXPECT_FALSE(p.shell.help_shown);
    EXPECT_TRUE(source_markers(h).empty());
    expect_prompt(h, kNextStep);
  });
  s.key(' ').then([&] {  // STOP, P 2: the panel scroll had removed the ►
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(ch(h, 53, 7), ':');
    expect_row3(h, kEnded, 31, 11);
    EXPECT_TRUE(source_markers(h).empty());
  });
  s.ext(scan::f1).then([&] { EXPECT_TRUE(p.shell.help_shown); });
  s.key(' ').ext(scan::f1).then([&] {
    EXPECT_FALSE(p.shell.help_shown);
    EXPECT_EQ(h.host.bells, 6);
    expect_row3(h, kEnded, 31, 11);
  });
  s.key(key::esc).then([&] { EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU "); });
  EXPECT_EQ(h.run(), -1);
  EXPECT_TRUE(h.host.script_done());
}

TEST(HandDerivedSteprun, EscAtTheFirstPromptExecutesNothing) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  setup.cells = {{0, 210}, {10, 55}};  // HENT 10
  setup.lines = {{0, 1}};
  setup.text_lines = 2;
  s.key(' ').then([&] { load(p, setup); }).type("S").key(key::esc).then([&] {
    EXPECT_EQ(p.machine.p, 0);
    EXPECT_EQ(p.machine.a, 0);
    EXPECT_EQ(ch(h, 53, 6), ':');
    EXPECT_TRUE(source_markers(h).empty());
    EXPECT_EQ(h.attr(27, 7), kNormal);
    expect_prompt_cleared(h);
    EXPECT_ROW(h, 1, 21, std::string(14, ' ') + " HOVEDMENU ");
  });
  EXPECT_EQ(h.run(), -1);
}

// --- Jumps out of the panel and P wrapping from 99 ----------------------

TEST(HandDerivedSteprun, JumpsOutsideThePanelAndPWrapping) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  setup.cells = {{0, 1050}, {50, 1099}};  // HOP 50; HOP 99; cell 99 empty
  setup.lines = {{0, 0}, {50, 40}, {99, 2}};
  setup.code_end = 50;
  setup.text_lines = 45;
  s.key(' ').then([&] { load(p, setup); }).type("S").key(' ').then([&] {
    expect_p(h, " 50 ");
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(p.text.view.view_top, 25);
    EXPECT_ROW(h, 21, 1, "L40");
    EXPECT_EQ(source_markers(h), std::vector<int>{21});
  });
  s.ext(scan::pgdn).ext(scan::pgdn).then([&] {
    EXPECT_EQ(p.panels.panel_start, 32);
    EXPECT_EQ(ch(h, 69, 8), ':');  // address 50, not marked until the next step
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(h.host.bells, 2);
  });
  s.key(' ').then([&] {  // HOP 99: line 2, the view goes back up
    expect_p(h, " 99 ");
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(p.text.view.view_top, 2);
    EXPECT_ROW(h, 6, 1, "L2 ");
    EXPECT_EQ(source_markers(h), std::vector<int>{6});
  });
  s.ext(scan::ctrl_pgdn).then([&] {
    EXPECT_EQ(p.panels.panel_start, 68);
    EXPECT_ROW(h, 21, 66, " 99:│      0 │");
  });
  s.key(' ').then([&] {  // the empty cell 99 does nothing; P wraps to 0
    expect_p(h, "  0 ");
    EXPECT_EQ(p.machine.p, 0);
    EXPECT_EQ(ch(h, 69, 21), ':');
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(p.text.view.view_top, 0);
    EXPECT_EQ(source_markers(h), std::vector<int>{6});
  });
  s.ext(scan::ctrl_pgup).then([&] { EXPECT_TRUE(current_markers(h).empty()); });
  s.key(' ').then([&] {  // HOP 50 again: 50 lies outside the panel at start 0
    expect_p(h, " 50 ");
    EXPECT_EQ(ch(h, 53, 6), ':');
    EXPECT_TRUE(current_markers(h).empty());
    EXPECT_EQ(p.text.view.view_top, 25);
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(HandDerivedSteprun, EscAtIndEndsTheProgramWithTheEndTexts) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  setup.cells = {{0, 820}, {1, 100}, {20, 77}};
  setup.lines = {{0, 0}, {1, 1}};
  setup.code_end = 1;
  setup.text_lines = 2;
  s.key(' ').then([&] { load(p, setup); }).type("S").key(' ').then([&] {
    EXPECT_EQ(p.machine.cells[20], 0);
    EXPECT_EQ(source_markers(h), std::vector<int>{6});
    EXPECT_ROW(h, 4, 1, kIndWaiting);
  });
  s.key(key::esc).then([&] {
    expect_cell(h, 20, "   0000 ");
    EXPECT_EQ(h.row(15, 33, 46), ">>            ");
    EXPECT_TRUE(source_markers(h).empty());
    EXPECT_TRUE(current_markers(h).empty());
    expect_p(h, "  1 ");
    expect_row3(h, kEnded, 31, 11);
    EXPECT_EQ(h.row(1, 21, 60), kStatusSteprun);
    expect_prompt_cleared(h);
    EXPECT_EQ(h.row(4), std::string(80, ' '));
  });
  EXPECT_EQ(h.run(), -1);
}

// --- The name form during and after a run ---------------------------------

TEST(HandDerivedSteprun, NameFormOffWhileRunningAndOnAfterwards) {
  Harness h;
  Program& p = h.program;
  auto& s = h.script();
  Memory setup;
  setup.cells = {{0, 100}, {25, -1}};
  setup.code_end = 0;
  s.key(' ').then([&] {
    p.compiler.symbols.variables[0].text = "X";
    p.panels.name_form = true;
    load(p, setup);
    expect_cell(h, 25, "(     X)");
  });
  s.type("S").then([&] { expect_cell(h, 25, "(     X)"); });  // nothing redrawn yet
  s.key(key::tab).then([&] {                                    // silent at the first wait
    EXPECT_EQ(h.host.bells, 0);
    expect_cell(h, 25, "  -0001 ");
    expect_cell(h, 0, "   0100 ");
    EXPECT_EQ(current_markers(h), std::vector<int>{653});
  });
  s.key(key::tab).then([&] { expect_cell(h, 0, "STOP  0 "); });
  s.key(' ').key(key::esc).then([&] {
    EXPECT_TRUE(p.panels.name_form);
    expect_cell(h, 25, "  -0001 ");  // the name form is on again, but nothing was redrawn
  });
  s.key(key::tab).then([&] {
    expect_cell(h, 25, "(     X)");
    expect_cell(h, 0, "   0100 ");
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_TRUE(h.host.script_done());
}

// The marker column of the memory panel for addresses 0..31 at panel start 0.
std::string marker_column(const Harness& h) {
  std::string markers;
  for (int a = 0; a < 32; ++a) markers += static_cast<char>(h.screen().at(a < 16 ? 53 : 69, 6 + a % 16).ch);
  return markers;
}

std::string marked_at(int address) {
  std::string markers(32, ':');
  if (address >= 0 && address < 32) markers[static_cast<std::size_t>(address)] = '\x10';
  return markers;
}

TEST(Steprun, CurrentAddressMarkerFollowsP) {
  Harness h;
  with_memory(h, {{0, op(10, 17)}, {17, op(10, 40)}, {40, op(10, 2)}, {2, kStop}}).type("s").then([&] {
    EXPECT_EQ(marker_column(h), marked_at(0));
    EXPECT_EQ(h.attr(53, 6), attr_of(h.program.console.roles.panel));
  }).key(' ').then([&] {
    EXPECT_EQ(marker_column(h), marked_at(17));
  }).key(' ').then([&] {
    EXPECT_EQ(marker_column(h), marked_at(-1));  // 40 is not in view
  }).ext(scan::pgdn).then([&] {
    EXPECT_EQ(h.program.panels.panel_start, 16);
    EXPECT_EQ(h.screen().at(69, 6 + 40 - 32).ch, ':');  // scrolling drew no marker
  }).ext(scan::ctrl_pgup).key(' ').then([&] {
    EXPECT_EQ(h.host.bells, 2);  // the panel keys are not step keys
    EXPECT_EQ(marker_column(h), marked_at(2));
  }).ext(scan::down).then([&] {
    EXPECT_EQ(h.screen().at(53, 6).ch, ':');  // the marker is gone until the next step
  }).ext(scan::up).key(' ').then([&] {
    EXPECT_EQ(marker_column(h), marked_at(-1));  // stopped: no current-address marker
  }).key(key::esc).then([&] {
    EXPECT_EQ(marker_column(h), marked_at(-1));
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, HidingTheHelpBoxRepaintsTheViewWithoutTheSourceLineMarker) {
  Harness h;
  h.script().key(' ').then([&] {
    store_line(h.program.text, 0, cp("BEGIN"));
    h.program.machine.source_line_map[0] = 0;
  }).type("s").ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_EQ(h.screen().at(27, 6).ch, 0x11);
  }).ext(scan::f1).then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_EQ(h.screen().at(27, 6).ch, ' ');  // the repainted view has no marker until the next step
    EXPECT_ROW(h, 6, 1, "BEGIN ");
  }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, HelpBoxStaysUpWhenTheViewScrolls) {
  Harness h;
  h.script().key(' ').then([&] {
    TextBuffer& t = h.program.text;
    for (int line = 0; line < 40; ++line) store_line(t, line, cp("L" + std::to_string(line)));
    t.last_line = 39;
    h.program.machine.source_line_map[1] = 30;
  }).type("s").ext(scan::f1).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 15);
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 1, "L1┌──Instruktioner──┐");  // line 15 under the box
    EXPECT_EQ(h.screen().at(27, 21).ch, 0x11);
  }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

// A small program with its source lines: 0 HENT 10 and 1 ADD 11 from line 1,
// 2 GEM 12 from line 2, 3 STOP from line 4.
void small_program(Harness& h) {
  Machine& m = h.program.machine;
  for (auto [address, value] : Cells{{0, op(2, 10)}, {1, op(4, 11)}, {2, op(3, 12)}, {3, kStop}, {10, 30}, {11, 12}})
    m.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
  m.source_line_map[0] = 1;
  m.source_line_map[1] = 1;
  m.source_line_map[2] = 2;
  m.source_line_map[3] = 4;
  TextBuffer& t = h.program.text;
  for (int line = 0; line <= 5; ++line) store_line(t, line, cp("LINE " + std::to_string(line)));
  t.last_line = 5;
  open_editor_window(h.program.console);
  draw_view_from(h.program.console, h.program.text, 0);
  full_screen_window(h.program.console);
}

// Where the source-line marker stands: the row of the editor view, or 0.
int marker_row(const Harness& h) {
  int found = 0;
  for (int row = 6; row <= 21; ++row) {
    if (h.screen().at(27, row).ch == 0x11) {
      EXPECT_EQ(found, 0) << "two markers";
      found = row;
    }
  }
  return found;
}

TEST(Steprun, StepsThroughAProgramWithTheSourceLineMarker) {
  Harness h;
  const EngineTexts& t = engine_texts();
  h.script().key(' ').then([&] { small_program(h); }).type("s").then([&] {
    EXPECT_ROW(h, 1, 36, " STEPRUN ");
    EXPECT_ROW(h, 24, 1, " " + utf8(t.first_step));
    EXPECT_EQ(marker_row(h), 7);  // line 1
    EXPECT_EQ(h.attr(27, 7), attr_of(h.program.console.roles.panel));
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.a, 30);
    EXPECT_EQ(h.program.machine.p, 1);
    EXPECT_EQ(marker_row(h), 7);
    EXPECT_ROW(h, 24, 1, " " + utf8(t.next_step));
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.a, 42);
    EXPECT_EQ(marker_row(h), 8);  // line 2
    EXPECT_EQ(h.attr(27, 7), attr_of(h.program.console.roles.normal));
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.cells[12], 42);
    EXPECT_EQ(marker_row(h), 10);  // line 4
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.p, 4);
    EXPECT_EQ(marker_row(h), 0);  // stopped: no marker
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet - Tryk på ESC");
  }).key(key::esc).then([&] {
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_ROW(h, 7, 1, "LINE 1 ");
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, EscAtTheFirstPromptExecutesNothing) {
  Harness h;
  h.script().key(' ').then([&] { small_program(h); }).type("s").then([&] {
    EXPECT_EQ(marker_row(h), 7);
  }).type("xq").ext(scan::f1).ext(scan::f1).then([&] {
    EXPECT_EQ(h.host.bells, 0);  // ignored silently before the first step
    EXPECT_EQ(marker_row(h), 0);  // hiding the box repainted the view over the marker
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.program.machine.p, 0);
    EXPECT_EQ(h.program.machine.a, 0);
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_EQ(h.attr(27, 7), attr_of(h.program.console.roles.normal));
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
    EXPECT_ROW(h, 3, 1, " Edit ");
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, OtherKeysBeepTheSemicolonDoesNotAndEscEndsSilently) {
  Harness h;
  h.script().key(' ').then([&] { small_program(h); }).type("s ").type("x;;").key(key::enter).ext(scan::home).then([&] {
    EXPECT_EQ(h.host.bells, 3);
    EXPECT_EQ(h.program.machine.p, 1);  // still waiting after the first step
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.program.machine.p, 1);
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_ROW(h, 3, 1, " Edit ");  // no end texts
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, TheViewFollowsTheSourceLineAndStopsAtTheTextEnd) {
  Harness h;
  h.script().key(' ').then([&] {
    TextBuffer& t = h.program.text;
    for (int line = 0; line < 40; ++line) store_line(t, line, cp("L" + std::to_string(line)));
    t.last_line = 39;
    Machine& m = h.program.machine;
    m.source_line_map[0] = 3;
    m.source_line_map[1] = 30;   // below the view
    m.source_line_map[2] = 100;  // past the end of the text
    m.source_line_map[3] = 2;    // back above the view
  }).type("s").then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 0);
    EXPECT_EQ(marker_row(h), 9);
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 15);
    EXPECT_EQ(marker_row(h), 21);
    EXPECT_ROW(h, 21, 1, "L30 ");
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 24);  // as far as the view goes
    EXPECT_EQ(marker_row(h), 0);
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 2);
    EXPECT_EQ(marker_row(h), 6);
  }).key(key::esc).then([&] { EXPECT_EQ(marker_row(h), 0); });
  EXPECT_EQ(h.run(), -1);
}

// The marker stands in column 27 of the view; a line that reaches that far
// gets its own character back when the marker moves on or the run ends.
TEST(Steprun, RemovingTheSourceLineMarkerRedrawsTheLinesCharacter) {
  Harness h;
  h.script().key(' ').then([&] {
    TextBuffer& t = h.program.text;
    const char* lines[] = {"VAR PÆRE, ÆBLE : INTEGER;", "BEGIN", "PÆRE   :=   ÆBLE   *   1234;", "WRITE(PÆRE)", "END."};
    for (int line = 0; line < 5; ++line) store_line(t, line, cp(lines[line]));
    t.last_line = 4;
    Machine& m = h.program.machine;
    for (auto [address, value] : Cells{{0, op(2, 20)}, {1, op(6, 21)}, {2, op(3, 22)}, {3, op(9, 22)}, {4, kStop}})
      m.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
    for (int address : {0, 1, 2}) m.source_line_map[static_cast<std::size_t>(address)] = 2;
    m.source_line_map[3] = 3;
    m.source_line_map[4] = 4;
    open_editor_window(h.program.console);
    draw_view_from(h.program.console, h.program.text, 0);
    full_screen_window(h.program.console);
  }).type("s").then([&] {
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   ÆBLE   *   123◄;");
    EXPECT_EQ(h.attr(27, 8), attr_of(h.program.console.roles.panel));
  }).type("   ").then([&] {
    EXPECT_EQ(marker_row(h), 9);
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   ÆBLE   *   1234;");
    EXPECT_EQ(h.attr(27, 8), attr_of(h.program.console.roles.normal));
    EXPECT_EQ(h.attr(28, 8), attr_of(h.program.console.roles.normal));
  }).key(key::esc).then([&] {
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   ÆBLE   *   1234;");
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, EndingOnAMarkedLongLineLeavesTheLineWhole) {
  Harness h;
  h.script().key(' ').then([&] {
    store_line(h.program.text, 0, cp("PÆRE   :=   ÆBLE   *   1234;"));
    h.program.machine.source_line_map[0] = 0;
    open_editor_window(h.program.console);
    draw_view_from(h.program.console, h.program.text, 0);
    full_screen_window(h.program.console);
  }).type("s").then([&] {
    EXPECT_ROW(h, 6, 1, "PÆRE   :=   ÆBLE   *   123◄;");
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 6, 1, "PÆRE   :=   ÆBLE   *   1234;");
    EXPECT_EQ(h.attr(27, 6), attr_of(h.program.console.roles.normal));
  });
  EXPECT_EQ(h.run(), -1);
}

}  // namespace
}  // namespace zirpo::testing
