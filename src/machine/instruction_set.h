#pragma once
// The instruction set of the decimal machine, defined once: the codes, their
// mnemonics and what their operand refers to. The compiler emits these codes,
// the engine carries them out, the panels and listings name them.

#include <array>
#include <cstdint>
#include <string_view>

namespace zirpo {

enum class OpCode : int {
  tom = 0, stop = 1, hent = 2, gem = 3, add = 4, sub = 5, mult = 6, div = 7,
  ind = 8, ud = 9, hop = 10, hnul = 11, hneg = 12,
};

// What an instruction's address part means.
enum class OperandKind : std::uint8_t {
  none,  // TOM, STOP: the address part is not used
  cell,  // HENT .. UD: the address of a data cell
  jump,  // HOP, HNUL, HNEG: the address of the next instruction
};

struct InstructionInfo {
  OpCode code;
  std::string_view mnemonic;  // four characters, trailing blanks included
  OperandKind operand;
};

constexpr int kInstructionCount = 13;

constexpr std::array<InstructionInfo, kInstructionCount> kInstructionSet = {{
    {OpCode::tom, "TOM ", OperandKind::none},
    {OpCode::stop, "STOP", OperandKind::none},
    {OpCode::hent, "HENT", OperandKind::cell},
    {OpCode::gem, "GEM ", OperandKind::cell},
    {OpCode::add, "ADD ", OperandKind::cell},
    {OpCode::sub, "SUB ", OperandKind::cell},
    {OpCode::mult, "MULT", OperandKind::cell},
    {OpCode::div, "DIV ", OperandKind::cell},
    {OpCode::ind, "IND ", OperandKind::cell},
    {OpCode::ud, "UD  ", OperandKind::cell},
    {OpCode::hop, "HOP ", OperandKind::jump},
    {OpCode::hnul, "HNUL", OperandKind::jump},
    {OpCode::hneg, "HNEG", OperandKind::jump},
}};

constexpr bool is_instruction_code(int code) { return code >= 0 && code < kInstructionCount; }

// The largest cell value that reads as one of the instructions above.
constexpr int kLastInstructionValue = (kInstructionCount - 1) * 100 + 99;

constexpr const InstructionInfo& instruction_info(OpCode code) {
  return kInstructionSet[static_cast<std::size_t>(code)];
}

// The four-character name of a code 0..12; four blanks for any other code.
constexpr std::string_view mnemonic(int code) {
  return is_instruction_code(code) ? instruction_info(static_cast<OpCode>(code)).mnemonic : "    ";
}

// The cell value of an instruction: code x 100 + address.
constexpr std::int16_t instruction_value(OpCode code, int address) {
  return static_cast<std::int16_t>(static_cast<int>(code) * 100 + address);
}

}  // namespace zirpo
