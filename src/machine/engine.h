#pragma once
// The execution engine: Run and Steprun, and the number input of IND.

#include <cstdint>
#include <string>

namespace zirpo {

struct Program;

// Run, or Steprun when the shell's step flag is set. Returns when the run is
// over, with A, P, the cells and the output screen as the program left them.
void run_or_steprun(Program& p);

// IND: reads a number from the keyboard into the cell at address (the caller
// redraws the cell). Sets stop when the user gave up.
void read_number_into_cell(Program& p, int address, bool& stop);

// The prompt and end texts of the engine, code page 865, built once.
struct EngineTexts {
  std::string first_step;   // Steprun, before the first step
  std::string next_step;    // Steprun, between steps
  std::string running;      // Run, at the start
  std::string paused;       // Run, paused
  std::string resumed;      // Run, after a pause
  std::string ended;        // first part of the end texts
  std::string ended_key;    // second part
  std::string interrupted;  // first part after Esc while running
  std::string interrupted_key;
};
const EngineTexts& engine_texts();

}  // namespace zirpo
