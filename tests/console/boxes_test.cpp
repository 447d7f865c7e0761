#include "console/boxes.h"

#include "support/golden_screen.h"
#include "support/harness.h"
#include "support/scripted_screen.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

// A main screen with something in every region a box can cover: program
// text in the editor view, A and P, output lines and cell values.
void fill_main_screen(Program& p) {
  const char* lines[] = {"VAR X, Y: INTEGER;", "BEGIN", "  READ(X);", "  Y := X * 2;",
                         "  IF Y > 10 THEN", "    WRITE(Y)", "  ELSE", "    WRITE(X);",
                         "END.",  "", "linje 11", "linje 12", "linje 13", "linje 14",
                         "linje 15", "linje 16", "linje 17"};
  for (int i = 0; i < 17; ++i) {
    if (i > 0) insert_line(p.text, i);
    store_line(p.text, i, std::string(lines[i]) + std::string(28 - std::string(lines[i]).size(), ' '));
  }
  for (int a = 0; a < 32; ++a) p.machine.cells[static_cast<std::size_t>(a)] = static_cast<std::int16_t>(a * 37);
  p.machine.a = -4321;
  p.machine.p = 17;
  for (int v : {1, -22, 333}) p.machine_panels.output_number(v);
  p.machine_panels.show_a();
  p.machine_panels.show_p();
  p.machine_panels.draw_memory_panel();
  open_editor_window(p.console);
  draw_view_from(p.console, p.text, 0);
  full_screen_window(p.console);
}

// A removal has to reset the window, the base colours and the current attribute as well as the
// cells, or the next write would land in the box's old area or colours. A comparison of two
// screens does not look at this console state, hence the separate check.
void expect_left_full_screen_in_normal(const Program& p) {
  const Window w = window_bounds(p.console);
  EXPECT_EQ(w.left, 1);
  EXPECT_EQ(w.top, 1);
  EXPECT_EQ(w.right, 80);
  EXPECT_EQ(w.bottom, 25);
  EXPECT_EQ(p.console.base.fg, p.console.roles.normal.fg);
  EXPECT_EQ(p.console.base.bg, p.console.roles.normal.bg);
  EXPECT_EQ(p.console.attr, attr_of(p.console.roles.normal));
}

TEST(MessageBox, GeometryOfTheBufferFullMessage) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    // Counted from here, so that a beep made before the box was opened does not matter.
    const int bells = h.host.bells;
    message_box(p.console, "", cp("Ikke plads til flere"), cp("linier i editoren"), cp(" Tryk på ESC "), BoxForm::plain);
    EXPECT_EQ(h.host.bells, bells + 1);
    // The window is 34 columns wide: a blank margin, the frame's corner, 30 columns inside, the
    // other corner and a blank margin. A text is centred in the 30, and an odd blank goes to the
    // left: 17 characters leave 13 blanks, 7 before and 6 after.
    EXPECT_EQ(h.row(9, 6, 39), " ╔" + repeat("═", 30) + "╗ ");
    EXPECT_EQ(h.row(10, 6, 39), " ║     Ikke plads til flere     ║ ");
    EXPECT_EQ(h.row(11, 6, 39), " ║       linier i editoren      ║ ");
    EXPECT_EQ(h.row(12, 6, 39), " ╚" + repeat("═", 9) + " Tryk på ESC " + repeat("═", 8) + "╝ ");
    EXPECT_ROW(h, 10, 13, "Ikke plads til flere");
    // The 13 characters sit in the bottom border with 9 line pieces before and 8 after, so they
    // start in column 6 + 2 + 9 = 17.
    EXPECT_ROW(h, 12, 17, " Tryk på ESC ");
    for (int col = 6; col <= 39; ++col)
      for (int row = 9; row <= 12; ++row) EXPECT_EQ(h.attr(col, row), attr_of(colour::black, colour::light_grey));
    // The box stays the current window after the call, so writes that follow are relative to
    // column 6, row 9 until it is removed.
    const Window w = window_bounds(p.console);
    EXPECT_EQ(w.left, 6);
    EXPECT_EQ(w.top, 9);
    EXPECT_EQ(w.right, 39);
    EXPECT_EQ(w.bottom, 12);
    EXPECT_EQ(p.console.attr, attr_of(p.console.base.fg, p.console.base.bg));
  });
  h.run();
}

TEST(MessageBox, AlertFormIsRedOnGreyInColourAndBlackOnGreyInMonochrome) {
  for (int kind : {0, 1}) {
    Harness h(kind);
    h.script().key(' ').then([&] {
      message_box(h.program.console, " FEJL ", "Fil ikke fundet", "", "", BoxForm::alert);
      EXPECT_ROW(h, 9, 20, " FEJL ");
      const std::uint8_t fg = kind == 0 ? colour::red : colour::black;
      // One cell of the frame and one of the text, since both have to take the alert colour.
      EXPECT_EQ(h.attr(7, 9), attr_of(fg, colour::light_grey)) << kind;
      EXPECT_EQ(h.attr(20, 10), attr_of(fg, colour::light_grey)) << kind;
    });
    h.run();
  }
}

TEST(MessageBox, LongLines) {
  Harness h;
  Program& p = h.program;
  const std::string line33(33, 'x');
  h.script().key(' ').then([&] {
    // Exactly as wide as the frame line: from window column 2.
    message_box(p.console, "", line33, "", "", BoxForm::plain);
    // 33 characters are wider than the 30 inside the frame, so the text overwrites both side lines
    // and the right margin, from column 7 to column 39. Only the left margin stays blank.
    EXPECT_EQ(h.row(10, 6, 39), " " + std::string(33, 'x'));
    EXPECT_EQ(h.row(9, 6, 39), " ╔" + repeat("═", 30) + "╗ ");
    // Longer lines are cut to the frame line's width.
    message_box(p.console, "", std::string(40, 'y') + "z", "", "", BoxForm::plain);
    EXPECT_EQ(h.row(10, 6, 39), " " + std::string(33, 'y'));
    // On the bottom border the last character lands in the window's last
    // column, and the console scrolls the box's window by one row.
    message_box(p.console, "", "abc", "", line33, BoxForm::plain);
    // Row 10 has moved up to row 9, the overlong border text from row 12 to row 11, and row 12 is
    // blank. A text one character shorter would stop before the last column and scroll nothing.
    EXPECT_ROW(h, 9, 6, " ║              abc");
    EXPECT_EQ(h.row(11, 6, 39), " " + line33);
    EXPECT_EQ(h.row(12, 6, 39), std::string(34, ' '));
    EXPECT_ROW(h, 8, 30, "   └────────┘");  // nothing outside the window moved
  });
  h.run();
}

TEST(InputBox, GeometryAndTitle) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    input_box(p.console, cp("Load filnavn:"));
    EXPECT_ROW(h, 5, 16, " Load filnavn: ");
    // The box adds a blank on both sides of the 13 characters, and the resulting 15 are centred in
    // the 36 line pieces: 11 before, 10 after. The title therefore starts in column 3 + 2 + 11 =
    // 16.
    EXPECT_EQ(h.row(5, 3, 42), " ┌" + repeat("─", 11) + " Load filnavn: " + repeat("─", 10) + "┐ ");
    EXPECT_EQ(h.row(6, 3, 42), " │" + std::string(36, ' ') + "│ ");
    EXPECT_EQ(h.row(7, 3, 42), " └" + repeat("─", 36) + "┘ ");
    // Column 43 is the first one to the right of the box and must keep what was drawn there.
    EXPECT_ROW(h, 5, 43, "═");
    EXPECT_EQ(h.attr(3, 5), attr_of(p.console.roles.dialog));
    EXPECT_EQ(h.attr(42, 7), attr_of(p.console.roles.dialog));
    EXPECT_EQ(p.console.base.fg, p.console.roles.dialog.fg);
    EXPECT_EQ(p.console.base.bg, p.console.roles.dialog.bg);
    // Unlike the message box and the list box, this one returns with the full screen as the
    // window, while the base colours are already the dialog's.
    EXPECT_EQ(window_bounds(p.console).right, 80);
  });
  h.run();
}

TEST(ListBox, GeometryAndHighlightedTitle) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    list_box(p.console, "Filer");
    EXPECT_EQ(h.row(7, 1, 44), " ┌" + repeat("─", 17) + " Filer " + repeat("─", 16) + "┐ ");
    EXPECT_ROW(h, 7, 20, " Filer ");
    for (int row = 8; row <= 20; ++row) EXPECT_EQ(h.row(row, 1, 44), " │" + std::string(40, ' ') + "│ ") << row;
    EXPECT_EQ(h.row(21, 1, 44), " └" + repeat("─", 40) + "┘ ");
    // Only the five letters in columns 21 to 25 are highlighted; the blanks around them keep the
    // list colours. The attribute is back to the list's afterwards, so names written next are not
    // highlighted.
    EXPECT_EQ(h.attr(20, 7), attr_of(p.console.roles.list));
    EXPECT_EQ(h.attr(21, 7), attr_of(p.console.roles.highlight));
    EXPECT_EQ(h.attr(25, 7), attr_of(p.console.roles.highlight));
    EXPECT_EQ(h.attr(26, 7), attr_of(p.console.roles.list));
    EXPECT_EQ(p.console.attr, attr_of(p.console.roles.list));
    const Window w = window_bounds(p.console);
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.top, 7);
    EXPECT_EQ(w.right, 44);
    EXPECT_EQ(w.bottom, 21);
  });
  h.run();
}

TEST(Boxes, EveryRemovalLeavesTheScreenAsItWas) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    fill_main_screen(p);
    const Screen before = h.screen();

    message_box(p.console, " FEJL ", "Noget gik galt", "her", cp(" Tryk på ESC "), BoxForm::alert);
    ProgramScreen screen(p);
    screen.remove_message_box();
    EXPECT_TRUE(same_screen(before, h.screen())) << "message box";
    expect_left_full_screen_in_normal(p);

    input_box(p.console, cp("Save filnavn:"));
    screen.remove_input_box();
    EXPECT_TRUE(same_screen(before, h.screen())) << "input box";
    expect_left_full_screen_in_normal(p);

    input_box(p.console, cp("Load filnavn:"));
    list_box(p.console, "*.ZPA");
    screen.remove_list_box();
    expect_left_full_screen_in_normal(p);
    screen.remove_input_box();
    EXPECT_TRUE(same_screen(before, h.screen())) << "list box under the input box";
    expect_left_full_screen_in_normal(p);
  });
  h.run();
}

TEST(Boxes, MessageBoxOverTheInstructionHelpBoxGivesItBack) {
  Harness h;
  Screen before;
  h.script().key(' ').ext(scan::f1).type("n").ext(scan::right).ext(scan::right).then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
    // Has to be taken inside the script, because the help box is on the screen only after the keys
    // before this point have been played.
    before = h.screen();
  }).key(key::enter).then([&] {
    EXPECT_ROW(h, 10, 14, "Ønsker du at slette");
    EXPECT_ROW(h, 11, 10, "maskinkode i lageret? (j/n)");
    // The help box's left side in column 3 stays visible beside the message box, whose own margin
    // is column 6 and whose corner is column 7.
    EXPECT_ROW(h, 9, 3, "│   ╔═");
  }).type("n").then([&] {
    EXPECT_TRUE(same_screen(before, h.screen()));
    EXPECT_ROW(h, 9, 3, "│    STOP    1    │");
    expect_left_full_screen_in_normal(h.program);
  });
  h.run();
}

// F1 in the FILE menu shows the instruction help box again; an input box
// over it gives it back whole when it goes.
TEST(Boxes, InputBoxOverTheInstructionHelpBoxGivesItBack) {
  Harness h;
  std::vector<std::string> help_rows;
  h.script().key(' ').type("f").ext(scan::f1).then([&] {
    ASSERT_TRUE(h.program.shell.help_shown);
    for (int row = 6; row <= 21; ++row) help_rows.push_back(h.row(row, 3, 21));
  }).type("s").then([&] {
    EXPECT_NE(h.row(6, 3, 21), help_rows[0]);  // the input box lies over the help box
  }).key(key::esc).then([&] {
    for (int row = 6; row <= 21; ++row) EXPECT_EQ(h.row(row, 3, 21), help_rows[static_cast<std::size_t>(row - 6)]) << row;
  });
  h.run();
}

TEST(Waits, DownScrollsThePanelWhileWaitingForEsc) {
  Harness h;
  Program& p = h.program;
  bool returned = false;
  h.script().key(' ').then([&] {
    message_box(p.console, "", "Vent", "", cp(" Tryk på ESC "), BoxForm::plain);
    ProgramScreen screen(p);
    wait_escape(screen);
    returned = true;
  }).ext(scan::down).then([&] {
    EXPECT_FALSE(returned);
    EXPECT_EQ(p.panels.panel_start, 1);
    EXPECT_ROW(h, 6, 50, "  1:");
    EXPECT_ROW(h, 10, 21, "Vent");
  }).key('j').key(key::enter).ext(scan::f1).key(key::space).then([&] {
    EXPECT_FALSE(returned);
  }).key(key::esc).then([&] {
    EXPECT_TRUE(returned);
  });
  h.run();
  EXPECT_TRUE(returned);
}

TEST(Waits, AskYesNoBeepsForEveryOtherKey) {
  Harness h;
  Program& p = h.program;
  int answers = 0;
  bool answer = false;
  int bells = 0;
  h.script().key(' ').then([&] {
    bells = h.host.bells;
    ProgramScreen screen(p);
    answer = ask_yes_no(p.console, screen);
    ++answers;
  }).ext(scan::f1).then([&] {
    EXPECT_EQ(h.host.bells, bells + 1);  // the scan code counts as one blank
    EXPECT_EQ(p.console.last_key, key::space);
    EXPECT_EQ(answers, 0);
  }).type("5x ").key(key::enter).key(key::esc).then([&] {
    EXPECT_EQ(h.host.bells, bells + 6);
    EXPECT_EQ(answers, 0);
  }).type("Y").then([&] {
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(answer);
    EXPECT_EQ(h.host.bells, bells + 6);
  });
  h.run();
  EXPECT_EQ(answers, 1);
}

TEST(Waits, AskYesNoAnswers) {
  const std::pair<char, bool> cases[] = {{'j', true}, {'J', true}, {'y', true}, {'Y', true}, {'n', false}, {'N', false}};
  for (const auto& [k, expected] : cases) {
    Harness h;
    bool answer = !expected;
    h.script().key(' ').then([&] {
      ProgramScreen screen(h.program);
      answer = ask_yes_no(h.program.console, screen);
    }).key(static_cast<std::uint8_t>(k));
    h.run();
    EXPECT_EQ(answer, expected) << k;
    EXPECT_EQ(h.host.bells, 0) << k;
  }
}

TEST(Waits, WaitAnyKeyTakesBothHalvesOfAnExtendedKey) {
  Harness h;
  Program& p = h.program;
  bool returned = false;
  h.script().key(' ').then([&] {
    ProgramScreen screen(p);
    wait_any_key(p.console, screen);
    returned = true;
    EXPECT_EQ(p.console.last_key, key::space);
    EXPECT_EQ(p.console.pending_scan, 0);
    EXPECT_EQ(p.panels.panel_start, 16);  // the key reader still scrolled
  }).ext(scan::pgdn).then([&] {
    EXPECT_TRUE(returned);
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));
  });
  h.run();
  EXPECT_TRUE(returned);
}

TEST(Waits, ThroughACommandsScreen) {
  const KeyPress f1{scan::f1, true};
  const KeyPress esc_scan{key::esc, true};  // an extended key whose scan code is 27
  HeadlessHost host;
  Console c;
  start_console(c, host);
  {
    // The question: every other key beeps, an extended key counts as a blank
    // and is the last key.
    ScriptedScreen screen({KeyPress{'x', false}, f1, KeyPress{'N', false}});
    EXPECT_FALSE(ask_yes_no(c, screen));
    EXPECT_EQ(screen.keys_read(), 3u);
    EXPECT_EQ(host.bells, 2);
    // The N that answered does not replace the blank left by F1. The question also leaves its box
    // alone, so no removal is counted.
    EXPECT_EQ(c.last_key, key::space);
    EXPECT_EQ(screen.removals(), 0);
  }
  {
    ScriptedScreen screen({f1, KeyPress{'a', false}, esc_scan});
    wait_escape(screen);  // the scan code counts as the key
    EXPECT_EQ(screen.keys_read(), 3u);
    ScriptedScreen any({f1});
    // Set to something else first, because the blank left by the question above would let the next
    // check pass without the wait doing anything.
    c.last_key = key::extended;
    wait_any_key(c, any);
    EXPECT_EQ(c.last_key, key::space);
  }
}

}  // namespace
}  // namespace zirpo::testing
