#include "shell/program_screen.h"

#include <algorithm>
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

// The memory panel's rows that r covers, whole.
void repaint_panel_rows(Program& p, const layout::Rect& r) {
  Console& c = p.console;
  set_base_colours(c, c.roles.panel);
  const int start = p.panels.panel_start;
  const int first = std::max(r.top, layout::kMemoryPanel.top), last = std::min(r.bottom, layout::kMemoryPanel.bottom);
  for (int row = first; row <= last; ++row) {
    const int slot = row - layout::kSlotFirstRow;
    move_cursor(c, layout::kMemoryPanel.left, row);
    clear_to_line_end(c);
    repaint_panel_entry(p, layout::kSlotLabelColumns[0], row, start + slot);
    repaint_panel_entry(p, layout::kSlotLabelColumns[1], row, start + slot + layout::kSlotRows);
  }
  set_base_colours(c, c.roles.normal);
}

// The bottom rule under r, and the rows below it from r's left edge.
void repaint_below_view(Program& p, const layout::Rect& r) {
  Console& c = p.console;
  set_base_colours(c, c.roles.normal);
  write_at(c, r.left, layout::kBottomRuleRow, std::string(static_cast<std::size_t>(r.right - r.left + 1), '\xCD'));  // ═
  if (r.covers_column(layout::kDividerColumn)) write_at(c, layout::kDividerColumn, layout::kBottomRuleRow, "\xCA");  // ╩
  for (int row = layout::kBottomRuleRow + 1; row <= r.bottom; ++row) {
    move_cursor(c, r.left, row);
    clear_to_line_end(c);
  }
}

// The editor view's lines that r covers.
void repaint_view_lines(Program& p, const layout::Rect& r) {
  Console& c = p.console;
  open_editor_window(c);
  const int first = std::max(r.top, layout::kView.top), last = std::min(r.bottom, layout::kView.bottom);
  for (int row = first; row <= last; ++row) draw_view_line(c, p.text, row - layout::kViewFirstRow);
  full_screen_window(c);
}

void repaint_help_box(Program& p) {
  if (p.shell.help_shown) show_instruction_help(p.console);
}

// Nothing is saved under a box: once it is cleared, the regions it covered
// are drawn again from the program's state.
void repaint_under(Program& p, const layout::Rect& r) {
  const MachinePanels& panels = p.machine_panels;
  full_screen_window(p.console);
  if (r.overlaps(layout::kMemoryPanel)) repaint_panel_rows(p, r);
  if (r.covers_row(layout::kBottomRuleRow)) repaint_below_view(p, r);
  if (r.overlaps(layout::kARegister)) panels.show_a();
  if (r.overlaps(layout::kPRegister)) panels.show_p();
  if (r.overlaps(layout::kOutputScreen)) panels.draw_output_screen();
  if (r.overlaps(layout::kView)) repaint_view_lines(p, r);
  if (r.overlaps(layout::kInstructionHelp)) repaint_help_box(p);
}

}  // namespace

KeyPress ProgramScreen::read_key_press() {
  const std::uint8_t k = read_ui_key(p_);
  if (k != key::extended) return {k, false};
  return {read_ui_key(p_), true};
}

void ProgramScreen::remove_input_box() {
  clear_input_box(p_.console);
  repaint_under(p_, layout::kInputBox);
}

void ProgramScreen::remove_list_box() {
  clear_list_box(p_.console);
  repaint_under(p_, layout::kListBox);
}

void ProgramScreen::remove_message_box() {
  clear_message_box(p_.console);
  repaint_under(p_, layout::kMessageBox);
}

// Not cleared first: the repaint covers every cell of the editor help box.
void ProgramScreen::remove_editor_help() { repaint_under(p_, layout::kEditorHelp); }

void ProgramScreen::view_redrawn() { repaint_help_box(p_); }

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
