// The main screen worked out by hand: for each key script the whole screen
// the user must see (all 25 rows, the colours, the cursor), compared with
// the program's screen after each key: start-up, the menus, the help box,
// the panel keys, and what a removed message box leaves.

#include "shell/main_screen_expected.h"

namespace zirpo::testing {
namespace {

// --- Start-up and the main menu -------------------------------------------

TEST(HandDerivedShell, FirstScreenAfterTheTitle) {
  Harness h;
  h.script().key(' ').then([&] {
    EXPECT_SCREEN(h, main_screen());
    expect_cursor_hidden(h);
  });
  EXPECT_EQ(h.run(), -1);
}

// Right and Left walk every item of every menu and wrap at both ends.
TEST(HandDerivedShell, LeftAndRightWalkEveryMenuAndWrap) {
  struct Case {
    const char* open;  // keys that open the menu from the main menu
    int menu;
  };
  for (const Case& c : {Case{"", 1}, Case{"z", 3}, Case{"n", 4}, Case{"f", 2}}) {
    SCOPED_TRACE(kTitles[c.menu]);
    Harness h;
    const int count = static_cast<int>(kMenus[static_cast<std::size_t>(c.menu)].size());
    auto& s = h.script().key(' ').type(c.open);
    auto look_at = [&, c](int selected) {
      return [&h, c, selected] {
        Expected e = main_screen(c.menu, selected);
        if (c.menu != 1) prompt(e, "ESC: retur til hovedmenu");
        if (c.menu == 2) e.put(2, 4, "C:", kFileLine);
        EXPECT_SCREEN(h, e);
      };
    };
    s.then(look_at(1));
    for (int i = 2; i <= count; ++i) s.ext(scan::right).then(look_at(i));
    s.ext(scan::right).then(look_at(1));      // wraps to the first
    s.ext(scan::left).then(look_at(count));  // and back to the last
    for (int i = count - 1; i >= 1; --i) s.ext(scan::left).then(look_at(i));
    EXPECT_EQ(h.run(), -1);
  }
}

// Hot letters, in either case, choose and carry out at once; keys outside
// A..z and letters without an item do nothing.
TEST(HandDerivedShell, HotLettersAndIgnoredKeys) {
  Harness h;
  h.script().key(' ').type("x5 æ[").key(key::tab).key(key::tab).then([&] { EXPECT_SCREEN(h, main_screen()); });
  h.script().type("Z").then([&] {
    Expected e = main_screen(3, 1);
    prompt(e, "ESC: retur til hovedmenu");
    EXPECT_SCREEN(h, e);
  });
  h.script().key(key::esc).then([&] { EXPECT_SCREEN(h, main_screen(1, 2)); });
  h.script().type("n").then([&] {
    Expected e = main_screen(4, 1);
    prompt(e, "ESC: retur til hovedmenu");
    EXPECT_SCREEN(h, e);
  });
  h.script().key(key::esc).then([&] { EXPECT_SCREEN(h, main_screen(1, 5)); });
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.host.bells, 0);
}

// A submenu opens on the item used last; Esc returns with the main menu's
// own selection; the file line comes and goes with FILE.
TEST(HandDerivedShell, SubmenusRememberTheirSelection) {
  Harness h;
  h.script().key(' ').type("f").ext(scan::right).ext(scan::right).key(key::esc).then([&] {
    EXPECT_SCREEN(h, main_screen(1, 6));
  });
  h.script().ext(scan::left).key(key::enter).then([&] {
    // Enter on Nulstil, then FILE again by its letter: Dir is still chosen.
    Expected e = main_screen(4, 1);
    prompt(e, "ESC: retur til hovedmenu");
    EXPECT_SCREEN(h, e);
  });
  h.script().key(key::esc).type("F").then([&] {
    Expected e = main_screen(2, 3);
    prompt(e, "ESC: retur til hovedmenu");
    e.put(2, 4, "C:", kFileLine);
    EXPECT_SCREEN(h, e);
  });
  h.script().key(key::esc).type("z").ext(scan::right).key(key::esc).type("z").then([&] {
    Expected e = main_screen(3, 2);
    prompt(e, "ESC: retur til hovedmenu");
    EXPECT_SCREEN(h, e);
  });
  EXPECT_EQ(h.run(), -1);
}

// F1 in every menu shows the instruction help box and F1 hides it; the
// editor view under it comes back.
TEST(HandDerivedShell, HelpBoxInEveryMenu) {
  for (auto [open, m] : {std::pair{"", 1}, std::pair{"z", 3}, std::pair{"n", 4}, std::pair{"f", 2}}) {
    SCOPED_TRACE(kTitles[m]);
    Harness h;
    auto base = [m = m] {
      Expected e = main_screen(m, 1);
      if (m != 1) prompt(e, "ESC: retur til hovedmenu");
      if (m == 2) e.put(2, 4, "C:", kFileLine);
      return e;
    };
    h.script().key(' ').type(open).ext(scan::f1).then([&] {
      Expected e = base();
      instruction_help(e);
      EXPECT_SCREEN(h, e);
      EXPECT_TRUE(h.program.shell.help_shown);
    });
    h.script().ext(scan::f1).then([&] { EXPECT_SCREEN(h, base()); });
    EXPECT_EQ(h.run(), -1);
  }
}

// Choosing File with the help box up hides it first; so does Edit.
TEST(HandDerivedShell, FileAndEditHideTheHelpBox) {
  Harness h;
  h.script().key(' ').ext(scan::f1).type("f").then([&] {
    Expected e = main_screen(2, 1);
    prompt(e, "ESC: retur til hovedmenu");
    e.put(2, 4, "C:", kFileLine);
    EXPECT_SCREEN(h, e);
    EXPECT_FALSE(h.program.shell.help_shown);
  });
  h.script().key(key::esc).ext(scan::f1).type("e").then([&] {
    Expected e = main_screen(1, 1);
    status(e, "EDIT");
    e.fill(1, 80, 3, kNormal);
    e.put(1, 24, " ESC: exit Edit         ", kSwapped);
    e.put(1, 23, " Linie:  1 Mode: Indsæt", kNormal);
    EXPECT_SCREEN(h, e);
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 1);
    EXPECT_EQ(h.screen().cursor_row, 6);
  });
  h.script().key(key::esc).then([&] { EXPECT_SCREEN(h, main_screen(1, 2)); });
  EXPECT_EQ(h.run(), -1);
}

// The panel keys and Tab scroll and switch the memory panel in every menu,
// and the menu stays as it was.
TEST(HandDerivedShell, PanelKeysInTheMenus) {
  for (auto [open, m] : {std::pair{"", 1}, std::pair{"z", 3}, std::pair{"n", 4}, std::pair{"f", 2}}) {
    SCOPED_TRACE(kTitles[m]);
    Harness h;
    auto at = [&h, m = m](int start) {
      return [&h, m, start] {
        MachineLook look;
        look.panel_start = start;
        Expected e = main_screen(m, 1, look);
        if (m != 1) prompt(e, "ESC: retur til hovedmenu");
        if (m == 2) e.put(2, 4, "C:", kFileLine);
        EXPECT_SCREEN(h, e);
      };
    };
    h.script().key(' ').type(open).ext(scan::down).then(at(1)).ext(scan::pgdn).then(at(17));
    h.script().ext(scan::ctrl_pgdn).then(at(68)).ext(scan::up).then(at(67)).ext(scan::pgup).then(at(51));
    h.script().ext(scan::ctrl_pgup).then(at(0)).ext(scan::up).then(at(0));
    h.script().key(key::tab).then(at(0)).then([&h] { EXPECT_TRUE(h.program.panels.instruction_view); });
    EXPECT_EQ(h.run(), -1);
  }
}



// --- Message boxes removed over every kind of screen ------------------------

// The Lager question answered n takes nothing away: the screen is exactly
// as before, over a scrolled memory panel in instruction view, a full
// output screen, the text in the view and the help box.
TEST(HandDerivedShell, MessageBoxRemovalRepaintsExactly) {
  for (bool help : {false, true}) {
    SCOPED_TRACE(help);
    Harness h;
    translate_and_run(h);
    h.script().ext(scan::pgdn).ext(scan::down).key(key::tab);
    if (help) h.script().ext(scan::f1);
    h.script().type("n");
    Screen before;
    h.script().then([&] { before = h.screen(); }).type("l").key('n').then([&] {
      Expected e;
      e.s = before;
      menu_bar(e, 4, 3);  // only the selection moved to Lager
      EXPECT_TRUE(same_screen(h.screen(), e.s));
    });
    // Afslut declined repaints too; only the menu bar differs.
    h.script().key(key::esc).then([&] { before = h.screen(); }).key(key::esc).key('n').then([&] {
      Expected e;
      e.s = before;
      menu_bar(e, 1, 8);
      EXPECT_TRUE(same_screen(h.screen(), e.s));
    });
    EXPECT_EQ(h.run(), -1);
  }
}

}  // namespace
}  // namespace zirpo::testing
