#pragma once
// Expected screens written out as text: 25 rows of 80 characters (UTF-8),
// and for each row its colours, one letter per cell. A test states the whole
// screen the user must see and compares every cell, colour and the cursor.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "console/screen.h"

namespace zirpo::testing {

// The colour letters: each stands for one attribute of the colour display.
//   .  light grey on black (normal)      N  black on light grey (swapped, dialog, list)
//   p  light grey on blue (panel)        t  light grey on red (title)
//   r  white on red (status text)        o  light grey on green (output)
//   f  blue on light grey (output frame) a  red on light grey (alert)
//   h  white on black (highlight)        w  white on light grey (empty field)
//   g  green on black (file line)
std::uint8_t attr_of_letter(char letter);
char letter_of_attr(std::uint8_t attr);  // '?' for an attribute without a letter

struct GoldenScreen {
  std::array<std::string, Screen::kRows> text;     // UTF-8, 80 characters each
  std::array<std::string, Screen::kRows> colours;  // 80 letters each
  bool cursor_shown = false;
  int cursor_column = 1, cursor_row = 1;  // only when shown

  // The same screen with the rows from `first` on replaced: their text and
  // their colours.
  GoldenScreen with_rows(int first, const std::vector<std::string>& text_rows,
                         const std::vector<std::string>& colour_rows) const;
  GoldenScreen with_cursor_at(int column, int row) const;
  GoldenScreen with_cursor_hidden() const;
};

// Every cell (character and colour) and the cursor; a failure lists the
// differing cells and prints both screens.
::testing::AssertionResult screen_is(const Screen& actual, const GoldenScreen& expected);

// An expected screen from a text file: its 25 rows, then their 25 rows of
// colour letters, then "cursor hidden" or "cursor COLUMN ROW". A file that
// cannot be read or is not in that form fails the test that asked for it.
GoldenScreen read_golden_screen(const std::string& path);

// The golden form of a screen, for writing a new expected screen out.
std::string golden_text(const Screen& s);

// Whole-screen comparison of two screen models, cells and colours.
::testing::AssertionResult same_screen(const Screen& actual, const Screen& expected);

// Helpers for building expected text.
std::string repeat(std::string_view s, int n);
// The UTF-8 text with blanks after it up to `width` characters.
std::string padded(std::string_view utf8_text, int width);

}  // namespace zirpo::testing
