/*
 * Checks the console layer: writing and scrolling inside a window, cursor moves, clearing,
 * colours, number and text alignment, keys read in halves, and the conversion between UTF-8 and
 * code page 865. The fixture starts a fresh console on a headless host for each test, and the
 * tests then call the console functions directly and inspect the cells, attributes and cursor.
 * Window positions count from 1 at the window's own corner, while c.x and c.y are positions on the
 * whole screen. Many tests walk a table of cases, with SCOPED_TRACE naming the one that failed.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp865.h"
#include "console/keys.h"
#include "host/headless_host.h"

namespace zirpo {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Also called by hand inside a loop when a case needs a console that the previous case has not
  // touched.
  void SetUp() override { start_console(c, host); }

  // Takes screen positions, not window positions, and gives the cells back as UTF-8, so expected
  // texts can be written with the glyphs themselves.
  std::string row(int r, int first = 1, int last = Screen::kColumns) const {
    return row_text(c.screen, r, first, last);
  }
  // A letter in column 1 of every row, so that a scroll shows.
  void mark_rows() {
    // Rows 1 to 25 get A to Y. After a scroll by one row, row 1 shows B and row 24 shows Y.
    for (int r = 1; r <= Screen::kRows; ++r) c.screen.at(1, r).ch = static_cast<std::uint8_t>('A' + r - 1);
  }
  void write_times(int n, char ch) { write_text(c, std::string(static_cast<std::size_t>(n), ch)); }

  HeadlessHost host;
  Console c;
};

// Filling the last cell of the bottom row wraps at once and scrolls; the console does not wait for
// another character. Code that draws up to the right edge of a window's last row depends on this.
TEST_F(ConsoleTest, WritingOnTheBottomRowScrollsOnlyWhenTheRowIsFull) {
  struct Case {
    int count;
    bool scrolls;
  };
  // The count includes the letter already in column 1, so count - 1 characters are written from
  // column 2. With 80 the row is just full, with 79 its last cell stays free, and with 81 one
  // character lands on the new row.
  for (const Case& k : {Case{80, true}, Case{79, false}, Case{81, true}}) {
    SCOPED_TRACE(k.count);
    SetUp();
    // The screen is blanked separately, so that characters from the previous case cannot be
    // mistaken for this one's.
    c.screen = Screen{};
    mark_rows();
    move_cursor(c, 2, 25);
    write_times(k.count - 1, 'x');
    if (k.scrolls) {
      EXPECT_EQ(row(1, 1, 1), "B");
      EXPECT_EQ(row(24, 1, 1), "Y");
      EXPECT_EQ(row(24, 2), std::string(79, 'x'));
      // For 81 this is one x and 79 blanks, with the cursor in column 2; for 80 it is 80 blanks,
      // with the cursor in column 1.
      EXPECT_EQ(row(25), std::string(static_cast<std::size_t>(k.count - 80), 'x') + std::string(static_cast<std::size_t>(160 - k.count), ' '));
      EXPECT_EQ(cursor_row(c), 25);
      EXPECT_EQ(cursor_column(c), k.count - 79);
    } else {
      EXPECT_EQ(row(1, 1, 1), "A");
      EXPECT_EQ(row(25), "Y" + std::string(78, 'x') + " ");
      EXPECT_EQ(cursor_column(c), 80);
      EXPECT_EQ(cursor_row(c), 25);
    }
    // The visible cursor follows the cursor once the write is done.
    EXPECT_EQ(c.screen.cursor_column, c.x);
    EXPECT_EQ(c.screen.cursor_row, c.y);
  }
}

TEST_F(ConsoleTest, FrameLineOneNarrowerThanItsWindowStaysOnItsRow) {
  set_window(c, 20, 5, 53, 12);  // 34 columns
  move_cursor(c, 1, 8);
  // Built as UTF-8 and converted in one go; cp() makes one byte of each line piece, so 33 glyphs
  // advance the cursor by 33 columns.
  std::string frame = "└";
  for (int i = 0; i < 31; ++i) frame += "─";
  write_text(c, cp(frame + "┘"));
  EXPECT_EQ(cursor_column(c), 34);
  EXPECT_EQ(cursor_row(c), 8);
  EXPECT_EQ(row(12, 20, 20), "└");
  // The corner is in screen column 20 + 32 = 52. Column 53, the window's last, stays blank, and
  // that free cell keeps the bottom row from scrolling the frame.
  EXPECT_EQ(row(12, 52, 54), "┘  ");
  EXPECT_EQ(row(13, 20, 20), " ");
}

TEST_F(ConsoleTest, OneRowWindowBlanksItsRowOnEveryWrap) {
  // Four marks just outside the window, one on each side, which must survive the scrolling.
  c.screen.at(4, 3).ch = '<';
  c.screen.at(15, 3).ch = '>';
  c.screen.at(5, 2).ch = '^';
  c.screen.at(5, 4).ch = 'v';
  set_window(c, 5, 3, 14, 3);
  set_colours(c, colour::yellow, colour::blue);
  // Ten characters fill the ten columns, and the wrap scrolls a window that has no other row, so
  // the text is gone at once. A one-row field must keep its last column free.
  write_text(c, "0123456789");
  EXPECT_EQ(row(3, 4, 15), "<          >");
  EXPECT_EQ(c.screen.at(9, 3).attr, 0x1E);  // blanked in the current colours
  EXPECT_EQ(cursor_column(c), 1);
  EXPECT_EQ(cursor_row(c), 1);
  // The first ten letters are wiped in the same way, leaving k and l, and the cursor in column 3.
  write_text(c, "abcdefghijkl");
  EXPECT_EQ(row(3, 4, 15), "<kl        >");
  EXPECT_EQ(cursor_column(c), 3);
  EXPECT_EQ(row(2, 5, 5), "^");
  EXPECT_EQ(row(4, 5, 5), "v");
}

// A position outside the window is dropped as a whole, not clipped to the nearest edge. The cursor
// stays where the last write left it, here column 4 after three characters.
TEST_F(ConsoleTest, MoveCursorOutsideTheWindowIsIgnored) {
  set_window(c, 1, 6, 28, 21);  // 28 x 16
  write_text(c, "abc");
  struct Case {
    int column, row;
  };
  for (const Case& k : {Case{29, 1}, Case{0, 1}, Case{1, 0}, Case{1, 17}, Case{255, 255}}) {
    SCOPED_TRACE(testing::Message() << k.column << "," << k.row);
    move_cursor(c, k.column, k.row);
    EXPECT_EQ(cursor_column(c), 4);
    EXPECT_EQ(cursor_row(c), 1);
  }
  move_cursor(c, 28, 16);
  EXPECT_EQ(cursor_column(c), 28);
  EXPECT_EQ(cursor_row(c), 16);
  EXPECT_EQ(c.x, 28);
  // Window row 16 is screen row 6 + 16 - 1 = 21.
  EXPECT_EQ(c.y, 21);
}

TEST_F(ConsoleTest, RowPastTheWindowBottomLeavesTheWriteAtTheTopLeft) {
  set_window(c, 1, 6, 28, 25);
  // The window has 20 rows. The move to row 22 is ignored, and as set_window has put the cursor in
  // the corner, the X lands there.
  move_cursor(c, 1, 22);  // 22 - 1 > 25 - 6
  write_text(c, "X");
  EXPECT_EQ(row(6, 1, 1), "X");
  EXPECT_EQ(row(25, 1, 1), " ");
  move_cursor(c, 1, 20);
  write_text(c, "Y");
  EXPECT_EQ(row(25, 1, 1), "Y");
}

// A rectangle that leaves the 80 by 25 screen or has its edges crossed changes neither the window
// nor the cursor. An accepted one moves the cursor to its top left corner, as the single cell and
// the full screen show.
TEST_F(ConsoleTest, BadWindowRectanglesAreIgnored) {
  set_window(c, 10, 5, 40, 15);
  move_cursor(c, 3, 4);
  struct Case {
    int left, top, right, bottom;
  };
  for (const Case& k : {Case{0, 1, 80, 25}, Case{1, 0, 80, 25}, Case{41, 5, 40, 15}, Case{10, 16, 40, 15},
                        Case{1, 1, 81, 25}, Case{1, 1, 80, 26}}) {
    SCOPED_TRACE(testing::Message() << k.left << "," << k.top << "," << k.right << "," << k.bottom);
    set_window(c, k.left, k.top, k.right, k.bottom);
    const Window w = window_bounds(c);
    EXPECT_EQ(w.left, 10);
    EXPECT_EQ(w.top, 5);
    EXPECT_EQ(w.right, 40);
    EXPECT_EQ(w.bottom, 15);
    EXPECT_EQ(cursor_column(c), 3);
    EXPECT_EQ(cursor_row(c), 4);
  }
  set_window(c, 7, 7, 7, 7);  // a single cell is a window
  EXPECT_EQ(window_bounds(c).left, 7);
  EXPECT_EQ(c.x, 7);
  EXPECT_EQ(c.y, 7);
  full_screen_window(c);
  EXPECT_EQ(window_bounds(c).right, 80);
  EXPECT_EQ(window_bounds(c).bottom, 25);
  EXPECT_EQ(c.x, 1);
  EXPECT_EQ(c.y, 1);
}

TEST_F(ConsoleTest, BackspaceMovesLeftWithoutErasing) {
  set_window(c, 11, 3, 30, 8);
  write_text(c, "abc\b");
  EXPECT_EQ(cursor_column(c), 3);
  EXPECT_EQ(row(3, 11, 13), "abc");
  // The cursor is in column 3 after the first backspace; two more bring it to column 1, where Z
  // replaces the a.
  write_text(c, "\b\bZ");
  EXPECT_EQ(row(3, 11, 13), "Zbc");
  move_cursor(c, 1, 2);
  // In column 1 a backspace does nothing: it neither goes back to the row above nor leaves the
  // window to the left.
  write_char(c, key::backspace);
  EXPECT_EQ(cursor_column(c), 1);
  EXPECT_EQ(cursor_row(c), 2);
  EXPECT_EQ(c.x, 11);
  EXPECT_EQ(row(3, 10, 10), " ");
}

TEST_F(ConsoleTest, CarriageReturnAndLineFeed) {
  set_window(c, 11, 3, 30, 4);
  write_text(c, "abc\r");
  EXPECT_EQ(cursor_column(c), 1);
  EXPECT_EQ(cursor_row(c), 1);
  // A line feed goes down but not back to column 1; it ends there only because the carriage return
  // came first. write_line_end does both.
  write_text(c, "\n");
  EXPECT_EQ(cursor_column(c), 1);
  EXPECT_EQ(cursor_row(c), 2);
  write_text(c, "xy\n");
  EXPECT_EQ(cursor_column(c), 3);  // a line feed keeps the column
  EXPECT_EQ(cursor_row(c), 2);     // and scrolls on the bottom row
  EXPECT_EQ(row(3, 11, 14), "xy  ");
  EXPECT_EQ(row(4, 11, 14), "    ");
  write_line_end(c);
  EXPECT_EQ(cursor_column(c), 1);
  // The line end is on the window's bottom row and scrolls once more, pushing xy out at the top.
  EXPECT_EQ(row(3, 11, 11), " ");
}

TEST_F(ConsoleTest, BellBeepsAndLeavesNoMark) {
  // The literal is a, the bell code and b. The bell takes no cell, so b is in column 2 and the
  // cursor ends in column 3.
  write_text(c, "a\ab");
  EXPECT_EQ(row(1, 1, 3), "ab ");
  EXPECT_EQ(host.bells, 1);
  beep(c);
  EXPECT_EQ(host.bells, 2);
  EXPECT_EQ(cursor_column(c), 3);
}

TEST_F(ConsoleTest, OtherControlCodesAreDrawnAsGlyphs) {
  // Only the bell, backspace, line feed and carriage return act. A tab is one glyph in one cell,
  // and code 0 takes a cell too, so four codes leave the cursor in column 5.
  for (std::uint8_t ch : {key::tab, key::ctrl_c, std::uint8_t{16}, std::uint8_t{0}}) write_char(c, ch);
  EXPECT_EQ(c.screen.at(1, 1).ch, 9);
  EXPECT_EQ(c.screen.at(2, 1).ch, 3);
  EXPECT_EQ(row(1, 2, 3), "♥►");
  EXPECT_EQ(c.screen.at(4, 1).ch, 0);
  EXPECT_EQ(cursor_column(c), 5);
}

TEST_F(ConsoleTest, ClearsUseTheCurrentColoursAndNeverScroll) {
  mark_rows();
  set_window(c, 5, 5, 20, 10);
  set_colours(c, colour::yellow, colour::green);
  // 16 * 6 = 96 cells; one more character would wrap and scroll.
  write_text(c, std::string(16 * 6 - 1, 'x'));  // fills the window but its last cell
  move_cursor(c, 4, 6);
  clear_to_line_end(c);
  EXPECT_EQ(row(10, 5, 20), "xxx             ");
  EXPECT_EQ(c.screen.at(20, 10).attr, 0x2E);
  EXPECT_EQ(cursor_column(c), 4);
  EXPECT_EQ(cursor_row(c), 6);
  move_cursor(c, 16, 6);  // the window's last cell
  // Clearing writes cells without moving the cursor, so even the last cell can be cleared. Writing
  // a blank there would have scrolled the x's up.
  clear_to_line_end(c);
  EXPECT_EQ(row(5, 5, 20), std::string(16, 'x'));
  EXPECT_EQ(row(21, 21, 21), " ");

  set_colours(c, colour::white, colour::red);
  clear_window(c);
  for (int r = 5; r <= 10; ++r) {
    EXPECT_EQ(row(r, 5, 20), std::string(16, ' '));
    EXPECT_EQ(c.screen.at(5, r).attr, 0x4F);
    EXPECT_EQ(c.screen.at(20, r).attr, 0x4F);
    // The columns on both sides of the window keep the start attribute 0x07; clearing must not
    // reach past the window.
    EXPECT_EQ(c.screen.at(4, r).attr, 0x07);
    EXPECT_EQ(c.screen.at(21, r).attr, 0x07);
  }
  EXPECT_EQ(row(4, 1, 1), "D");
  EXPECT_EQ(row(11, 1, 1), "K");
  EXPECT_EQ(cursor_column(c), 1);
  EXPECT_EQ(cursor_row(c), 1);
}

// Setting the foreground keeps the three background bits and drops the top bit, as in 0x8F with 2
// giving 0x02. Setting the background keeps the low four bits and the top bit, as in 0x8F with 3
// giving 0xBF.
TEST_F(ConsoleTest, ForegroundAndBackgroundAttributeRules) {
  enum class Op { foreground, background };
  struct Case {
    std::uint8_t before;
    Op op;
    std::uint8_t colour, after;
  };
  for (const Case& k : {Case{0x17, Op::foreground, 11, 0x1B}, Case{0x8F, Op::foreground, 2, 0x02},
                        Case{0xF4, Op::foreground, 9, 0x79}, Case{0x17, Op::background, 4, 0x47},
                        Case{0x8F, Op::background, 3, 0xBF}, Case{0x70, Op::background, 0, 0x00}}) {
    SCOPED_TRACE(testing::Message() << int(k.before) << " " << int(k.colour));
    c.attr = k.before;
    if (k.op == Op::foreground) set_foreground(c, k.colour);
    else set_background(c, k.colour);
    EXPECT_EQ(c.attr, k.after);
  }
}

TEST_F(ConsoleTest, BaseColoursRestoreAndInverse) {
  set_base_colours(c, colour::light_grey, colour::blue);
  EXPECT_EQ(c.attr, 0x17);
  set_colours(c, colour::yellow, colour::red);
  EXPECT_EQ(c.attr, 0x4E);
  restore_base_colours(c);
  EXPECT_EQ(c.attr, 0x17);
  inverse_base_colours(c);
  EXPECT_EQ(c.attr, 0x71);
  restore_base_colours(c);  // inverse leaves the base colours alone
  EXPECT_EQ(c.attr, 0x17);
  // The title is light grey on red, 0x47, which turned round gives 0x74.
  set_base_colours(c, c.roles.title);
  inverse_base_colours(c);
  EXPECT_EQ(c.attr, 0x74);
}

// The width is a minimum: shorter output gets blanks in front, longer output is written whole. The
// minus sign counts as a character, so -7 in width 3 gets one blank.
TEST_F(ConsoleTest, NumbersAndTextsRightAligned) {
  struct Case {
    long value;
    int width;
    const char* text;
  };
  int r = 1;
  for (const Case& k : {Case{42, 5, "   42"}, Case{-7, 3, " -7"}, Case{12345, 3, "12345"}, Case{-32768, 6, "-32768"},
                        Case{-32768, 3, "-32768"}, Case{0, 0, "0"}, Case{5, 1, "5"}, Case{32767, 7, "  32767"}}) {
    SCOPED_TRACE(k.text);
    write_number_at(c, 2, r, k.value, k.width);
    EXPECT_EQ(row(r, 1, 10), " " + std::string(k.text) + std::string(9 - std::string(k.text).size(), ' '));
    ++r;
  }
  move_cursor(c, 1, 20);
  write_text(c, "ab", 5);
  write_text(c, "cdefg", 2);
  EXPECT_EQ(row(20, 1, 11), "   abcdefg ");
}

// The text is 11 characters once Æ has become a single byte, so it starts in column 70. As UTF-8
// it would count as 12 and start one column too early.
TEST_F(ConsoleTest, RightAlignedTextEndsInColumn80) {
  write_right_aligned(c, 1, cp("OVERSÆTTER "));
  EXPECT_EQ(row(1, 69, 80), " OVERSÆTTER ");
  EXPECT_EQ(cursor_row(c), 2);  // the last column wraps
  write_right_aligned(c, 12, "X");
  EXPECT_EQ(row(12, 79, 80), " X");
}

// An extended key is read as a marker first and as its scan code in the next read. In between, the
// code waits in pending_scan and key_waiting() stays true, so a caller must read the second half
// before looking for a new key.
TEST_F(ConsoleTest, ExtendedKeyComesInTwoHalves) {
  host.ext(scan::down).key('a').idle(2).key('b');
  EXPECT_TRUE(key_waiting(c));
  EXPECT_EQ(read_key(c), key::extended);
  EXPECT_EQ(c.pending_scan, scan::down);
  EXPECT_TRUE(key_waiting(c));
  EXPECT_EQ(read_key(c), scan::down);
  EXPECT_TRUE(key_waiting(c));
  EXPECT_EQ(read_key(c), 'a');
  // idle(2) makes the host report no key twice; a poll uses up one of them, so the third finds the
  // b.
  EXPECT_FALSE(key_waiting(c));
  EXPECT_FALSE(key_waiting(c));
  EXPECT_TRUE(key_waiting(c));
  EXPECT_EQ(read_key(c), 'b');
}

TEST_F(ConsoleTest, BreakCombination) {
  // With break checking off it is just code 3.
  c.break_checking = false;
  // This pair of zeros is how the host reports the break combination.
  host.raw(HostKey{0, 0});
  EXPECT_EQ(read_key(c), key::ctrl_c);
  EXPECT_FALSE(c.break_exit);
  EXPECT_EQ(row(1, 1, 2), "  ");
  // With it on, "^C" and a line end are written and the program is to end.
  c.break_checking = true;
  move_cursor(c, 5, 3);
  host.raw(HostKey{0, 0});
  // The returned key does not matter here; the flag tells the program to end.
  read_key(c);
  EXPECT_TRUE(c.break_exit);
  EXPECT_EQ(row(3, 5, 6), "^C");
  EXPECT_EQ(cursor_column(c), 1);
  EXPECT_EQ(cursor_row(c), 4);
}

TEST(ColourRoles, BothSchemesByDisplayKind) {
  using namespace colour;
  const ColourRoles colour_scheme{.normal = {light_grey, black},
                                  .panel = {light_grey, blue},
                                  .title = {light_grey, red},
                                  .instruction = {black, light_grey},
                                  .dialog = {black, light_grey},
                                  .list = {black, light_grey},
                                  .highlight = {white, black},
                                  .alert = {red, light_grey},
                                  .output = {light_grey, green}};
  const ColourRoles mono_scheme{.normal = {light_grey, black},
                                .panel = {light_grey, black},
                                .title = {black, light_grey},
                                .instruction = {black, light_grey},
                                .dialog = {black, light_grey},
                                .list = {black, light_grey},
                                .highlight = {light_grey, black},
                                .alert = {black, light_grey},
                                .output = {light_grey, black}};
  // Flattens the nine roles to one line of number pairs, so a single comparison covers the scheme
  // and a failure prints both in full.
  auto pairs = [](const ColourRoles& r) {
    std::string s;
    for (ColourPair p : {r.normal, r.panel, r.title, r.instruction, r.dialog, r.list, r.highlight, r.alert, r.output})
      s += std::to_string(p.fg) + "/" + std::to_string(p.bg) + " ";
    return s;
  };
  struct Case {
    int kind;
    const ColourRoles& expected;
  };
  // Kinds 0 and 2 get the colour scheme; 1, 3 and 4 the monochrome one.
  for (const Case& k : {Case{0, colour_scheme}, Case{2, colour_scheme}, Case{1, mono_scheme}, Case{3, mono_scheme},
                        Case{4, mono_scheme}}) {
    SCOPED_TRACE(k.kind);
    EXPECT_EQ(pairs(colour_roles_for(k.kind)), pairs(k.expected));
  }
  HeadlessHost mono(1);
  Console c;
  start_console(c, mono);
  EXPECT_EQ(c.display_kind, 1);
  EXPECT_EQ(pairs(c.roles), pairs(mono_scheme));
}

TEST(Cp865, RoundTrips) {
  struct Case {
    const char* utf8_text;
    std::uint8_t code;
  };
  for (const Case& k : {Case{"æ", 0x91}, Case{"Æ", 0x92}, Case{"ø", 0x9B}, Case{"Ø", 0x9D}, Case{"å", 0x86},
                        Case{"Å", 0x8F}, Case{"┌", 0xDA}, Case{"┐", 0xBF}, Case{"└", 0xC0}, Case{"┘", 0xD9},
                        Case{"│", 0xB3}, Case{"─", 0xC4}, Case{"╔", 0xC9}, Case{"╗", 0xBB}, Case{"╚", 0xC8},
                        Case{"╝", 0xBC}, Case{"║", 0xBA}, Case{"═", 0xCD}, Case{"╦", 0xCB}, Case{"╩", 0xCA},
                        Case{"█", 0xDB}, Case{"▀", 0xDF}, Case{"▄", 0xDC}, Case{"░", 0xB0}, Case{"►", 16},
                        Case{"◄", 17}, Case{"♥", 3}, Case{"A", 'A'}}) {
    SCOPED_TRACE(k.utf8_text);
    EXPECT_EQ(cp(k.utf8_text), std::string(1, static_cast<char>(k.code)));
    EXPECT_EQ(utf8(std::string(1, static_cast<char>(k.code))), k.utf8_text);
  }
  // Going from byte to UTF-8 and back must be lossless, so no two codes may share a glyph. Code 0
  // is left out of the loop.
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(cp(utf8(one)), one) << b;
  }
  // The hex escape ends at the blank; a following hex digit would have become part of it.
  EXPECT_EQ(cp("Tryk på en tast"), std::string("Tryk p\x86 en tast"));
  // A character that the code page lacks becomes a question mark.
  EXPECT_EQ(cp("€"), "?");
}

}  // namespace
}  // namespace zirpo
