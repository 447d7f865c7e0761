/*
 * Resets the whole machine; the empty value -100 decodes to code -1, which is no instruction.
 */
#include "machine/machine.h"

namespace zirpo {

void initialise_machine(Machine& m) {
  m.cells.fill(kEmptyCell);
  m.a = 0;
  m.p = 0;
  m.source_line_map.fill(0);
  m.code_end_mark = 0;
}

}  // namespace zirpo
