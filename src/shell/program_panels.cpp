/*
 * Lets code that holds the whole Program call the panel routines with it alone, by passing on the
 * parts that the routine of the same name in machine/panels.h takes. The pairs are overloads told
 * apart by their first argument, so a call given a part such as p.console goes to the other
 * version and not back into itself. Where variable names are needed, a SymbolNames is made for
 * that one call.
 */
#include "shell/program_panels.h"

#include "shell/program.h"

namespace zirpo {

// variable is used directly as the index, so it must be that of an entry in the table.
std::string_view SymbolNames::name(int variable) const {
  return symbols_.variables[static_cast<std::size_t>(variable)].text;
}

void draw_frame(Program& p, int x, int y, int w, int h) { draw_frame(p.console, x, y, w, h); }
void show_a(Program& p) { show_a(p.console, p.machine); }
void show_p(Program& p) { show_p(p.console, p.machine); }
void draw_output_screen(Program& p) { draw_output_screen(p.console, p.panels); }
void put_output_line(Program& p, std::string_view text) { put_output_line(p.console, p.panels, text); }
void scroll_output_screen(Program& p) { scroll_output_screen(p.console, p.panels); }
void output_number(Program& p, long value) { output_number(p.console, p.panels, value); }

void draw_memory_panel(Program& p) {
  // The temporary SymbolNames lives until the call returns, so it can be used only during the
  // drawing.
  draw_memory_panel(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols));
}

void show_cell(Program& p, int address) {
  show_cell(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols), address);
}

void show_address_labels(Program& p) {
  show_address_labels(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols));
}

void mark_address(Program& p, int address, Marker marker) { mark_address(p.console, p.panels, address, marker); }

void scroll_memory_panel(Program& p, int delta) {
  scroll_memory_panel(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols), delta);
}

void toggle_instruction_view(Program& p) {
  toggle_instruction_view(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols));
}

void set_name_form(Program& p, NameForm form) { set_name_form(p.panels, form); }

void store_cell_field(Program& p, int address, std::uint8_t attr) {
  store_cell_field(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols), address, attr);
}

std::string cell_field(const Program& p, int address) {
  return cell_field(p.machine, p.panels, SymbolNames(p.compiler.symbols), address);
}

}  // namespace zirpo
