#pragma once

#include <cstdint>

namespace zirpo {

struct Program;

// Run, or Steprun when the shell's step flag is set.
void run_or_steprun(Program& p);

// IND: reads a number from the keyboard into the cell at address. Sets stop
// when the user gave up.
void read_number_into_cell(Program& p, int address, bool& stop);

}  // namespace zirpo
