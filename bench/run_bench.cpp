// Run throughput in instructions per second on a counting loop
// (0 HENT 20, 1 ADD 21, 2 GEM 20, 3 HOP 0), with every panel update: on
// the headless host, and through the terminal renderer on a pseudo-terminal;
// and the bare instruction loop without any drawing as the reference.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "console/keys.h"
#include "host/headless_host.h"
#include "drained_terminal.h"
#include "host/terminal_host.h"
#include "machine/machine.h"
#include "shell/program.h"
#include "support/fake_file_system.h"
#include "support/fake_printer.h"

namespace zirpo {
namespace {

void load_counting_loop(Machine& m) {
  m.cells[0] = 220;   // HENT 20
  m.cells[1] = 421;   // ADD 21
  m.cells[2] = 320;   // GEM 20
  m.cells[3] = 1000;  // HOP 0
  m.cells[20] = 0;
  m.cells[21] = 1;
}

// The keys of one benchmark run: the title's key, then Run from the main
// menu, `instructions` instructions without a key, then Esc, one key for the
// interrupted texts, and the script ends in the menu.
void script_counting_run(HeadlessHost& script, Program& program, long instructions) {
  script.key(' ').then([&] { load_counting_loop(program.machine); });
  script.type("r").idle(static_cast<int>(instructions - 1)).key(key::esc).key('x');
}

void run_to_script_end(Program& program) {
  try {
    run_program(program);
  } catch (const ScriptEnd&) {
  }
}

void BM_RunHeadless(benchmark::State& state) {
  const long instructions = state.range(0);
  testing::FakeFileSystem fs;
  testing::FakePrinter printer;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessHost host;
    auto program = std::make_unique<Program>(host, fs, printer);
    script_counting_run(host, *program, instructions);
    state.ResumeTiming();
    run_to_script_end(*program);
    state.PauseTiming();
    if (host.polls != instructions) state.SkipWithError("the run did not execute the expected instructions");
    benchmark::DoNotOptimize(program->machine.a);
    program.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * instructions);
}
BENCHMARK(BM_RunHeadless)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The same loop as plain arithmetic on the machine state: what the drawing
// and the key test are measured against.
void BM_BareInstructionLoop(benchmark::State& state) {
  Machine m;
  initialise_machine(m);
  load_counting_loop(m);
  const long instructions = state.range(0);
  for (auto _ : state) {
    for (long i = 0; i < instructions; ++i) {
      const Instruction ins = decode(m.cells[static_cast<std::size_t>(m.p)]);
      m.p = static_cast<std::int16_t>(m.p >= 99 ? 0 : m.p + 1);
      std::int16_t& cell = m.cells[static_cast<std::size_t>(ins.operand)];
      switch (ins.code) {
        case 2: m.a = cell; break;
        case 3: cell = static_cast<std::int16_t>(m.a); break;
        case 4: m.a = normalise(m.a + cell); break;
        case 10: m.p = static_cast<std::int16_t>(ins.operand); break;
        default: break;
      }
    }
    benchmark::DoNotOptimize(m);
  }
  state.SetItemsProcessed(state.iterations() * instructions);
}
BENCHMARK(BM_BareInstructionLoop)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// The terminal host draws and is asked for keys exactly as in a real run;
// the keys themselves come from the script, so that the run is as long as
// the headless one.
class ScriptedTerminalHost : public Host {
 public:
  explicit ScriptedTerminalHost(TerminalHost& terminal) : terminal_(terminal) {}
  HeadlessHost script;

  void attach(const Screen& screen) override {
    terminal_.attach(screen);
    script.attach(screen);
  }
  void present() override { terminal_.present(); }
  HostKey wait_key() override {
    terminal_.present();
    return script.wait_key();
  }
  bool key_available() override {
    const bool terminal_key = terminal_.key_available();
    return script.key_available() || terminal_key;
  }
  void bell() override { terminal_.bell(); }
  int display_kind() override { return terminal_.display_kind(); }

 private:
  TerminalHost& terminal_;
};

void BM_RunTerminal(benchmark::State& state) {
  const long instructions = state.range(0);
  DrainedTerminal pty;
  if (!pty.ok()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  TerminalHost terminal(pty.host_options());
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
    ScriptedTerminalHost host(terminal);
    auto program = std::make_unique<Program>(host, fs, printer);
    script_counting_run(host.script, *program, instructions);
    const auto start = std::chrono::steady_clock::now();
    state.ResumeTiming();
    run_to_script_end(*program);
    state.PauseTiming();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (host.script.polls != instructions) state.SkipWithError("the run did not execute the expected instructions");
    program.reset();
    state.ResumeTiming();
  }
  terminal.finish();
  state.SetItemsProcessed(state.iterations() * instructions);
  state.counters["presents_per_second"] = static_cast<double>(terminal.counters().presents - presents_before) / seconds;
  state.counters["bytes_per_second"] = static_cast<double>(pty.bytes() - bytes_before) / seconds;
}
BENCHMARK(BM_RunTerminal)->Arg(2'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zirpo
