#pragma once
// The machine panels (machine/panels.h) as the commands that hold the whole
// program draw them: from the program's console, machine, panel state and
// the compiler's variable names.

#include <cstdint>
#include <string>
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

void draw_frame(Program& p, int x, int y, int w, int h);
void show_a(Program& p);
void show_p(Program& p);
void draw_output_screen(Program& p);
void put_output_line(Program& p, std::string_view cp865_text);
void scroll_output_screen(Program& p);
void output_number(Program& p, long value);
void draw_memory_panel(Program& p);
void show_cell(Program& p, int address);
void show_address_labels(Program& p);
void mark_address(Program& p, int address, Marker marker);
void scroll_memory_panel(Program& p, int delta);
void toggle_instruction_view(Program& p);
void set_name_form(Program& p, NameForm form);
void store_cell_field(Program& p, int address, std::uint8_t attr);
std::string cell_field(const Program& p, int address);

}  // namespace zirpo
