#pragma once
// Cells as text, the one formatter for listings and traces: a cell's value
// in the memory panel's number form and an instruction as mnemonic and
// operand ("HENT 31", "HNEG  8").

#include <cstddef>
#include <cstdint>
#include <string>

namespace zirpo {

// The value with at least four digits and its sign: "0831", "-0001", "12345".
std::string cell_number_text(std::int16_t value);

// The instruction a cell holds, as the memory panel's instruction form
// shows it: the four-character mnemonic, then the operand right-aligned in
// three. A value that is no instruction (below 0, above 1299) gives its
// number text instead.
std::string instruction_text(std::int16_t value);

// The same seven characters written into out, for a value that is an
// instruction (0..1299): the memory panel's Show cell formats so without
// building a string.
constexpr std::size_t kInstructionTextWidth = 7;
void write_instruction_text(std::int16_t value, char* out);

}  // namespace zirpo
