#pragma once
// A translated program run with no screen: step() with a listener that takes
// IND's numbers from a queue or a reader and hands UD's values on.

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/machine.h"

namespace zirpo::cli {

// A number given for IND, read by the screen's rules: an optional sign and
// digits, a value outside -9999..9999 normalised, anything else 0. A blank
// text is no number at all (Enter on an empty field): the input has ended.
std::optional<std::int16_t> typed_number(std::string_view text);

enum class RunEnd : std::uint8_t { stopped, step_limit, division_by_zero, input_ended, output_failed };

struct RunSummary {
  RunEnd end = RunEnd::stopped;
  std::int64_t steps = 0;  // instructions carried out, the last one included
  int address = 0;         // of the last instruction carried out
};

// Where IND's numbers come from and UD's values go.
class RunIo {
 public:
  virtual ~RunIo() = default;
  // The next number for IND, or nothing when the input has ended.
  virtual std::optional<std::int16_t> input() = 0;
  virtual void output(std::int16_t value) = 0;
  // After each instruction, when tracing: its address, its cell and A.
  virtual void executed(int /*address*/, std::int16_t /*instruction*/, std::int32_t /*a*/) {}

  // Set when what the run writes can no longer be written: the run stops
  // after the instruction that found it.
  bool output_failed = false;
};

enum class Trace : bool { off = false, on = true };

// Runs from P until STOP, division by 0, input that ran out, output that
// failed or max_steps instructions.
RunSummary run_machine(Machine& m, RunIo& io, std::int64_t max_steps, Trace trace);

}  // namespace zirpo::cli
