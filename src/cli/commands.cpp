/*
 * Three public commands share one pattern: an inner function does the work and returns a status,
 * which goes with the streams through checked_status to give the exit status. A run parses its
 * case first, if it has one, then loads and translates the program, lets StreamIo feed the
 * machine, and turns the way the run ended into a message and a status. A check reads the cases,
 * finds the pupils' files, grades them and writes one of four reports. Results go to out;
 * messages, the prompt, the trace and the progress bar go to err.
 */
#include "cli/commands.h"

#include <iostream>
#include <memory>

#include "cli/cases.h"
#include "cli/check.h"
#include "cli/grade_report.h"
#include "cli/grading.h"
#include "cli/listing.h"
#include "cli/machine_run.h"
#include "cli/output_check.h"
#include "cli/program_file.h"
#include "cli/pupils.h"

namespace zirpo::cli {
namespace {

// Reads and translates; on a fault writes its message and gives the status.
int load_or_report(ProgramFile& f, std::ostream& err) {
  // The checks go from the outside in: a file that was not read is reported before its kind is
  // looked at, and its kind before its translation. Warnings are written before the translation's
  // result is tested, so they also appear above an error report.
  load_and_translate(f);
  if (f.read != FileRead::read) {
    err << f.name << ": " << read_problem(f) << "\n";
    return exit_unreadable;
  }
  if (f.kind != FileKind::text) {
    err << f.name << ": " << kind_problem(f) << "\n";
    return exit_unreadable;
  }
  for (const std::string& w : read_warnings(f)) err << f.name << ": " << w << "\n";
  if (f.record.result != CompileResult::ok) {
    err << error_report(f);
    return exit_translation_error;
  }
  return exit_ok;
}

// The cases file read and parsed; on a fault its message and the status.
int read_cases(const std::string& path, CasesParse& cases, std::ostream& err) {
  cases = read_cases_file(path);
  if (!cases.error.empty()) {
    // An error_line of 0 means the fault belongs to no line, and the number is left out:
    // "cases.txt: ..." instead of "cases.txt:7: ...".
    err << printable_text(path) << (cases.error_line > 0 ? ":" + std::to_string(cases.error_line) : "") << ": "
        << cases.error << "\n";
    return exit_unreadable;
  }
  return exit_ok;
}

// IND's line from standard input: at most kIndLine characters are taken
// (the screen's field keeps the first 5 typed and drops the rest), the
// rest of the line is read and dropped. A "line" that has no end within
// Load's bound is no typed line: the input ends there.
constexpr std::size_t kIndLine = 256;

enum class LineRead { line, cut, endless, none };

// Tells an empty line from the end of the input: a lone line end gives LineRead::line with an
// empty string, no character at all gives none. Characters before the end of the input count as a
// line even without a line end.
LineRead read_ind_line(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  std::size_t length = 0;
  for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof(); c = buffer->sbumpc()) {
    if (c == '\n') return length > kIndLine ? LineRead::cut : LineRead::line;
    // length goes on counting after line is full, which is how a cut is noticed: character 256 is
    // kept, character 257 is only counted and makes the result cut. The same count bounds the
    // reading of a line that does not end.
    if (++length <= kIndLine) line += static_cast<char>(c);
    else if (length > kLoadReadLimit) return LineRead::endless;
  }
  // Reading straight from the buffer leaves the stream's own state alone, so the end of the input
  // has to be marked by hand.
  in.setstate(std::ios::eofbit);
  if (length == 0) return LineRead::none;
  return length > kIndLine ? LineRead::cut : LineRead::line;
}

// IND's numbers from the options first, then one line of stdin each; UD's
// values one per line. With a case, IND reads the case's numbers alone.
// A write that fails stops the run.
class StreamIo : public RunIo {
 public:
  StreamIo(const RunOptions& o, const TestCase* c, const std::string& name, std::istream& in, std::ostream& out,
           std::ostream& err, WriteWatch& watch)
      : o_(o), case_(c), name_(name), in_(in), out_(out), err_(err), watch_(watch) {}

  std::optional<std::int16_t> input() override {
    // With a case, neither the options nor standard input is touched. next_ indexes the case's
    // numbers here and the options' inputs below; only one of the two lists is used in a run, so
    // one index is enough.
    if (case_ != nullptr) {
      if (next_ == case_->input.size()) return std::nullopt;
      return case_->input[next_++];
    }
    if (next_ < o_.inputs.size()) return typed_number(o_.inputs[next_++]);
    out_.flush();  // what was written so far is seen before the wait
    if (o_.prompt) err_ << ">> " << std::flush;  // the screen's IND prompt, for a person typing
    // After a failed write there is no wait for a line. look() has set output_failed, which tells
    // this empty answer from input that ran out.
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
    // got stops growing at kKeptOutputs while outputs counts on, so a program that writes without
    // end takes bounded memory. outputs greater than got.size() means that values were left out.
    if (got.size() < kKeptOutputs) got.push_back(value);
    ++outputs;
    // With a trace on the terminal, UD's lines keep their place among the trace's.
    if (o_.trace) out_.flush();
    look();
  }

  void executed(int address, std::int16_t instruction, std::int32_t a) override {
    err_ << trace_line(address, instruction, a);
    if (!err_) output_failed = true;
  }

  std::vector<std::int16_t> got;
  std::size_t outputs = 0;
  // Counts the numbers taken from the case or the options; lines read from standard input do not
  // move next_.
  std::size_t read() const { return next_; }

 private:
  bool look() {
    if (watch_.failed(out_) || !err_) output_failed = true;
    return output_failed;
  }

  const RunOptions& o_;
  const TestCase* case_;
  const std::string& name_;
  std::istream& in_;
  std::ostream& out_;
  std::ostream& err_;
  WriteWatch& watch_;
  std::size_t next_ = 0;
};

// "CASES:N": the cases file and the case's number from 1.
bool split_case_spec(const std::string& spec, std::string& path, std::size_t& number) {
  // The last colon splits, so the path may hold colons itself: "a:b:12" gives "a:b" and 12.
  const std::size_t colon = spec.find_last_of(':');
  // The distance from the colon to the end is the digits plus one, so more than 6 refuses six
  // digits or more. The number is thus at most 99999 and cannot overflow.
  if (colon == std::string::npos || colon == 0 || colon + 1 == spec.size() || spec.size() - colon > 6) return false;
  number = 0;
  for (std::size_t i = colon + 1; i < spec.size(); ++i) {
    if (spec[i] < '0' || spec[i] > '9') return false;
    number = number * 10 + static_cast<std::size_t>(spec[i] - '0');
  }
  path = spec.substr(0, colon);
  return number > 0;
}

std::string place_of(const Machine& m, int address) {
  if (address < m.code_end_mark) return "line " + std::to_string(m.source_line_map[static_cast<std::size_t>(address)] + 1);
  return "cell " + std::to_string(address);
}

// The case is settled before the program file is opened, so a bad --case or cases file is reported
// first and nothing is run.
int run_status(const RunOptions& o, std::istream& in, std::ostream& out, std::ostream& err, WriteWatch& watch) {
  CasesParse cases;
  const TestCase* chosen = nullptr;
  std::size_t number = 0;
  if (!o.case_spec.empty()) {
    std::string path;
    if (!split_case_spec(o.case_spec, path, number)) {
      err << "zirpo: --case: expected CASES:N, a cases file and a case's number from 1, not '"
          << printable_text(o.case_spec) << "'\nsee 'zirpo run --help'\n";
      return exit_usage;
    }
    if (const int status = read_cases(path, cases, err); status != exit_ok) return status;
    if (number > cases.cases.size()) {
      err << printable_text(path) << ": has " << cases.cases.size() << (cases.cases.size() == 1 ? " case" : " cases")
          << ", not " << number << "\n";
      return exit_usage;
    }
    // Points into cases, which must stay unchanged until the function returns. split_case_spec
    // refuses 0, so number - 1 does not wrap.
    chosen = &cases.cases[number - 1];
  }
  auto f = std::make_unique<ProgramFile>();
  f->path = o.file;
  if (const int status = load_or_report(*f, err); status != exit_ok) return status;
  StreamIo io(o, chosen, f->name, in, out, err, watch);
  // A copy from before the run: the machine gets f->machine to work on, while places are looked up
  // in the end mark and source map as the translation left them.
  const Machine translated = f->machine;
  const RunSummary s = run_machine(f->machine, io, o.max_steps, o.trace ? Trace::on : Trace::off);
  out.flush();
  watch.failed(out);
  const std::string place = place_of(translated, s.address);
  CaseResult r;
  r.got = io.got;
  r.outputs = io.outputs;
  r.read = io.read();
  r.address = s.address;
  // The same test as in place_of, with 0 standing for an address that has no line.
  r.line = s.address < translated.code_end_mark ? translated.source_line_map[static_cast<std::size_t>(s.address)] + 1 : 0;
  ReportSettings settings;
  settings.max_steps = o.max_steps;
  // A case run ends with the case's line in check's words, faults too.
  auto case_line = [&](Verdict v) {
    // Uses chosen without a test, so it may be called only when there is a case.
    r.verdict = v;
    err << "case " << number << (chosen->name.empty() ? "" : " " + chosen->name) << ": " << case_text(r, *chosen, settings)
        << "\n";
  };
  if (chosen != nullptr) {
    // Ends other than a STOP are final here. A stopped run passes through both switches to the
    // comparison at the bottom, and after a failed write no case line is attempted.
    switch (s.end) {
      case RunEnd::stopped: break;
      case RunEnd::step_limit: case_line(Verdict::step_limit); return exit_step_limit;
      case RunEnd::division_by_zero: case_line(Verdict::division_by_zero); return exit_division_by_zero;
      case RunEnd::input_ended: case_line(Verdict::input_ran_out); return exit_input_ran_out;
      case RunEnd::output_failed: return exit_write_failed;
    }
  }
  switch (s.end) {
    case RunEnd::stopped: break;
    case RunEnd::step_limit:
      err << f->name << ": " << place << ": no STOP after " << o.max_steps << " steps (--max-steps)\n";
      return exit_step_limit;
    case RunEnd::division_by_zero:
      err << f->name << ": " << place << ": DIVISION MED 0\n";
      return exit_division_by_zero;
    case RunEnd::input_ended:
      err << f->name << ": " << place << ": IND found no more input\n";
      return exit_input_ran_out;
    case RunEnd::output_failed: return exit_write_failed;
  }
  if (chosen == nullptr) return exit_ok;
  // The count is compared as well because got is capped: a case expecting exactly kKeptOutputs
  // values would otherwise pass a program that wrote those and then more.
  const bool right = r.outputs == chosen->output.size() && r.got == chosen->output;
  case_line(right ? Verdict::pass : Verdict::wrong_output);
  // A case with wrong output shares status 1 with a translation error.
  return right ? exit_ok : exit_translation_error;
}

int listing_status(const std::string& file, std::ostream& out, std::ostream& err) {
  auto f = std::make_unique<ProgramFile>();
  f->path = file;
  // A program with faults puts nothing on out; its messages go to err.
  if (const int status = load_or_report(*f, err); status != exit_ok) return status;
  out << program_listing(*f);
  return exit_ok;
}

int check_status(const CheckOptions& o, std::ostream& out, std::ostream& err) {
  CasesParse cases;
  if (const int status = read_cases(o.cases, cases, err); status != exit_ok) return status;
  // A class folder takes precedence: when pupils is set, files is not used.
  const FoundClass found = o.pupils.empty() ? files_as_pupils(o.files, o.name) : folders_as_pupils(o.pupils, o.name);
  const Selection& selection = found.selection;
  // The class folder itself could not be read. Errors in folders below it do not end the check;
  // they become rows of the report.
  if (!o.pupils.empty() && selection.pupils.empty() && !found.errors.empty() && found.errors.front().path == o.pupils) {
    err << printable_text(o.pupils) << ": cannot read the class folder: " << found.errors.front().reason << "\n";
    return exit_unreadable;
  }
  // Only a search without errors may say that nothing was found. With errors the check goes on, so
  // that the report can show them.
  if (found.errors.empty() && (o.pupils.empty() ? selection.files.empty() : selection.pupils.empty())) {
    if (!o.pupils.empty()) err << printable_text(o.pupils) << ": no pupils' folders in the class folder\n";
    else err << "zirpo check: no " << (o.name.empty() ? ".zpa files" : "files named '" + printable_text(o.name) + "'") << " found\n";
    return exit_translation_error;
  }

  constexpr std::size_t kBarFiles = 20;  // fewer files are done before a bar helps
  std::function<void(std::size_t, std::size_t)> progress;
  if (o.progress && selection.files.size() >= kBarFiles) {
    progress = [&err](std::size_t done, std::size_t all) {
      constexpr std::size_t kWidth = 40;
      // Scales to 40 marks: 5 of 20 files gives 5 * 40 / 20 = 10. The test for 0 avoids a division
      // by zero.
      const std::size_t filled = all == 0 ? kWidth : done * kWidth / all;
      err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << done << "/" << all;
      // Wipes the finished bar. Its brackets, marks and blank take 43 columns, so the 64 blanks
      // leave 21 for the counts.
      if (done == all) err << "\r" << std::string(kWidth + 24, ' ') << "\r";
      err.flush();
    };
  }
  std::vector<FileResult> results = check_submissions(selection, cases.cases, o.max_steps, o.jobs, progress);
  ClassMarks marks = mark_class(selection, std::move(results), cases.cases);
  // The reports give these folders rows of their own, so they must be in place before the switch.
  marks.unread_folders = unread_folder_rows(found.errors);
  ReportSettings settings;
  settings.max_steps = o.max_steps;
  const CsvForm form = o.excel ? CsvForm::excel : CsvForm::comma;
  switch (o.report) {
    case CheckReport::summary: out << summary_report(marks, cases.cases, settings); break;
    case CheckReport::all_cases: out << case_table(marks, cases.cases, settings); break;
    case CheckReport::pupil_csv: out << pupil_csv(marks, cases.cases, settings, form); break;
    case CheckReport::case_csv: out << case_csv(marks, cases.cases, settings, form); break;
  }
  return passed(marks) ? exit_ok : exit_translation_error;
}

}  // namespace

int run_command(const RunOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
  // Lives out here because StreamIo uses it during the run and checked_status needs it afterwards.
  WriteWatch watch;
  const int status = run_status(o, in, out, err, watch);
  return checked_status(status, out, err, watch);
}

int listing_command(const std::string& file, std::ostream& out, std::ostream& err) {
  const int status = listing_status(file, out, err);
  return checked_status(status, out, err);
}

int check_command(const CheckOptions& o, std::ostream& out, std::ostream& err) {
  const int status = check_status(o, out, err);
  return checked_status(status, out, err);
}

}  // namespace zirpo::cli
