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

using layout::Rect;

constexpr int width(const Rect& r) { return r.right - r.left + 1; }
constexpr int height(const Rect& r) { return r.bottom - r.top + 1; }
// The frame sits one column inside its box: a blank, a corner, the inner
// width, a corner and a blank.
constexpr int inner_width(const Rect& r) { return width(r) - 4; }

const Frame& input_frame() {
  static const Frame f = make_frame("┌─┐│└┘", inner_width(layout::kInputBox));
  return f;
}
const Frame& list_frame() {
  static const Frame f = make_frame("┌─┐│└┘", inner_width(layout::kListBox));
  return f;
}
const Frame& message_frame() {
  static const Frame f = make_frame("╔═╗║╚╝", inner_width(layout::kMessageBox));
  return f;
}

int length(std::string_view s) { return static_cast<int>(s.size()); }

void open_box_window(Console& c, const Rect& r) { set_window(c, r.left, r.top, r.right, r.bottom); }

// The window column where a title centred in the box's top line starts.
int title_column(const Rect& r, std::string_view title) { return (width(r) - 1 - length(title)) / 2 + 1; }

// A box's window row k gets its text centred by the box's formula; texts are
// kept within the frame so the formula never leaves the window.
std::string_view within(std::string_view text, std::size_t most) { return text.substr(0, most); }

void repaint_divider(Console& c, int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) write_at(c, layout::kDividerColumn, row, "\xBA");  // ║
}

// Blanks what a box covered: the part over the machine area (from column 30)
// in the panel colours, the part over the editor area in the normal ones.
void clear_covered(Console& c, const Rect& r) {
  set_window(c, layout::kMachineFirstColumn, r.top, r.right, r.bottom);
  set_base_colours(c, c.roles.panel);
  clear_window(c);
  set_window(c, r.left, r.top, layout::kDividerColumn, r.bottom);
  set_base_colours(c, c.roles.normal);
  clear_window(c);
}

// The frame from the window's first row: its top, `middle_rows` rows of its
// sides, its bottom.
void draw_box_frame(Console& c, const Frame& f, int middle_rows) {
  write_text(c, f.top);
  write_line_end(c);
  for (int i = 0; i < middle_rows; ++i) {
    write_text(c, f.middle);
    write_line_end(c);
  }
  write_text(c, f.bottom);
}

}  // namespace

void input_box(Console& c, std::string_view title) {
  const Rect& box = layout::kInputBox;
  const Frame& f = input_frame();
  open_box_window(c, box);
  set_base_colours(c, c.roles.dialog);
  clear_window(c);
  draw_box_frame(c, f, height(box) - 2);
  const std::string_view t = within(title, static_cast<std::size_t>(inner_width(box) + 1));
  move_cursor(c, title_column(box, t), 1);
  write_text(c, " ");
  write_text(c, t);
  write_text(c, " ");
  full_screen_window(c);
}

void list_box(Console& c, std::string_view title) {
  const Rect& box = layout::kListBox;
  const Frame& f = list_frame();
  open_box_window(c, box);
  set_colours(c, c.roles.list);
  clear_window(c);
  draw_box_frame(c, f, height(box) - 2);
  const std::string_view t = within(title, static_cast<std::size_t>(inner_width(box) + 1));
  move_cursor(c, title_column(box, t), 1);
  write_text(c, " ");
  set_colours(c, c.roles.highlight);
  write_text(c, t);
  set_colours(c, c.roles.list);
  write_text(c, " ");
}

void message_box(Console& c, std::string_view line1, std::string_view line2, std::string_view line3,
                 std::string_view line4, BoxForm form) {
  const Rect& box = layout::kMessageBox;
  const Frame& f = message_frame();
  open_box_window(c, box);
  if (form == BoxForm::alert) set_colours(c, c.roles.alert.fg, c.roles.alert.bg);
  else set_colours(c, c.roles.dialog.fg, c.roles.alert.bg);
  clear_window(c);
  draw_box_frame(c, f, height(box) - 2);
  const std::string_view lines[4] = {line1, line2, line3, line4};
  for (int k = 1; k <= 4; ++k) {
    // A line wider than the frame line is cut to it: it then starts in
    // window column 2 like a line of exactly 33 characters.
    const int room = width(box) - 1;
    const std::string_view text = within(lines[k - 1], static_cast<std::size_t>(room));
    move_cursor(c, (room - length(text)) / 2 + 2, k);
    write_text(c, text);
  }
  restore_base_colours(c);
  beep(c);
}

// Below the rule it lies on; the rule is drawn again.
void clear_input_box(Console& c) {
  const Rect& box = layout::kInputBox;
  clear_covered(c, Rect{box.left, box.top + 1, box.right, box.bottom});
  open_box_window(c, box);
  write_text(c, std::string(static_cast<std::size_t>(width(box)), '\xCD'));  // ═
  full_screen_window(c);
  write_at(c, layout::kDividerColumn, layout::kTopRuleRow, "\xCB");  // ╦
  repaint_divider(c, box.top + 1, box.bottom);
}

// From the row above it, which the input box over it still covers.
void clear_list_box(Console& c) {
  const Rect& box = layout::kListBox;
  clear_covered(c, Rect{box.left, box.top - 1, box.right, box.bottom});
  full_screen_window(c);
  repaint_divider(c, box.top, box.bottom);
}

void clear_message_box(Console& c) {
  const Rect& box = layout::kMessageBox;
  clear_covered(c, box);
  full_screen_window(c);
  repaint_divider(c, box.top, box.bottom);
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
