// The translation of a full text of 201 lines: the compiler alone, and
// Oversætter on the headless host.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "host/headless_host.h"
#include "shell/program.h"
#include "compiler/translation_screen.h"
#include "shell/command_contexts.h"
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

// compile() with the silent listener: the compiler alone.
void BM_CompileLongProgram(benchmark::State& state) {
  TextBuffer text;
  clear_text(text);
  const std::vector<std::string> lines = long_program();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text.last_line = static_cast<int>(i);
    store_line(text, static_cast<int>(i), lines[i]);
  }
  Machine machine;
  initialise_machine(machine);
  CompilerState compiler;
  TranslationListener silent;
  for (auto _ : state) {
    if (compile(text, machine, compiler, silent).result != CompileResult::ok) state.SkipWithError("translation failed");
    benchmark::DoNotOptimize(machine.cells);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_CompileLongProgram)->Unit(benchmark::kMicrosecond);

// Oversætter: the same with every panel update drawn into the screen model.
void BM_TranslateLongProgramOnScreen(benchmark::State& state) {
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
  ProgramScreen screen(p);
  for (auto _ : state) {
    p.step.stepping = false;
    translate_on_screen(translation_place(p), screen);
    if (p.compiler.record.result != CompileResult::ok) state.SkipWithError("translation failed");
    benchmark::DoNotOptimize(p.machine.cells);
  }
  state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_TranslateLongProgramOnScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zirpo
