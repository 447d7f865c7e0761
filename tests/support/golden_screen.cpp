/*
 * Turns expected screens written as text into Screen objects and compares them with the real one.
 * Colour letters go through one table, which also serves the way back when golden_text writes a
 * screen out. screen_is builds the expected screen, leaves the cells to same_screen and checks the
 * cursor itself. Screen rows and columns count from 1, while the arrays and strings of a golden
 * count from 0.
 */
#include "support/golden_screen.h"

#include <fstream>
#include <sstream>

#include "console/cp865.h"

namespace zirpo::testing {
namespace {

struct Letter {
  char letter;
  std::uint8_t attr;
};

// Searched in both directions, so letters and attributes must each be unique to survive the round
// trip in build. 0xFF must stay out, as attr_of_letter returns it for an unknown letter.
constexpr Letter kLetters[] = {
    {'.', 0x07}, {'N', 0x70}, {'p', 0x17}, {'t', 0x47}, {'r', 0x4F}, {'o', 0x27},
    {'f', 0x71}, {'a', 0x74}, {'h', 0x0F}, {'w', 0x7F}, {'g', 0x02},
};

std::string cell_text(const Cell& c) { return utf8(std::string(1, static_cast<char>(c.ch))); }

// The screen a golden describes; a wrong row length or an unknown letter is
// reported instead.
::testing::AssertionResult build(const GoldenScreen& g, Screen& s) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    // After the conversion a character is one byte, so size() counts screen cells and not UTF-8
    // bytes.
    const std::string cells = cp(g.text[static_cast<std::size_t>(row - 1)]);
    const std::string& colours = g.colours[static_cast<std::size_t>(row - 1)];
    if (cells.size() != Screen::kColumns || colours.size() != Screen::kColumns)
      return ::testing::AssertionFailure() << "golden row " << row << " has " << cells.size() << " characters and "
                                           << colours.size() << " colour letters";
    for (int col = 1; col <= Screen::kColumns; ++col) {
      const char letter = colours[static_cast<std::size_t>(col - 1)];
      // A letter such as 'q' gives 0xFF, which comes back as '?' and so is reported.
      if (letter_of_attr(attr_of_letter(letter)) != letter)
        return ::testing::AssertionFailure() << "golden row " << row << " has the unknown colour letter " << letter;
      s.at(col, row) = Cell{static_cast<std::uint8_t>(cells[static_cast<std::size_t>(col - 1)]), attr_of_letter(letter)};
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace

std::uint8_t attr_of_letter(char letter) {
  for (const Letter& l : kLetters)
    if (l.letter == letter) return l.attr;
  return 0xFF;
}

char letter_of_attr(std::uint8_t attr) {
  for (const Letter& l : kLetters)
    if (l.attr == attr) return l.letter;
  return '?';
}

GoldenScreen GoldenScreen::with_rows(int first, const std::vector<std::string>& text_rows,
                                     const std::vector<std::string>& colour_rows) const {
  GoldenScreen g = *this;
  // With first 3 and two rows, indexes 2 and 3 change, which are rows 3 and 4. The two lists may
  // differ in length; the caller must keep the last row on the screen.
  for (std::size_t i = 0; i < text_rows.size(); ++i) g.text[static_cast<std::size_t>(first - 1) + i] = text_rows[i];
  for (std::size_t i = 0; i < colour_rows.size(); ++i)
    g.colours[static_cast<std::size_t>(first - 1) + i] = colour_rows[i];
  return g;
}

GoldenScreen GoldenScreen::with_cursor_at(int column, int row) const {
  GoldenScreen g = *this;
  g.cursor_shown = true;
  g.cursor_column = column;
  g.cursor_row = row;
  return g;
}

GoldenScreen GoldenScreen::with_cursor_hidden() const {
  GoldenScreen g = *this;
  g.cursor_shown = false;
  return g;
}

::testing::AssertionResult screen_is(const Screen& actual, const GoldenScreen& expected) {
  Screen want;
  if (::testing::AssertionResult built = build(expected, want); !built) return built;
  want.cursor_shape = expected.cursor_shown ? CursorShape::block : CursorShape::hidden;
  want.cursor_column = expected.cursor_column;
  want.cursor_row = expected.cursor_row;
  ::testing::AssertionResult cells = same_screen(actual, want);
  std::ostringstream cursor;
  // The position counts only when the shapes agree and a cursor is expected, since a hidden one
  // has no place the user could see.
  if (actual.cursor_shape != want.cursor_shape) {
    cursor << "the cursor is " << (actual.cursor_shape == CursorShape::block ? "shown" : "hidden") << ", expected "
           << (expected.cursor_shown ? "shown" : "hidden") << "\n";
  } else if (expected.cursor_shown &&
             (actual.cursor_column != want.cursor_column || actual.cursor_row != want.cursor_row)) {
    cursor << "the cursor is at (" << actual.cursor_column << "," << actual.cursor_row << "), expected ("
           << want.cursor_column << "," << want.cursor_row << ")\n";
  }
  if (cells && cursor.str().empty()) return ::testing::AssertionSuccess();
  if (!cells) return ::testing::AssertionFailure() << cursor.str() << cells.message() << "as golden text:\n" << golden_text(actual);
  return ::testing::AssertionFailure() << cursor.str();
}

std::string golden_text(const Screen& s) {
  std::string out;
  for (int row = 1; row <= Screen::kRows; ++row) out += "\"" + row_text(s, row) + "\",\n";
  // Colours follow after all the texts, in the order of the GoldenScreen members, each row quoted
  // for an initializer. read_golden_screen wants the same rows without quotes and commas.
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += "\"";
    for (int col = 1; col <= Screen::kColumns; ++col) out += letter_of_attr(s.at(col, row).attr);
    out += "\",\n";
  }
  return out;
}

::testing::AssertionResult same_screen(const Screen& actual, const Screen& expected) {
  std::ostringstream diff;
  int count = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kColumns; ++col) {
      const Cell& a = actual.at(col, row);
      const Cell& x = expected.at(col, row);
      if (a == x) continue;
      // All differences are counted but only the first 20 listed, which keeps the message short
      // when the whole screen is wrong.
      if (++count <= 20) {
        // std::hex sticks to the stream, so std::dec must follow or the next coordinates would
        // come out in hexadecimal. The int conversions keep an attribute from printing as a
        // character.
        diff << "  (" << col << "," << row << ") '" << cell_text(a) << "' attr " << std::hex << int(a.attr)
             << ", expected '" << cell_text(x) << "' attr " << int(x.attr) << std::dec << "\n";
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ\n"
                                       << diff.str() << "actual:\n"
                                       << screen_dump(actual) << "expected:\n"
                                       << screen_dump(expected);
}

std::string repeat(std::string_view s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

std::string padded(std::string_view utf8_text, int width) {
  int n = 0;
  // Continuation bytes have the form 10xxxxxx and are not counted: "Æble" is 5 bytes but 4
  // characters, so width 6 adds 2 blanks. Text already too wide is returned whole.
  for (unsigned char ch : utf8_text)
    if ((ch & 0xC0) != 0x80) ++n;
  return std::string(utf8_text) + std::string(static_cast<std::size_t>(std::max(0, width - n)), ' ');
}

GoldenScreen read_golden_screen(const std::string& path) {
  GoldenScreen g;
  std::ifstream in(path);
  if (!in) {
    ADD_FAILURE() << "no expected screen " << path;
    return g;
  }
  for (std::string& row : g.text) std::getline(in, row);
  for (std::string& row : g.colours) std::getline(in, row);
  std::string cursor;
  std::getline(in, cursor);
  std::istringstream words(cursor);
  std::string word, shown;
  words >> word >> shown;
  g.cursor_shown = shown != "hidden";
  // For "cursor 12 5" this gives column 12 and row 5; for "cursor hidden" the defaults stay.
  if (g.cursor_shown) g.cursor_column = std::stoi(shown), words >> g.cursor_row;
  // Only the last colour row is measured here; build checks the widths of the rows when the screen
  // is compared.
  const bool whole = word == "cursor" && !words.fail() && g.colours.back().size() == Screen::kColumns;
  if (!whole) ADD_FAILURE() << "expected screen " << path << " is not 25 rows, 25 rows of colours and the cursor";
  return g;
}

}  // namespace zirpo::testing
