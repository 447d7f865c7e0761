#include "shell/program_screen.h"

#include <string>

#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "console/layout.h"
#include "machine/instruction_help.h"
#include "shell/program.h"
#include "shell/command_contexts.h"
#include "text/view.h"

namespace zirpo {
namespace {

// One byte: a character, or the 0 of an extended key and at the next call
// its scan code. The memory panel keys and Tab act on the way.
std::uint8_t read_ui_key(Program& p) {
  const KeyByte k = read_key_byte(p.console);
  if (k.scan_code) {
    if (int delta = memory_panel_scroll(k.code); delta != 0) p.machine_panels.scroll_memory_panel(delta);
  }
  if (k.code == key::tab) p.machine_panels.toggle_instruction_view();
  return k.code;
}

// One memory panel entry without its marker: label, ":", frame, empty field,
// frame, then the cell itself.
void repaint_panel_entry(Program& p, int column, int row, int address) {
  Console& c = p.console;
  write_number_at(c, column, row, address, 3);
  write_text(c, cp(":│        │"));
  p.machine_panels.show_cell(address);
}

}  // namespace

KeyPress ProgramScreen::read_key_press() {
  const std::uint8_t k = read_ui_key(p_);
  if (k != key::extended) return {k, false};
  return {read_ui_key(p_), true};
}

void ProgramScreen::remove_input_box() {
  Console& c = p_.console;
  clear_input_box(c);
  p_.machine_panels.show_a();
  open_editor_window(c);
  draw_view_line(c, p_.text, 0);
  draw_view_line(c, p_.text, 1);
  full_screen_window(c);
}

void ProgramScreen::remove_list_box() {
  Console& c = p_.console;
  clear_list_box(c);
  p_.machine_panels.show_a();
  p_.machine_panels.show_p();
  p_.machine_panels.draw_output_screen();
  open_editor_window(c);
  for (int row = 1; row <= 15; ++row) draw_view_line(c, p_.text, row);
  full_screen_window(c);
}

void ProgramScreen::remove_message_box() {
  Console& c = p_.console;
  clear_message_box(c);
  p_.machine_panels.show_p();
  open_editor_window(c);
  for (int row = 3; row <= 6; ++row) draw_view_line(c, p_.text, row);
  full_screen_window(c);
  // The instruction help box lay under the message box too.
  if (p_.shell.help_shown) show_instruction_help(c);
}

// Nothing is saved under the editor help box: the memory panel rows, the
// rule and the output screen it covered are drawn again.
void ProgramScreen::remove_editor_help() {
  Console& c = p_.console;
  full_screen_window(c);
  set_base_colours(c, c.roles.panel);
  const int start = p_.panels.panel_start;
  for (int slot = layout::kEditorHelpTop - layout::kSlotFirstRow; slot < layout::kSlotRows; ++slot) {
    const int row = layout::slot_row(slot);
    move_cursor(c, layout::kSlotLabelColumns[0] - 1, row);
    clear_to_line_end(c);
    repaint_panel_entry(p_, layout::kSlotLabelColumns[0], row, start + slot);
    repaint_panel_entry(p_, layout::kSlotLabelColumns[1], row, start + slot + layout::kSlotRows);
  }
  set_base_colours(c, c.roles.normal);
  write_at(c, layout::kEditorHelpColumn, layout::kBottomRuleRow,
           std::string(static_cast<std::size_t>(layout::kEditorHelpWidth), '\xCD'));  // ═
  for (int row = layout::kBottomRuleRow + 1; row < layout::kEditorHelpTop + layout::kEditorHelpRows; ++row) {
    move_cursor(c, layout::kEditorHelpColumn, row);
    clear_to_line_end(c);
  }
  p_.machine_panels.draw_output_screen();
}

void ProgramScreen::toggle_help() {
  if (p_.shell.help_shown) {
    p_.shell.help_shown = false;
    hide_instruction_help(p_.console, p_.text,
                          [&] { draw_shown_token(translation_place(p_), TokenLook::highlighted); });
  } else {
    show_instruction_help(p_.console);
    p_.shell.help_shown = true;
  }
}

bool ProgramScreen::help_shown() const { return p_.shell.help_shown; }

// In the FILE menu the message line shows the drive and the current file
// name.
void ProgramScreen::clear_message_line() {
  if (p_.shell.current_menu != MenuId::file) {
    zirpo::clear_message_line(p_.console);
    return;
  }
  zirpo::clear_message_line(p_.console, file_line_text(p_.files));
}

}  // namespace zirpo
