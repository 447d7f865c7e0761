// Framed boxes over the main screen and the waits that go with them. Nothing
// is saved under a box: clearing one blanks the covered area and draws the
// screen's fixed lines through it; the regions' owners repaint the rest.

#include "console/boxes.h"

#include <string>

#include "console/cp865.h"
#include "console/keys.h"
#include "console/layout.h"

namespace zirpo {
namespace {

// One frame: its top, middle and bottom lines, each a blank and then the
// frame characters, so that it sits one column inside its window.
struct Frame {
  std::string top, middle, bottom;
};

Frame make_frame(std::string_view corners_and_lines, int inner_width) {
  // corners_and_lines: top-left, horizontal, top-right, vertical,
  // bottom-left, bottom-right, in UTF-8, one character each.
  const std::string chars = cp(corners_and_lines);
  auto piece = [&](std::size_t i) { return std::string(1, chars[i]); };
  std::string rule;
  for (int i = 0; i < inner_width; ++i) rule += piece(1);
  return Frame{" " + piece(0) + rule + piece(2), " " + piece(3) + std::string(static_cast<std::size_t>(inner_width), ' ') + piece(3),
               " " + piece(4) + rule + piece(5)};
}

const Frame& input_frame() {
  static const Frame f = make_frame("┌─┐│└┘", 36);
  return f;
}
const Frame& list_frame() {
  static const Frame f = make_frame("┌─┐│└┘", 40);
  return f;
}
const Frame& message_frame() {
  static const Frame f = make_frame("╔═╗║╚╝", 30);
  return f;
}

int length(std::string_view s) { return static_cast<int>(s.size()); }

// A box's window row k gets its text centred by the box's formula; texts are
// kept within the frame so the formula never leaves the window.
std::string_view within(std::string_view text, std::size_t most) { return text.substr(0, most); }

void repaint_divider(Console& c, int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) write_at(c, layout::kDividerColumn, row, "\xBA");  // ║
}

// Blanks what a box covered: the part over the machine area (from column 30)
// in the panel colours, the part over the editor area in the normal ones.
void clear_covered(Console& c, int left, int top, int right, int bottom) {
  set_window(c, layout::kMachineFirstColumn, top, right, bottom);
  set_base_colours(c, c.roles.panel);
  clear_window(c);
  set_window(c, left, top, layout::kDividerColumn, bottom);
  set_base_colours(c, c.roles.normal);
  clear_window(c);
}

}  // namespace

void input_box(Console& c, std::string_view title) {
  const Frame& f = input_frame();
  set_window(c, 3, 5, 42, 7);
  set_base_colours(c, c.roles.dialog);
  clear_window(c);
  write_text(c, f.top);
  write_line_end(c);
  write_text(c, f.middle);
  write_line_end(c);
  write_text(c, f.bottom);
  const std::string_view t = within(title, 37);
  move_cursor(c, (39 - length(t)) / 2 + 1, 1);
  write_text(c, " ");
  write_text(c, t);
  write_text(c, " ");
  full_screen_window(c);
}

void list_box(Console& c, std::string_view title) {
  const Frame& f = list_frame();
  set_window(c, 1, 7, 44, 21);
  set_colours(c, c.roles.list);
  clear_window(c);
  write_text(c, f.top);
  write_line_end(c);
  for (int i = 0; i < 13; ++i) {
    write_text(c, f.middle);
    write_line_end(c);
  }
  write_text(c, f.bottom);
  const std::string_view t = within(title, 41);
  move_cursor(c, (43 - length(t)) / 2 + 1, 1);
  write_text(c, " ");
  set_colours(c, c.roles.highlight);
  write_text(c, t);
  set_colours(c, c.roles.list);
  write_text(c, " ");
}

void message_box(Console& c, std::string_view line1, std::string_view line2, std::string_view line3,
                 std::string_view line4, BoxForm form) {
  const Frame& f = message_frame();
  set_window(c, 6, 9, 39, 12);
  if (form == BoxForm::alert) set_colours(c, c.roles.alert.fg, c.roles.alert.bg);
  else set_colours(c, c.roles.dialog.fg, c.roles.alert.bg);
  clear_window(c);
  write_text(c, f.top);
  write_line_end(c);
  write_text(c, f.middle);
  write_line_end(c);
  write_text(c, f.middle);
  write_line_end(c);
  write_text(c, f.bottom);
  const std::string_view lines[4] = {line1, line2, line3, line4};
  for (int k = 1; k <= 4; ++k) {
    // A line wider than the frame line is cut to it: it then starts in
    // window column 2 like a line of exactly 33 characters.
    const std::string_view text = within(lines[k - 1], 33);
    move_cursor(c, (33 - length(text)) / 2 + 2, k);
    write_text(c, text);
  }
  restore_base_colours(c);
  beep(c);
}

void clear_input_box(Console& c) {
  clear_covered(c, 3, 6, 42, 7);
  set_window(c, 3, 5, 42, 7);
  write_text(c, std::string(40, '\xCD'));  // ═
  full_screen_window(c);
  write_at(c, layout::kDividerColumn, layout::kTopRuleRow, "\xCB");  // ╦
  repaint_divider(c, 6, 7);
}

void clear_list_box(Console& c) {
  clear_covered(c, 1, 6, 44, 21);
  full_screen_window(c);
  repaint_divider(c, 7, 21);
}

void clear_message_box(Console& c) {
  clear_covered(c, 6, 9, 39, 12);
  full_screen_window(c);
  repaint_divider(c, 9, 12);
}

void wait_any_key(Console& c, CommandScreen& screen) {
  screen.read_key_press();
  c.last_key = key::space;
}

void wait_escape(CommandScreen& screen) {
  // An extended key counts by its scan code.
  while (screen.read_key_press().code != key::esc) {
  }
}

void wait_after_message(Console& c, CommandScreen& screen, Beep beep_on) {
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  write_text(c, cp(" - Tryk på en tast "));
  restore_base_colours(c);
  if (beep_on == Beep::yes) beep(c);
  wait_any_key(c, screen);
}

void message_box_until_escape(Console& c, CommandScreen& screen, std::string_view line1, std::string_view line2,
                              std::string_view line3, std::string_view line4, BoxForm form) {
  message_box(c, line1, line2, line3, line4, form);
  wait_escape(screen);
}

std::string_view escape_line() {
  static const std::string text = cp(" Tryk på ESC ");
  return text;
}

bool ask_yes_no(Console& c, CommandScreen& screen) {
  for (;;) {
    const KeyPress k = screen.read_key_press();
    if (k.extended) c.last_key = key::space;  // an extended key counts as a blank
    switch (k.extended ? key::space : k.code) {
      case 'j': case 'J': case 'y': case 'Y': return true;
      case 'n': case 'N': return false;
      default: beep(c);
    }
  }
}

}  // namespace zirpo
