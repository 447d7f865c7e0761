#pragma once
// One instruction of the decimal machine as a plain function over Machine.
// What the step does is reported to a listener, so the same step serves the
// screen (which shows every effect), the command line and the benchmarks.
//
// A listener is any type with the member functions of MachineListener; it
// hides those it cares about. The calls come in the order the screen shows
// the effects: P advanced, then the effect of the instruction.

#include <cstdint>
#include <optional>

#include "machine/machine.h"

namespace zirpo {

enum class StepOutcome : std::uint8_t {
  running,           // the next step may follow
  stopped,           // STOP
  division_by_zero,  // DIV with a zero cell; A unchanged
  input_ended,       // IND got no number
};

// A listener that ignores everything and has no input.
struct MachineListener {
  void p_advanced(const Machine&) {}             // P moved on after the fetch
  void a_changed(const Machine&) {}              // HENT, ADD, SUB, MULT, DIV
  void cell_to_be_written(const Machine&, int) {}  // GEM, IND: the cell still holds its old value
  void cell_written(const Machine&, int) {}      // GEM, IND
  void output(std::int16_t) {}                   // UD
  void jumped(const Machine&) {}                 // HOP, or HNUL/HNEG taken
  void division_by_zero(const Machine&) {}       // DIV by 0, before the stop
  // IND: the number to store (already within -9999..9999), or nothing to
  // end the run.
  std::optional<std::int16_t> input_wanted(const Machine&, int) { return std::nullopt; }
};

// A number typed for IND, as IND stores it: a value outside -9999..9999 is
// brought into range the way A is normalised.
inline std::int16_t input_value(std::int32_t typed) { return static_cast<std::int16_t>(normalise(typed)); }

// Fetch, advance (99 wraps to 0) and execute the instruction at P. Always
// inline: it is the body of every loop that runs a program, and a call per
// instruction would cost Run a sixth of its speed.
template <class Listener>
[[gnu::always_inline]] inline StepOutcome step(Machine& m, Listener& on) {
  const Instruction ins = decode(m.cells[static_cast<std::size_t>(m.p)]);
  m.p = static_cast<std::int16_t>(m.p >= kCellCount - 1 ? 0 : m.p + 1);
  on.p_advanced(m);
  std::int16_t& cell = m.cells[static_cast<std::size_t>(ins.operand)];
  switch (ins.code) {
    case static_cast<int>(OpCode::stop): return StepOutcome::stopped;
    case static_cast<int>(OpCode::hent):  // a 16-bit cell, not normalised
      m.a = cell;
      on.a_changed(m);
      break;
    case static_cast<int>(OpCode::gem):
      on.cell_to_be_written(m, ins.operand);
      cell = static_cast<std::int16_t>(m.a);
      on.cell_written(m, ins.operand);
      break;
    case static_cast<int>(OpCode::add):
      m.a = normalise(m.a + cell);
      on.a_changed(m);
      break;
    case static_cast<int>(OpCode::sub):
      m.a = normalise(m.a - cell);
      on.a_changed(m);
      break;
    case static_cast<int>(OpCode::mult):
      m.a = normalise(m.a * cell);
      on.a_changed(m);
      break;
    case static_cast<int>(OpCode::div):  // truncating toward zero
      if (cell == 0) {
        on.division_by_zero(m);
        return StepOutcome::division_by_zero;
      }
      m.a = normalise(m.a / cell);
      on.a_changed(m);
      break;
    case static_cast<int>(OpCode::ind): {
      on.cell_to_be_written(m, ins.operand);
      const std::optional<std::int16_t> value = on.input_wanted(m, ins.operand);
      cell = value.value_or(0);
      on.cell_written(m, ins.operand);
      if (!value) return StepOutcome::input_ended;
      break;
    }
    case static_cast<int>(OpCode::ud): on.output(cell); break;
    case static_cast<int>(OpCode::hop):
      m.p = static_cast<std::int16_t>(ins.operand);
      on.jumped(m);
      break;
    case static_cast<int>(OpCode::hnul):
      if (m.a == 0) {
        m.p = static_cast<std::int16_t>(ins.operand);
        on.jumped(m);
      }
      break;
    case static_cast<int>(OpCode::hneg):
      if (m.a < 0) {
        m.p = static_cast<std::int16_t>(ins.operand);
        on.jumped(m);
      }
      break;
    default: break;  // TOM, empty cells, negative values, codes of 13 and more
  }
  return StepOutcome::running;
}

}  // namespace zirpo
