/*
 * Paints the expected screen onto a blank grid in call order, so a later piece replaces whatever
 * an earlier one left in the same cells. main_screen lays down the title row, menu row, frame
 * lines and machine area; tests then add a prompt, editor text, the help box or a message box on
 * top and compare through EXPECT_SCREEN. Columns and rows count from 1. type_program and
 * translate_and_run paint nothing: they queue keys in the harness's script, which take effect when
 * the test calls run.
 */
#pragma once
// The main screen the user must see, built from the screen layout cell by
// cell without the program's own drawing code: the scenarios of the shell,
// Nulstil and Afslut, the translation and Print compare it with the
// program's screen after each key.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/golden_screen.h"
#include "support/harness.h"

namespace zirpo::testing {


// Colour scheme attributes.
inline constexpr std::uint8_t kNormal = 0x07;
inline constexpr std::uint8_t kSwapped = 0x70;   // normal swapped: prompt, messages, selected item
// An attribute byte holds the background in its high four bits and the foreground in its low four:
// 0x17 is light grey (7) on blue (1).
inline constexpr std::uint8_t kPanel = 0x17;
inline constexpr std::uint8_t kTitle = 0x47;
inline constexpr std::uint8_t kStatus = 0x4F;    // white on red
inline constexpr std::uint8_t kOutput = 0x27;
inline constexpr std::uint8_t kFrameHalf = 0x71; // output screen frame rows: blue on light grey
inline constexpr std::uint8_t kFrameSide = 0x17; // output screen frame sides: light grey on blue
inline constexpr std::uint8_t kInstruction = 0x70;
inline constexpr std::uint8_t kDialog = 0x70;
inline constexpr std::uint8_t kAlert = 0x74;
inline constexpr std::uint8_t kFileLine = 0x02;  // green on black

// The screen as it should be, drawn by hand.
struct Expected {
  Screen s;
  Expected() {
    // Cells that no helper paints stay normal-coloured blanks and are compared like the rest, so
    // stray output anywhere on the screen shows up.
    for (Cell& c : s.cells) c = Cell{' ', kNormal};
  }
  // One char of the converted text fills one cell. Letters such as Æ take two bytes in UTF-8, so
  // widths must be measured on cp(text), not on the text itself. Nothing is clipped: long text
  // runs on into the neighbouring columns.
  Expected& put(int col, int row, std::string_view utf8_text, std::uint8_t attr) {
    for (char ch : cp(utf8_text)) s.at(col++, row) = Cell{static_cast<std::uint8_t>(ch), attr};
    return *this;
  }
  // Both ends are included; nothing is painted when first is greater than last.
  Expected& fill(int first, int last, int row, std::uint8_t attr, char ch = ' ') {
    for (int col = first; col <= last; ++col) s.at(col, row) = Cell{static_cast<std::uint8_t>(ch), attr};
    return *this;
  }
  // Goes through put because a box-drawing glyph is several bytes in UTF-8 and does not fit the
  // single char that fill takes.
  Expected& fill_glyph(int first, int last, int row, std::string_view utf8_glyph, std::uint8_t attr) {
    for (int col = first; col <= last; ++col) put(col, row, utf8_glyph, attr);
    return *this;
  }
};

// Pads on the left, so right("45", 3) gives " 45". Text that is already too wide comes back whole,
// not cut. The width counts bytes, so pass plain ASCII.
inline std::string right(std::string_view text, int width) {
  std::string r(text);
  return width > static_cast<int>(r.size()) ? std::string(static_cast<std::size_t>(width) - r.size(), ' ') + r : r;
}

// Row 1 with a status text.
inline void status(Expected& e, std::string_view text) {
  // The four pieces cover columns 1 to 80, so a second call wipes the earlier status text.
  e.put(1, 1, " ZIRPO", kTitle).fill(7, 69, 1, kTitle).put(70, 1, "OVERSÆTTER", kTitle).fill(80, 80, 1, kTitle);
  if (text.empty()) return;
  const std::string framed = " " + std::string(text) + " ";
  const int n = static_cast<int>(cp(framed).size());
  // Centred on column 40: " NULSTIL " is 9 cells, so it starts at 40 - 4 = 36.
  e.put(40 - n / 2, 1, framed, kStatus);
}

struct Item {
  const char* text;
  int column;
};
// Indexed by menu number, as kTitles is; the empty entry 0 lets menus count from 1. An item's
// place in its row, also from 1, is its selection number.
inline const std::vector<std::vector<Item>> kMenus = {
    {},
    {{"Edit", 2}, {"ZirpoOversætter", 10}, {"Run", 29}, {"Steprun", 36}, {"Nulstil", 46}, {"File", 57},
     {"Print", 65}, {"Afslut", 73}},
    {{"Load", 2}, {"Save", 26}, {"Dir", 51}, {"ChangeDir", 71}},
    {{"Oversætter", 2}, {"StepOversætter", 66}},
    {{"Registre", 2}, {"SletSkærm", 28}, {"Lager", 55}, {"Alt", 77}},
};
inline const char* kTitles[] = {"", "HOVEDMENU", "FILE", "ZIRPOOVERSÆTTER", "NULSTIL"};

// Row 3 and the status for menu m with item `selected`.
inline void menu_bar(Expected& e, int m, int selected) {
  status(e, kTitles[m]);
  // Clearing the row first lets a test call this again over a saved screen to move the highlight
  // without leaving the old one behind.
  e.fill(1, 80, 3, kNormal);
  int i = 1;
  for (const Item& it : kMenus[static_cast<std::size_t>(m)]) e.put(it.column, 3, it.text, i++ == selected ? kSwapped : kNormal);
}

inline void prompt(Expected& e, std::string_view text) {
  e.fill(1, 80, 24, kSwapped);
  e.put(2, 24, text, kSwapped);
}

// Two columns of 16 addresses: start 17 shows 17 to 32 on the left and 33 to 48 on the right. The
// fields must reach address start + 31, so with 100 fields the largest start is 68.
inline void memory_panel(Expected& e, int start, const std::vector<std::string>& fields) {
  for (int r = 0; r < 16; ++r) {
    for (int half = 0; half < 2; ++half) {
      const int a = start + r + 16 * half;
      const int col = half == 0 ? 50 : 66;
      e.put(col, 6 + r, right(std::to_string(a), 3) + ":│" + fields[static_cast<std::size_t>(a)] + "│", kPanel);
    }
  }
}

// The defaults describe the machine at start-up: registers 0, the panel at address 0 and empty
// memory.
struct MachineLook {
  int a = 0, p = 0;
  int panel_start = 0;
  // One text per address, already formatted to the 8 cells between the bars: the number
  // right-aligned in 7, then a blank.
  std::vector<std::string> fields = std::vector<std::string>(100, "      0 ");
  // At most six lines of 15 cells; a seventh would land on the bottom frame in row 21.
  std::vector<std::string> output;  // the lines shown, top first
};

inline void machine_area(Expected& e, const MachineLook& m) {
  // The background goes first, since the boxes and the output screen are painted into it.
  for (int row = 6; row <= 21; ++row) e.fill(30, 80, row, kPanel);
  e.put(31, 7, "A:", kPanel).put(33, 6, "┌" + repeat("─", 8) + "┐", kPanel);
  e.put(33, 7, "│" + right(std::to_string(m.a), 7) + " │", kPanel).put(33, 8, "└" + repeat("─", 8) + "┘", kPanel);
  e.put(31, 10, "P:", kPanel).put(37, 9, "┌" + repeat("─", 4) + "┐", kPanel);
  e.put(37, 10, "│" + right(std::to_string(m.p), 3) + " │", kPanel).put(37, 11, "└" + repeat("─", 4) + "┘", kPanel);
  e.put(33, 13, "Skærm:", kPanel);
  // In the top row the upper half of each cell is blue like the panel and the lower half light
  // grey; the bottom row is the reverse. This makes the frame half a cell high there, while the
  // sides are full blocks.
  e.fill_glyph(32, 48, 14, "▀", kFrameHalf).fill_glyph(32, 48, 21, "▄", kFrameHalf);
  for (int row = 15; row <= 20; ++row) {
    e.put(32, row, "█", kFrameSide).fill(33, 47, row, kOutput).put(48, row, "█", kFrameSide);
  }
  for (std::size_t i = 0; i < m.output.size(); ++i) e.put(33, 15 + static_cast<int>(i), m.output[i], kOutput);
  memory_panel(e, m.panel_start, m.fields);
}

inline void frame_lines(Expected& e) {
  // The junctions at column 29 must follow the long lines, which would otherwise overwrite them.
  e.fill_glyph(1, 80, 5, "═", kNormal).put(29, 5, "╦", kNormal);
  e.fill_glyph(1, 80, 22, "═", kNormal).put(29, 22, "╩", kNormal);
  for (int row = 6; row <= 21; ++row) e.put(29, row, "║", kNormal);
}

// `top` is the index, from 0, of the line shown in row 6. Rows past the end of the text are
// blanked. A line over 28 cells would run into the divider at column 29.
inline void editor_view(Expected& e, const std::vector<std::string>& lines, int top = 0) {
  for (int r = 0; r < 16; ++r) {
    e.fill(1, 28, 6 + r, kNormal);
    const std::size_t l = static_cast<std::size_t>(top + r);
    if (l < lines.size()) e.put(1, 6 + r, lines[l], kNormal);
  }
}

// The whole main screen in menu m.
inline Expected main_screen(int m = 1, int selected = 1, const MachineLook& look = {}) {
  // The editor view, row 4 and the prompt row stay blank here; a test with program text or a
  // submenu adds them itself.
  Expected e;
  menu_bar(e, m, selected);
  frame_lines(e);
  machine_area(e, look);
  return e;
}

inline void instruction_help(Expected& e) {
  static const char* names[] = {"TOM", "STOP", "HENT", "GEM", "ADD", "SUB", "MULT",
                                "DIV", "IND", "UD", "HOP", "HNUL", "HNEG"};
  e.put(3, 6, "┌──Instruktioner──┐", kInstruction).put(3, 7, "│" + std::string(17, ' ') + "│", kInstruction);
  for (int i = 0; i <= 12; ++i) {
    std::string mn = names[i];
    // Pads on the right, so "UD" becomes "UD  " and the names line up at their first letter.
    mn.resize(4, ' ');
    e.put(3, 8 + i, "│    " + right(mn, 4) + "   " + right(std::to_string(i), 2) + "    │", kInstruction);
  }
  e.put(3, 21, "└─ F1:slet hjælp ─┘", kInstruction);
}

inline void message_box(Expected& e, std::uint8_t attr, const std::string (&lines)[4]) {
  // Columns 6 and 39 are a margin of one cell on each side of the frame, which spans 7 to 38.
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


// A macro, so that a failure is reported at the line of the test that uses it.
#define EXPECT_SCREEN(h, e) EXPECT_TRUE(same_screen((h).screen(), (e).s))

inline void expect_cursor_hidden(const Harness& h) { EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden); }

// Past the title, types the lines into the editor and leaves it.
inline void type_program(Harness& h, const std::vector<std::string>& lines) {
  // The space leaves the title and e chooses Edit, so this has to come first in a script.
  h.script().key(' ').type("e");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    h.script().type(lines[i]);
    // No Enter after the last line, as that would add an empty line to the text.
    if (i + 1 < lines.size()) h.script().key(key::enter);
  }
  h.script().key(key::esc);
}

// The WRITE lines put out nine numbers, more than the six output rows hold, so the screen scrolls
// and the last one, Y = 2, ends up in row 20.
inline const std::vector<std::string> kProgram = {"VAR X,Y: INTEGER;", "BEGIN", "X:=1;", "Y:=2;", "WRITE(1,2,3,4);",
                                           "WRITE(5,6,7);", "WRITE(X,Y)", "END."};

// Oversætter then Run to its end: A 2, a scrolled output screen, a filled memory.
inline void translate_and_run(Harness& h) {
  type_program(h, kProgram);
  // z and o choose Oversætter, the space answers its closing message, and r then chooses Run from
  // the main menu.
  h.script().type("zo").idle(100000).key(' ').type("r").idle(100000).key(key::esc);
}

// Takes columns 30 to 80 of rows 6 to 21 from a real screen. Given the screen under test, those
// cells match by construction; given an earlier one, the comparison shows that they have not
// changed since.
inline Expected with_machine_area_of(Expected e, const Screen& actual) {
  for (int row = 6; row <= 21; ++row)
    for (int col = 30; col <= 80; ++col) e.s.at(col, row) = actual.at(col, row);
  return e;
}

}  // namespace zirpo::testing
