/*
 * Checks the box that lists the instructions with their code numbers: what it covers, and that
 * hiding it gives back the screen, cursor, window and colours. The first test goes through the
 * shell by pressing F1 twice, while the second calls show and hide directly. Both queue keys and
 * checks on the harness, and nothing in a then block happens until h.run() plays the script in
 * order.
 */
#include "support/harness.h"
#include "machine/instruction_help.h"
#include "compiler/translation_screen.h"
#include "shell/command_contexts.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

TEST(InstructionHelp, F1ShowsTheBoxAndF1HidesItAgain) {
  Harness h;
  Program& p = h.program;
  Screen before;
  h.script().key(' ').then([&] {
    store_line(p.text, 0, "VAR X: INTEGER;             ");
    insert_line(p.text, 1);
    store_line(p.text, 1, "BEGIN READ(X); WRITE(X) END.");
    open_editor_window(p.console);
    draw_view_from(p.console, p.text, 0);
    full_screen_window(p.console);
    // The cursor is parked outside the box, so a show or hide that leaves it where it last wrote
    // is caught.
    move_cursor(p.console, 70, 24);
    before = h.screen();
  }).ext(scan::f1).then([&] {
    EXPECT_TRUE(p.shell.help_shown);
    EXPECT_EQ(h.row(6, 1, 29), "VA┌──Instruktioner──┐       ║");
    EXPECT_EQ(h.row(7, 1, 29), "BE│                 │X) END.║");
    EXPECT_EQ(h.row(8, 3, 21), "│    TOM     0    │");
    // The row follows the code number as 8 + code: TOM is 0 on row 8, UD is 9 on row 17 and HNEG
    // is 12 on row 20.
    EXPECT_EQ(h.row(17, 3, 21), "│    UD      9    │");
    EXPECT_EQ(h.row(20, 3, 21), "│    HNEG   12    │");
    EXPECT_EQ(h.row(21, 3, 21), "└─ F1:slet hjælp ─┘");
    for (int row = 6; row <= 21; ++row) {
      EXPECT_EQ(h.attr(3, row), attr_of(p.console.roles.instruction)) << row;
      EXPECT_EQ(h.attr(21, row), attr_of(p.console.roles.instruction)) << row;
      EXPECT_EQ(h.attr(22, row), attr_of(p.console.roles.normal)) << row;
    }
    EXPECT_EQ(h.screen().cursor_column, 70);
    EXPECT_EQ(h.screen().cursor_row, 24);
    EXPECT_EQ(p.console.attr, attr_of(p.console.roles.normal));
  }).ext(scan::f1).then([&] {
    EXPECT_FALSE(p.shell.help_shown);
    EXPECT_TRUE(before.cells == h.screen().cells) << screen_dump(h.screen());
    EXPECT_EQ(h.screen().cursor_column, 70);
    EXPECT_EQ(h.screen().cursor_row, 24);
    const Window w = window_bounds(p.console);
    EXPECT_EQ(w.right, 80);
    EXPECT_EQ(w.top, 1);
    EXPECT_EQ(p.console.attr, attr_of(p.console.roles.normal));
  });
  h.run();
}

TEST(InstructionHelp, HidingPutsBackTheCallersBaseColours) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    Console& c = p.console;
    set_base_colours(c, c.roles.panel);  // as during Run
    show_instruction_help(c);
    EXPECT_EQ(c.attr, attr_of(c.roles.panel));
    p.shell.help_shown = false;
    // The text comes back in the normal colours although the caller's base is the panel's, so the
    // base and the current attribute are both checked afterwards.
    hide_instruction_help(c, p.text, [&] { draw_shown_token(translation_place(p), TokenLook::highlighted); });
    EXPECT_EQ(c.base.fg, c.roles.panel.fg);
    EXPECT_EQ(c.base.bg, c.roles.panel.bg);
    EXPECT_EQ(c.attr, attr_of(c.roles.panel));
    EXPECT_EQ(h.attr(5, 10), attr_of(c.roles.normal));  // the view itself is normal
    EXPECT_EQ(h.row(10, 1, 28), std::string(28, ' '));
    set_base_colours(c, c.roles.normal);
  });
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
