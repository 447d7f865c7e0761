// The one-line text field. Cells are written straight into the screen
// model, clipped to the field: the field is a one-row window, and writing
// its last column through the console would scroll the row away. A text
// longer than the field scrolls sideways so that the cursor stays inside.

#include "console/line_input.h"

#include <algorithm>

#include "console/key_press.h"
#include "console/keys.h"

namespace zirpo {
namespace {

constexpr std::size_t kMaxText = 80;
constexpr int kTypingLimit = 50;  // a character is inserted only before this position

struct Field {
  int x = 1, y = 1, columns = 1;  // screen position and width of the window
  int first = 0;                  // index of the text character in the field's first column
  std::uint8_t blank_attr = 0x07; // the caller's colours, for the empty field
};

std::uint8_t attr_of(ColourPair pair) { return static_cast<std::uint8_t>(pair.fg | (pair.bg << 4)); }

void put_cell(Console& c, const Field& f, int field_column, std::uint8_t ch, std::uint8_t attr) {
  if (field_column < 1 || field_column > f.columns) return;
  c.screen.at(f.x + field_column - 1, f.y) = Cell{ch, attr};
}

void blank_field(Console& c, const Field& f, std::uint8_t attr) {
  for (int col = 1; col <= f.columns; ++col) put_cell(c, f, col, ' ', attr);
}

// Writes the visible part of the text in the highlight colours; with a
// trailing blank after a deletion, to cover the character that moved out.
enum class Trailing : bool { none = false, blank = true };
void write_text_part(Console& c, const Field& f, const std::string& text, Trailing trailing) {
  const std::uint8_t attr = attr_of(c.roles.highlight);
  const int length = static_cast<int>(text.size());
  for (int i = f.first; i < length && i - f.first < f.columns; ++i)
    put_cell(c, f, i - f.first + 1, static_cast<std::uint8_t>(text[static_cast<std::size_t>(i)]), attr);
  if (trailing == Trailing::blank) put_cell(c, f, length - f.first + 1, ' ', attr);
}

void place_cursor(Console& c, const Field& f, int position) { move_cursor(c, position - f.first, 1); }

// Keeps the cursor inside the field, showing as much text as fits. Returns
// true when the visible part moved, so that the whole field is redrawn.
bool follow_cursor(Field& f, const std::string& text, int position) {
  const int old_first = f.first;
  const int length = static_cast<int>(text.size());
  f.first = std::min(f.first, std::max(0, length + 1 - f.columns));
  f.first = std::clamp(f.first, std::max(0, position - f.columns), position - 1);
  return f.first != old_first;
}

void show(Console& c, Field& f, const std::string& text, int position, Trailing trailing) {
  if (follow_cursor(f, text, position)) {
    blank_field(c, f, f.blank_attr);
    write_text_part(c, f, text, Trailing::none);
  } else {
    write_text_part(c, f, text, trailing);
  }
  place_cursor(c, f, position);
}

bool printable(std::uint8_t k) { return k >= 32 && k <= 126; }

}  // namespace

LineEnd line_input(Console& c, int x, int y, std::string& text, int width) {
  if (text.size() > kMaxText) text.resize(kMaxText);

  set_window(c, x, y, x + width, y);
  clear_window(c);
  Field f{x, y, width + 1, 0, c.attr == 0 ? c.startup_attr : c.attr};
  set_colours(c, c.roles.highlight);

  const std::string saved = text;
  bool fresh = true;
  int position = static_cast<int>(text.size()) + 1;
  LineEnd end = LineEnd::entered;
  follow_cursor(f, text, position);
  write_text_part(c, f, text, Trailing::none);
  place_cursor(c, f, position);
  show_cursor(c);

  for (;;) {
    const KeyPress press = read_key_press(c);
    const std::uint8_t k = press.code;
    const int length = static_cast<int>(text.size());
    if (press.is(key::enter)) break;
    if (press.is(key::esc)) {
      text = saved;
      end = LineEnd::escaped;
      break;
    }
    if (press.extended) {
      switch (k) {
        case scan::left:
          if (position > 1) {
            --position;
            fresh = false;
            show(c, f, text, position, Trailing::none);
          }
          break;
        case scan::right:
          if (position <= length) {
            ++position;
            show(c, f, text, position, Trailing::none);
          }
          break;
        case scan::del:
          if (position <= length) {
            text.erase(static_cast<std::size_t>(position - 1), 1);
            show(c, f, text, position, Trailing::blank);
          }
          break;
        default: beep(c); break;
      }
      continue;
    }
    if (k == key::backspace) {
      if (position > 1) {
        text.erase(static_cast<std::size_t>(position - 2), 1);
        --position;
        show(c, f, text, position, Trailing::blank);
        fresh = false;
      }
      continue;
    }
    if (!printable(k)) {
      beep(c);
      continue;
    }
    if (fresh) {
      // The first printable key replaces the whole text.
      blank_field(c, f, static_cast<std::uint8_t>((c.roles.highlight.fg & 0x0F) | (c.roles.dialog.bg << 4)));
      text.clear();
      position = 1;
      f.first = 0;
    }
    if (position < kTypingLimit) {
      text.insert(static_cast<std::size_t>(position - 1), 1, static_cast<char>(k));
      if (text.size() > kMaxText) text.resize(kMaxText);
      ++position;
      show(c, f, text, position, Trailing::none);
    } else {
      beep(c);
      place_cursor(c, f, position);
    }
    fresh = false;
  }

  restore_base_colours(c);
  full_screen_window(c);
  return end;
}

}  // namespace zirpo
