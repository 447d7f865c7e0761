/*
 * Steps a translated machine until an outcome or the step limit ends it, and turns typed text into
 * the numbers it reads. run_machine wraps the caller's RunIo in a RunListener, through which
 * step() asks for input and hands on output, and fills the summary as it goes.
 */
#include "cli/machine_run.h"

#include "machine/step.h"

namespace zirpo::cli {
namespace {

struct RunListener : MachineListener {
  explicit RunListener(RunIo& run_io) : io(run_io) {}
  void output(std::int16_t value) { io.output(value); }
  std::optional<std::int16_t> input_wanted(const Machine&, int) { return io.input(); }
  RunIo& io;
};

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::optional<std::int16_t> typed_number(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  bool negative = false;
  if (text.front() == '+' || text.front() == '-') {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // A lone sign was typed, so it counts as 0 and not as ended input.
  if (text.empty()) return std::int16_t{0};
  // The remainder by 10000 as the digits come: normalising keeps only that.
  std::int32_t value = 0;
  // -12345 leaves 2345 here and is negated last; the remainder keeps value below 10000, so no run
  // of digits can overflow it.
  for (char c : text) {
    if (c < '0' || c > '9') return std::int16_t{0};
    value = (value * 10 + (c - '0')) % 10000;
  }
  return input_value(negative ? -value : value);
}

RunSummary run_machine(Machine& m, RunIo& io, std::int64_t max_steps, Trace trace) {
  RunListener on(io);
  RunSummary s;
  while (s.steps < max_steps) {
    // Taken before step(), which may change P and the cell itself.
    s.address = m.p;
    const std::int16_t instruction = m.cells[static_cast<std::size_t>(m.p)];
    const StepOutcome outcome = step(m, on);
    ++s.steps;
    if (trace == Trace::on) io.executed(s.address, instruction, m.a);
    // Tested before the outcome, so a failed write wins even over a STOP.
    if (io.output_failed) {
      s.end = RunEnd::output_failed;
      return s;
    }
    switch (outcome) {
      case StepOutcome::running: break;
      case StepOutcome::stopped: s.end = RunEnd::stopped; return s;
      case StepOutcome::division_by_zero: s.end = RunEnd::division_by_zero; return s;
      case StepOutcome::input_ended: s.end = RunEnd::input_ended; return s;
    }
  }
  s.end = RunEnd::step_limit;
  return s;
}

}  // namespace zirpo::cli
