#include "machine/instruction_text.h"

#include <cstdio>

#include "machine/machine.h"

namespace zirpo {

std::string cell_number_text(std::int16_t value) {
  char text[16];
  std::snprintf(text, sizeof text, value < 0 ? "-%04d" : "%04d", value < 0 ? -value : value);
  return text;
}

std::string instruction_text(std::int16_t value) {
  if (value < 0 || value > kLastInstructionValue) return cell_number_text(value);
  const Instruction in = decode(value);
  char operand[8];
  std::snprintf(operand, sizeof operand, "%3d", in.operand);
  return std::string(mnemonic(in.code)) + operand;
}

}  // namespace zirpo
