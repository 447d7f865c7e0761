// Oversætter on a full text of 201 lines, on the headless host with every
// panel update drawn into the screen model.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/headless_host.h"
#include "shell/program.h"
#include "shell/screen_translation.h"
#include "support/fake_file_system.h"
#include "support/fake_printer.h"

namespace zirpo {
namespace {

// 201 lines of 28 columns: mostly lone names, which the scanner reads in
// full and which generate no code, with enough statements of every kind
// to fill 26 code cells.
std::vector<std::string> long_program() {
  std::vector<std::string> lines{"VAR X, Y : INTEGER;", "BEGIN READ(X);"};
  for (int i = 0; i < 5; ++i) lines.push_back("X := X + Y;");
  lines.push_back("WHILE X > Y DO X := X - 1;");
  lines.push_back("WRITE(X);");
  while (lines.size() < 200) lines.push_back("Y; Y; Y; Y; Y; Y; Y; Y; Y;");
  lines.push_back("END.");
  return lines;
}

void BM_TranslateLongProgram(benchmark::State& state) {
  HeadlessHost host;
  testing::FakeFileSystem fs;
  testing::FakePrinter printer;
  Program p(host, fs, printer);
  start_console(p.console, host);
  set_base_colours(p.console, p.console.roles.normal);
  initialise_machine(p.machine);
  clear_text(p.text);
  const std::vector<std::string> lines = long_program();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    p.text.last_line = static_cast<int>(i);
    store_line(p.text, static_cast<int>(i), lines[i]);
  }
  host.idle(1 << 30);  // no key is ever pressed
  for (auto _ : state) {
    p.shell.step_flag = false;
    translate(p);
    if (p.compiler.record.result != CompileResult::ok) state.SkipWithError("translation failed");
    benchmark::DoNotOptimize(p.machine.cells);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_TranslateLongProgram)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zirpo
