#include "shell/program_screen.h"

#include <string>

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/layout.h"
#include "machine/panels.h"
#include "shell/program.h"

namespace zirpo {
namespace {

// One memory panel entry without its marker: label, ":", frame, empty field,
// frame, then the cell itself.
void repaint_panel_entry(Program& p, int column, int row, int address) {
  Console& c = p.console;
  write_number_at(c, column, row, address, 3);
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
    move_cursor(c, layout::kSlotLabelColumns[0] - 1, row);
    clear_to_line_end(c);
    repaint_panel_entry(p, layout::kSlotLabelColumns[0], row, start + slot);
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
void ProgramScreen::remove_message_box() { zirpo::remove_message_box(p_); }
void ProgramScreen::remove_input_box() { zirpo::remove_input_box(p_); }
void ProgramScreen::remove_list_box() { zirpo::remove_list_box(p_); }
void ProgramScreen::remove_editor_help() { repaint_under_editor_help(p_); }

}  // namespace zirpo
