#include "machine/machine.h"

namespace zirpo {

void initialise_machine(Machine& m) {
  m.cells.fill(kEmptyCell);
  m.a = 0;
  m.p = 0;
  m.source_line_map.fill(0);
  m.code_end_mark = 0;
}

Instruction decode(std::int16_t value) {
  const int v = value;
  return {v / 100, (v < 0 ? -v : v) % 100};
}

std::int32_t normalise(std::int32_t a) { return a < 0 ? -((-a) % 10000) : a % 10000; }

}  // namespace zirpo
