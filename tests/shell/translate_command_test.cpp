// Oversætter from the menu worked out by hand: success, an error that marks
// the line and opens the editor, an aborted translation; the whole screen
// after each key.

#include "shell/main_screen_expected.h"

namespace zirpo::testing {
namespace {

TEST(HandDerivedShell, TranslationWithoutErrors) {
  Harness h;
  type_program(h, kProgram);
  h.script().type("zo").idle(100000).then([&] {
    Expected e = with_machine_area_of({}, h.screen());
    status(e, "OVERSÆTTER");  // the translation's own status; it cleared the prompt too
    frame_lines(e);
    editor_view(e, kProgram);
    e.put(1, 4, " Oversættelse afsluttet uden fejl. Tryk på en tast ", kSwapped);
    EXPECT_SCREEN(h, e);
  });
  h.script().ext(scan::down).then([&] {
    Expected e = with_machine_area_of(main_screen(1, 3), h.screen());
    editor_view(e, kProgram);
    EXPECT_SCREEN(h, e);
    EXPECT_EQ(h.program.panels.panel_start, 1);  // the key of the wait still scrolls
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(HandDerivedShell, TranslationErrorMarksTheLineAndOpensTheEditor) {
  Harness h;
  const std::vector<std::string> text = {"BEGIN", "X:=1", "END."};
  type_program(h, text);
  h.script().ext(scan::f1).type("zo").idle(100000).then([&] {
    Expected e = with_machine_area_of({}, h.screen());
    status(e, "OVERSÆTTER");
    frame_lines(e);
    editor_view(e, text);
    // An undeclared target is found on the token after its operand: END.
    e.put(1, 4, " Variabel ikke erklæret  Tryk på ESC ", kSwapped);
    e.put(27, 8, "◄", kPanel);
    EXPECT_SCREEN(h, e);
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 1);
    EXPECT_EQ(h.screen().cursor_row, 8);
  });
  h.script().key(' ').key(key::enter).key(key::esc).then([&] {
    Expected e = with_machine_area_of({}, h.screen());
    status(e, "EDIT");
    frame_lines(e);
    editor_view(e, text);
    e.put(1, 24, " ESC: exit Edit         ", kSwapped);
    e.put(1, 23, " Linie:  3 Mode: Indsæt", kNormal);
    EXPECT_SCREEN(h, e);
    EXPECT_EQ(h.screen().cursor_column, 1);
    EXPECT_EQ(h.screen().cursor_row, 8);
  });
  h.script().key(key::esc).then([&] {
    Expected e = with_machine_area_of(main_screen(1, 2), h.screen());
    editor_view(e, text);
    EXPECT_SCREEN(h, e);
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(HandDerivedShell, AbortedTranslation) {
  Harness h;
  type_program(h, kProgram);
  h.script().type("zo").key(key::esc).idle(100000).then([&] {
    Expected e = with_machine_area_of({}, h.screen());
    status(e, "OVERSÆTTER");
    frame_lines(e);
    editor_view(e, kProgram);
    e.put(1, 4, " Oversættelse afbrudt  - Tryk på en tast ", kSwapped);
    EXPECT_SCREEN(h, e);
  });
  h.script().key('x').then([&] {
    Expected e = with_machine_area_of(main_screen(1, 2), h.screen());
    editor_view(e, kProgram);
    EXPECT_SCREEN(h, e);
  });
  EXPECT_EQ(h.run(), -1);
}

}  // namespace
}  // namespace zirpo::testing
