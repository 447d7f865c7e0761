// The machine panels in columns 30-80 of rows 6-21: A and P in their frames,
// the output screen "Skærm:" and the memory panel of 32 cells. Everything is
// drawn in the panel colours; each operation puts the base colours back.

#include "machine/panels.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "console/cp865.h"
#include "console/keys.h"
#include "console/layout.h"
#include "machine/instruction_text.h"

namespace zirpo {
namespace {

constexpr int kPanelLast = kCellCount - layout::kSlotCount;  // address 99 is the last slot
constexpr int kOutputRows = layout::kOutputRows;
constexpr int kOutputWidth = layout::kOutputWidth;

// The single-line frame characters in code page 865.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9';
constexpr char kHorizontal = '\xC4';
constexpr std::string_view kVertical = "\xB3";

// Screen row and first column (of the address label) of a visible address.
int row_of(const PanelState& s, int address) { return layout::slot_row(address - s.panel_start); }
int label_column_of(const PanelState& s, int address) { return layout::slot_label_column(address - s.panel_start); }

// The cell forms are formatted into a fixed buffer: Show cell runs after
// every GEM and IND of Run.
using CellText = std::array<char, 8>;

// Writes the decimal digits of n (>= 0) right-aligned ending before `end`,
// with leading zeros up to min_digits; returns the first character written.
char* put_digits(char* end, int n, int min_digits) {
  int count = 0;
  do {
    *--end = static_cast<char>('0' + n % 10);
    n /= 10;
    ++count;
  } while (n > 0);
  for (; count < min_digits; ++count) *--end = '0';
  return end;
}

// The listing's and the trace's instruction text, and a blank.
void instruction_field(int v, CellText& out) {
  static_assert(kInstructionTextWidth + 1 == std::tuple_size_v<CellText>);
  write_instruction_text(static_cast<std::int16_t>(v), out.data());
  out[kInstructionTextWidth] = ' ';
}

void name_field(const VariableNames& names, int v, CellText& out) {
  const std::string_view name = names.name(-v - 1);
  const std::size_t n = std::min<std::size_t>(name.size(), 6);
  out.fill(' ');
  out[0] = '(';
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), out.begin() + 7 - static_cast<std::ptrdiff_t>(n));
  out[7] = ')';
}

void number_field(int v, CellText& out) {
  out.fill(' ');
  if (v == kEmptyCell) {
    out[6] = '0';
    return;
  }
  char* first = put_digits(out.data() + 7, v < 0 ? -v : v, 4);
  if (v < 0) first[-1] = '-';
}

void format_cell_field(const Machine& m, const PanelState& s, const VariableNames& names, int address, CellText& out) {
  const int v = m.cells[static_cast<std::size_t>(address)];
  if (shows_as_instruction(s, m, address, v)) instruction_field(v, out);
  else if (shows_as_name(s, v)) name_field(names, v, out);
  else number_field(v, out);
}

// A register's value right-aligned in `width` columns and a blank, as one
// write: Show P runs after every instruction of Run.
void write_register(Console& c, int column, int row, long value, int width) {
  std::array<char, 48> text;
  text.fill(' ');
  const int pad = std::clamp(width, 0, 24);
  char* end = std::to_chars(text.data() + pad, text.data() + text.size() - 1, value).ptr;
  const auto n = static_cast<int>(end - (text.data() + pad));
  // Shift the digits right so that they end at the field's last column.
  const int first = std::max(0, pad - n);
  if (first != pad) {
    std::copy(text.data() + pad, end, text.data() + first);
    std::fill(text.data() + first + n, text.data() + pad + n, ' ');
  }
  write_at(c, column, row, std::string_view(text.data(), static_cast<std::size_t>(std::max(first + n, pad) + 1)));
}

void write_output_line(Console& c, const PanelState& s, int line) {
  set_colours(c, c.roles.output);
  write_at(c, layout::kOutputFirstColumn, layout::kOutputFirstRow + line - 1,
           s.output_lines[static_cast<std::size_t>(line - 1)]);
}

}  // namespace

void draw_frame(Console& c, int x, int y, int w, int h) {
  const ScreenPositions at_screen(c);
  std::array<char, Screen::kColumns + 2> rule;  // no clearing: every character used is set below
  const int width = std::clamp(w, 0, Screen::kColumns);
  std::fill_n(rule.begin() + 1, width, kHorizontal);
  const auto rule_text = [&](char left, char right) {
    rule[0] = left;
    rule[static_cast<std::size_t>(width) + 1] = right;
    return std::string_view(rule.data(), static_cast<std::size_t>(width) + 2);
  };
  write_at(c, x - 1, y - 1, rule_text(kTopLeft, kTopRight));
  for (int row = y; row < y + h; ++row) {
    write_at(c, x - 1, row, kVertical);
    write_at(c, x + w, row, kVertical);
  }
  write_at(c, x - 1, y + h, rule_text(kBottomLeft, kBottomRight));
}

namespace {

// A register: its label, a frame around its field of width + 1 columns
// from `column`, and the value in it.
void show_register(Console& c, std::string_view label, int column, int row, long value, int width) {
  const ScreenPositions at_screen(c);
  set_colours(c, c.roles.panel);
  write_at(c, layout::kRegisterLabelColumn, row, label);
  draw_frame(c, column, row, width + 1, 1);
  write_register(c, column, row, value, width);
  restore_base_colours(c);
}

}  // namespace

void MachinePanels::show_a() const {
  show_register(console, "A:", layout::kAFieldColumn, layout::kARow, machine.a, layout::kADigits);
}

void MachinePanels::show_p() const {
  show_register(console, "P:", layout::kPFieldColumn, layout::kPRow, machine.p, layout::kPDigits);
}

void MachinePanels::draw_output_screen() const {
  Console& c = console;
  const PanelState& s = state;
  const ScreenPositions at_screen(c);
  set_colours(c, c.roles.panel);
  write_at(c, layout::kOutputFirstColumn, layout::kOutputLabelRow, cp("Skærm:"));
  // The frame has fixed colours in every scheme: blue half blocks on grey
  // above and below, grey full blocks on blue at the sides.
  constexpr int left = layout::kOutputFrameLeft, right = layout::kOutputFrameRight;
  constexpr auto width = static_cast<std::size_t>(right - left + 1);
  set_colours(c, colour::blue, colour::light_grey);
  write_at(c, left, layout::kOutputFrameTop, std::string(width, '\xDF'));     // ▀
  write_at(c, left, layout::kOutputFrameBottom, std::string(width, '\xDC'));  // ▄
  set_colours(c, colour::light_grey, colour::blue);
  for (int row = layout::kOutputFrameTop + 1; row < layout::kOutputFrameBottom; ++row) {
    write_at(c, left, row, "\xDB");  // █
    write_at(c, right, row, "\xDB");
  }
  set_colours(c, c.roles.output);
  set_window(c, left + 1, layout::kOutputFrameTop + 1, right - 1, layout::kOutputFrameBottom - 1);
  clear_window(c);
  full_screen_window(c);
  for (int line = 1; line < s.next_output_line; ++line) write_output_line(c, s, line);
  restore_base_colours(c);
}

void MachinePanels::put_output_line(std::string_view text) const {
  Console& c = console;
  PanelState& s = state;
  const ScreenPositions at_screen(c);
  std::string line(text);
  if (static_cast<int>(line.size()) < kOutputWidth) line.resize(kOutputWidth, ' ');
  if (s.next_output_line > kOutputRows) scroll_output_screen();
  s.output_lines[static_cast<std::size_t>(s.next_output_line - 1)] = line;
  write_output_line(c, s, s.next_output_line);
  ++s.next_output_line;
  restore_base_colours(c);
}

void MachinePanels::scroll_output_screen() const {
  Console& c = console;
  PanelState& s = state;
  const ScreenPositions at_screen(c);
  std::rotate(s.output_lines.begin(), s.output_lines.begin() + 1, s.output_lines.end());
  s.output_lines[kOutputRows - 1] = std::string(kOutputWidth, ' ');
  s.next_output_line = kOutputRows;
  for (int line = 1; line <= kOutputRows; ++line) write_output_line(c, s, line);
  restore_base_colours(c);
}

void MachinePanels::output_number(long value) const { put_output_line(std::to_string(value)); }

std::string MachinePanels::cell_field(int address) const {
  CellText text;
  format_cell_field(machine, state, names, address, text);
  return std::string(text.data(), text.size());
}

void MachinePanels::show_cell(int address) const {
  Console& c = console;
  const PanelState& s = state;
  if (!slot_visible(s, address)) return;
  const ScreenPositions at_screen(c);
  set_colours(c, c.roles.panel);
  CellText text;
  format_cell_field(machine, s, names, address, text);
  write_at(c, layout::slot_field_column(address - s.panel_start), row_of(s, address),
           std::string_view(text.data(), text.size()));
  restore_base_colours(c);
}

void MachinePanels::store_cell_field(int address, std::uint8_t attr) const {
  if (!slot_visible(state, address)) return;
  const int slot = address - state.panel_start;
  Cell* cell = &console.screen.at(layout::slot_field_column(slot), layout::slot_row(slot));
  CellText text;
  format_cell_field(machine, state, names, address, text);
  for (std::size_t i = 0; i < text.size(); ++i) cell[i] = Cell{static_cast<std::uint8_t>(text[i]), attr};
}

void MachinePanels::draw_memory_panel() const {
  Console& c = console;
  const PanelState& s = state;
  const ScreenPositions at_screen(c);
  const int start = s.panel_start;
  for (int i = 0; i < layout::kSlotCount; ++i) {
    const int a = start + i;
    const int column = label_column_of(s, a), row = row_of(s, a);
    set_colours(c, c.roles.panel);
    write_number_at(c, column, row, a, 3);
    write_text(c, ":");
    write_text(c, kVertical);
    show_cell(a);
    set_colours(c, c.roles.panel);
    write_at(c, column + layout::kSlotFieldOffset + 8, row, kVertical);
  }
  restore_base_colours(c);
}

void MachinePanels::show_address_labels() const {
  Console& c = console;
  const PanelState& s = state;
  const ScreenPositions at_screen(c);
  const int start = s.panel_start;
  for (int i = 0; i < layout::kSlotCount; ++i) {
    const int a = start + i;
    set_colours(c, c.roles.panel);
    write_number_at(c, label_column_of(s, a), row_of(s, a), a, 3);
    write_text(c, ":");
    show_cell(a);
  }
  restore_base_colours(c);
}

void MachinePanels::mark_address(int address, Marker marker) const {
  Console& c = console;
  const PanelState& s = state;
  if (!slot_visible(s, address)) return;
  const ScreenPositions at_screen(c);
  set_colours(c, c.roles.panel);
  const char marker_char = static_cast<char>(marker);
  write_at(c, layout::slot_marker_column(address - s.panel_start), row_of(s, address),
           std::string_view(&marker_char, 1));
  restore_base_colours(c);
}

void MachinePanels::scroll_memory_panel(int delta) const {
  if (delta == 0) return;
  state.panel_start = std::clamp(state.panel_start + delta, 0, kPanelLast);
  // Redrawn even when the start stayed: this also clears the run marker.
  show_address_labels();
}

int memory_panel_scroll(std::uint8_t scan_code) {
  switch (scan_code) {
    case scan::up: return -1;
    case scan::down: return +1;
    case scan::pgup: return -16;
    case scan::pgdn: return +16;
    case scan::ctrl_pgup: return -250;
    case scan::ctrl_pgdn: return +250;
    default: return 0;
  }
}

void MachinePanels::toggle_instruction_view() const {
  state.instruction_view = !state.instruction_view;
  for (int i = 0; i < layout::kSlotCount; ++i) show_cell(state.panel_start + i);
}

}  // namespace zirpo
