#include "console/console.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "console/keys.h"

namespace zirpo {
namespace {

std::uint8_t effective_attr(const Console& c) { return c.attr == 0 ? c.startup_attr : c.attr; }

void sync_cursor(Console& c) {
  c.screen.cursor_column = c.x;
  c.screen.cursor_row = c.y;
}

void scroll_window_up(Console& c) {
  const Window& w = c.window;
  for (int row = w.top; row < w.bottom; ++row)
    for (int col = w.left; col <= w.right; ++col) c.screen.at(col, row) = c.screen.at(col, row + 1);
  const Cell blank{' ', effective_attr(c)};
  for (int col = w.left; col <= w.right; ++col) c.screen.at(col, w.bottom) = blank;
}

void line_down(Console& c) {
  if (c.y < c.window.bottom) ++c.y;
  else scroll_window_up(c);
}

// One cell, wrapping at the window's edge, without moving the visible cursor.
void put_cell(Console& c, std::uint8_t ch) {
  c.screen.at(c.x, c.y) = Cell{ch, effective_attr(c)};
  if (c.x == c.window.right) {
    c.x = c.window.left;
    line_down(c);
  } else {
    ++c.x;
  }
}

// One character by the write rules, without moving the visible cursor.
void put_char(Console& c, std::uint8_t ch) {
  switch (ch) {
    case key::enter: c.x = c.window.left; return;
    case key::line_feed: line_down(c); return;
    case key::backspace:
      if (c.x > c.window.left) --c.x;
      return;
    case key::bell:
      if (c.host) c.host->bell();
      return;
    default: break;
  }
  put_cell(c, ch);
}

// move_cursor: a position outside the window leaves the cursor where it is.
[[gnu::always_inline]] inline void place_cursor(Console& c, int column, int row) {
  if (column < 1 || row < 1) return;
  if (column - 1 > c.window.right - c.window.left || row - 1 > c.window.bottom - c.window.top) return;
  c.x = c.window.left + column - 1;
  c.y = c.window.top + row - 1;
  sync_cursor(c);
}

bool is_control(std::uint8_t ch) {
  return ch == key::enter || ch == key::line_feed || ch == key::backspace || ch == key::bell;
}

// The panels write a few dozen characters after every instruction of Run,
// so runs of ordinary characters go straight into the screen row, with the
// cursor held in locals (the byte stores would otherwise make the compiler
// reload it for every character); control characters take put_char. Leaves
// the visible cursor behind the text.
// Copies ordinary characters into consecutive cells until n are done or a
// control character comes; returns how many were copied.
[[gnu::always_inline]] inline std::size_t copy_plain(Cell* cell, const char* text, std::size_t n, std::uint8_t attr) {
  std::size_t k = 0;
  for (; k < n; ++k) {
    const auto ch = static_cast<std::uint8_t>(text[k]);
    if (is_control(ch)) break;
    cell[k] = Cell{ch, attr};
  }
  return k;
}

// The general case: wrapping at the window's edge and control characters.
void put_text_wrapping(Console& c, std::string_view text) {
  const std::uint8_t attr = effective_attr(c);
  std::size_t done = 0;
  int x = c.x, y = c.y;
  while (done < text.size()) {
    const auto room = static_cast<std::size_t>(c.window.right - x + 1);
    const std::size_t n = std::min(room, text.size() - done);
    const std::size_t copied = copy_plain(&c.screen.at(x, y), text.data() + done, n, attr);
    done += copied;
    x += static_cast<int>(copied);
    if (copied == room || copied < n) {
      c.x = x;
      c.y = y;
      if (copied == room) {
        c.x = c.window.left;
        line_down(c);
      } else {
        put_char(c, static_cast<std::uint8_t>(text[done++]));
      }
      x = c.x;
      y = c.y;
    }
  }
  c.x = x;
  c.y = y;
  c.screen.cursor_column = x;
  c.screen.cursor_row = y;
}

// Nearly every text the program writes fits its row and holds no control
// character: that case stays small and inline.
[[gnu::always_inline]] inline void put_text(Console& c, std::string_view text) {
  const int x = c.x;
  const auto room = static_cast<std::size_t>(c.window.right - x + 1);
  std::size_t copied = 0;
  if (text.size() < room) {
    copied = copy_plain(&c.screen.at(x, c.y), text.data(), text.size(), effective_attr(c));
    if (copied == text.size()) {
      c.x = x + static_cast<int>(copied);
      c.screen.cursor_column = c.x;
      c.screen.cursor_row = c.y;
      return;
    }
    c.x = x + static_cast<int>(copied);
  }
  put_text_wrapping(c, text.substr(copied));
}

void put_blanks(Console& c, int n) {
  static constexpr std::string_view blanks = "                                                                                ";
  while (n > 0) {
    const int chunk = n < static_cast<int>(blanks.size()) ? n : static_cast<int>(blanks.size());
    put_text(c, blanks.substr(0, static_cast<std::size_t>(chunk)));
    n -= chunk;
  }
}

}  // namespace

void start_console(Console& c, Host& host) {
  c.host = &host;
  host.attach(c.screen);
  c.display_kind = host.display_kind();
  c.roles = colour_roles_for(c.display_kind);
  c.attr = c.startup_attr;
  c.window = Window{};
  c.x = c.y = 1;
  sync_cursor(c);
}

void set_window(Console& c, int left, int top, int right, int bottom) {
  if (left < 1 || top < 1 || left > right || top > bottom || right > Screen::kColumns ||
      bottom > Screen::kRows)
    return;
  c.window = Window{left, top, right, bottom};
  c.x = left;
  c.y = top;
  sync_cursor(c);
}

void full_screen_window(Console& c) { set_window(c, 1, 1, Screen::kColumns, Screen::kRows); }

namespace {
bool is_full_screen(const Window& w) {
  return w.left == 1 && w.top == 1 && w.right == Screen::kColumns && w.bottom == Screen::kRows;
}
}  // namespace

ScreenPositions::ScreenPositions(Console& c, CursorBack cursor)
    : c_(c), window_(c.window), x_(c.x), y_(c.y), switched_(!is_full_screen(c.window)), cursor_(cursor) {
  if (switched_) full_screen_window(c);
}

// Puts back what set_window and move_cursor would: the window, then the
// cursor at its old place.
ScreenPositions::~ScreenPositions() {
  if (switched_) c_.window = window_;
  if (!switched_ && cursor_ == CursorBack::when_switched) return;
  c_.x = x_;
  c_.y = y_;
  sync_cursor(c_);
}

Window window_bounds(const Console& c) { return c.window; }

void move_cursor(Console& c, int column, int row) { place_cursor(c, column, row); }

int cursor_column(const Console& c) { return c.x - c.window.left + 1; }
int cursor_row(const Console& c) { return c.y - c.window.top + 1; }

void hide_cursor(Console& c) { c.screen.cursor_shape = CursorShape::hidden; }
void show_cursor(Console& c) { c.screen.cursor_shape = CursorShape::block; }

void clear_window(Console& c) {
  const Cell blank{' ', effective_attr(c)};
  for (int row = c.window.top; row <= c.window.bottom; ++row)
    for (int col = c.window.left; col <= c.window.right; ++col) c.screen.at(col, row) = blank;
  c.x = c.window.left;
  c.y = c.window.top;
  sync_cursor(c);
}

void clear_to_line_end(Console& c) {
  const Cell blank{' ', effective_attr(c)};
  for (int col = c.x; col <= c.window.right; ++col) c.screen.at(col, c.y) = blank;
}

void set_foreground(Console& c, std::uint8_t colour) {
  c.attr = static_cast<std::uint8_t>((c.attr & 0x70) | (colour & 0x0F));
}

void set_background(Console& c, std::uint8_t colour) {
  c.attr = static_cast<std::uint8_t>((c.attr & 0x8F) | ((colour & 0x07) << 4));
}

void set_colours(Console& c, std::uint8_t fg, std::uint8_t bg) {
  set_foreground(c, fg);
  set_background(c, bg);
}

void set_colours(Console& c, ColourPair p) { set_colours(c, p.fg, p.bg); }

void set_base_colours(Console& c, std::uint8_t fg, std::uint8_t bg) {
  set_colours(c, fg, bg);
  c.base = ColourPair{fg, bg};
}

void set_base_colours(Console& c, ColourPair p) { set_base_colours(c, p.fg, p.bg); }

void restore_base_colours(Console& c) { set_colours(c, c.base); }

void inverse_base_colours(Console& c) { set_colours(c, c.base.bg, c.base.fg); }

std::uint8_t cell_attr(const Console& c, ColourPair colours) {
  const auto attr = static_cast<std::uint8_t>((colours.fg & 0x0F) | ((colours.bg & 0x07) << 4));
  return attr == 0 ? c.startup_attr : attr;
}

void write_char(Console& c, std::uint8_t ch) {
  put_char(c, ch);
  sync_cursor(c);
}

void write_text(Console& c, std::string_view text) { put_text(c, text); }

void write_text(Console& c, std::string_view text, int width) {
  const int pad = width - static_cast<int>(text.size());
  if (pad <= 0) {
    put_text(c, text);
    return;
  }
  if (width > Screen::kColumns) {
    put_blanks(c, pad);
    put_text(c, text);
    return;
  }
  // One write for the blanks and the text: Show A and Show P right-align
  // their numbers after every instruction of Run.
  std::array<char, Screen::kColumns> line;
  std::fill_n(line.begin(), pad, ' ');
  std::copy(text.begin(), text.end(), line.begin() + pad);
  put_text(c, std::string_view(line.data(), static_cast<std::size_t>(width)));
}

void write_number(Console& c, long value, int width) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  write_text(c, std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
}

void write_line_end(Console& c) {
  put_char(c, key::enter);
  put_char(c, key::line_feed);
  sync_cursor(c);
}

void write_at(Console& c, int column, int row, std::string_view text) {
  place_cursor(c, column, row);
  put_text(c, text.substr(0, 80));
}

void write_glyphs(Console& c, std::string_view text) {
  for (const char ch : text) put_cell(c, static_cast<std::uint8_t>(ch));
  sync_cursor(c);
}

void write_number_at(Console& c, int column, int row, long value, int width) {
  move_cursor(c, column, row);
  write_number(c, value, width);
}

void write_right_aligned(Console& c, int row, std::string_view text) {
  move_cursor(c, 81 - static_cast<int>(text.size()), row);
  write_text(c, text);
}

void beep(Console& c) { write_char(c, key::bell); }

std::uint8_t read_key(Console& c) {
  if (c.pending_scan != 0) {
    std::uint8_t s = c.pending_scan;
    c.pending_scan = 0;
    return s;
  }
  HostKey k = c.host->wait_key();
  if (k.ch != 0) return k.ch;
  if (k.scan != 0) {
    c.pending_scan = k.scan;
    return 0;
  }
  if (c.break_checking) {
    // The break exit: "^C" and a line end, then the program ends with 255.
    write_text(c, "^C");
    write_line_end(c);
    c.break_exit = true;
  }
  return key::ctrl_c;
}

bool key_waiting_now(Console& c) { return c.pending_scan != 0 || c.host->key_available_now(); }

}  // namespace zirpo
