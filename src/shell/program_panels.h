#pragma once
// The machine panels (machine/panels.h) as the shell draws them: from the
// program's console, machine, panel state and the compiler's variable names.

#include <string_view>

#include "machine/panels.h"

namespace zirpo {

struct Program;
struct Symbols;

// The variables' names of the compiler's symbol table, for the name form.
class SymbolNames final : public VariableNames {
 public:
  explicit SymbolNames(const Symbols& symbols) : symbols_(symbols) {}
  std::string_view name(int variable) const override;

 private:
  const Symbols& symbols_;
};

void show_a(Program& p);
void show_p(Program& p);
void draw_output_screen(Program& p);
void draw_memory_panel(Program& p);
void show_cell(Program& p, int address);
void show_address_labels(Program& p);
void scroll_memory_panel(Program& p, int delta);
void toggle_instruction_view(Program& p);
void set_name_form(Program& p, NameForm form);

}  // namespace zirpo
