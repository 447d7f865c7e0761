// The benchmarks' main: the usual console report, then the ratios of the Run
// benchmarks measured in this same run, against their targets (with
// --benchmark_repetitions, from each benchmark's best repetition).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "run_bench.h"

namespace {

// Shows results as the console reporter does and also keeps one rate per benchmark, keyed by the
// function name without its argument, to compare once everything has run. main hands a single
// reporter to the library, which calls ReportRuns as results arrive; print_ratios only reads what
// was gathered by then, so it has to follow RunSpecifiedBenchmarks. A rate from a best aggregate
// replaces a plain one and is not displaced by later plain runs.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // With repetitions the best repetition stands for the benchmark.
      const bool best = run.run_type == Run::RT_Aggregate && run.aggregate_name == zirpo::kBest;
      // Other aggregates, such as the mean and median, are passed over here; otherwise they would
      // overwrite the rate under the same name.
      if (run.error_occurred || (run.run_type != Run::RT_Iteration && !best)) continue;
      const auto counter = run.counters.find(zirpo::kInstructionsPerSecond);
      if (counter == run.counters.end()) continue;
      const std::string name = run.run_name.function_name;
      // Among plain runs the latest one wins, until bests_ holds the name; from then on only
      // another best may overwrite the rate.
      if (best || bests_.count(name) == 0) rates_[name] = counter->second.value;
      if (best) bests_.insert(name);
    }
  }

  void print_ratios() const {
    const double bare = rate(zirpo::kBareRun), headless = rate(zirpo::kHeadlessRun), terminal = rate(zirpo::kTerminalRun);
    if (bare <= 0 && headless <= 0 && terminal <= 0) return;
    std::printf("\nRun, instructions per second: bare %.1f M, headless %.1f M, terminal %.1f M\n", bare / 1e6,
                headless / 1e6, terminal / 1e6);
    print_ratio("headless / bare", headless, bare, zirpo::kHeadlessPerBareTarget);
    print_ratio("terminal / headless", terminal, headless, zirpo::kTerminalPerHeadlessTarget);
  }

 private:
  double rate(const char* name) const {
    const auto it = rates_.find(name);
    // Zero marks a benchmark that was filtered out or failed, and print_ratio tests for it before
    // dividing.
    return it == rates_.end() ? 0 : it->second;
  }
  static void print_ratio(const char* what, double numerator, double denominator, double target) {
    if (numerator <= 0 || denominator <= 0) {
      std::printf("  %-20s not measured\n", what);
      return;
    }
    const double ratio = numerator / denominator;
    std::printf("  %-20s %.3f (target >= %.2f: %s)\n", what, ratio, target, ratio >= target ? "met" : "NOT MET");
  }
  std::map<std::string, double> rates_;
  std::set<std::string> bests_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.print_ratios();
  benchmark::Shutdown();
  return 0;
}
