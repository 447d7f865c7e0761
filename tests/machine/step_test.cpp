// The machine's step without a screen: cells, A and typed numbers in; the
// outcome, A, P, the cells, the output values and what the listener was
// told, in order, out.

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "machine/step.h"

namespace zirpo {
namespace {

using Cells = std::vector<std::pair<int, int>>;

// Being constexpr, it can build both kStop and the case tables from an opcode and a cell address,
// so the tests never spell out how an instruction is encoded as a number.
constexpr int op(OpCode code, int address) { return instruction_value(code, address); }

// Writes down every report; IND takes the next number, or ends the run when
// there is none.
struct Recorder : MachineListener {
  // Held in 32 bits so that a case can queue numbers too large for a cell; input_value brings each
  // one into range only when IND asks for it.
  std::deque<std::int32_t> typed;
  std::vector<std::int16_t> outputs;
  std::vector<std::string> events;

  // P is read from the machine at the time of the call, so the event also shows that P had already
  // moved: the instruction in cell 0 reports "P 1".
  void p_advanced(const Machine& m) { events.push_back("P " + std::to_string(m.p)); }
  void a_changed(const Machine& m) { events.push_back("A " + std::to_string(m.a)); }
  void cell_written(const Machine& m, int address) {
    // The value is read back from memory, not passed in, so the text is right only if the step
    // stores before it reports.
    events.push_back("cell " + std::to_string(address) + "=" + std::to_string(m.cells[static_cast<std::size_t>(address)]));
  }
  void output(std::int16_t value) {
    outputs.push_back(value);
    events.push_back("out " + std::to_string(value));
  }
  void jumped(const Machine& m) { events.push_back("jump " + std::to_string(m.p)); }
  void division_by_zero(const Machine&) { events.push_back("div0"); }
  std::optional<std::int16_t> input_wanted(const Machine&, int address) {
    // The request is noted before the queue is checked, so an IND that finds no number still
    // leaves its "in" event.
    events.push_back("in " + std::to_string(address));
    if (typed.empty()) return std::nullopt;
    const std::int32_t n = typed.front();
    typed.pop_front();
    return input_value(n);
  }
};

// Outcome, machine and recorder are returned together, so a test can compare the final state with
// the reports that led to it. An outcome still at running means the step limit ended the loop.
struct MachineRun {
  StepOutcome outcome = StepOutcome::running;
  int steps = 0;
  Machine machine;
  Recorder recorder;
};

// Steps from P = 0 until the run ends or `limit` steps are done.
MachineRun run(const Cells& cells, std::int32_t a = 0, std::deque<std::int32_t> typed = {}, int limit = 1000) {
  MachineRun r;
  initialise_machine(r.machine);
  // This must follow initialise_machine, which would otherwise wipe the program. Cells not listed
  // keep their initial value, and an address listed twice keeps the later value.
  for (auto [address, value] : cells) r.machine.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
  r.machine.a = a;
  r.recorder.typed = std::move(typed);
  while (r.steps < limit && r.outcome == StepOutcome::running) {
    r.outcome = step(r.machine, r.recorder);
    // The step that ends the run is counted too, so a lone STOP gives steps = 1.
    ++r.steps;
  }
  return r;
}

constexpr int kStop = op(OpCode::stop, 0);

struct Case {
  const char* what;
  Cells cells;
  std::int32_t a_before;
  std::deque<std::int32_t> typed;
  StepOutcome outcome;
  std::int32_t a_after;
  // P has already moved past the instruction that ended the run: a STOP in cell 1 gives 2, and a
  // DIV by 0 in cell 0 gives 1.
  int p_after;
  std::vector<std::int16_t> outputs;
  Cells cells_after;  // cells to check afterwards
};

TEST(Step, EveryInstructionAndItsEdges) {
  const StepOutcome stopped = StepOutcome::stopped;
  // Results keep the sign and the last four digits: 9999 + 6 = 10005 gives 5, -9999 - 1 = -10000
  // gives 0, and -32768 * -32768 = 1073741824 gives 1824. In the wrap case HNUL goes to 99, HENT
  // loads 9 and P becomes 0; HNUL then runs again, does not jump because A is 9, and STOP in cell
  // 1 leaves P at 2.
  const std::vector<Case> cases = {
      {"STOP leaves P after it", {{0, kStop}}, 5, {}, stopped, 5, 1, {}, {}},
      {"HENT takes a 16-bit cell as it is", {{0, op(OpCode::hent, 20)}, {1, kStop}, {20, -32768}}, 0, {}, stopped, -32768, 2, {}, {}},
      {"HENT of an empty cell gives -100", {{0, op(OpCode::hent, 20)}, {1, kStop}}, 0, {}, stopped, kEmptyCell, 2, {}, {}},
      {"GEM stores A", {{0, op(OpCode::gem, 40)}, {1, kStop}}, -4711, {}, stopped, -4711, 2, {}, {{40, -4711}}},
      {"ADD normalises", {{0, op(OpCode::add, 20)}, {1, kStop}, {20, 6}}, 9999, {}, stopped, 5, 2, {}, {}},
      {"SUB normalises toward zero", {{0, op(OpCode::sub, 20)}, {1, kStop}, {20, 1}}, -9999, {}, stopped, 0, 2, {}, {}},
      {"MULT is 32-bit before the cut", {{0, op(OpCode::mult, 20)}, {1, kStop}, {20, -32768}}, -32768, {}, stopped, 1824, 2, {}, {}},
      {"DIV truncates toward zero", {{0, op(OpCode::div, 20)}, {1, kStop}, {20, 2}}, -7, {}, stopped, -3, 2, {}, {}},
      {"DIV by 0 stops after P moved, A kept", {{0, op(OpCode::div, 20)}, {1, kStop}, {20, 0}}, 77, {}, StepOutcome::division_by_zero, 77, 1, {}, {}},
      {"IND stores the number", {{0, op(OpCode::ind, 30)}, {1, kStop}}, 0, {123}, stopped, 0, 2, {}, {{30, 123}}},
      {"IND normalises a number out of range", {{0, op(OpCode::ind, 30)}, {1, op(OpCode::ind, 31)}, {2, kStop}}, 0, {12345, -10000}, stopped, 0, 3, {}, {{30, 2345}, {31, 0}}},
      {"IND with no number ends the run and stores 0", {{0, op(OpCode::ind, 30)}, {1, kStop}, {30, 55}}, 0, {}, StepOutcome::input_ended, 0, 1, {}, {{30, 0}}},
      {"UD writes the cell", {{0, op(OpCode::ud, 20)}, {1, op(OpCode::ud, 21)}, {2, kStop}, {20, -7}}, 0, {}, stopped, 0, 3, {-7, kEmptyCell}, {}},
      {"HOP jumps", {{0, op(OpCode::hop, 7)}, {7, kStop}}, 3, {}, stopped, 3, 8, {}, {}},
      {"HNUL jumps on 0", {{0, op(OpCode::hnul, 7)}, {1, kStop}, {7, kStop}}, 0, {}, stopped, 0, 8, {}, {}},
      {"HNUL goes on otherwise", {{0, op(OpCode::hnul, 7)}, {1, kStop}, {7, kStop}}, -1, {}, stopped, -1, 2, {}, {}},
      {"HNEG jumps below 0", {{0, op(OpCode::hneg, 7)}, {1, kStop}, {7, kStop}}, -1, {}, stopped, -1, 8, {}, {}},
      {"HNEG goes on at 0", {{0, op(OpCode::hneg, 7)}, {1, kStop}, {7, kStop}}, 0, {}, stopped, 0, 2, {}, {}},
      {"TOM, codes of 13 and more, negative values do nothing", {{0, 0}, {1, 1350}, {2, -5}, {3, kEmptyCell}, {4, 32767}, {5, kStop}}, 42, {}, stopped, 42, 6, {}, {}},
      {"P wraps from 99 to 0", {{0, op(OpCode::hnul, 99)}, {99, op(OpCode::hent, 20)}, {1, kStop}, {20, 9}}, 0, {}, stopped, 9, 2, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The typed numbers are copied here, because run consumes its own queue while the table is
    // const.
    const MachineRun r = run(c.cells, c.a_before, c.typed);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.machine.a, c.a_after);
    EXPECT_EQ(r.machine.p, c.p_after);
    EXPECT_EQ(r.recorder.outputs, c.outputs);
    // Only the listed cells are compared; a stray write elsewhere would not fail the case.
    for (auto [address, value] : c.cells_after) EXPECT_EQ(r.machine.cells[static_cast<std::size_t>(address)], value) << "cell " << address;
  }
}

// The reports come in the order the screen shows them: P first, then the
// effect; a jump reports P again.
TEST(Step, ReportsInTheScreensOrder) {
  // A is -3 from the first instruction on, so HNUL in cell 4 falls through and HNEG in cell 5
  // jumps to 9. The DIV by 0 in cell 6 is thereby skipped; were it reached, a "div0" event would
  // show it.
  const MachineRun r = run({{0, op(OpCode::hent, 20)}, {1, op(OpCode::gem, 21)}, {2, op(OpCode::ind, 22)}, {3, op(OpCode::ud, 22)},
                     {4, op(OpCode::hnul, 9)}, {5, op(OpCode::hneg, 9)}, {6, op(OpCode::div, 23)}, {9, kStop}, {20, -3}, {23, 0}},
                    0, {8});
  // A jump not taken reports nothing beyond P, hence "P 5" directly before "P 6". The taken one
  // first reports the ordinary advance, "P 6", and then its target.
  const std::vector<std::string> expected = {"P 1", "A -3",    "P 2", "cell 21=-3", "P 3", "in 22", "cell 22=8", "P 4",
                                             "out 8", "P 5", "P 6", "jump 9", "P 10"};
  EXPECT_EQ(r.recorder.events, expected);
  EXPECT_EQ(r.outcome, StepOutcome::stopped);

  // No "A" event may appear here, since a failed division leaves A alone.
  const MachineRun div = run({{0, op(OpCode::div, 23)}, {23, 0}});
  EXPECT_EQ(div.recorder.events, (std::vector<std::string>{"P 1", "div0"}));
  // The 0 stored for the missing number is reported like any other write, before the run ends.
  const MachineRun ended = run({{0, op(OpCode::ind, 30)}});
  EXPECT_EQ(ended.recorder.events, (std::vector<std::string>{"P 1", "in 30", "cell 30=0"}));
}

TEST(Step, AnEmptyMemoryRunsOnWithoutEnd) {
  // The explicit limit is what ends this run, as no cell holds a STOP.
  const MachineRun r = run({}, 0, {}, 250);
  EXPECT_EQ(r.outcome, StepOutcome::running);
  EXPECT_EQ(r.machine.p, 50);  // 250 steps of -100 (code -1), wrapping twice
  EXPECT_EQ(r.machine.a, 0);
}

}  // namespace
}  // namespace zirpo
