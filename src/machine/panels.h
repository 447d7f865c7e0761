#pragma once
// The machine panels: A and P with their frames, the output screen
// "Skærm:" and the memory panel of 32 cells.

#include <array>
#include <cstdint>
#include <string>

namespace zirpo {

struct Program;

struct PanelState {
  int panel_start = 0;  // 0..68
  bool instruction_view = false;
  bool name_form = false;
  std::array<std::string, 6> output_lines{};  // line 1 at index 0
  int next_output_line = 1;                   // 1..7; 7 means full
};

enum class Marker : std::uint8_t { plain = ':', current = 16 };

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
// Whether the memory panel shows the cells of variables by their names.
enum class NameForm : bool { numbers = false, names = true };
void set_name_form(Program& p, NameForm form);

// The 8-character cell field of a cell value at an address, in the form the
// panel state selects.
std::string cell_field(const Program& p, int address);

}  // namespace zirpo
