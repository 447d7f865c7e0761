/*
 * Formats one cell value as text, splitting it with decode; a value outside the instruction range
 * falls back to its number form.
 */
#include "machine/instruction_text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "machine/machine.h"

namespace zirpo {

std::string cell_number_text(std::int16_t value) {
  char text[16];
  // The minus sign stands outside the field because %04d counts a sign in its width: -1 would come
  // out as -001.
  std::snprintf(text, sizeof text, value < 0 ? "-%04d" : "%04d", value < 0 ? -value : value);
  return text;
}

// Needs room for seven characters and adds no terminating zero. 831 gives "GEM ", a blank, then 3
// and 1.
void write_instruction_text(std::int16_t value, char* out) {
  const Instruction in = decode(value);
  const std::string_view name = mnemonic(in.code);
  std::copy(name.begin(), name.end(), out);
  const int n = in.operand;  // 0..99
  out[4] = ' ';
  out[5] = n >= 10 ? static_cast<char>('0' + n / 10) : ' ';
  out[6] = static_cast<char>('0' + n % 10);
}

std::string instruction_text(std::int16_t value) {
  if (value < 0 || value > kLastInstructionValue) return cell_number_text(value);
  std::string text(kInstructionTextWidth, ' ');
  write_instruction_text(value, text.data());
  return text;
}

}  // namespace zirpo
