#include "shell/program_screen.h"

#include "console/key_reader.h"
#include "console/keys.h"
#include "machine/instruction_help.h"
#include "shell/program.h"
#include "text/view.h"

namespace zirpo {

KeyPress ProgramScreen::read_key_press() { return read_ui_key_press(p_); }
void ProgramScreen::remove_message_box() { zirpo::remove_message_box(p_); }
void ProgramScreen::toggle_help() { zirpo::toggle_help(p_); }
bool ProgramScreen::help_shown() const { return p_.shell.help_shown; }
void ProgramScreen::clear_message_line() { zirpo::clear_message_line(p_); }

std::uint8_t read_ui_key(Program& p) {
  const KeyByte k = read_key_byte(p.console);
  if (k.scan_code) {
    if (int delta = memory_panel_scroll(k.code); delta != 0) scroll_memory_panel(p, delta);
  }
  if (k.code == key::tab) toggle_instruction_view(p);
  return k.code;
}

KeyPress read_ui_key_press(Program& p) {
  const std::uint8_t k = read_ui_key(p);
  if (k != key::extended) return {k, false};
  return {read_ui_key(p), true};
}

void remove_input_box(Program& p) {
  Console& c = p.console;
  clear_input_box(c);
  show_a(p);
  open_editor_window(c);
  draw_view_line(c, p.text, 0);
  draw_view_line(c, p.text, 1);
  full_screen_window(c);
}

void remove_list_box(Program& p) {
  Console& c = p.console;
  clear_list_box(c);
  show_a(p);
  show_p(p);
  draw_output_screen(p);
  open_editor_window(c);
  for (int row = 1; row <= 15; ++row) draw_view_line(c, p.text, row);
  full_screen_window(c);
}

void remove_message_box(Program& p) {
  Console& c = p.console;
  clear_message_box(c);
  show_p(p);
  open_editor_window(c);
  for (int row = 3; row <= 6; ++row) draw_view_line(c, p.text, row);
  full_screen_window(c);
  // The instruction help box lay under the message box too.
  if (p.shell.help_shown) show_instruction_help(c);
}

void wait_any_key(Program& p) {
  ProgramScreen screen(p);
  wait_any_key(p.console, screen);
}

void wait_escape(Program& p) {
  ProgramScreen screen(p);
  wait_escape(screen);
}

void message_box_until_escape(Program& p, std::string_view line1, std::string_view line2,
                              std::string_view line3, std::string_view line4, BoxForm form) {
  ProgramScreen screen(p);
  message_box_until_escape(p.console, screen, line1, line2, line3, line4, form);
}

bool ask_yes_no(Program& p) {
  ProgramScreen screen(p);
  return ask_yes_no(p.console, screen);
}

}  // namespace zirpo
