// Run throughput in instructions per second on one nested-loop program, side
// by side: the bare machine (the step with a listener that shows nothing),
// Run on the headless host with every panel update, and Run through the
// terminal renderer on a drained pseudo-terminal. bench_main.cpp prints the
// two ratios after the run.

#include "run_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "console/keys.h"
#include "drained_terminal.h"
#include "host/headless_host.h"
#include "host/terminal_host.h"
#include "machine/machine.h"
#include "machine/panels.h"
#include "machine/step.h"
#include "shell/program.h"
#include "support/fake_file_system.h"
#include "support/fake_printer.h"

namespace zirpo {
namespace {

constexpr std::int16_t op(OpCode code, int address) { return instruction_value(code, address); }

// A pupil's loops to 9999 inside a loop to `outer`, as the compiler lays
// them out (I in 30, J in 31, the constants 1, 9999, outer and 0 after them):
//
//   I := 0; WHILE I < outer DO BEGIN J := 0; WHILE J < 9999 DO J := J + 1; I := I + 1 END
//
// About 70,000 instructions per outer turn; 900 turns make about 63 M.
void load_nested_loops(Machine& m, int outer) {
  initialise_machine(m);
  const std::int16_t code[] = {
      op(OpCode::hent, 35), op(OpCode::gem, 30),                                // 0  I := 0
      op(OpCode::hent, 30), op(OpCode::sub, 34), op(OpCode::hneg, 6),           // 2  I < outer?
      op(OpCode::stop, 0),                                                      // 5
      op(OpCode::hent, 35), op(OpCode::gem, 31),                                // 6  J := 0
      op(OpCode::hent, 31), op(OpCode::sub, 33), op(OpCode::hneg, 12),          // 8  J < 9999?
      op(OpCode::hop, 16),                                                      // 11
      op(OpCode::hent, 31), op(OpCode::add, 32), op(OpCode::gem, 31),           // 12 J := J + 1
      op(OpCode::hop, 8),                                                       // 15
      op(OpCode::hent, 30), op(OpCode::add, 32), op(OpCode::gem, 30),           // 16 I := I + 1
      op(OpCode::hop, 2),                                                       // 19
  };
  for (std::size_t i = 0; i < std::size(code); ++i) m.cells[i] = code[i];
  m.cells[30] = 0;
  m.cells[31] = 0;
  m.cells[32] = 1;
  m.cells[33] = 9999;
  m.cells[34] = static_cast<std::int16_t>(outer);
  m.cells[35] = 0;
  m.code_end_mark = 29;
}

// The instructions the program runs to its STOP, counted once.
long instructions_to_stop(int outer) {
  struct Counter : MachineListener {};
  Machine m;
  load_nested_loops(m, outer);
  Counter silent;
  long n = 1;
  while (step(m, silent) == StepOutcome::running) ++n;
  return n;
}

void count_instructions(benchmark::State& state, long per_iteration) {
  state.counters[kInstructionsPerSecond] =
      benchmark::Counter(static_cast<double>(state.iterations() * per_iteration), benchmark::Counter::kIsRate);
}

void BM_NestedLoopBare(benchmark::State& state) {
  const int outer = static_cast<int>(state.range(0));
  const long instructions = instructions_to_stop(outer);
  Machine m;
  MachineListener silent;
  for (auto _ : state) {
    state.PauseTiming();
    load_nested_loops(m, outer);
    state.ResumeTiming();
    long n = 1;
    while (step(m, silent) == StepOutcome::running) ++n;
    benchmark::DoNotOptimize(n);
    if (n != instructions) state.SkipWithError("the program ran a different number of instructions");
  }
  count_instructions(state, instructions);
}

// The keys of one run: the title's key, Run from the main menu with the
// program in memory, then no key until it stops, and Esc at the end texts.
// The script ends in the main menu.
void script_nested_run(HeadlessHost& script, Program& program, int outer,
                       PanelDrawing drawing = PanelDrawing::changes_only) {
  script.key(' ').then([&program, outer, drawing] {
    program.panels.drawing = drawing;
    load_nested_loops(program.machine, outer);
    program.machine_panels.draw_memory_panel();
  });
  script.type("r").idle(1 << 30).key(key::esc);
}

void run_to_script_end(Program& program) {
  try {
    run_program(program);
  } catch (const ScriptEnd&) {
  }
}

void run_headless(benchmark::State& state, PanelDrawing drawing) {
  const int outer = static_cast<int>(state.range(0));
  const long instructions = instructions_to_stop(outer);
  testing::FakeFileSystem fs;
  testing::FakePrinter printer;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessHost host;
    auto program = std::make_unique<Program>(host, fs, printer);
    script_nested_run(host, *program, outer, drawing);
    state.ResumeTiming();
    run_to_script_end(*program);
    state.PauseTiming();
    // Every instruction but the STOP is followed by the key test.
    if (host.polls != instructions - 1) state.SkipWithError("the run did not execute the expected instructions");
    program.reset();
    state.ResumeTiming();
  }
  count_instructions(state, instructions);
}

void BM_NestedLoopRunHeadless(benchmark::State& state) { run_headless(state, PanelDrawing::changes_only); }

// The same with every effect drawn whole by the panel operations: what Run
// did before it stored only the changed fields.
void BM_NestedLoopRunHeadlessPlainDrawing(benchmark::State& state) { run_headless(state, PanelDrawing::reference); }

// The terminal host itself draws and is asked for keys during the run, as in
// the real program (no key arrives, so the run goes to its STOP); only the
// keys the program waits for come from a script.
class ScriptedTerminalHost final : public TerminalHost {
 public:
  using TerminalHost::TerminalHost;
  HeadlessHost* script = nullptr;

  void attach(const Screen& screen) override {
    TerminalHost::attach(screen);
    script->attach(screen);
  }
  HostKey wait_key() override {
    present();
    return script->wait_key();
  }
};

void BM_NestedLoopRunTerminal(benchmark::State& state) {
  const int outer = static_cast<int>(state.range(0));
  const long instructions = instructions_to_stop(outer);
  DrainedTerminal pty;
  if (!pty.ok()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  ScriptedTerminalHost terminal(pty.host_options());
  if (!terminal.started()) {
    state.SkipWithError(terminal.error().c_str());
    return;
  }
  testing::FakeFileSystem fs;
  testing::FakePrinter printer;
  const long presents_before = terminal.counters().presents;
  const long bytes_before = pty.bytes();
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessHost script;
    terminal.script = &script;
    auto program = std::make_unique<Program>(terminal, fs, printer);
    script_nested_run(script, *program, outer);
    int stopped_at = -1, turns = -1;
    script.then([&] {
      stopped_at = program->machine.p;
      turns = program->machine.cells[30];
    });
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    run_to_script_end(*program);
    state.PauseTiming();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // P after the STOP at 5, and every outer turn done.
    if (stopped_at != 6 || turns != outer) state.SkipWithError("the run did not end at its STOP");
    program.reset();
    state.ResumeTiming();
  }
  terminal.finish();
  count_instructions(state, instructions);
  state.counters["presents_per_second"] = static_cast<double>(terminal.counters().presents - presents_before) / seconds;
  state.counters["bytes_per_second"] = static_cast<double>(pty.bytes() - bytes_before) / seconds;
}

// 900 outer turns: about 63 M instructions per run.
constexpr int kOuterTurns = 900;


// With repetitions, the best rate of each beside the median: on a shared
// machine other work only ever slows a run down.
double largest(const std::vector<double>& values) { return *std::max_element(values.begin(), values.end()); }

BENCHMARK(BM_NestedLoopBare)->Arg(kOuterTurns)->Unit(benchmark::kMillisecond)->ComputeStatistics(kBest, largest);
BENCHMARK(BM_NestedLoopRunHeadless)->Arg(kOuterTurns)->Unit(benchmark::kMillisecond)->ComputeStatistics(kBest, largest);
BENCHMARK(BM_NestedLoopRunTerminal)->Arg(kOuterTurns)->Unit(benchmark::kMillisecond)->ComputeStatistics(kBest, largest);
BENCHMARK(BM_NestedLoopRunHeadlessPlainDrawing)->Arg(kOuterTurns / 10)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace zirpo
