// Run throughput in instructions per second on a counting loop
// (0 HENT 20, 1 ADD 21, 2 GEM 20, 3 HOP 0), with every panel update, on
// the headless host; and the bare instruction loop without any drawing as
// the reference.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "console/keys.h"
#include "host/headless_host.h"
#include "machine/machine.h"
#include "shell/program.h"

namespace zirpo {
namespace {

class FixedFileSystem : public FileSystem {
 public:
  std::string current_directory() override { return "C:\\"; }
  bool change_directory(std::string_view) override { return false; }
};

class NullPrinter : public PrinterChannel {
 public:
  bool write(std::string_view) override { return true; }
};

void load_counting_loop(Machine& m) {
  m.cells[0] = 220;   // HENT 20
  m.cells[1] = 421;   // ADD 21
  m.cells[2] = 320;   // GEM 20
  m.cells[3] = 1000;  // HOP 0
  m.cells[20] = 0;
  m.cells[21] = 1;
}

// Start-up, Run from the main menu, `instructions` instructions without a
// key, then Esc, one key for the interrupted texts, and the script ends in
// the menu.
void run_counting_loop(benchmark::State& state, long instructions) {
  FixedFileSystem fs;
  NullPrinter printer;
  for (auto _ : state) {
    state.PauseTiming();
    HeadlessHost host;
    auto program = std::make_unique<Program>(host, fs, printer);
    host.key(' ').then([&] { load_counting_loop(program->machine); });
    host.type("r").idle(static_cast<int>(instructions - 1)).key(key::esc).key('x');
    state.ResumeTiming();
    try {
      run_program(*program);
    } catch (const ScriptEnd&) {
    }
    state.PauseTiming();
    if (host.polls != instructions) state.SkipWithError("the run did not execute the expected instructions");
    benchmark::DoNotOptimize(program->machine.a);
    program.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * instructions);
}

void BM_RunHeadless(benchmark::State& state) { run_counting_loop(state, state.range(0)); }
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

}  // namespace
}  // namespace zirpo
