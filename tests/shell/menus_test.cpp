/*
 * Plays scripted keys into the program and checks the menu screens by text, colour and selection.
 * The script queues keys and then() callbacks, and run() plays them, so each callback sees the
 * screen left by the keys queued before it. Text checks take the row before the column, attr()
 * takes the column before the row, and both count from 1. The last test skips the script and calls
 * the menu functions directly.
 */
#include "support/harness.h"

namespace zirpo::testing {
namespace {

TEST(MainScreen, FirstScreenAfterTitle) {
  Harness h;
  h.script().key(' ').then([&] {
    EXPECT_ROW(h, 1, 1, " ZIRPO");
    EXPECT_ROW(h, 1, 70, "OVERSÆTTER ");
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_ROW(h, 3, 1, " Edit    ZirpoOversætter    Run    Steprun   Nulstil    File    Print   Afslut ");
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));  // Edit selected
    EXPECT_EQ(h.attr(10, 3), attr_of(colour::light_grey, colour::black));
    EXPECT_EQ(h.attr(35, 1), attr_of(colour::white, colour::red));
    EXPECT_EQ(h.attr(21, 1), attr_of(colour::light_grey, colour::red));
    // The joints in rows 5 and 22 must line up with the ║ in column 29.
    EXPECT_ROW(h, 5, 1, std::string("════════════════════════════╦═══"));
    EXPECT_ROW(h, 22, 1, std::string("════════════════════════════╩═══"));
    EXPECT_ROW(h, 6, 29, "║");
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
    EXPECT_EQ(h.attr(80, 21), attr_of(colour::light_grey, colour::blue));
  });
  // The script runs out without Afslut being confirmed, which run() reports as -1; a confirmed
  // exit gives 0.
  EXPECT_EQ(h.run(), -1);
}

TEST(Menus, LeftWrapsToLastAndRightBackToFirst) {
  Harness h;
  h.script().key(' ').ext(scan::left).then([&] {
    EXPECT_EQ(h.attr(73, 3), attr_of(colour::black, colour::light_grey));
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::light_grey, colour::black));
  }).ext(scan::right).then([&] {
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));
  });
  h.run();
}

TEST(Menus, SubmenuLeavesNoTraceAndRemembersSelection) {
  Harness h;
  // Two steps right from Load reach Dir in column 51, so the reopened menu must highlight Dir
  // again.
  h.script().key(' ').type("f").then([&] {
    EXPECT_ROW(h, 3, 1, " Load                    Save                     Dir                 ChangeDir ");
    EXPECT_ROW(h, 1, 37, " FILE ");
    EXPECT_ROW(h, 4, 1, " C:");
    EXPECT_ROW(h, 24, 1, " ESC: retur til hovedmenu ");
  }).ext(scan::right).ext(scan::right).key(key::esc).then([&] {
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_EQ(h.attr(57, 3), attr_of(colour::black, colour::light_grey));  // File still selected
    EXPECT_ROW(h, 4, 1, std::string(80, ' '));
    // Afslut ends in column 78; the two trailing spaces also check columns 79 and 80 for remains
    // of the file menu.
    EXPECT_ROW(h, 3, 1, " Edit    ZirpoOversætter    Run    Steprun   Nulstil    File    Print   Afslut  ");
  }).type("F").then([&] {
    EXPECT_EQ(h.attr(51, 3), attr_of(colour::black, colour::light_grey));  // Dir remembered
  });
  h.run();
}

TEST(Menus, KeysOutsideTheHotLetterRangeDoNothing) {
  Harness h;
  h.script().key(' ').type("x5 æ").key(0x91).then([&] {
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));
  });
  h.run();
}

// Each item carries its command: a hot letter selects the item, and the
// item names the command the command loop carries out.
TEST(Menus, EveryItemCarriesItsCommand) {
  struct Case {
    MenuId menu;
    char letter;
    Command command;
  };
  const Case cases[] = {
      {MenuId::main, 'E', Command::edit},          {MenuId::main, 'Z', Command::translate_menu},
      {MenuId::main, 'R', Command::run},           {MenuId::main, 'S', Command::steprun},
      {MenuId::main, 'N', Command::reset_menu},    {MenuId::main, 'F', Command::file_menu},
      {MenuId::main, 'P', Command::print},         {MenuId::main, 'A', Command::quit},
      {MenuId::file, 'L', Command::load},          {MenuId::file, 'S', Command::save},
      {MenuId::file, 'D', Command::dir},           {MenuId::file, 'C', Command::change_dir},
      {MenuId::compiler, 'O', Command::translate}, {MenuId::compiler, 'S', Command::step_translate},
      {MenuId::reset, 'R', Command::reset_registers}, {MenuId::reset, 'S', Command::clear_output_screen},
      {MenuId::reset, 'L', Command::clear_memory},    {MenuId::reset, 'A', Command::reset_all},
  };
  Harness h;
  Program& p = h.program;
  // run() is not called here, so the test fills the menu table itself.
  initialise_menu_table(p);
  for (const Case& c : cases) {
    // Letters repeat between menus: S is steprun in the main menu but save in the file menu, so
    // the current menu must be set before the key is tried.
    p.shell.current_menu = c.menu;
    EXPECT_TRUE(menu_key(p, KeyPress{static_cast<std::uint8_t>(c.letter), false})) << c.letter;
    EXPECT_EQ(selected_command(menu(p, c.menu)), c.command) << c.letter;
  }
  Menu& main_menu = menu(p, MenuId::main);
  // The loop left the main menu on Afslut. Moving to Run, item 3 counting from 1, makes the effect
  // of Esc below visible.
  select_command(main_menu, Command::run);
  EXPECT_EQ(main_menu.selected, 3);
  p.shell.current_menu = MenuId::main;
  EXPECT_TRUE(menu_key(p, KeyPress{key::esc, false}));  // Esc in HOVEDMENU is Afslut
  EXPECT_EQ(selected_command(main_menu), Command::quit);
}

}  // namespace
}  // namespace zirpo::testing
