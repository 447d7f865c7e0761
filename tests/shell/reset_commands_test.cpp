/*
 * Runs the NULSTIL commands and Afslut by key and checks the machine's state together with chosen
 * screen rows. In the reset tests a script step calls dirty_machine after the title, so that
 * registers, output and memory hold known values, and the keys that follow reset some of them.
 * memory_is and expect_output_blank then tell what was cleared from what was kept. The steps are
 * queued and run inside h.run(), so what they capture by reference must outlive that call.
 */
#include "shell/reset_commands.h"

#include "support/harness.h"

namespace zirpo::testing {
namespace {

// Some machine state worth resetting: registers, output and cells.
void dirty_machine(Program& p) {
  p.machine.a = 123;
  p.machine.p = 45;
  // The registers were set in the machine itself, so the panels have to be told to show them.
  p.machine_panels.show_a();
  p.machine_panels.show_p();
  // 11 to 66 fill the six output rows exactly without scrolling, which is why tests can look for
  // 11 in row 15.
  for (int v = 1; v <= 6; ++v) p.machine_panels.output_number(v * 11);
  // Each cell holds its own address, so a cell that was cleared or moved can be told from its
  // neighbours.
  for (int a = 0; a < kCellCount; ++a) p.machine.cells[static_cast<std::size_t>(a)] = static_cast<std::int16_t>(a);
  p.machine_panels.draw_memory_panel();
}

// Compares every cell with value_at(address). The parameter is a plain function pointer, so a
// lambda with captures cannot be passed.
bool memory_is(const Program& p, int (*value_at)(int)) {
  for (int a = 0; a < kCellCount; ++a)
    if (p.machine.cells[static_cast<std::size_t>(a)] != value_at(a)) return false;
  return true;
}
int address_itself(int a) { return a; }
int empty(int) { return kEmptyCell; }

// Checks the cells and the line counter together: blank rows alone would not show that the next
// number starts in row 15.
void expect_output_blank(const Harness& h) {
  for (int row = 15; row <= 20; ++row) EXPECT_EQ(h.row(row, 33, 47), std::string(15, ' ')) << row;
  EXPECT_EQ(h.program.panels.next_output_line, 1);
}

TEST(Registre, ClearsOnlyTheRegisters) {
  Harness h;
  Program& p = h.program;
  // The values are set in a step after the space, once the title is gone, and before n and r
  // choose Registre.
  h.script().key(' ').then([&] { dirty_machine(p); }).type("nr").then([&] {
    EXPECT_EQ(p.machine.a, 0);
    EXPECT_EQ(p.machine.p, 0);
    EXPECT_ROW(h, 7, 31, "A:│      0 │");
    EXPECT_ROW(h, 10, 31, "P:    │  0 │");
    // Memory and output must survive: the cells still hold their addresses and the first number is
    // still in row 15.
    EXPECT_TRUE(memory_is(p, address_itself));
    EXPECT_EQ(h.row(15, 33, 34), "11");
    EXPECT_ROW(h, 1, 36, " NULSTIL ");  // the menu stays for the next reset
  });
  h.run();
}

TEST(SletSkaerm, BlanksTheOutputScreenAndStartsAtTheTop) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] { dirty_machine(p); }).type("ns").then([&] {
    expect_output_blank(h);
    // The blanks must keep the output colour; a position in the middle of the area stands for the
    // rest.
    EXPECT_EQ(h.attr(40, 18), attr_of(p.console.roles.output));
    EXPECT_EQ(p.machine.a, 123);
    // A new number after the reset must land in the top row, with the remainder of its 15 cells
    // blank.
    p.machine_panels.output_number(-7);
    EXPECT_EQ(h.row(15, 33, 47), "-7             ");
  });
  h.run();
}

TEST(Lager, AnsweredNoKeepsTheMemory) {
  Harness h;
  Program& p = h.program;
  Screen before;
  // Two Rights put the selection on Lager before the screen is saved. Choosing it by letter would
  // move the highlight afterwards, and the exact comparison below would fail.
  h.script().key(' ').then([&] { dirty_machine(p); }).type("n").ext(scan::right).ext(scan::right).then([&] {
    before = h.screen();
  }).key(key::enter).then([&] {
    EXPECT_ROW(h, 10, 14, "Ønsker du at slette");
    EXPECT_ROW(h, 11, 10, "maskinkode i lageret? (j/n)");
    EXPECT_ROW(h, 9, 7, "╔══════");   // line 1 empty: the frame stays whole
    EXPECT_ROW(h, 12, 7, "╚══════════════════════════════╝");
  }).type("n").then([&] {
    EXPECT_TRUE(memory_is(p, address_itself));
    // Compares characters and colours of the whole screen, so whatever the box covered must be
    // restored exactly.
    EXPECT_TRUE(before.cells == h.screen().cells) << screen_dump(h.screen());
  });
  h.run();
}

TEST(Lager, AnsweredYesEmptiesEveryCellAndShowsTheFirstAddresses) {
  Harness h;
  Program& p = h.program;
  // Two pages down put the panel at address 32, so its return to 0 can be seen.
  h.script().key(' ').then([&] { dirty_machine(p); }).ext(scan::pgdn).ext(scan::pgdn).then([&] {
    EXPECT_EQ(p.panels.panel_start, 32);
  }).type("nl").type("J").then([&] {
    EXPECT_TRUE(memory_is(p, empty));
    EXPECT_EQ(p.panels.panel_start, 0);
    for (int row = 6; row <= 21; ++row) {
      const int a = row - 6;
      // Addresses are right-aligned in three cells: row 6 shows "  0:" and row 16 shows " 10:".
      // The right half starts at 16, so one blank is enough there.
      EXPECT_EQ(h.row(row, 50, 63), (a < 10 ? "  " : " ") + std::to_string(a) + ":│      0 │") << row;
      EXPECT_EQ(h.row(row, 66, 79), " " + std::to_string(a + 16) + ":│      0 │") << row;
    }
    EXPECT_EQ(p.machine.a, 123);  // neither registers nor output are touched
    EXPECT_EQ(h.row(15, 33, 34), "11");
    // The command draws in dialog and panel colours, but the console's base colours must be normal
    // again when it ends, while the panel's cells keep their own.
    EXPECT_EQ(p.console.base.fg, p.console.roles.normal.fg);
    EXPECT_EQ(p.console.base.bg, p.console.roles.normal.bg);
    EXPECT_EQ(h.attr(55, 6), attr_of(p.console.roles.panel));
  });
  h.run();
}

TEST(Alt, ResetsRegistersAndOutputBeforeAskingAndNoKeepsTheMemory) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] { dirty_machine(p); }).type("na").then([&] {
    EXPECT_ROW(h, 10, 14, "Ønsker du at slette");
    // The question is still open here, yet registers and output are already cleared, so the N that
    // follows can save just the memory.
    EXPECT_ROW(h, 7, 31, "A:│      0 │");
    EXPECT_EQ(p.machine.p, 0);
    expect_output_blank(h);
  }).type("N").then([&] {
    EXPECT_TRUE(memory_is(p, address_itself));
    EXPECT_EQ(p.machine.a, 0);
    expect_output_blank(h);
    EXPECT_ROW(h, 10, 31, "P:    │  0 │");
  });
  h.run();
}

TEST(Questions, DigitEnterAndF1OnlyBeep) {
  // Lager's question, then Afslut's.
  Harness h;
  Program& p = h.program;
  int bells = 0;
  // The count is taken once the question is up, so the bell of the box itself is left out.
  h.script().key(' ').then([&] { dirty_machine(p); }).type("nl").then([&] { bells = h.host.bells; })
      .key('5').key(key::enter).ext(scan::f1).then([&] {
        EXPECT_EQ(h.host.bells, bells + 3);
        EXPECT_ROW(h, 10, 14, "Ønsker du at slette");
        // In a menu F1 opens the help box; during a question it must not.
        EXPECT_FALSE(p.shell.help_shown);
        EXPECT_TRUE(memory_is(p, address_itself));
      }).type("n").key(key::esc).key(key::esc).then([&] { bells = h.host.bells; })
      .key('0').key(key::enter).ext(scan::f1).then([&] {
        // The first Esc above leaves NULSTIL and the second brings up Afslut's question, which
        // must treat the same three kinds of key alike.
        EXPECT_EQ(h.host.bells, bells + 3);
        EXPECT_ROW(h, 10, 13, "Ønsker du at afslutte");
        EXPECT_FALSE(p.shell.help_shown);
      }).type("n");
  EXPECT_EQ(h.run(), -1);
}

TEST(Afslut, YesEndsTheProgramInTheStartDirectory) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    EXPECT_EQ(p.files.start_directory, "C:\\KURSUS");
    h.fs.add_directory("C:\\ANDET");
    // Moves away from the start directory, since otherwise the check after the run would pass
    // without any change back.
    h.fs.change_directory("C:\\ANDET");  // as after ChangeDir
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 1, 36, " AFSLUT ");
    EXPECT_ROW(h, 3, 1, std::string(80, ' '));
    EXPECT_ROW(h, 10, 13, "Ønsker du at afslutte");
    EXPECT_ROW(h, 11, 17, "ZIRPO? (j/n)");
  }).type("y");
  EXPECT_EQ(h.run(), 0);
  // The y was the last key, so the program must have read the whole script before ending.
  EXPECT_TRUE(h.host.script_done());
  EXPECT_EQ(h.fs.current_directory(), "C:\\KURSUS");
  EXPECT_EQ(h.row(1), "ZIRPO afsluttet" + std::string(65, ' '));
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(h.row(row), std::string(80, ' ')) << row;
  EXPECT_EQ(h.attr(1, 1), attr_of(colour::light_grey, colour::black));
  EXPECT_EQ(h.screen().cursor_row, 4);
  EXPECT_EQ(h.screen().cursor_column, 1);
  EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
}

TEST(Afslut, NoReturnsToTheMainMenuWithAfslutHighlighted) {
  Harness h;
  Screen before;
  h.script().key(' ').then([&] { before = h.screen(); }).type("a").type("n").then([&] {
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    // Column 73 is the first letter of Afslut, now swapped; column 2 is Edit, which was selected
    // at the start and must be normal again.
    EXPECT_EQ(h.attr(73, 3), attr_of(colour::black, colour::light_grey));
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::light_grey, colour::black));
    for (int row = 5; row <= 25; ++row) EXPECT_EQ(h.row(row), row_text(before, row)) << row;
  }).key(key::esc).type("N").key(key::enter).type("j");
  // N declines the question that Esc opened and j accepts the one opened by Enter, so j ends the
  // program just as y does.
  EXPECT_EQ(h.run(), 0);  // Esc selects Afslut, Enter carries it out again
}

}  // namespace
}  // namespace zirpo::testing
