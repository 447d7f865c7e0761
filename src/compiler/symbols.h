#pragma once
// The variable and constant tables and the memory layout: code from cell 0
// upward, data from cell 31 downward, moved once to the top of memory when
// the two meet.

#include <string_view>

#include "compiler/translation.h"
#include "machine/instruction_set.h"

namespace zirpo {

constexpr int kPendingOperand = -1;
constexpr int kDataMoveDistance = 68;  // the data area's one move: cell 31 to 99

void reset_symbols(Translation& t);
void declare_variable(Translation& t, std::string_view name);
// The cell of a declared variable, or -1 after raising "Variabel ikke erklæret".
int variable_cell(Translation& t, std::string_view name);
// The cell of a constant, created on first use; -1 after an error.
int constant_cell(Translation& t, std::string_view number_text);
// Appends an instruction at the code end mark; operand kPendingOperand for
// a jump or an operand filled in later by patch.
void emit(Translation& t, OpCode code, int operand);
void patch(Translation& t, int address, int operand);
int code_end_mark(const Translation& t);

}  // namespace zirpo
