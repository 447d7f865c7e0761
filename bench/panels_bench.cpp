// Show cell in each of its forms: the memory panel's cost after every GEM
// and IND of Run, and for every cell of a panel redraw.

#include <benchmark/benchmark.h>

#include <string_view>

#include "console/console.h"
#include "host/headless_host.h"
#include "machine/instruction_set.h"
#include "machine/panels.h"

namespace zirpo {
namespace {

// Answers "SUM" for every index, so the name form pays for no real lookup and draws the same three
// letters each time.
struct OneName final : VariableNames {
  std::string_view name(int) const override { return "SUM"; }
};

enum class Form { number, instruction, name };

// Setup stays outside the timed loop, so a turn costs one show_cell call and the address step.
// With both panel flags false, the number form is what remains.
void show_cell_benchmark(benchmark::State& state, Form form) {
  HeadlessHost host;
  Console c;
  start_console(c, host);
  Machine m;
  initialise_machine(m);
  PanelState panels;
  const OneName names;
  panels.instruction_view = form == Form::instruction;
  panels.name_form = form == Form::name;
  m.code_end_mark = 31;
  // Each slot gets a value to suit the form. Slot 30 holds HENT 30, or -1 - 30 % 25 = -6 for a
  // name, or 30 * 37 = 1110 as a number.
  for (int a = 0; a < layout::kSlotCount; ++a)
    m.cells[static_cast<std::size_t>(a)] = form == Form::instruction ? instruction_value(OpCode::hent, a)
                                           : form == Form::name      ? static_cast<std::int16_t>(-1 - a % 25)
                                                                     : static_cast<std::int16_t>(a * 37);
  const MachinePanels shown{c, m, panels, names};
  int address = 0;
  for (auto _ : state) {
    shown.show_cell(address);
    // Wraps to 0 after the last slot, so the address stays in range however many iterations run.
    address = (address + 1) % layout::kSlotCount;
    benchmark::DoNotOptimize(c.screen.cells.data());
  }
  // One item is one cell shown, so the reported rate is cells per second.
  state.SetItemsProcessed(state.iterations());
}

void BM_ShowCellNumberForm(benchmark::State& state) { show_cell_benchmark(state, Form::number); }
void BM_ShowCellInstructionForm(benchmark::State& state) { show_cell_benchmark(state, Form::instruction); }
void BM_ShowCellNameForm(benchmark::State& state) { show_cell_benchmark(state, Form::name); }
BENCHMARK(BM_ShowCellNumberForm);
BENCHMARK(BM_ShowCellInstructionForm);
BENCHMARK(BM_ShowCellNameForm);

}  // namespace
}  // namespace zirpo
