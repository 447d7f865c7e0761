#pragma once
// The machine panels: A and P with their frames, the output screen
// "Skærm:" and the memory panel of 32 cells.

#include <array>
#include <cstdint>
#include <string>

#include "console/layout.h"
#include "machine/machine.h"

namespace zirpo {

struct Program;

// How Run and Steprun draw the panels: only the cells that show what
// changed, or every effect drawn whole by the operations below, kept as the
// plain drawing the other is checked against.
enum class PanelDrawing : std::uint8_t { changes_only, reference };

struct PanelState {
  int panel_start = 0;  // 0..68
  bool instruction_view = false;
  bool name_form = false;
  std::array<std::string, 6> output_lines{};  // line 1 at index 0
  int next_output_line = 1;                   // 1..7; 7 means full
  PanelDrawing drawing = PanelDrawing::changes_only;
};

enum class Marker : std::uint8_t { plain = ':', current = 16 };

// True when the memory panel shows the address.
constexpr bool slot_visible(const PanelState& s, int address) {
  return address >= s.panel_start && address < s.panel_start + layout::kSlotCount && address >= 0 &&
         address < kCellCount;
}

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

// Only the values the compiler writes as instructions (codes 0..12 with an
// address) show as mnemonics in the instruction view; a number that a
// running program stored into its own code keeps its number or name form.
constexpr bool shows_as_instruction(const PanelState& s, const Machine& m, int address, int v) {
  return s.instruction_view && address <= m.code_end_mark && v != kEmptyCell && v >= 0 && v <= kLastInstructionValue;
}

// Name markers are -1..-25; a smaller value cannot name a variable and is
// shown as the number it is.
constexpr int kNameMarkers = 25;
constexpr bool shows_as_name(const PanelState& s, int v) {
  return s.name_form && v < 0 && v != kEmptyCell && v >= -kNameMarkers;
}

// Show cell without the write path: the field's eight characters stored
// straight into the screen cells with the attribute given. Leaves the
// console's cursor and colours alone.
void store_cell_field(Program& p, int address, std::uint8_t attr);

// The 8-character cell field of a cell value at an address, in the form the
// panel state selects.
std::string cell_field(const Program& p, int address);

}  // namespace zirpo
