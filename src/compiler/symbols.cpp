// Symbol tables and memory allocation. The compiler writes straight into
// the machine's cells and shows every cell it writes, so the pupil watches
// the memory fill.

#include "compiler/symbols.h"

#include <cassert>
#include <cstdint>

#include "compiler/scanner.h"
#include "console/boxes.h"
#include "console/cp865.h"
#include "console/layout.h"
#include "shell/program.h"

namespace zirpo {
namespace {

constexpr int kDataTop = 32;     // the data area grows down from cell 31
constexpr int kMoveDistance = kDataMoveDistance;
constexpr int kPanelCells = 32;

void set_cell(Program& p, int address, int value) {
  assert(address >= 0 && address < kCellCount);
  p.machine.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
}

int cell(const Program& p, int address) {
  assert(address >= 0 && address < kCellCount);
  return p.machine.cells[static_cast<std::size_t>(address)];
}

bool visible(const Program& p, int address) {
  const int k = address - p.panels.panel_start;
  return k >= 0 && k < kPanelCells;
}

int slot_column(const Program& p, int address) { return layout::slot_field_column(address - p.panels.panel_start); }
int slot_row(const Program& p, int address) { return layout::slot_row(address - p.panels.panel_start); }

// Entry number (from 1) of the text in a table, or 0.
template <typename Table>
int lookup(const Table& table, int count, std::string_view text) {
  for (int i = 0; i < count; ++i)
    if (table[static_cast<std::size_t>(i)].text == text) return i + 1;
  return 0;
}

// The digits as a decimal number in 32 bits, kept in its low 16 bits.
int constant_value(std::string_view digits) {
  std::uint32_t v = 0;
  for (char c : digits) v = v * 10 + static_cast<std::uint32_t>(c - '0');
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(v & 0xFFFF));
}

// Tells the pupil, then moves the data area to the top of memory and
// corrects every instruction that refers to it.
void data_move(Program& p) {
  Console& c = p.console;
  Symbols& s = p.compiler.symbols;
  beep(c);
  set_colours(c, c.roles.normal);
  write_at(c, 1, 3, " Variable flyttes til bunden af lager - ");
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  write_text(c, cp("Tryk på en tast"));
  wait_any_key(p);
  restore_base_colours(c);
  move_cursor(c, 1, 3);
  clear_to_line_end(c);

  s.data_moved = true;
  const int n = s.variable_count;
  for (int i = 1; i <= n; ++i) {
    Symbol& v = s.variables[static_cast<std::size_t>(i - 1)];
    set_cell(p, kDataTop - i, kEmptyCell);
    show_cell(p, kDataTop - i);
    v.address += kMoveDistance;
    set_cell(p, v.address, -i);
    show_variable_name(p, i);
  }
  s.data_bottom += kMoveDistance;
  for (int j = 1; j <= s.constant_count; ++j) {
    const int from = kDataTop - n - j;
    const int to = from + kMoveDistance;
    set_cell(p, to, cell(p, from));
    set_cell(p, from, kEmptyCell);
    show_cell(p, from);
    show_cell(p, to);
    s.constants[static_cast<std::size_t>(j - 1)].address += kMoveDistance;
  }
  // Only the data-addressing instructions; jumps point into the code.
  const int end = p.machine.code_end_mark;
  for (int a = 0; a <= end; ++a) {
    const int v = cell(p, a);
    const int code = v / 100;
    if (v >= 0 && is_instruction_code(code) && kInstructionSet[static_cast<std::size_t>(code)].operand == OperandKind::cell &&
        v % 100 > end) {
      set_cell(p, a, v + kMoveDistance);
      show_cell(p, a);
    }
  }
}

// Code and data must not meet: the first time they would, the data moves;
// the second time the program does not fit.
void overflow_check(Program& p) {
  Symbols& s = p.compiler.symbols;
  if (p.machine.code_end_mark + 1 < s.data_bottom) return;
  if (s.data_moved) raise_error(p, "Program for stort");
  else data_move(p);
}

}  // namespace

void reset_symbols(Program& p) {
  Symbols& s = p.compiler.symbols;
  s.variable_count = 0;
  s.constant_count = 0;
  s.data_bottom = kDataTop;
  s.data_moved = false;
  p.machine.code_end_mark = 0;
}

void declare_variable(Program& p, std::string_view name) {
  Symbols& s = p.compiler.symbols;
  if (lookup(s.variables, s.variable_count, name) != 0) {
    raise_error(p, cp("Variabel allerede erklæret"));
    return;
  }
  if (s.variable_count == kMaxVariables) {
    raise_error(p, "For mange variabel");
    return;
  }
  const int i = ++s.variable_count;
  overflow_check(p);
  if (failed(p)) return;
  --s.data_bottom;
  Symbol& v = s.variables[static_cast<std::size_t>(i - 1)];
  v.text = std::string(name);
  v.address = s.data_bottom;
  set_cell(p, v.address, -i);
  show_variable_name(p, i);
}

int variable_cell(Program& p, std::string_view name) {
  const Symbols& s = p.compiler.symbols;
  const int i = lookup(s.variables, s.variable_count, name);
  if (i == 0) {
    raise_error(p, cp("Variabel ikke erklæret"));
    return -1;
  }
  return s.variables[static_cast<std::size_t>(i - 1)].address;
}

int constant_cell(Program& p, std::string_view number_text) {
  Symbols& s = p.compiler.symbols;
  if (const int j = lookup(s.constants, s.constant_count, number_text); j != 0)
    return s.constants[static_cast<std::size_t>(j - 1)].address;
  if (s.constant_count == kMaxConstants) {
    raise_error(p, "For mange talkonstanter");
    return -1;
  }
  const int j = ++s.constant_count;
  overflow_check(p);
  if (failed(p)) return -1;
  --s.data_bottom;
  Symbol& k = s.constants[static_cast<std::size_t>(j - 1)];
  k.text = std::string(number_text);
  k.address = s.data_bottom;
  set_cell(p, k.address, constant_value(number_text));
  // A constant shows its value, even where the instruction view is on.
  const bool view = p.panels.instruction_view;
  p.panels.instruction_view = false;
  show_cell(p, k.address);
  p.panels.instruction_view = view;
  return k.address;
}

void emit(Program& p, OpCode code, int operand) {
  Console& con = p.console;
  const int c = p.machine.code_end_mark;
  const bool pending = operand == kPendingOperand;
  set_cell(p, c, static_cast<int>(code) * 100 + (pending ? 0 : operand));
  show_cell(p, c);
  if (pending && visible(p, c)) {
    restore_base_colours(con);
    write_at(con, slot_column(p, c) + 5, slot_row(p, c), "??");
  }
  p.machine.source_line_map[static_cast<std::size_t>(c)] =
      static_cast<std::int16_t>(p.compiler.scanner.token_start.line);
  overflow_check(p);
  p.machine.code_end_mark = static_cast<std::int16_t>(c + 1);
}

void patch(Program& p, int address, int operand) {
  set_cell(p, address, cell(p, address) / 100 * 100 + operand);
  show_cell(p, address);
}

int code_end_mark(const Program& p) { return p.machine.code_end_mark; }

void show_variable_name(Program& p, int variable) {
  Console& c = p.console;
  const Symbol& v = p.compiler.symbols.variables[static_cast<std::size_t>(variable - 1)];
  if (!visible(p, v.address)) return;
  const std::string name = v.text.substr(0, 6);
  set_colours(c, c.roles.panel);
  write_at(c, slot_column(p, v.address), slot_row(p, v.address), "(" + std::string(6 - name.size(), ' ') + name + ")");
  restore_base_colours(c);
}

}  // namespace zirpo
