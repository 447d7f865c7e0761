// The command loop's items as the user sees them: what each leaves on the
// fixed screen lines, and how a translation hands over to Run or the editor.

#include "compiler/compiler_fixture.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

constexpr std::uint8_t kSelected = attr_of(colour::black, colour::light_grey);
constexpr std::uint8_t kPlain = attr_of(colour::light_grey, colour::black);
const std::string kBlankRow(80, ' ');

std::vector<std::string> program_with_blank_lines(int blanks, const std::string& last) {
  std::vector<std::string> lines{"BEGIN"};
  for (int i = 0; i < blanks; ++i) lines.push_back("");
  lines.push_back(last);
  lines.push_back("END.");
  return lines;
}

TEST(CommandLoop, SuccessfulTranslationSelectsRunAndShowsLineOne) {
  Harness h;
  load_at_main_menu(h, program_with_blank_lines(20, "WRITE(5)"));
  h.script().then([&] { h.program.text.view.view_top = 7; }).type("z").then([&] {
    EXPECT_ROW(h, 24, 1, " ESC: retur til hovedmenu ");
  }).type("o").idle(CompilerFixture::kNever).then([&] {
    EXPECT_ROW(h, 4, 1, " Oversættelse afsluttet uden fejl. Tryk på en tast ");
    EXPECT_EQ(h.attr(2, 4), kSelected);
    EXPECT_ROW(h, 3, 1, kBlankRow);
  }).ext(scan::f1).then([&] {
    // The key of the wait is taken whole, F1 included; then the menu is back.
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_EQ(h.program.text.view.view_top, 0);
    EXPECT_ROW(h, 6, 1, "BEGIN ");
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_EQ(h.attr(29, 3), kSelected);  // Run
    EXPECT_EQ(h.attr(2, 3), kPlain);
    EXPECT_ROW(h, 4, 1, kBlankRow);
    EXPECT_ROW(h, 24, 1, kBlankRow);
    EXPECT_EQ(h.program.shell.current_menu, MenuId::main);
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(CommandLoop, ErrorBelowTheViewScrollsItIntoViewAndMarksIt) {
  Harness h;
  load_at_main_menu(h, program_with_blank_lines(20, "WRITE(Y)"));
  h.script().ext(scan::f1).type("zo").idle(CompilerFixture::kNever).then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);  // hidden before the message
    EXPECT_EQ(h.program.text.view.view_top, 6);
    EXPECT_ROW(h, 21, 1, "WRITE(Y)");
    EXPECT_ROW(h, 21, 27, "◄");
    EXPECT_EQ(h.attr(27, 21), attr_of(h.program.console.roles.panel));
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 7);
    EXPECT_EQ(h.screen().cursor_row, 21);
    EXPECT_ROW(h, 4, 1, " Variabel ikke erklæret  Tryk på ESC ");
    EXPECT_ROW(h, 24, 1, kBlankRow);
  }).ext(scan::down).then([&] {
    // The panel scrolls; the wait goes on with the cursor at the error.
    EXPECT_EQ(h.program.panels.panel_start, 1);
    EXPECT_EQ(h.screen().cursor_column, 7);
    EXPECT_EQ(h.screen().cursor_row, 21);
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 21, 27, " ");
    EXPECT_EQ(h.attr(27, 21), kPlain);
    EXPECT_ROW(h, 1, 37, " EDIT ");
    EXPECT_EQ(h.program.menus.menus[0].selected, 1);
  });
  h.run();
}

// The ◄ of an error stands over column 27 of the line; the line's own
// character comes back when the message is gone, so the editor opens on what
// the pupil typed.
TEST(CommandLoop, ErrorMarkerGivesTheLineItsColumn27Back) {
  Harness h;
  load_at_main_menu(h, {"VAR PÆRE : INTEGER;", "BEGIN", "PÆRE   :=   KIWI   *   1234;", "END."});
  h.script().then([&] {
    open_editor_window(h.program.console);
    draw_view_from(h.program.console, h.program.text, 0);
    full_screen_window(h.program.console);
  }).type("zo").idle(CompilerFixture::kNever).then([&] {
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   KIWI   *   123◄;");
    EXPECT_ROW(h, 4, 1, " Variabel ikke erklæret  Tryk på ESC ");
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 1, 37, " EDIT ");
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   KIWI   *   1234;");
    EXPECT_EQ(h.attr(27, 8), kPlain);
    EXPECT_EQ(line_text(h.program.text, 2), cp("PÆRE   :=   KIWI   *   1234;"));
  });
  h.run();
}

TEST(CommandLoop, EditAndFileHideTheInstructionHelpFirstOtherItemsDoNot) {
  Harness h;
  load_at_main_menu(h, {"BEGIN", "END."});
  h.script().ext(scan::f1).type("n").then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
  }).key(key::esc).type("f").then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 1, "BEGIN                       ║");
    EXPECT_ROW(h, 4, 1, " C:");
    EXPECT_EQ(h.attr(2, 4), attr_of(colour::green, colour::black));
  }).key(key::esc).ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
  }).type("e").then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_ROW(h, 1, 37, " EDIT ");
    EXPECT_ROW(h, 7, 1, "END.                        ║");
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.attr(10, 3), kSelected);  // ZirpoOversætter after Edit
  });
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
