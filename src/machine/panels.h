#pragma once
// The machine panels: A and P with their frames, the output screen
// "Skærm:" and the memory panel of 32 cells.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/layout.h"
#include "machine/machine.h"

namespace zirpo {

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

// The names the name form shows: variable k (from 0) is the one whose cell
// holds the name marker -(k + 1). The compiler's symbol table has them
// (SymbolNames, compiler/symbol_names.h). Asked only for a cell that shows
// as a name.
class VariableNames {
 public:
  virtual std::string_view name(int variable) const = 0;

 protected:
  ~VariableNames() = default;
};

// Whether the memory panel shows the cells of variables by their names.
enum class NameForm : bool { numbers = false, names = true };

// How far the key reader scrolls the memory panel for the scan code of an
// extended key (Up, Down, PgUp, PgDn, Ctrl-PgUp, Ctrl-PgDn); 0 for any other.
int memory_panel_scroll(std::uint8_t scan_code);

// A frame of single lines around the w x h area from (x, y).
void draw_frame(Console& c, int x, int y, int w, int h);

// The panels of one machine on one console: they draw from the machine, the
// panel state and the variables' names. A handle of references, made where
// the four are at hand and passed by value.
struct MachinePanels {
  Console& console;
  const Machine& machine;
  PanelState& state;
  const VariableNames& names;  // for the memory panel's name form

  void show_a() const;
  void show_p() const;
  void draw_output_screen() const;
  void put_output_line(std::string_view cp865_text) const;
  void scroll_output_screen() const;
  void output_number(long value) const;
  void draw_memory_panel() const;
  void show_cell(int address) const;
  void show_address_labels() const;
  void mark_address(int address, Marker marker) const;
  void scroll_memory_panel(int delta) const;
  void toggle_instruction_view() const;
  void set_name_form(NameForm form) const { state.name_form = form == NameForm::names; }

  // Show cell without the write path: the field's eight characters stored
  // straight into the screen cells with the attribute given. Leaves the
  // console's cursor and colours alone.
  void store_cell_field(int address, std::uint8_t attr) const;
  // The 8-character cell field of a cell value at an address, in the form
  // the panel state selects.
  std::string cell_field(int address) const;
};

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

}  // namespace zirpo
