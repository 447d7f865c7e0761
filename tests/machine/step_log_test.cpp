// The step log: every kind of instruction is stepped with its changes
// noted, then taken back; the machine and the output screen must be as
// they were before, to the last cell and line.

#include "machine/step_log.h"

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "machine/panels.h"
#include "machine/step.h"

namespace zirpo {
namespace {

using Cells = std::vector<std::pair<int, int>>;

constexpr int op(OpCode code, int address) { return instruction_value(code, address); }

struct NoNames : VariableNames {
  std::string_view name(int) const override { return {}; }
};

// Notes every change in the log before it happens, as Steprun does, and
// puts output lines as the screen does; IND echoes its number.
struct LoggingListener : MachineListener {
  StepLog& log;
  PanelState& panels;
  NoNames names;
  MachinePanels screen;
  std::deque<std::int32_t> typed;

  LoggingListener(StepLog& l, Console& c, const Machine& m, PanelState& s)
      : log(l), panels(s), screen{c, m, s, names} {}

  void cell_to_be_written(const Machine& m, int address) { log.cell_to_be_written(m, address); }
  void output(std::int16_t value) {
    log.output_to_be_put(panels);
    screen.output_number(value);
  }
  void division_by_zero(const Machine&) {
    log.output_to_be_put(panels);
    screen.put_output_line("DIVISION MED 0");
  }
  std::optional<std::int16_t> input_wanted(const Machine&, int) {
    log.output_to_be_put(panels);
    if (typed.empty()) {
      screen.put_output_line(">>");
      return std::nullopt;
    }
    const std::int32_t n = typed.front();
    typed.pop_front();
    screen.put_output_line(">>" + std::to_string(n));
    return input_value(n);
  }
};

struct Before {
  Cells cells;
  std::int32_t a = 0;
  int p = 0;
  int output_lines = 0;  // lines already on the output screen (7 and more: full)
};

struct Case {
  const char* what;
  Before before;
  std::deque<std::int32_t> typed;
};

void expect_same(const Machine& got, const Machine& want, const PanelState& got_s, const PanelState& want_s) {
  EXPECT_EQ(got.a, want.a);
  EXPECT_EQ(got.p, want.p);
  for (int i = 0; i < kCellCount; ++i)
    EXPECT_EQ(got.cells[static_cast<std::size_t>(i)], want.cells[static_cast<std::size_t>(i)]) << "cell " << i;
  EXPECT_EQ(got_s.next_output_line, want_s.next_output_line);
  EXPECT_EQ(got_s.output_lines, want_s.output_lines);
}

TEST(StepLog, EveryInstructionKindIsTakenBackWhole) {
  const std::vector<Case> cases = {
      {"TOM", {{{4, 0}}, 3, 4, 0}, {}},
      {"STOP", {{{5, op(OpCode::stop, 0)}}, 1, 5, 0}, {}},
      {"HENT", {{{0, op(OpCode::hent, 20)}, {20, -321}}, 17, 0, 0}, {}},
      {"GEM", {{{0, op(OpCode::gem, 40)}, {40, 99}}, -4711, 0, 0}, {}},
      {"GEM over an empty cell", {{{0, op(OpCode::gem, 40)}}, 12, 0, 0}, {}},
      {"ADD", {{{0, op(OpCode::add, 20)}, {20, 6}}, 9999, 0, 0}, {}},
      {"SUB", {{{0, op(OpCode::sub, 20)}, {20, 1}}, -9999, 0, 0}, {}},
      {"MULT", {{{0, op(OpCode::mult, 20)}, {20, 9999}}, 9999, 0, 0}, {}},
      {"DIV", {{{0, op(OpCode::div, 20)}, {20, 2}}, -7, 0, 0}, {}},
      {"DIV by 0 and its output line", {{{0, op(OpCode::div, 20)}, {20, 0}}, 77, 0, 2}, {}},
      {"IND with a number and its echo", {{{0, op(OpCode::ind, 30)}, {30, 55}}, 0, 0, 3}, {42}},
      {"IND given up", {{{0, op(OpCode::ind, 30)}, {30, 55}}, 0, 0, 0}, {}},
      {"IND scrolling a full output screen", {{{0, op(OpCode::ind, 30)}}, 0, 0, 9}, {7}},
      {"UD", {{{0, op(OpCode::ud, 20)}, {20, -7}}, 0, 0, 5}, {}},
      {"UD onto the last free line", {{{0, op(OpCode::ud, 20)}, {20, 8}}, 0, 0, 5}, {}},
      {"UD scrolling a full output screen", {{{0, op(OpCode::ud, 20)}, {20, 8}}, 0, 0, 6}, {}},
      {"HOP", {{{0, op(OpCode::hop, 7)}}, 0, 0, 0}, {}},
      {"HNUL taken", {{{0, op(OpCode::hnul, 7)}}, 0, 0, 0}, {}},
      {"HNUL not taken", {{{0, op(OpCode::hnul, 7)}}, 1, 0, 0}, {}},
      {"HNEG taken", {{{0, op(OpCode::hneg, 7)}}, -1, 0, 0}, {}},
      {"HNEG not taken", {{{0, op(OpCode::hneg, 7)}}, 0, 0, 0}, {}},
      {"an empty cell, P wrapping from 99", {{}, 5, 99, 0}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Console console;
    Machine m;
    initialise_machine(m);
    for (auto [address, value] : c.before.cells) m.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
    m.a = c.before.a;
    m.p = static_cast<std::int16_t>(c.before.p);
    PanelState panels;
    StepLog log;
    LoggingListener on(log, console, m, panels);
    for (int line = 0; line < c.before.output_lines; ++line) on.screen.output_number(100 + line);
    const Machine machine_before = m;
    const PanelState panels_before = panels;

    on.typed = c.typed;
    log.begin_step(m, 0);
    step(m, on);
    ASSERT_EQ(log.size(), 1u);
    const StepRecord r = log.take_back(m, panels);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(r.p, c.before.p);
    expect_same(m, machine_before, panels, panels_before);
  }
}

// A loop of GEM and UD stepped many times, then taken back step by step:
// each take-back gives the state before that step, newest first, across
// the ring's wrap; beyond the depth nothing is left.
TEST(StepLog, KeepsTheLastStepsNewestFirst) {
  for (std::size_t depth : {std::size_t{3}, kStepLogDepth}) {
    SCOPED_TRACE(depth);
    Console console;
    Machine m;
    initialise_machine(m);
    m.cells[0] = op(OpCode::add, 10);  // A := A + 1
    m.cells[1] = op(OpCode::gem, 11);
    m.cells[2] = op(OpCode::ud, 11);
    m.cells[3] = op(OpCode::hop, 0);
    m.cells[10] = 1;
    PanelState panels;
    StepLog log(depth);
    LoggingListener on(log, console, m, panels);
    std::vector<std::pair<Machine, PanelState>> states;
    const std::size_t steps = depth + 5;
    for (std::size_t i = 0; i < steps; ++i) {
      states.emplace_back(m, panels);
      log.begin_step(m, 0);
      step(m, on);
    }
    EXPECT_EQ(log.size(), depth);
    for (std::size_t back = 0; back < depth; ++back) {
      log.take_back(m, panels);
      const auto& [want_m, want_s] = states[steps - 1 - back];
      if (back + 1 == depth || back < 8) expect_same(m, want_m, panels, want_s);
      ASSERT_EQ(m.p, want_m.p);
      ASSERT_EQ(m.a, want_m.a);
    }
    EXPECT_TRUE(log.empty());
    // Stepping again after taking back fills the log from there.
    log.begin_step(m, 4);
    step(m, on);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(log.take_back(m, panels).view_top, 4);
  }
}

}  // namespace
}  // namespace zirpo
