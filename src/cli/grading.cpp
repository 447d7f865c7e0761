#include "cli/grading.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

#include "cli/machine_run.h"
#include "cli/program_file.h"
#include "console/cp865.h"
#include "files/dos_names.h"

namespace zirpo::cli {
namespace {

// The case's numbers for IND, counted as they are read; UD's values kept up
// to a bound and counted beyond it: a program that writes on and on is
// stopped by the step limit, not by memory.
class CaseIo : public RunIo {
 public:
  explicit CaseIo(const std::vector<std::int16_t>& input) : input_(input) {}
  std::optional<std::int16_t> input() override {
    if (read == input_.size()) return std::nullopt;
    return input_[read++];
  }
  void output(std::int16_t value) override {
    if (got.size() < kKeptOutputs) got.push_back(value);
    ++outputs;
  }
  std::vector<std::int16_t> got;
  std::size_t outputs = 0;
  std::size_t read = 0;

 private:
  const std::vector<std::int16_t>& input_;
};

Verdict verdict_of(FileKind kind) {
  switch (kind) {
    case FileKind::empty: return Verdict::empty_file;
    case FileKind::utf8: return Verdict::utf8_file;
    case FileKind::ansi: return Verdict::ansi_file;
    case FileKind::utf16: return Verdict::utf16_file;
    case FileKind::other: return Verdict::not_program;
    case FileKind::text: break;
  }
  return Verdict::pass;
}

CaseResult run_case(const ProgramFile& f, const TestCase& c, std::int64_t max_steps) {
  Machine m = f.machine;
  CaseIo io(c.input);
  const RunSummary s = run_machine(m, io, max_steps, Trace::off);
  CaseResult r;
  r.address = s.address;
  // Only the translation's own code has program lines.
  if (s.address < f.machine.code_end_mark) r.line = f.machine.source_line_map[static_cast<std::size_t>(s.address)] + 1;
  r.read = io.read;
  r.outputs = io.outputs;
  r.got = std::move(io.got);
  switch (s.end) {
    case RunEnd::stopped: r.verdict = r.outputs == c.output.size() && r.got == c.output ? Verdict::pass : Verdict::wrong_output; break;
    case RunEnd::step_limit: r.verdict = Verdict::step_limit; break;
    case RunEnd::division_by_zero: r.verdict = Verdict::division_by_zero; break;
    case RunEnd::input_ended: r.verdict = Verdict::input_ran_out; break;
    case RunEnd::output_failed: r.verdict = Verdict::wrong_output; break;  // not met: the output stays in memory
  }
  return r;
}

std::string base_name(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// A name's key for sorting, worked out once.
struct SortKey {
  std::string pupil, file;  // code page 865
};

// A letter followed by a combining accent (U+0300..U+030A), as macOS writes
// names ("A" and a ring for "Å"), as the one Latin-1 letter it stands for.
std::string composed(std::string_view utf8_text) {
  // Per accent, the Latin-1 capitals for A E I O U Y N; 0 where there is none.
  struct Accent {
    unsigned char second_byte;  // of the accent's UTF-8, after 0xCC
    unsigned char capital[7];
  };
  static constexpr Accent kAccents[] = {
      {0x80, {0xC0, 0xC8, 0xCC, 0xD2, 0xD9, 0, 0}},     // grave
      {0x81, {0xC1, 0xC9, 0xCD, 0xD3, 0xDA, 0xDD, 0}},  // acute
      {0x82, {0xC2, 0xCA, 0xCE, 0xD4, 0xDB, 0, 0}},     // circumflex
      {0x83, {0xC3, 0, 0, 0xD5, 0, 0, 0xD1}},           // tilde
      {0x88, {0xC4, 0xCB, 0xCF, 0xD6, 0xDC, 0, 0}},     // diaeresis
      {0x8A, {0xC5, 0, 0, 0, 0, 0, 0}},                 // ring
  };
  static constexpr std::string_view kBases = "AEIOUYN";
  std::string out;
  out.reserve(utf8_text.size());
  for (std::size_t i = 0; i < utf8_text.size(); ++i) {
    const char ch = utf8_text[i];
    const bool lower = ch >= 'a' && ch <= 'z';
    const std::size_t base = kBases.find(lower ? static_cast<char>(ch - 'a' + 'A') : ch);
    unsigned char latin1 = 0;
    if (base != std::string_view::npos && i + 2 < utf8_text.size() && static_cast<unsigned char>(utf8_text[i + 1]) == 0xCC)
      for (const Accent& a : kAccents)
        if (a.second_byte == static_cast<unsigned char>(utf8_text[i + 2])) latin1 = a.capital[base];
    if (latin1 == 0) {
      out += ch;
      continue;
    }
    if (lower) latin1 = static_cast<unsigned char>(latin1 + 0x20);  // Latin-1's small letters lie 32 above
    out += utf8_of(latin1);
    i += 2;
  }
  return out;
}

// The bytes names are ordered by.
std::string order_key(std::string_view utf8_text) { return cp(composed(utf8_text)); }

}  // namespace

FileResult check_program(std::string_view file, std::string_view bytes, const std::vector<TestCase>& cases,
                         std::int64_t max_steps) {
  FileResult result;
  result.file = std::string(file);
  auto f = std::make_unique<ProgramFile>();
  f->path = std::string(file);
  translate_bytes(*f, bytes);
  result.warnings = read_warnings(*f);
  if (f->kind != FileKind::text) {
    result.file_verdict = verdict_of(f->kind);
    result.problem = kind_problem(*f);
    return result;
  }
  if (f->record.result != CompileResult::ok) {
    result.file_verdict = Verdict::translation_error;
    result.problem = utf8(f->record.error_message);
    result.error_line = f->record.error_position.line + 1;
    result.error_column = f->record.error_position.column;
    result.error_source = source_line(f->text, f->record.error_position.line);
    // What Load did to the file, not the pupil's mistake, is the reason.
    if (f->lf_line_ends) {
      result.file_verdict = Verdict::lf_line_ends;
      std::erase_if(result.warnings, [](const std::string& w) { return w.rfind("lines end in LF", 0) == 0; });
    } else {
      const auto cut = std::find_if(f->cut_lines.begin(), f->cut_lines.end(),
                                    [&](const ProgramFile::CutLine& c) { return c.line <= result.error_line; });
      if (cut != f->cut_lines.end()) {
        result.file_verdict = Verdict::cut_line;
        result.cut_line = cut->line;
        result.cut_length = cut->length;
        // The verdict says what the warning of that one cut line would.
        if (f->cut_lines.size() == 1) std::erase_if(result.warnings, [](const std::string& w) { return w.rfind("line ", 0) == 0; });
      }
    }
    return result;
  }
  result.cases.reserve(cases.size());
  for (const TestCase& c : cases) result.cases.push_back(run_case(*f, c, max_steps));
  return result;
}

FileResult unreadable_program(std::string_view file, std::string problem) {
  FileResult result;
  result.file = std::string(file);
  result.file_verdict = Verdict::unreadable;
  result.problem = std::move(problem);
  return result;
}

bool exercise_name_matches(std::string_view pattern, std::string_view file_name) {
  std::string p = cp(pattern.empty() ? "*" : pattern);
  // The name part of a pattern has no dot: the exercise's extension is understood.
  if (p.find('.') == std::string::npos) p += ".ZPA";
  return wildcard_match(p, cp(printable_text(file_name)));
}

std::string pupil_of_file(std::string_view path) {
  std::string name = base_name(path);
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return printable_text(name);
}

Selection select_submissions(const std::vector<FolderEntry>& entries, Pupils pupils, std::string_view name_pattern) {
  Selection s;
  s.mode = pupils;
  for (const FolderEntry& e : entries) {
    const std::size_t slash = e.path.find('/');
    // A hidden folder (.git, .Trash-1000) is nobody's.
    if (pupils == Pupils::per_folder && e.path.starts_with('.')) continue;
    if (pupils == Pupils::per_folder && e.directory && slash == std::string::npos) s.pupils.push_back(printable_text(e.path));
    if (e.directory || !exercise_name_matches(name_pattern, base_name(e.path))) continue;
    if (pupils == Pupils::per_file) {
      s.pupils.push_back(pupil_of_file(e.path));
      s.files.push_back({s.pupils.back(), printable_text(e.path), e.path});
    } else if (slash != std::string::npos) {
      s.files.push_back({printable_text(e.path.substr(0, slash)), printable_text(e.path.substr(slash + 1)), e.path});
    }
  }
  return s;
}

bool passed(const FileResult& r) {
  if (r.file_verdict != Verdict::pass) return false;
  return std::all_of(r.cases.begin(), r.cases.end(), [](const CaseResult& c) { return c.verdict == Verdict::pass; });
}

bool passed(const ClassMarks& marks) {
  return marks.unread_folders.empty() &&
         std::all_of(marks.rows.begin(), marks.rows.end(), [](const PupilMark& m) { return passed(m.result); });
}

bool name_less(std::string_view a, std::string_view b) {
  const std::string x = order_key(a), y = order_key(b);
  // One letter written in two ways: the bytes decide, so the order stays total.
  return x == y ? a < b : dos_name_less(x, y);
}

ClassMarks mark_class(const Selection& selection, std::vector<FileResult> results, const std::vector<TestCase>& cases) {
  ClassMarks marks;
  marks.mode = selection.mode;
  for (const TestCase& c : cases) marks.maximum += c.points;
  std::map<std::string, int> files_of;
  // Each file is its own pupil, even when two share a name.
  if (selection.mode == Pupils::per_folder)
    for (const Submission& s : selection.files) ++files_of[s.pupil];
  for (std::size_t i = 0; i < selection.files.size() && i < results.size(); ++i) {
    PupilMark m;
    m.pupil = selection.files[i].pupil;
    m.files_of_pupil = selection.mode == Pupils::per_folder ? files_of[m.pupil] : 1;
    m.result = std::move(results[i]);
    m.maximum = marks.maximum;
    for (std::size_t k = 0; k < m.result.cases.size() && k < cases.size(); ++k)
      if (m.result.cases[k].verdict == Verdict::pass) m.points += cases[k].points;
    marks.rows.push_back(std::move(m));
  }
  for (const std::string& pupil : selection.pupils) {
    if (selection.mode == Pupils::per_file || files_of.count(pupil) > 0) continue;
    files_of[pupil] = 0;  // a pupil listed twice is one row
    PupilMark m;
    m.pupil = pupil;
    m.handed_in = false;
    m.files_of_pupil = 0;
    m.result.file_verdict = Verdict::nothing_handed_in;
    m.result.problem = "nothing handed in";
    m.maximum = marks.maximum;
    marks.rows.push_back(std::move(m));
  }
  std::vector<SortKey> keys;
  keys.reserve(marks.rows.size());
  // Each file its own pupil: the files in the order of their paths.
  for (const PupilMark& m : marks.rows)
    keys.push_back({selection.mode == Pupils::per_file ? std::string() : order_key(m.pupil), order_key(m.result.file)});
  std::vector<std::size_t> order(marks.rows.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
    if (const int c = dos_name_compare(keys[x].pupil, keys[y].pupil); c != 0) return c < 0;
    return dos_name_less(keys[x].file, keys[y].file);
  });
  std::vector<PupilMark> sorted;
  sorted.reserve(order.size());
  for (std::size_t i : order) sorted.push_back(std::move(marks.rows[i]));
  marks.rows = std::move(sorted);
  return marks;
}

}  // namespace zirpo::cli
