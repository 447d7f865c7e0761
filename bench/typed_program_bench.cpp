// Run throughput of a translated program, typed in and translated as a
// pupil would: a loop that counts for ever (X := X + 1 while 1 > 0). The
// browser benchmark (web/bench/web_bench.js) runs the same program in the
// same way and compares its rate with this one.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "console/keys.h"
#include "host/headless_host.h"
#include "shell/program.h"
#include "support/fake_file_system.h"
#include "support/fake_printer.h"

namespace zirpo {
namespace {

constexpr const char* kCountingProgram[] = {
    "VAR X : INTEGER;", "BEGIN", "X := 0;", "WHILE 1 > 0 DO", "X := X + 1", "END.",
};

void BM_RunHeadlessTypedCountingProgram(benchmark::State& state) {
  const long instructions = state.range(0);
  testing::FakeFileSystem fs;
  testing::FakePrinter printer;
  for (auto _ : state) {
    HeadlessHost host;
    auto program = std::make_unique<Program>(host, fs, printer);
    std::chrono::steady_clock::time_point start, end;
    long polls_before = 0;
    host.key(' ').type("e");
    for (const char* line : kCountingProgram) host.type(line).key(key::enter);
    host.key(key::esc).type("zo").idle(100000).key('x');  // no key while it translates
    host.then([&] {
      polls_before = host.polls;
      start = std::chrono::steady_clock::now();
    });
    host.type("r").idle(static_cast<int>(instructions)).key(key::esc);
    host.then([&] { end = std::chrono::steady_clock::now(); });
    host.key('x');
    try {
      run_program(*program);
    } catch (const ScriptEnd&) {
    }
    const long ran = host.polls - polls_before;
    if (ran < instructions) state.SkipWithError("the run did not execute the expected instructions");
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    benchmark::DoNotOptimize(program->machine.a);
  }
  state.SetItemsProcessed(state.iterations() * instructions);
}
BENCHMARK(BM_RunHeadlessTypedCountingProgram)->Arg(1'000'000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zirpo
