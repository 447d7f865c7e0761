#pragma once
// The decimal machine: 100 cells of signed 16-bit values, accumulator A,
// program counter P, the source line map and the code end mark.

#include <array>
#include <cstdint>

#include "machine/instruction_set.h"

namespace zirpo {

constexpr int kCellCount = 100;
constexpr std::int16_t kEmptyCell = -100;

struct Machine {
  std::array<std::int16_t, kCellCount> cells{};
  std::int32_t a = 0;
  std::int16_t p = 0;
  std::array<std::int16_t, kCellCount> source_line_map{};  // editor line of each address
  std::int16_t code_end_mark = 0;
};

struct Instruction {
  int code = 0;     // value div 100, truncating toward zero
  int operand = 0;  // |value| mod 100
  bool operator==(const Instruction&) const = default;
};

void initialise_machine(Machine& m);

// Inline: the step decodes and normalises in every instruction.
inline Instruction decode(std::int16_t value) {
  const int v = value;
  return {v / 100, (v < 0 ? -v : v) % 100};
}

inline std::int32_t normalise(std::int32_t a) { return a < 0 ? -((-a) % 10000) : a % 10000; }

}  // namespace zirpo
