// Symbol tables and memory allocation. The compiler writes straight into
// the machine's cells and reports every cell it writes, so the screen can
// show the memory fill.

#include "compiler/symbols.h"

#include <cassert>
#include <cstdint>

#include "compiler/scanner.h"
#include "console/cp865.h"

namespace zirpo {
namespace {

constexpr int kDataTop = 32;  // the data area grows down from cell 31

void set_cell(Translation& t, int address, int value) {
  assert(address >= 0 && address < kCellCount);
  t.machine.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
}

int cell(const Translation& t, int address) {
  assert(address >= 0 && address < kCellCount);
  return t.machine.cells[static_cast<std::size_t>(address)];
}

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
void data_move(Translation& t) {
  Symbols& s = t.state.symbols;
  t.on.data_moving();

  s.data_moved = true;
  const int n = s.variable_count;
  for (int i = 1; i <= n; ++i) {
    Symbol& v = s.variables[static_cast<std::size_t>(i - 1)];
    set_cell(t, kDataTop - i, kEmptyCell);
    t.on.cell_moved(t.machine, kDataTop - i);
    v.address += kDataMoveDistance;
    set_cell(t, v.address, -i);
    t.on.variable_placed(s, i);
  }
  s.data_bottom += kDataMoveDistance;
  for (int j = 1; j <= s.constant_count; ++j) {
    const int from = kDataTop - n - j;
    const int to = from + kDataMoveDistance;
    set_cell(t, to, cell(t, from));
    set_cell(t, from, kEmptyCell);
    t.on.cell_moved(t.machine, from);
    t.on.cell_moved(t.machine, to);
    s.constants[static_cast<std::size_t>(j - 1)].address += kDataMoveDistance;
  }
  // Only the data-addressing instructions; jumps point into the code.
  const int end = t.machine.code_end_mark;
  for (int a = 0; a <= end; ++a) {
    const int v = cell(t, a);
    const int code = v / 100;
    if (v >= 0 && is_instruction_code(code) &&
        instruction_info(static_cast<OpCode>(code)).operand == OperandKind::cell &&
        v % 100 > end) {
      set_cell(t, a, v + kDataMoveDistance);
      t.on.cell_moved(t.machine, a);
    }
  }
}

// Code and data must not meet: the first time they would, the data moves;
// the second time the program does not fit.
void overflow_check(Translation& t) {
  Symbols& s = t.state.symbols;
  if (t.machine.code_end_mark + 1 < s.data_bottom) return;
  if (s.data_moved) raise_error(t, "Program for stort");
  else data_move(t);
}

}  // namespace

void reset_symbols(Translation& t) {
  Symbols& s = t.state.symbols;
  s.variable_count = 0;
  s.constant_count = 0;
  s.data_bottom = kDataTop;
  s.data_moved = false;
  t.machine.code_end_mark = 0;
}

void declare_variable(Translation& t, std::string_view name) {
  Symbols& s = t.state.symbols;
  if (lookup(s.variables, s.variable_count, name) != 0) {
    raise_error(t, cp("Variabel allerede erklæret"));
    return;
  }
  if (s.variable_count == kMaxVariables) {
    raise_error(t, "For mange variabel");
    return;
  }
  const int i = ++s.variable_count;
  overflow_check(t);
  if (failed(t)) return;
  --s.data_bottom;
  Symbol& v = s.variables[static_cast<std::size_t>(i - 1)];
  v.text = std::string(name);
  v.address = s.data_bottom;
  set_cell(t, v.address, -i);
  t.on.variable_placed(s, i);
}

int variable_cell(Translation& t, std::string_view name) {
  const Symbols& s = t.state.symbols;
  const int i = lookup(s.variables, s.variable_count, name);
  if (i == 0) {
    raise_error(t, cp("Variabel ikke erklæret"));
    return -1;
  }
  return s.variables[static_cast<std::size_t>(i - 1)].address;
}

int constant_cell(Translation& t, std::string_view number_text) {
  Symbols& s = t.state.symbols;
  if (const int j = lookup(s.constants, s.constant_count, number_text); j != 0)
    return s.constants[static_cast<std::size_t>(j - 1)].address;
  if (s.constant_count == kMaxConstants) {
    raise_error(t, "For mange talkonstanter");
    return -1;
  }
  const int j = ++s.constant_count;
  overflow_check(t);
  if (failed(t)) return -1;
  --s.data_bottom;
  Symbol& k = s.constants[static_cast<std::size_t>(j - 1)];
  k.text = std::string(number_text);
  k.address = s.data_bottom;
  set_cell(t, k.address, constant_value(number_text));
  t.on.constant_placed(t.machine, k.address);
  return k.address;
}

void emit(Translation& t, OpCode code, int operand) {
  const int c = t.machine.code_end_mark;
  const bool pending = operand == kPendingOperand;
  set_cell(t, c, static_cast<int>(code) * 100 + (pending ? 0 : operand));
  t.on.instruction_emitted(t.machine, c, pending ? Operand::pending : Operand::given);
  t.machine.source_line_map[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(t.state.scanner.token_start.line);
  overflow_check(t);
  t.machine.code_end_mark = static_cast<std::int16_t>(c + 1);
}

void patch(Translation& t, int address, int operand) {
  set_cell(t, address, cell(t, address) / 100 * 100 + operand);
  t.on.operand_patched(t.machine, address);
}

int code_end_mark(const Translation& t) { return t.machine.code_end_mark; }

}  // namespace zirpo
