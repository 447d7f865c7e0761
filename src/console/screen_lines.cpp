#include "console/screen_lines.h"

#include "console/layout.h"

namespace zirpo {
namespace {

// The screen lines are rows of the whole screen, whatever window a box has
// left current (ScreenPositions). In the full-screen window the cursor stays
// where an operation leaves it: Show message leaves it behind the message.

// Fills a whole row in the current colours.
void clear_row(Console& c, int row) {
  move_cursor(c, 1, row);
  clear_to_line_end(c);
}

void write_prompt(Console& c, const PromptLine& line) {
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  clear_row(c, layout::kPromptRow);
  write_at(c, 1, layout::kPromptRow, " " + line.remembered.substr(0, 79));
  restore_base_colours(c);
}

}  // namespace

void show_status(Console& c, std::string_view text) {
  const ScreenPositions whole(c, CursorBack::when_switched);
  std::string framed = text.empty() ? std::string() : " " + std::string(text) + " ";
  const int n = static_cast<int>(framed.size());
  const int start = 40 - n / 2;
  set_colours(c, c.roles.title);
  write_at(c, 21, layout::kStatusRow, std::string(40, ' '));
  if (n > 0) {
    set_colours(c, colour::white, colour::red);
    write_at(c, start, layout::kStatusRow, framed);
  }
  restore_base_colours(c);
}

void clear_menu_bar(Console& c) {
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, layout::kMenuBarRow);
  restore_base_colours(c);
  show_status(c, "");
}

void show_menu_bar_notice(Console& c, std::string_view text, std::string_view key_text) {
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  write_at(c, 1, layout::kMenuBarRow, text);
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  write_text(c, key_text);
  restore_base_colours(c);
}

void set_prompt(Console& c, PromptLine& line, std::string_view text) {
  line.remembered = std::string(text.substr(0, 80));
  write_prompt(c, line);
}

void restore_prompt(Console& c, const PromptLine& line) { write_prompt(c, line); }

void clear_prompt(Console& c) {
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, layout::kPromptRow);
  restore_base_colours(c);
}

void show_message(Console& c, std::string_view text) {
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, layout::kMessageRow);
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  write_at(c, 1, layout::kMessageRow, " " + std::string(text.substr(0, 78)) + " ");
  restore_base_colours(c);
}

void clear_message_line(Console& c, std::string_view file_line) {
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, layout::kMessageRow);
  if (!file_line.empty()) {
    set_colours(c, c.roles.output.bg, c.roles.normal.bg);
    // Within the row: a long file name must not run on into the frame below.
    move_cursor(c, 2, layout::kMessageRow);
    write_glyphs(c, file_line.substr(0, Screen::kColumns - 1));
  }
  restore_base_colours(c);
}

}  // namespace zirpo
