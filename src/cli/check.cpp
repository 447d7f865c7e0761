#include "cli/check.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "cli/program_file.h"

namespace zirpo::cli {
namespace {

// UD's values kept beyond the expected ones, to show what went wrong.
constexpr std::size_t kExtraOutputs = 8;

// The case's numbers for IND; UD's values kept, up to a bound: a program
// that writes on and on is stopped by the step limit, not by memory.
class CaseIo : public RunIo {
 public:
  CaseIo(const std::vector<std::int16_t>& input, std::size_t keep) : input_(input), keep_(keep) {}
  std::optional<std::int16_t> input() override {
    if (next_ == input_.size()) return std::nullopt;
    return input_[next_++];
  }
  void output(std::int16_t value) override {
    if (got.size() < keep_) got.push_back(value);
    else overflowed = true;
  }
  std::vector<std::int16_t> got;
  bool overflowed = false;

 private:
  const std::vector<std::int16_t>& input_;
  std::size_t next_ = 0;
  std::size_t keep_;
};

std::string numbers_text(const std::vector<std::int16_t>& v) {
  if (v.empty()) return "nothing";
  std::string out;
  for (std::int16_t n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
  return out;
}

std::string numbers_field(const std::vector<std::int16_t>& v) {
  std::string out;
  for (std::int16_t n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
  return out;
}

const char* verdict_key(Verdict v) {
  switch (v) {
    case Verdict::pass: return "pass";
    case Verdict::wrong_output: return "wrong_output";
    case Verdict::step_limit: return "step_limit";
    case Verdict::input_ran_out: return "input_ran_out";
    case Verdict::division_by_zero: return "division_by_zero";
    case Verdict::translation_error: return "translation_error";
    case Verdict::unreadable: return "unreadable";
    case Verdict::unreadable_folder: return "unreadable_folder";
  }
  return "";
}

std::string case_text(const CaseResult& r, const TestCase& c, std::int64_t max_steps) {
  switch (r.verdict) {
    case Verdict::pass: return "pass";
    case Verdict::wrong_output:
      return "wrong output: expected " + numbers_text(c.output) + ", got " + numbers_text(r.got) + (r.more ? " ..." : "");
    case Verdict::step_limit: return "step limit: no STOP after " + std::to_string(max_steps) + " steps";
    case Verdict::input_ran_out:
      return "input ran out: IND at cell " + std::to_string(r.address) + " after " + std::to_string(c.input.size()) +
             (c.input.size() == 1 ? " number" : " numbers");
    case Verdict::division_by_zero: return "DIVISION MED 0 at cell " + std::to_string(r.address);
    default: return "";
  }
}

std::string case_label(const std::vector<TestCase>& cases, std::size_t i) {
  const TestCase& c = cases[i];
  return std::to_string(i + 1) + (c.name.empty() ? "" : " " + c.name);
}

// Characters, not bytes: names hold Danish letters.
std::size_t width_of(const std::string& utf8_text) {
  return static_cast<std::size_t>(
      std::count_if(utf8_text.begin(), utf8_text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

std::string padded(const std::string& text, std::size_t width) {
  const std::size_t w = width_of(text);
  return w >= width ? text : text + std::string(width - w, ' ');
}

}  // namespace

FileResult check_file(const std::string& path, const std::vector<TestCase>& cases, std::int64_t max_steps) {
  FileResult result;
  result.path = printable_text(path);
  auto f = std::make_unique<ProgramFile>();
  f->path = path;
  load_and_translate(*f);
  if (f->read != FileRead::read) {
    result.file_verdict = Verdict::unreadable;
    result.problem = read_problem(*f);
    return result;
  }
  if (f->record.result != CompileResult::ok) {
    result.file_verdict = Verdict::translation_error;
    result.problem = error_position_text(*f);
    return result;
  }
  for (const TestCase& c : cases) {
    Machine m = f->machine;
    CaseIo io(c.input, c.output.size() + kExtraOutputs);
    const RunSummary s = run_machine(m, io, max_steps, Trace::off);
    CaseResult r;
    r.address = s.address;
    r.got = std::move(io.got);
    r.more = io.overflowed;
    switch (s.end) {
      case RunEnd::stopped: r.verdict = !r.more && r.got == c.output ? Verdict::pass : Verdict::wrong_output; break;
      case RunEnd::step_limit: r.verdict = Verdict::step_limit; break;
      case RunEnd::division_by_zero: r.verdict = Verdict::division_by_zero; break;
      case RunEnd::input_ended: r.verdict = Verdict::input_ran_out; break;
      case RunEnd::output_failed: r.verdict = Verdict::wrong_output; break;  // not met: the output stays in memory
    }
    result.cases.push_back(std::move(r));
  }
  return result;
}

std::vector<FileResult> check_files(const std::vector<std::string>& paths, const std::vector<TestCase>& cases,
                                    std::int64_t max_steps, unsigned threads,
                                    const std::function<void(std::size_t, std::size_t)>& progress) {
  std::vector<FileResult> results(paths.size());
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(paths.size(), 1)));

  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto work = [&] {
    for (std::size_t i = next++; i < paths.size(); i = next++) {
      results[i] = check_file(paths[i], cases, max_steps);
      if (++done == paths.size()) {
        std::lock_guard lock(mutex);
        finished.notify_all();
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  if (progress) {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done == paths.size(); }))
      progress(done, paths.size());
  }
  for (std::thread& t : pool) t.join();
  if (progress) progress(paths.size(), paths.size());
  return results;
}

std::vector<FileResult> folder_rows(const std::vector<FolderError>& errors) {
  std::vector<FileResult> rows;
  for (const FolderError& e : errors) {
    FileResult r;
    r.path = printable_text(e.path);
    r.file_verdict = Verdict::unreadable_folder;
    r.problem = "cannot read folder: " + e.reason;
    rows.push_back(std::move(r));
  }
  return rows;
}

bool passed(const FileResult& r) {
  if (r.file_verdict != Verdict::pass) return false;
  return std::all_of(r.cases.begin(), r.cases.end(), [](const CaseResult& c) { return c.verdict == Verdict::pass; });
}

std::string result_table(const std::vector<FileResult>& results, const std::vector<TestCase>& cases,
                         std::int64_t max_steps) {
  std::size_t file_width = 4, case_width = 4;
  for (const FileResult& r : results) file_width = std::max(file_width, width_of(r.path));
  for (std::size_t i = 0; i < cases.size(); ++i) case_width = std::max(case_width, width_of(case_label(cases, i)));
  std::string out = padded("FILE", file_width) + "  " + padded("CASE", case_width) + "  RESULT\n";
  std::size_t files = 0, files_passed = 0, case_count = 0, cases_passed = 0, folders = 0;
  for (const FileResult& r : results) {
    if (r.file_verdict == Verdict::unreadable_folder) {
      ++folders;
      out += padded(r.path, file_width) + "  " + padded("-", case_width) + "  " + r.problem + "\n";
      continue;
    }
    ++files;
    if (passed(r)) ++files_passed;
    case_count += cases.size();
    if (r.file_verdict != Verdict::pass) {
      const std::string what = r.file_verdict == Verdict::translation_error ? "translation error " + r.problem : r.problem;
      out += padded(r.path, file_width) + "  " + padded("-", case_width) + "  " + what + "\n";
      continue;
    }
    for (std::size_t i = 0; i < r.cases.size(); ++i) {
      if (r.cases[i].verdict == Verdict::pass) ++cases_passed;
      out += padded(r.path, file_width) + "  " + padded(case_label(cases, i), case_width) + "  " +
             case_text(r.cases[i], cases[i], max_steps) + "\n";
    }
  }
  out += "\n" + std::to_string(files) + (files == 1 ? " file, " : " files, ") + std::to_string(files_passed) +
         " passed every case; " + std::to_string(cases_passed) + " of " + std::to_string(case_count) + " cases passed";
  if (folders > 0)
    out += "; errors: " + std::to_string(folders) + (folders == 1 ? " folder" : " folders") + " could not be read";
  out += "\n";
  return out;
}

std::string result_csv(const std::vector<FileResult>& results, const std::vector<TestCase>& cases,
                       std::int64_t max_steps) {
  std::string out = "file,case,result,expected,got,message\n";
  for (const FileResult& r : results) {
    if (r.file_verdict != Verdict::pass) {
      out += csv_text_field(r.path) + ",," + verdict_key(r.file_verdict) + ",,," + csv_text_field(r.problem) + "\n";
      continue;
    }
    for (std::size_t i = 0; i < r.cases.size(); ++i) {
      const CaseResult& c = r.cases[i];
      out += csv_text_field(r.path) + "," + csv_text_field(case_label(cases, i)) + "," + verdict_key(c.verdict) + "," +
             csv_field(numbers_field(cases[i].output)) + "," + csv_field(numbers_field(c.got)) + "," +
             csv_text_field(case_text(c, cases[i], max_steps)) + "\n";
    }
  }
  return out;
}

}  // namespace zirpo::cli
