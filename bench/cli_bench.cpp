// The command line's path with no screen: a pupil's program read, translated
// and run as `zirpo run` does it, `zirpo check` over a class of 1,000 files
// with 3 cases each on all cores, and over 1,000 pupils' folders with 5
// cases each, marked and summed up, on all cores and on one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/cases.h"
#include "cli/check.h"
#include "cli/commands.h"
#include "cli/grade_report.h"
#include "cli/pupils.h"

namespace zirpo::cli {
namespace {

namespace fs = std::filesystem;

// A typical exercise: read N, add 1..N, write the sum and the count down.
const std::vector<std::string> kSumProgram{
    "VAR N, I, SUM : INTEGER;", "BEGIN", "READ(N);", "I := 0;", "SUM := 0;", "WHILE I < N DO",
    "BEGIN",                    "I := I + 1;", "SUM := SUM + I", "END;", "WRITE(SUM);", "WRITE(I)", "END."};

void write_program(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary);
  for (const std::string& l : lines) out << l << "\r\n";
}

struct TempDir {
  TempDir() : path(fs::temp_directory_path() / ("zirpo_bench_" + std::to_string(::getpid()))) {
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
  fs::path path;
};

void BM_RunTypicalProgram(benchmark::State& state) {
  TempDir dir;
  const fs::path file = dir.path / "SUM.ZPA";
  write_program(file, kSumProgram);
  RunOptions o;
  o.file = file.string();
  o.inputs = {"100"};
  for (auto _ : state) {
    std::istringstream in;
    std::ostringstream out, err;
    if (run_command(o, in, out, err) != exit_ok || out.str() != "5050\n100\n") state.SkipWithError("wrong run");
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_RunTypicalProgram)->Unit(benchmark::kMicrosecond);

// A class's programs: most right, every tenth wrong, every tenth that does not translate.
const std::vector<std::string>& pupils_program(int pupil) {
  static const std::vector<std::string> wrong = [] {
    std::vector<std::string> lines = kSumProgram;
    lines[8] = "SUM := SUM + N";
    return lines;
  }();
  static const std::vector<std::string> broken = [] {
    std::vector<std::string> lines = kSumProgram;
    lines[8] = "SUM := SUM + J";
    return lines;
  }();
  return pupil % 10 == 3 ? wrong : pupil % 10 == 7 ? broken : kSumProgram;
}

void BM_Check1000Files(benchmark::State& state) {
  TempDir dir;
  for (int i = 0; i < 1000; ++i) write_program(dir.path / ("elev" + std::to_string(i) + ".zpa"), pupils_program(i));
  const CasesParse cases = parse_cases("input: 10\noutput: 55 10\n\ninput: 100\noutput: 5050 100\n\ninput: 0\noutput: 0 0\n");
  for (auto _ : state) {
    const Selection s = files_as_pupils({dir.path.string()}, "").selection;
    const std::vector<FileResult> results = check_submissions(s, cases.cases, kDefaultMaxSteps, 0, {});
    std::size_t passed_files = 0;
    for (const FileResult& r : results) passed_files += passed(r) ? 1 : 0;
    if (results.size() != 1000 || passed_files != 800) state.SkipWithError("wrong results");
    benchmark::DoNotOptimize(results);
  }
  state.counters["files"] = 1000;
  state.counters["threads"] = static_cast<double>(std::max(1u, std::thread::hardware_concurrency()));
}
BENCHMARK(BM_Check1000Files)->Unit(benchmark::kMillisecond)->UseRealTime();

// A class folder of 1,000 pupils' folders, one exercise each, 5 cases: the
// folder walk, the checks, the marks and the summary, as `check --pupils`
// does them; on all cores (argument 0) and on one.
void BM_CheckClassOf1000Pupils(benchmark::State& state) {
  TempDir dir;
  for (int i = 0; i < 1000; ++i) {
    const std::vector<std::string>& lines = pupils_program(i);
    const fs::path pupil = dir.path / ("elev" + std::to_string(i));
    fs::create_directories(pupil);
    write_program(pupil / (i % 2 == 0 ? "opg1.zpa" : "OPG1.ZPA"), lines);
    write_program(pupil / "opg2.zpa", kSumProgram);  // another exercise, left out by --name
  }
  const CasesParse cases = parse_cases(
      "input: 10\noutput: 55 10\n\ninput: 100\noutput: 5050 100\n\ninput: 0\noutput: 0 0\n\n"
      "input: 1\noutput: 1 1\n\ninput: 50\noutput: 1275 50\n");
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    const FoundClass found = folders_as_pupils(dir.path.string(), "opg1");
    std::vector<FileResult> results = check_submissions(found.selection, cases.cases, kDefaultMaxSteps, threads, {});
    const ClassMarks marks = mark_class(found.selection, std::move(results), cases.cases);
    const std::string summary = summary_report(marks, cases.cases, ReportSettings{});
    std::size_t full_marks = 0;
    for (const PupilMark& m : marks.rows) full_marks += m.points == 5 ? 1 : 0;
    if (marks.rows.size() != 1000 || full_marks != 800) state.SkipWithError("wrong marks");
    benchmark::DoNotOptimize(summary);
  }
  state.counters["pupils"] = 1000;
  state.counters["threads"] = threads == 0 ? static_cast<double>(std::max(1u, std::thread::hardware_concurrency())) : threads;
}
BENCHMARK(BM_CheckClassOf1000Pupils)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zirpo::cli
