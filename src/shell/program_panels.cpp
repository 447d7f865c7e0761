#include "shell/program_panels.h"

#include "shell/program.h"

namespace zirpo {

std::string_view SymbolNames::name(int variable) const {
  return symbols_.variables[static_cast<std::size_t>(variable)].text;
}

void show_a(Program& p) { show_a(p.console, p.machine); }
void show_p(Program& p) { show_p(p.console, p.machine); }
void draw_output_screen(Program& p) { draw_output_screen(p.console, p.panels); }

void draw_memory_panel(Program& p) {
  draw_memory_panel(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols));
}

void show_cell(Program& p, int address) {
  show_cell(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols), address);
}

void show_address_labels(Program& p) {
  show_address_labels(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols));
}

void scroll_memory_panel(Program& p, int delta) {
  scroll_memory_panel(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols), delta);
}

void toggle_instruction_view(Program& p) {
  toggle_instruction_view(p.console, p.machine, p.panels, SymbolNames(p.compiler.symbols));
}

void set_name_form(Program& p, NameForm form) { set_name_form(p.panels, form); }

}  // namespace zirpo
