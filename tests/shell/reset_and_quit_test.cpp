// NULSTIL's commands and Afslut worked out by hand: the whole screen after
// each key.

#include "shell/main_screen_expected.h"

namespace zirpo::testing {
namespace {

TEST(HandDerivedShell, RegistreSletSkaermAltOneByOneAndInARow) {
  Harness h;
  translate_and_run(h);
  // Filled by a step while the script runs and read by later steps through a reference, so it must
  // live until run returns.
  Screen after_run;
  h.script().then([&] {
    after_run = h.screen();
    EXPECT_EQ(h.program.machine.a, 2);
    EXPECT_ROW(h, 20, 33, "2  ");
  });
  h.script().type("n").type("r").then([&] {
    // Registre: A and P 0, the rest as it was; NULSTIL stays current.
    Expected e = with_machine_area_of({}, after_run);
    menu_bar(e, 4, 1);
    frame_lines(e);
    editor_view(e, kProgram);
    prompt(e, "ESC: retur til hovedmenu");
    // Replaces just the digits, A in columns 34 to 40 and P in 38 to 40; the boxes around them
    // come from the saved screen.
    e.put(34, 7, "      0", kPanel).put(38, 10, "  0", kPanel);
    EXPECT_SCREEN(h, e);
  });
  h.script().type("s").then([&] {
    Expected e = with_machine_area_of({}, after_run);
    menu_bar(e, 4, 2);
    frame_lines(e);
    editor_view(e, kProgram);
    prompt(e, "ESC: retur til hovedmenu");
    // The saved screen is older than Registre and still shows the registers after the run, so the
    // zeros are painted again in each step that starts from it.
    e.put(34, 7, "      0", kPanel).put(38, 10, "  0", kPanel);
    for (int row = 15; row <= 20; ++row) e.fill(33, 47, row, kOutput);
    EXPECT_SCREEN(h, e);
    // Lines count from 1, so the next number goes to row 15.
    EXPECT_EQ(h.program.panels.next_output_line, 1);
  });
  // Alt: the question comes after registers and output screen were reset;
  // n keeps the memory.
  h.script().type("a").then([&] {
    Expected e = with_machine_area_of({}, after_run);
    status(e, "NULSTIL");
    e.fill(1, 80, 3, kNormal);
    menu_bar(e, 4, 4);
    frame_lines(e);
    editor_view(e, kProgram);
    prompt(e, "ESC: retur til hovedmenu");
    e.put(34, 7, "      0", kPanel).put(38, 10, "  0", kPanel);
    for (int row = 15; row <= 20; ++row) e.fill(33, 47, row, kOutput);
    // Painted last because it covers part of the editor view and the machine area: in row 10 it
    // hides the first two of the three P digits.
    message_box(e, kDialog, {"", "Ønsker du at slette", "maskinkode i lageret? (j/n)", ""});
    EXPECT_SCREEN(h, e);
  });
  h.script().key('1').key(key::enter).ext(scan::f1).key('n').then([&] {
    // The count runs from the start of the test, so it also shows that the translation, the run
    // and the first two resets rang no bell.
    EXPECT_EQ(h.host.bells, 1 + 3);  // the box, then three wrong keys
    Expected e = with_machine_area_of({}, after_run);
    menu_bar(e, 4, 4);
    frame_lines(e);
    editor_view(e, kProgram);
    prompt(e, "ESC: retur til hovedmenu");
    e.put(34, 7, "      0", kPanel).put(38, 10, "  0", kPanel);
    for (int row = 15; row <= 20; ++row) e.fill(33, 47, row, kOutput);
    EXPECT_SCREEN(h, e);
  });
  // Lager answered J over a scrolled panel: all empty, addresses 0..31.
  h.script().ext(scan::pgdn).type("l").key('J').then([&] {
    // The default look fits again: the registers were reset earlier, and the J answer empties the
    // memory and moves the panel from address 16 back to 0.
    Expected e = main_screen(4, 3);
    editor_view(e, kProgram);
    prompt(e, "ESC: retur til hovedmenu");
    for (int row = 15; row <= 20; ++row) e.fill(33, 47, row, kOutput);
    EXPECT_SCREEN(h, e);
  });
  // The keys run out while the program is still in its menus, which gives -1; leaving through
  // Afslut gives 0.
  EXPECT_EQ(h.run(), -1);
}

TEST(HandDerivedShell, AfslutDeclinedThenAccepted) {
  Harness h;
  h.script().key(' ').key(key::esc).then([&] {
    Expected e = main_screen();
    status(e, "AFSLUT");
    // The menu row is blank while the question is up.
    e.fill(1, 80, 3, kNormal);
    message_box(e, kDialog, {"", "Ønsker du at afslutte", "ZIRPO? (j/n)", ""});
    EXPECT_SCREEN(h, e);
    EXPECT_EQ(h.host.bells, 1);
  });
  h.script().key('n').then([&] { EXPECT_SCREEN(h, main_screen(1, 8)); });
  // Left moves the selection off Afslut first, so the letter a has to find the item from elsewhere
  // in the menu.
  h.script().ext(scan::left).type("a").key('y');
  EXPECT_EQ(h.run(), 0);
  // Starts from a blank screen, not main_screen: after the program ends, the farewell line is all
  // that remains.
  Expected e;
  e.put(1, 1, "ZIRPO afsluttet", kNormal);
  EXPECT_SCREEN(h, e);
  EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
  EXPECT_EQ(h.screen().cursor_column, 1);
  EXPECT_EQ(h.screen().cursor_row, 4);
}

}  // namespace
}  // namespace zirpo::testing
