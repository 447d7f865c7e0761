// Console writes into the screen model: the cost under every drawing
// operation of the program.

#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "host/headless_host.h"

namespace {

// An 80-character line written into a 59-column window: every write wraps,
// and the window scrolls once it is full.
void BM_ConsoleWriteLineInWindow(benchmark::State& state) {
  zirpo::HeadlessHost host;
  zirpo::Console c;
  zirpo::start_console(c, host);
  zirpo::set_window(c, 2, 2, 60, 20);
  std::string line;
  for (int i = 0; i < 80; ++i) line += static_cast<char>('A' + i % 26);
  for (auto _ : state) {
    zirpo::write_text(c, line);
    benchmark::DoNotOptimize(c.screen.cells.data());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<long>(line.size()));
}
BENCHMARK(BM_ConsoleWriteLineInWindow);

// The same line written at a fixed place on the full screen, as the panels do.
void BM_ConsoleWriteAt(benchmark::State& state) {
  zirpo::HeadlessHost host;
  zirpo::Console c;
  zirpo::start_console(c, host);
  const std::string text = "  31  GEM 31    +0000";
  for (auto _ : state) {
    zirpo::write_at(c, 30, 10, text);
    benchmark::DoNotOptimize(c.screen.cells.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ConsoleWriteAt);

}  // namespace
