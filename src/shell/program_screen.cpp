/*
 * Reads keys for the commands and repaints what their boxes covered. Key bytes pass through
 * read_ui_key, which acts on the memory panel keys and still returns them; read_ui_key_press joins
 * the two bytes of an extended key. A removal redraws from the program's current state and not
 * from a saved picture of the screen. ProgramScreen forwards to these functions, and the waits and
 * questions hand one to console/boxes.h.
 */
#include "shell/program_screen.h"

#include <string>

#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "console/layout.h"
#include "machine/instruction_help.h"
#include "shell/program.h"
#include "shell/program_panels.h"
#include "text/view.h"

namespace zirpo {
namespace {

// One memory panel entry without its marker: label, ":", frame, empty field,
// frame, then the cell itself.
void repaint_panel_entry(Program& p, int column, int row, int address) {
  Console& c = p.console;
  write_number_at(c, column, row, address, 3);
  // The blank field is written first and show_cell then fills it; the other order would wipe the
  // cell.
  write_text(c, cp(":│        │"));
  show_cell(p, address);
}

// Nothing is saved under the editor help box: the memory panel rows, the
// rule and the output screen it covered are drawn again.
void repaint_under_editor_help(Program& p) {
  Console& c = p.console;
  full_screen_window(c);
  set_base_colours(c, c.roles.panel);
  const int start = p.panels.panel_start;
  for (int slot = layout::kEditorHelpTop - layout::kSlotFirstRow; slot < layout::kSlotRows; ++slot) {
    const int row = layout::slot_row(slot);
    // The clearing reaches across both columns of the panel, so it comes before either entry is
    // drawn.
    move_cursor(c, layout::kSlotLabelColumns[0] - 1, row);
    clear_to_line_end(c);
    repaint_panel_entry(p, layout::kSlotLabelColumns[0], row, start + slot);
    // The right column goes on where the left one ends: with panel_start 0, slot 3 shows address 3
    // on the left and 3 + kSlotRows on the right.
    repaint_panel_entry(p, layout::kSlotLabelColumns[1], row, start + slot + layout::kSlotRows);
  }
  set_base_colours(c, c.roles.normal);
  write_at(c, layout::kEditorHelpColumn, layout::kBottomRuleRow,
           std::string(static_cast<std::size_t>(layout::kEditorHelpWidth), '\xCD'));  // ═
  for (int row = layout::kBottomRuleRow + 1; row < layout::kEditorHelpTop + layout::kEditorHelpRows; ++row) {
    move_cursor(c, layout::kEditorHelpColumn, row);
    clear_to_line_end(c);
  }
  draw_output_screen(p);
}

}  // namespace

KeyPress ProgramScreen::read_key_press() { return read_ui_key_press(p_); }
// Without zirpo:: the name would find the member itself, which hides the function of the
// namespace.
void ProgramScreen::remove_message_box() { zirpo::remove_message_box(p_); }
void ProgramScreen::remove_input_box() { zirpo::remove_input_box(p_); }
void ProgramScreen::remove_list_box() { zirpo::remove_list_box(p_); }
void ProgramScreen::remove_editor_help() { repaint_under_editor_help(p_); }
void ProgramScreen::toggle_help() { zirpo::toggle_help(p_); }
bool ProgramScreen::help_shown() const { return p_.shell.help_shown; }
void ProgramScreen::clear_message_line() { zirpo::clear_message_line(p_); }

std::uint8_t read_ui_key(Program& p) {
  const KeyByte k = read_key_byte(p.console);
  // The code can mean a scroll key only when it is a scan code; as a character the same value is
  // ordinary input.
  if (k.scan_code) {
    if (int delta = memory_panel_scroll(k.code); delta != 0) scroll_memory_panel(p, delta);
  }
  if (k.code == key::tab) toggle_instruction_view(p);
  return k.code;
}

KeyPress read_ui_key_press(Program& p) {
  const std::uint8_t k = read_ui_key(p);
  if (k != key::extended) return {k, false};
  // The second byte is read the same way, so a scroll key moves the panel here and is still
  // reported as an extended press.
  return {read_ui_key(p), true};
}

void remove_input_box(Program& p) {
  Console& c = p.console;
  clear_input_box(c);
  show_a(p);
  // The view lines are drawn inside the editor window; the full window is set again afterwards, so
  // that later drawing can use whole-screen positions.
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
