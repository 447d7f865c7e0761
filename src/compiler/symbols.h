#pragma once
// The variable and constant tables and the memory layout: code from cell 0
// upward, data from cell 31 downward, moved once to the top of memory when
// the two meet.

#include <string_view>

#include "machine/instruction_set.h"

namespace zirpo {

struct Program;

constexpr int kPendingOperand = -1;
constexpr int kDataMoveDistance = 68;  // the data area's one move: cell 31 to 99

void reset_symbols(Program& p);
void declare_variable(Program& p, std::string_view name);
// The cell of a declared variable, or -1 after raising "Variabel ikke erklæret".
int variable_cell(Program& p, std::string_view name);
// The cell of a constant, created on first use; -1 after an error.
int constant_cell(Program& p, std::string_view number_text);
// Appends an instruction at the code end mark; operand kPendingOperand for
// a jump or an operand filled in later by patch.
void emit(Program& p, OpCode code, int operand);
void patch(Program& p, int address, int operand);
int code_end_mark(const Program& p);

// "(" + the first 6 characters of variable i's name right-aligned in 6 + ")"
// at its slot in the memory panel, when visible.
void show_variable_name(Program& p, int variable);

}  // namespace zirpo
