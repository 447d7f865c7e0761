// Not built yet.
#include "machine/panels.h"
namespace zirpo {
// Takes Program& where panels.h declares Console& and separate state arguments, so this and the
// functions below are overloads of their own, with empty bodies.
void draw_frame(Program&, int, int, int, int) {}
void show_a(Program&) {}
void show_p(Program&) {}
void draw_output_screen(Program&) {}
void put_output_line(Program&, std::string_view) {}
void scroll_output_screen(Program&) {}
void output_number(Program&, long) {}
void draw_memory_panel(Program&) {}
void show_cell(Program&, int) {}
void show_address_labels(Program&) {}
void mark_address(Program&, int, Marker) {}
void scroll_memory_panel(Program&, int) {}
void toggle_instruction_view(Program&) {}
void set_name_form(Program&, bool) {}
// Gives an empty string, not the eight characters of the Console-side form.
std::string cell_field(const Program&, int) { return {}; }
}  // namespace zirpo
