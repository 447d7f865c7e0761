// The terminal host's renderer on a pseudo-terminal: time and bytes to
// present a whole new screen and a one-cell change. A reader thread drains
// the terminal and counts what it receives.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "console/screen.h"
#include "drained_terminal.h"
#include "host/terminal_host.h"

namespace {

void present_benchmark(benchmark::State& state, bool whole_screen) {
  DrainedTerminal term;
  if (!term.ok()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  zirpo::TerminalHost host(term.host_options());
  if (!host.started()) {
    state.SkipWithError(host.error().c_str());
    return;
  }
  zirpo::Screen screen;
  screen.cursor_shape = zirpo::CursorShape::hidden;
  host.attach(screen);
  host.present();
  const long bytes_before = term.settled_bytes();
  const long presents_before = host.counters().presents;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    if (whole_screen) {
      // Every cell a new character and colour, scattered so that no
      // scrolling or character shifting can stand in for redrawing.
      for (std::size_t i = 0; i < screen.cells.size(); ++i) {
        const std::size_t h = (i * 2654435761u + static_cast<std::size_t>(frame) * 40503u) >> 7;
        screen.cells[i] = zirpo::Cell{static_cast<std::uint8_t>('A' + h % 26), static_cast<std::uint8_t>((h % 8) << 4 | 7)};
      }
    } else {
      screen.at(40, 12).ch = static_cast<std::uint8_t>('0' + frame % 10);
    }
    host.present();
  }
  const long bytes = term.settled_bytes() - bytes_before;
  const long presents = host.counters().presents - presents_before;
  state.counters["bytes_per_present"] = presents > 0 ? static_cast<double>(bytes) / static_cast<double>(presents) : 0;
  state.counters["presents"] = static_cast<double>(presents);
  state.SetBytesProcessed(bytes);
  host.finish();
}

// Run's loop: a cell changes and key_available is asked, over and over. The
// host must keep this cheap and present about 60 times a second.
void BM_TerminalKeyAvailableDuringRun(benchmark::State& state) {
  DrainedTerminal term;
  if (!term.ok()) {
    state.SkipWithError("no pseudo-terminal");
    return;
  }
  zirpo::TerminalHost host(term.host_options());
  if (!host.started()) {
    state.SkipWithError(host.error().c_str());
    return;
  }
  zirpo::Screen screen;
  host.attach(screen);
  host.present();
  const long presents_before = host.counters().presents;
  const long polls_before = host.counters().polls;
  const auto start = std::chrono::steady_clock::now();
  std::uint8_t n = 0;
  for (auto _ : state) {
    screen.at(45, 10).ch = static_cast<std::uint8_t>('0' + (++n % 10));
    benchmark::DoNotOptimize(host.key_available());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["presents_per_second"] = static_cast<double>(host.counters().presents - presents_before) / seconds;
  state.counters["polls_per_second"] = static_cast<double>(host.counters().polls - polls_before) / seconds;
  host.finish();
}
BENCHMARK(BM_TerminalKeyAvailableDuringRun)->MinTime(1.0);

void BM_TerminalPresentFullScreen(benchmark::State& state) { present_benchmark(state, true); }
void BM_TerminalPresentOneCell(benchmark::State& state) { present_benchmark(state, false); }
BENCHMARK(BM_TerminalPresentFullScreen);
BENCHMARK(BM_TerminalPresentOneCell);

}  // namespace
