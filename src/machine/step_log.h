#pragma once
// The steps Steprun can take back. Each record holds what one instruction
// changed, as the step reports it: P and A before it, the old value of the
// cell it is about to write, and the output line it is about to overwrite
// or scroll out; never a copy of the machine. The last kStepLogDepth steps
// are kept, the oldest forgotten first.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/screen.h"
#include "machine/machine.h"
#include "machine/panels.h"

namespace zirpo {

constexpr std::size_t kStepLogDepth = 10000;

struct StepRecord {
  std::int16_t p = 0;                 // P before: the instruction's address
  std::int32_t a = 0;                 // A before
  int view_top = 0;                   // the editor view's top before (Steprun scrolls it)
  int cell = -1;                      // the cell the step wrote, -1 for none
  std::int16_t cell_value = 0;        // its value before
  bool output = false;                // the step put a line on the output screen
  int next_output_line = 1;           // before
  std::string lost_line;              // the line the output overwrote or scrolled out
  // The written cell's field as the memory panel showed it (a field drawn
  // in an earlier form stays so until redrawn), and the panel's start then;
  // -1 when the panel did not show the cell.
  int shown_panel_start = -1;
  std::array<Cell, 8> shown_field{};
};

class StepLog {
 public:
  explicit StepLog(std::size_t depth = kStepLogDepth) : depth_(depth) {}

  // Before the instruction at P.
  void begin_step(const Machine& m, int view_top);
  // Reports of the step in progress.
  void cell_to_be_written(const Machine& m, int address);
  void output_to_be_put(const PanelState& s);

  // The record of the step in progress, for what the screen adds to it.
  StepRecord& newest() { return current(); }

  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }

  // Puts A, P, the cell and the output screen back as they were before the
  // last step, forgets the step and returns its record (for the redraw).
  // Only when not empty.
  StepRecord take_back(Machine& m, PanelState& s);

 private:
  StepRecord& current() { return records_[last_]; }


  std::vector<StepRecord> records_;  // a ring of depth_ records, made at the first step
  std::size_t depth_;
  std::size_t last_ = 0;  // the newest record
  std::size_t count_ = 0;
};

}  // namespace zirpo
