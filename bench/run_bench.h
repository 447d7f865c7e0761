#pragma once
// What the Run benchmarks report, for the ratios printed after them.

namespace zirpo {

// The counter every Run benchmark reports.
inline constexpr const char* kInstructionsPerSecond = "instructions_per_second";

// The statistic of repetitions that the ratios use when there is one: the
// best rate of each benchmark.
inline constexpr const char* kBest = "best";

// The benchmarks' names (each followed by its argument).
inline constexpr const char* kBareRun = "BM_NestedLoopBare";
inline constexpr const char* kHeadlessRun = "BM_NestedLoopRunHeadless";
inline constexpr const char* kTerminalRun = "BM_NestedLoopRunTerminal";

// The targets: Run with every panel update against the bare machine, and
// through the terminal renderer against headless.
inline constexpr double kHeadlessPerBareTarget = 0.25;
inline constexpr double kTerminalPerHeadlessTarget = 0.9;

}  // namespace zirpo
