// The shell worked out by hand: for each key script the whole screen the
// user must see (all 25 rows, the colours, the cursor), built here from the
// screen layout cell by cell without the program's own drawing code, then
// compared with the program's screen after each key.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/golden_screen.h"
#include "support/harness.h"

namespace zirpo::testing {
namespace {

// Colour scheme attributes.
constexpr std::uint8_t kNormal = 0x07;
constexpr std::uint8_t kSwapped = 0x70;   // normal swapped: prompt, messages, selected item
constexpr std::uint8_t kPanel = 0x17;
constexpr std::uint8_t kTitle = 0x47;
constexpr std::uint8_t kStatus = 0x4F;    // white on red
constexpr std::uint8_t kOutput = 0x27;
constexpr std::uint8_t kFrameHalf = 0x71; // output screen frame rows: blue on light grey
constexpr std::uint8_t kFrameSide = 0x17; // output screen frame sides: light grey on blue
constexpr std::uint8_t kInstruction = 0x70;
constexpr std::uint8_t kDialog = 0x70;
constexpr std::uint8_t kAlert = 0x74;
constexpr std::uint8_t kFileLine = 0x02;  // green on black

// The screen as it should be, drawn by hand.
struct Expected {
  Screen s;
  Expected() {
    for (Cell& c : s.cells) c = Cell{' ', kNormal};
  }
  Expected& put(int col, int row, std::string_view utf8_text, std::uint8_t attr) {
    for (char ch : cp(utf8_text)) s.at(col++, row) = Cell{static_cast<std::uint8_t>(ch), attr};
    return *this;
  }
  Expected& fill(int first, int last, int row, std::uint8_t attr, char ch = ' ') {
    for (int col = first; col <= last; ++col) s.at(col, row) = Cell{static_cast<std::uint8_t>(ch), attr};
    return *this;
  }
  Expected& fill_glyph(int first, int last, int row, std::string_view utf8_glyph, std::uint8_t attr) {
    for (int col = first; col <= last; ++col) put(col, row, utf8_glyph, attr);
    return *this;
  }
};

std::string right(std::string_view text, int width) {
  std::string r(text);
  return width > static_cast<int>(r.size()) ? std::string(static_cast<std::size_t>(width) - r.size(), ' ') + r : r;
}

// Row 1 with a status text.
void status(Expected& e, std::string_view text) {
  e.put(1, 1, " ZIRPO", kTitle).fill(7, 69, 1, kTitle).put(70, 1, "OVERSÆTTER", kTitle).fill(80, 80, 1, kTitle);
  if (text.empty()) return;
  const std::string framed = " " + std::string(text) + " ";
  const int n = static_cast<int>(cp(framed).size());
  e.put(40 - n / 2, 1, framed, kStatus);
}

struct Item {
  const char* text;
  int column;
};
const std::vector<std::vector<Item>> kMenus = {
    {},
    {{"Edit", 2}, {"ZirpoOversætter", 10}, {"Run", 29}, {"Steprun", 36}, {"Nulstil", 46}, {"File", 57},
     {"Print", 65}, {"Afslut", 73}},
    {{"Load", 2}, {"Save", 26}, {"Dir", 51}, {"ChangeDir", 71}},
    {{"Oversætter", 2}, {"StepOversætter", 66}},
    {{"Registre", 2}, {"SletSkærm", 28}, {"Lager", 55}, {"Alt", 77}},
};
const char* kTitles[] = {"", "HOVEDMENU", "FILE", "ZIRPOOVERSÆTTER", "NULSTIL"};

// Row 3 and the status for menu m with item `selected`.
void menu_bar(Expected& e, int m, int selected) {
  status(e, kTitles[m]);
  e.fill(1, 80, 3, kNormal);
  int i = 1;
  for (const Item& it : kMenus[static_cast<std::size_t>(m)]) e.put(it.column, 3, it.text, i++ == selected ? kSwapped : kNormal);
}

void prompt(Expected& e, std::string_view text) {
  e.fill(1, 80, 24, kSwapped);
  e.put(2, 24, text, kSwapped);
}

void memory_panel(Expected& e, int start, const std::vector<std::string>& fields) {
  for (int r = 0; r < 16; ++r) {
    for (int half = 0; half < 2; ++half) {
      const int a = start + r + 16 * half;
      const int col = half == 0 ? 50 : 66;
      e.put(col, 6 + r, right(std::to_string(a), 3) + ":│" + fields[static_cast<std::size_t>(a)] + "│", kPanel);
    }
  }
}

struct MachineLook {
  int a = 0, p = 0;
  int panel_start = 0;
  std::vector<std::string> fields = std::vector<std::string>(100, "      0 ");
  std::vector<std::string> output;  // the lines shown, top first
};

void machine_area(Expected& e, const MachineLook& m) {
  for (int row = 6; row <= 21; ++row) e.fill(30, 80, row, kPanel);
  e.put(31, 7, "A:", kPanel).put(33, 6, "┌" + repeat("─", 8) + "┐", kPanel);
  e.put(33, 7, "│" + right(std::to_string(m.a), 7) + " │", kPanel).put(33, 8, "└" + repeat("─", 8) + "┘", kPanel);
  e.put(31, 10, "P:", kPanel).put(37, 9, "┌" + repeat("─", 4) + "┐", kPanel);
  e.put(37, 10, "│" + right(std::to_string(m.p), 3) + " │", kPanel).put(37, 11, "└" + repeat("─", 4) + "┘", kPanel);
  e.put(33, 13, "Skærm:", kPanel);
  e.fill_glyph(32, 48, 14, "▀", kFrameHalf).fill_glyph(32, 48, 21, "▄", kFrameHalf);
  for (int row = 15; row <= 20; ++row) {
    e.put(32, row, "█", kFrameSide).fill(33, 47, row, kOutput).put(48, row, "█", kFrameSide);
  }
  for (std::size_t i = 0; i < m.output.size(); ++i) e.put(33, 15 + static_cast<int>(i), m.output[i], kOutput);
  memory_panel(e, m.panel_start, m.fields);
}

void frame_lines(Expected& e) {
  e.fill_glyph(1, 80, 5, "═", kNormal).put(29, 5, "╦", kNormal);
  e.fill_glyph(1, 80, 22, "═", kNormal).put(29, 22, "╩", kNormal);
  for (int row = 6; row <= 21; ++row) e.put(29, row, "║", kNormal);
}

void editor_view(Expected& e, const std::vector<std::string>& lines, int top = 0) {
  for (int r = 0; r < 16; ++r) {
    e.fill(1, 28, 6 + r, kNormal);
    const std::size_t l = static_cast<std::size_t>(top + r);
    if (l < lines.size()) e.put(1, 6 + r, lines[l], kNormal);
  }
}

// The whole main screen in menu m.
Expected main_screen(int m = 1, int selected = 1, const MachineLook& look = {}) {
  Expected e;
  menu_bar(e, m, selected);
  frame_lines(e);
  machine_area(e, look);
  return e;
}

void instruction_help(Expected& e) {
  static const char* names[] = {"TOM", "STOP", "HENT", "GEM", "ADD", "SUB", "MULT",
                                "DIV", "IND", "UD", "HOP", "HNUL", "HNEG"};
  e.put(3, 6, "┌──Instruktioner──┐", kInstruction).put(3, 7, "│" + std::string(17, ' ') + "│", kInstruction);
  for (int i = 0; i <= 12; ++i) {
    std::string mn = names[i];
    mn.resize(4, ' ');
    e.put(3, 8 + i, "│    " + right(mn, 4) + "   " + right(std::to_string(i), 2) + "    │", kInstruction);
  }
  e.put(3, 21, "└─ F1:slet hjælp ─┘", kInstruction);
}

void message_box(Expected& e, std::uint8_t attr, const std::string (&lines)[4]) {
  for (int row = 9; row <= 12; ++row) e.fill(6, 39, row, attr);
  e.put(7, 9, "╔" + repeat("═", 30) + "╗", attr);
  e.put(7, 10, "║" + std::string(30, ' ') + "║", attr);
  e.put(7, 11, "║" + std::string(30, ' ') + "║", attr);
  e.put(7, 12, "╚" + repeat("═", 30) + "╝", attr);
  for (int k = 0; k < 4; ++k) {
    const int n = static_cast<int>(cp(lines[k]).size());
    if (n > 0) e.put(5 + (33 - n) / 2 + 2, 9 + k, lines[k], attr);
  }
}


#define EXPECT_SCREEN(h, e) EXPECT_TRUE(same_screen((h).screen(), (e).s))

void expect_cursor_hidden(const Harness& h) { EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden); }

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


// --- NULSTIL and Afslut ----------------------------------------------------

// Past the title, types the lines into the editor and leaves it.
void type_program(Harness& h, const std::vector<std::string>& lines) {
  h.script().key(' ').type("e");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    h.script().type(lines[i]);
    if (i + 1 < lines.size()) h.script().key(key::enter);
  }
  h.script().key(key::esc);
}

const std::vector<std::string> kProgram = {"VAR X,Y: INTEGER;", "BEGIN", "X:=1;", "Y:=2;", "WRITE(1,2,3,4);",
                                           "WRITE(5,6,7);", "WRITE(X,Y)", "END."};

// Oversætter then Run to its end: A 2, a scrolled output screen, a filled memory.
void translate_and_run(Harness& h) {
  type_program(h, kProgram);
  h.script().type("zo").idle(100000).key(' ').type("r").idle(100000).key(key::esc);
}

Expected with_machine_area_of(Expected e, const Screen& actual) {
  for (int row = 6; row <= 21; ++row)
    for (int col = 30; col <= 80; ++col) e.s.at(col, row) = actual.at(col, row);
  return e;
}

TEST(HandDerivedShell, RegistreSletSkaermAltOneByOneAndInARow) {
  Harness h;
  translate_and_run(h);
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
    e.put(34, 7, "      0", kPanel).put(38, 10, "  0", kPanel);
    EXPECT_SCREEN(h, e);
  });
  h.script().type("s").then([&] {
    Expected e = with_machine_area_of({}, after_run);
    menu_bar(e, 4, 2);
    frame_lines(e);
    editor_view(e, kProgram);
    prompt(e, "ESC: retur til hovedmenu");
    e.put(34, 7, "      0", kPanel).put(38, 10, "  0", kPanel);
    for (int row = 15; row <= 20; ++row) e.fill(33, 47, row, kOutput);
    EXPECT_SCREEN(h, e);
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
    message_box(e, kDialog, {"", "Ønsker du at slette", "maskinkode i lageret? (j/n)", ""});
    EXPECT_SCREEN(h, e);
  });
  h.script().key('1').key(key::enter).ext(scan::f1).key('n').then([&] {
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
    Expected e = main_screen(4, 3);
    editor_view(e, kProgram);
    prompt(e, "ESC: retur til hovedmenu");
    for (int row = 15; row <= 20; ++row) e.fill(33, 47, row, kOutput);
    EXPECT_SCREEN(h, e);
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(HandDerivedShell, AfslutDeclinedThenAccepted) {
  Harness h;
  h.script().key(' ').key(key::esc).then([&] {
    Expected e = main_screen();
    status(e, "AFSLUT");
    e.fill(1, 80, 3, kNormal);
    message_box(e, kDialog, {"", "Ønsker du at afslutte", "ZIRPO? (j/n)", ""});
    EXPECT_SCREEN(h, e);
    EXPECT_EQ(h.host.bells, 1);
  });
  h.script().key('n').then([&] { EXPECT_SCREEN(h, main_screen(1, 8)); });
  h.script().ext(scan::left).type("a").key('y');
  EXPECT_EQ(h.run(), 0);
  Expected e;
  e.put(1, 1, "ZIRPO afsluttet", kNormal);
  EXPECT_SCREEN(h, e);
  EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
  EXPECT_EQ(h.screen().cursor_column, 1);
  EXPECT_EQ(h.screen().cursor_row, 4);
}

// --- Translate ------------------------------------------------------------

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

// --- Print ----------------------------------------------------------------

const std::string kListingStart = "\r\n     ZIRPO OVERSÆTTER" + std::string(22, ' ') + "\r\n      " + repeat("═", 38) +
                                  "\r\n\r\n\r\n\r\n";

std::string listing_line(const std::string& text) {
  std::string t = text;
  t.resize(28, ' ');
  return "      " + t + "\r\n";
}

TEST(HandDerivedShell, PrintWithAReadyPrinter) {
  Harness h;
  type_program(h, {"BEGIN", "END."});
  h.script().type("p").idle(100000).then([&] {
    Expected e = main_screen(1, 7);
    editor_view(e, {"BEGIN", "END."});
    EXPECT_SCREEN(h, e);
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.printer.output, cp(kListingStart + listing_line("BEGIN") + listing_line("END.") + "\r\n\r\n\r\n"));
}

TEST(HandDerivedShell, PrinterNotReadyRetryThenAbort) {
  Harness h;
  h.printer.ready = false;
  auto box = [&] {
    Expected e = main_screen();
    status(e, "PRINT");
    e.fill(1, 80, 3, kNormal);
    message_box(e, kAlert, {"", "Printer ikke klar", "G)entag  eller  A)fbryd", ""});
    EXPECT_SCREEN(h, e);
  };
  h.script().key(' ').type("p").then(box).ext(scan::down).then([&] {
    // The extended key is retry; the scroll happened on the way.
    Expected e = main_screen(1, 1, [] { MachineLook m; m.panel_start = 1; return m; }());
    status(e, "PRINT");
    e.fill(1, 80, 3, kNormal);
    message_box(e, kAlert, {"", "Printer ikke klar", "G)entag  eller  A)fbryd", ""});
    EXPECT_SCREEN(h, e);
  });
  h.script().key('a').then([&] {
    MachineLook m;
    m.panel_start = 1;
    EXPECT_SCREEN(h, main_screen(1, 7, m));
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.printer.output, "");
  EXPECT_EQ(h.host.bells, 2);
}

TEST(HandDerivedShell, PrinterFailsInTheMiddle) {
  for (char answer : {' ', 'A'}) {
    SCOPED_TRACE(answer);
    Harness h;
    h.printer.fail_at_unit = 3;  // the first line end after the rule
    h.printer.fail_times = 1;
    type_program(h, {"BEGIN", "END."});
    h.script().type("p").then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, {"BEGIN", "END."});
      status(e, "PRINT");
      e.fill(1, 80, 3, kNormal).put(1, 3, "Der udskrives på printer", kNormal);
      message_box(e, kAlert, {"", "Printer ikke klar", "G)entag  eller  A)fbryd", ""});
      EXPECT_SCREEN(h, e);
    });
    h.script().key(static_cast<std::uint8_t>(answer)).idle(100000).then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, {"BEGIN", "END."});
      EXPECT_SCREEN(h, e);
    });
    EXPECT_EQ(h.run(), -1);
    const std::string full = cp(kListingStart + listing_line("BEGIN") + listing_line("END.") + "\r\n\r\n\r\n");
    if (answer == ' ') EXPECT_EQ(h.printer.output, full);
    else EXPECT_EQ(h.printer.output, full.substr(0, cp(kListingStart).size() - 8));  // up to the rule
  }
}

TEST(HandDerivedShell, EscDuringPrinting) {
  for (char answer : {'n', 'j'}) {
    SCOPED_TRACE(answer);
    Harness h;
    type_program(h, kProgram);
    h.script().type("p").key('q').key(key::esc).then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, kProgram);
      status(e, "PRINT");
      e.fill(1, 80, 3, kNormal).put(1, 3, "Der udskrives på printer", kNormal);
      message_box(e, kDialog, {"", "Ønskes printeroutput", "stoppet (j/n)?", ""});
      EXPECT_SCREEN(h, e);
    });
    h.script().key(static_cast<std::uint8_t>(answer)).idle(100000).then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, kProgram);
      EXPECT_SCREEN(h, e);
    });
    EXPECT_EQ(h.run(), -1);
    std::string body;
    for (std::size_t i = 0; i < kProgram.size(); ++i)
      if (answer == 'n' || i < 2) body += listing_line(kProgram[i]);
    EXPECT_EQ(h.printer.output, cp(kListingStart + body + "\r\n\r\n\r\n"));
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
