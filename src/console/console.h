#pragma once
// The text console: the screen model with a movable window, a cursor and
// current colours, the exact PC rules of writing, wrapping, scrolling and
// clearing, and the key reader. Every picture of the program is drawn
// through these operations; every key is read through them.

#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/host.h"
#include "console/screen.h"

namespace zirpo {

struct Window {
  int left = 1, top = 1, right = Screen::kColumns, bottom = Screen::kRows;
};

struct Console {
  Host* host = nullptr;
  Screen screen;
  Window window;
  int x = 1, y = 1;               // cursor, as a screen position
  std::uint8_t attr = 0x07;       // current colours
  std::uint8_t startup_attr = 0x07;
  ColourPair base;                // base colours
  std::uint8_t pending_scan = 0;  // second half of an extended key, 0 for none
  std::uint8_t last_key = ' ';    // the key reader's last key (see key_reader.h)
  bool break_checking = true;     // only the title screen's wait can be broken
  bool break_exit = false;        // the break combination ended the program
  int display_kind = 0;
  ColourRoles roles = colour_roles_for(0);
};

// Attaches the host, reads the display kind and makes the whole screen the
// window. The screen starts blank in the start-up colours.
void start_console(Console& c, Host& host);

// Window and cursor.
void set_window(Console& c, int left, int top, int right, int bottom);
void full_screen_window(Console& c);
Window window_bounds(const Console& c);
void move_cursor(Console& c, int column, int row);  // window-relative, from 1
int cursor_column(const Console& c);
int cursor_row(const Console& c);
void hide_cursor(Console& c);
void show_cursor(Console& c);

// Drawing at screen positions whatever window is current: the panels (the
// key reader scrolls the memory panel while a box's window is up) and the
// screen lines (rows 1, 3, 4 and 24) are parts of the whole screen. For its
// lifetime the full screen is the window; afterwards a smaller window the
// caller had is current again, and the cursor goes back to its old place
// always, or only when the window was switched.
enum class CursorBack { always, when_switched };
class ScreenPositions {
 public:
  explicit ScreenPositions(Console& c, CursorBack cursor = CursorBack::always);
  ~ScreenPositions();
  ScreenPositions(const ScreenPositions&) = delete;
  ScreenPositions& operator=(const ScreenPositions&) = delete;

 private:
  Console& c_;
  Window window_;
  int x_, y_;
  bool switched_;
  CursorBack cursor_;
};

// Clearing, in the current colours. Neither scrolls.
void clear_window(Console& c);
void clear_to_line_end(Console& c);

// Colours.
void set_foreground(Console& c, std::uint8_t colour);
void set_background(Console& c, std::uint8_t colour);
void set_colours(Console& c, std::uint8_t fg, std::uint8_t bg);
void set_colours(Console& c, ColourPair p);
void set_base_colours(Console& c, std::uint8_t fg, std::uint8_t bg);
void set_base_colours(Console& c, ColourPair p);
void restore_base_colours(Console& c);
void inverse_base_colours(Console& c);
// The attribute a write in these colours gives a cell (black on black is
// written in the start-up colours).
std::uint8_t cell_attr(const Console& c, ColourPair colours);

// Writing through the console rules (CR, LF, BS, bell, wrap, scroll).
void write_char(Console& c, std::uint8_t ch);
void write_text(Console& c, std::string_view cp865_text);
void write_text(Console& c, std::string_view cp865_text, int width);  // right-aligned
void write_number(Console& c, long value, int width = 0);           // right-aligned
void write_line_end(Console& c);
void write_at(Console& c, int column, int row, std::string_view cp865_text);
// Text from outside the program, such as a host file's name: each byte is
// shown as its glyph, also the four codes the rules above act on.
void write_glyphs(Console& c, std::string_view cp865_text);
void write_number_at(Console& c, int column, int row, long value, int width);
void write_right_aligned(Console& c, int row, std::string_view cp865_text);
void beep(Console& c);

// Keys.
std::uint8_t read_key(Console& c);
// key_waiting in two halves: the first never suspends the program, and only
// when it says true does the second give the host its turn and answer.
// Inline, as they are asked after every instruction of Run.
inline bool key_test_due(Console& c) { return c.pending_scan != 0 || c.host->key_available(); }
inline bool key_waiting_after_turn(Console& c) { return c.pending_scan != 0 || c.host->take_turn(); }
// Cheap enough for every instruction of Run.
inline bool key_waiting(Console& c) { return key_test_due(c) && key_waiting_after_turn(c); }
bool key_waiting_now(Console& c);  // asks the keyboard at once; for tests far apart
// Run below full speed: waits out one instruction's share of a second, or
// until a key is waiting (see Host::wait_key_paced).
inline bool key_waiting_paced(Console& c, double interval_ms) {
  return c.pending_scan != 0 || c.host->wait_key_paced(interval_ms);
}

}  // namespace zirpo
