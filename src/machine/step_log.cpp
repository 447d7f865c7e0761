/*
 * Keeps a ring of step records and rewinds the machine and the output screen from it. begin_step
 * opens a record for the instruction at P, the two reports add what that instruction is about to
 * overwrite, and take_back restores from the newest record and moves the ring back one place. The
 * reports must come after begin_step and before the write they describe.
 */
#include "machine/step_log.h"

#include <algorithm>

namespace zirpo {

void StepLog::begin_step(const Machine& m, int view_top) {
  if (depth_ == 0) return;
  if (records_.empty()) {
    records_.resize(depth_);
    // Starting at the last slot makes the increment below land on slot 0.
    last_ = depth_ - 1;
  }
  last_ = (last_ + 1) % depth_;
  count_ = std::min(count_ + 1, depth_);
  StepRecord& r = current();
  r.p = m.p;
  r.a = m.a;
  r.view_top = view_top;
  // Slots are reused, so these marks must be cleared; the old values beside them are read only
  // when a mark is set.
  r.cell = -1;
  r.output = false;
  r.shown_panel_start = -1;
}

void StepLog::cell_to_be_written(const Machine& m, int address) {
  if (count_ == 0) return;
  StepRecord& r = current();
  r.cell = address;
  r.cell_value = m.cells[static_cast<std::size_t>(address)];
}

void StepLog::output_to_be_put(const PanelState& s) {
  if (count_ == 0) return;
  StepRecord& r = current();
  r.output = true;
  r.next_output_line = s.next_output_line;
  // A full screen scrolls its first line out; else the next line is overwritten.
  const int lost = s.next_output_line > layout::kOutputRows ? 1 : s.next_output_line;
  r.lost_line = s.output_lines[static_cast<std::size_t>(lost - 1)];
}

StepRecord StepLog::take_back(Machine& m, PanelState& s) {
  StepRecord r = current();
  // Adding depth_ first keeps the unsigned index from passing below zero: with depth 10000, 0
  // becomes 9999.
  last_ = (last_ + depth_ - 1) % depth_;
  --count_;
  m.p = r.p;
  m.a = r.a;
  if (r.cell >= 0) m.cells[static_cast<std::size_t>(r.cell)] = r.cell_value;
  if (r.output) {
    if (r.next_output_line > layout::kOutputRows) {
      // Moves every line down one place; the last line comes round to the top and is replaced by
      // the lost one.
      std::rotate(s.output_lines.rbegin(), s.output_lines.rbegin() + 1, s.output_lines.rend());
      s.output_lines[0] = r.lost_line;
    } else {
      s.output_lines[static_cast<std::size_t>(r.next_output_line - 1)] = r.lost_line;
    }
    s.next_output_line = r.next_output_line;
  }
  return r;
}

}  // namespace zirpo
