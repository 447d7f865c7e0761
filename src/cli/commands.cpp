#include "cli/commands.h"

#include <iostream>
#include <memory>

#include "cli/cases.h"
#include "cli/check.h"
#include "cli/folder_walk.h"
#include "cli/listing.h"
#include "cli/machine_run.h"
#include "cli/output_check.h"
#include "cli/program_file.h"

namespace zirpo::cli {
namespace {

// Reads and translates; on a fault writes its message and gives the status.
int load_or_report(ProgramFile& f, std::ostream& err) {
  load_and_translate(f);
  if (f.read != FileRead::read) {
    err << f.name << ": " << read_problem(f) << "\n";
    return exit_unreadable;
  }
  for (const std::string& w : read_warnings(f)) err << f.name << ": " << w << "\n";
  if (f.record.result != CompileResult::ok) {
    err << error_report(f);
    return exit_translation_error;
  }
  return exit_ok;
}

// IND's line from standard input: at most kIndLine characters are taken
// (the screen's field keeps the first 5 typed and drops the rest), the
// rest of the line is read and dropped. A "line" that has no end within
// Load's bound is no typed line: the input ends there.
constexpr std::size_t kIndLine = 256;

enum class LineRead { line, cut, endless, none };

LineRead read_ind_line(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  std::size_t length = 0;
  for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
    if (c == '\n') return length > kIndLine ? LineRead::cut : LineRead::line;
    if (++length <= kIndLine) line += static_cast<char>(c);
    else if (length > kLoadReadLimit) return LineRead::endless;
  }
  in.setstate(std::ios::eofbit);
  if (length == 0) return LineRead::none;
  return length > kIndLine ? LineRead::cut : LineRead::line;
}

// IND's numbers from the options first, then one line of stdin each; UD's
// values one per line. A write that fails stops the run.
class StreamIo : public RunIo {
 public:
  StreamIo(const RunOptions& o, const std::string& name, std::istream& in, std::ostream& out, std::ostream& err,
           WriteWatch& watch)
      : o_(o), name_(name), in_(in), out_(out), err_(err), watch_(watch) {}

  std::optional<std::int16_t> input() override {
    if (next_ < o_.inputs.size()) return typed_number(o_.inputs[next_++]);
    out_.flush();  // what was written so far is seen before the wait
    if (o_.prompt) err_ << ">> " << std::flush;  // the screen's IND prompt, for a person typing
    if (look()) return std::nullopt;
    std::string line;
    switch (read_ind_line(in_, line)) {
      case LineRead::line: break;
      case LineRead::cut:
        err_ << name_ << ": a line of standard input is longer than " << kIndLine << " characters; IND read the first "
             << kIndLine << "\n";
        break;
      case LineRead::endless:
        err_ << name_ << ": standard input has no line end within " << kLoadReadLimit << " bytes; the input ends there\n";
        return std::nullopt;
      case LineRead::none: return std::nullopt;
    }
    return typed_number(line);
  }

  void output(std::int16_t value) override {
    out_ << value << '\n';
    // With a trace on the terminal, UD's lines keep their place among the trace's.
    if (o_.trace) out_.flush();
    look();
  }

  void executed(int address, std::int16_t instruction, std::int32_t a) override {
    err_ << trace_line(address, instruction, a);
    if (!err_) output_failed = true;
  }

 private:
  bool look() {
    if (watch_.failed(out_) || !err_) output_failed = true;
    return output_failed;
  }

  const RunOptions& o_;
  const std::string& name_;
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  WriteWatch& watch_;
  std::size_t next_ = 0;
};

int run_status(const RunOptions& o, std::istream& in, std::ostream& out, std::ostream& err, WriteWatch& watch) {
  auto f = std::make_unique<ProgramFile>();
  f->path = o.file;
  if (const int status = load_or_report(*f, err); status != exit_ok) return status;
  StreamIo io(o, f->name, in, out, err, watch);
  const RunSummary s = run_machine(f->machine, io, o.max_steps, o.trace ? Trace::on : Trace::off);
  out.flush();
  watch.failed(out);
  switch (s.end) {
    case RunEnd::stopped: return exit_ok;
    case RunEnd::step_limit:
      err << f->name << ": no STOP after " << o.max_steps << " steps (--max-steps)\n";
      return exit_step_limit;
    case RunEnd::division_by_zero:
      err << f->name << ": DIVISION MED 0 at cell " << s.address << "\n";
      return exit_division_by_zero;
    case RunEnd::input_ended:
      err << f->name << ": IND at cell " << s.address << " found no more input\n";
      return exit_input_ran_out;
    case RunEnd::output_failed: return exit_write_failed;
  }
  return exit_ok;
}

int listing_status(const std::string& file, std::ostream& out, std::ostream& err) {
  auto f = std::make_unique<ProgramFile>();
  f->path = file;
  if (const int status = load_or_report(*f, err); status != exit_ok) return status;
  out << program_listing(*f);
  return exit_ok;
}

int check_status(const CheckOptions& o, std::ostream& out, std::ostream& err, WriteWatch& watch) {
  const CasesParse cases = read_cases_file(o.cases);
  if (!cases.error.empty()) {
    err << printable_text(o.cases) << (cases.error_line > 0 ? ":" + std::to_string(cases.error_line) : "") << ": " << cases.error << "\n";
    return exit_unreadable;
  }
  const FolderWalk walk = program_files(o.files);
  const std::vector<std::string>& paths = walk.files;
  if (paths.empty() && walk.errors.empty()) {
    err << "zirpo check: no .zpa files found\n";
    return exit_translation_error;
  }

  constexpr std::size_t kBarFiles = 20;  // fewer files are done before a bar helps
  std::function<void(std::size_t, std::size_t)> progress;
  if (o.progress && paths.size() >= kBarFiles) {
    progress = [&err](std::size_t done, std::size_t all) {
      constexpr std::size_t kWidth = 40;
      const std::size_t filled = all == 0 ? kWidth : done * kWidth / all;
      err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done << "/" << all;
      if (done == all) err << "\r" << std::string(kWidth + 24, ' ') << "\r";
      err.flush();
    };
  }
  std::vector<FileResult> results = check_files(paths, cases.cases, o.max_steps, o.jobs, progress);
  for (FileResult& row : folder_rows(walk.errors)) results.push_back(std::move(row));
  out << (o.csv ? result_csv(results, cases.cases, o.max_steps) : result_table(results, cases.cases, o.max_steps));
  watch.failed(out);
  for (const FileResult& r : results)
    if (!passed(r)) return exit_translation_error;
  return exit_ok;
}

}  // namespace

int run_command(const RunOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
  WriteWatch watch;
  const int status = run_status(o, in, out, err, watch);
  return checked_status(status, out, err, watch);
}

int listing_command(const std::string& file, std::ostream& out, std::ostream& err) {
  WriteWatch watch;
  const int status = listing_status(file, out, err);
  watch.failed(out);
  return checked_status(status, out, err, watch);
}

int check_command(const CheckOptions& o, std::ostream& out, std::ostream& err) {
  WriteWatch watch;
  const int status = check_status(o, out, err, watch);
  return checked_status(status, out, err, watch);
}

}  // namespace zirpo::cli
