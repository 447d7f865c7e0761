#include "console/boxes.h"
#include "console/cp865.h"
#include "editor/editor.h"
#include "shell/program.h"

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

}  // namespace

void show_status(Program& p, std::string_view text) {
  Console& c = p.console;
  const ScreenPositions whole(c, CursorBack::when_switched);
  std::string framed = text.empty() ? std::string() : " " + std::string(text) + " ";
  const int n = static_cast<int>(framed.size());
  const int start = 40 - n / 2;
  set_colours(c, c.roles.title);
  write_at(c, 21, 1, std::string(40, ' '));
  if (n > 0) {
    set_colours(c, colour::white, colour::red);
    write_at(c, start, 1, framed);
  }
  restore_base_colours(c);
}

void clear_menu_bar(Program& p) {
  Console& c = p.console;
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, 3);
  restore_base_colours(c);
  show_status(p, "");
}

namespace {

void write_prompt(Program& p) {
  Console& c = p.console;
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  clear_row(c, 24);
  write_at(c, 1, 24, " " + p.shell.remembered_prompt.substr(0, 79));
  restore_base_colours(c);
}

}  // namespace

void set_prompt(Program& p, std::string_view text) {
  p.shell.remembered_prompt = std::string(text.substr(0, 80));
  write_prompt(p);
}

void restore_prompt(Program& p) { write_prompt(p); }

void clear_prompt(Program& p) {
  Console& c = p.console;
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, 24);
  restore_base_colours(c);
}

void show_message(Program& p, std::string_view text) {
  Console& c = p.console;
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, 4);
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  write_at(c, 1, 4, " " + std::string(text.substr(0, 78)) + " ");
  restore_base_colours(c);
}

void wait_after_message(Program& p, Beep beep_on) {
  Console& c = p.console;
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  write_text(c, cp(" - Tryk på en tast "));
  restore_base_colours(c);
  if (beep_on == Beep::yes) beep(c);
  wait_any_key(p);
  clear_message_line(p);
}

void clear_message_line(Program& p) {
  Console& c = p.console;
  const ScreenPositions whole(c, CursorBack::when_switched);
  set_colours(c, c.roles.normal);
  clear_row(c, 4);
  if (p.shell.current_menu == MenuId::file) {
    set_colours(c, c.roles.output.bg, c.roles.normal.bg);
    const std::string& name = p.files.current_file_name;
    // Within the row: a long name must not run on into the frame below.
    const std::string line = p.files.current_directory.substr(0, 2) + name + default_extension(name);
    write_at(c, 2, 4, line.substr(0, Screen::kColumns - 1));
  }
  restore_base_colours(c);
}

void toggle_help(Program& p) {
  if (p.shell.help_shown) {
    p.shell.help_shown = false;
    hide_instruction_help(p);
  } else {
    show_instruction_help(p);
  }
}

}  // namespace zirpo
