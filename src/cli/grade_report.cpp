/*
 * Turns a class's marks into text: two aligned tables for the terminal and two CSV reports, each
 * returned as a string. The wording is shared: case_text tells how one case went, file_problem why
 * a file got no further, and verdict_key gives the short words for the CSV. Case results are
 * matched to the cases by index, so both must be in the same order. The tables go through the rows
 * twice, first for the column widths and then for the text. Folders that could not be read follow
 * the pupils as rows of their own.
 */
#include "cli/grade_report.h"

#include <algorithm>

#include "cli/visible_names.h"

namespace zirpo::cli {
namespace {

// UD's values the terminal shows beyond the expected ones.
constexpr std::size_t kShownExtraOutputs = 8;

// Separates the values with blanks and stops after shown of them: 3, -4 and 5 with shown 2 give "3
// -4". No values give an empty string, which suits a CSV field.
std::string numbers_field(const std::vector<std::int16_t>& v, std::size_t shown = SIZE_MAX) {
  std::string out;
  for (std::size_t i = 0; i < v.size() && i < shown; ++i) out += (out.empty() ? "" : " ") + std::to_string(v[i]);
  return out;
}

// For readers, where an empty list needs a word.
std::string numbers_text(const std::vector<std::int16_t>& v) { return v.empty() ? "nothing" : numbers_field(v); }

// UD's values of a run, cut for the terminal with a count of them all.
std::string got_text(const CaseResult& r, std::size_t shown) {
  // Asks outputs, the full count, and not got, which may hold fewer values than the program wrote.
  if (r.outputs == 0) return "nothing";
  std::string out = numbers_field(r.got, shown);
  // The tail appears when values are missing for either reason, cut by shown or not kept by the
  // run. With 12 written and kept and shown at 10, ten values are followed by " ... (12 values in
  // all)".
  if (r.outputs > std::min(shown, r.got.size())) out += " ... (" + std::to_string(r.outputs) + " values in all)";
  return out;
}

// Every value kept, and the count when UD wrote more than were kept.
std::string got_field(const CaseResult& r) {
  // Unlike got_text it leaves a run without output empty and does not shorten what was kept.
  std::string out = numbers_field(r.got);
  if (r.outputs > r.got.size()) out += " ... (" + std::to_string(r.outputs) + " values in all)";
  return out;
}

std::string count_text(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// i counts from 0 and the label from 1: index 2 with the name "zero" gives "3 zero", without a
// name "3".
std::string case_label(const std::vector<TestCase>& cases, std::size_t i) {
  const TestCase& c = cases[i];
  return std::to_string(i + 1) + (c.name.empty() ? "" : " " + c.name);
}

// Where in the program a run ended: its line, or the cell when it has none.
std::string place_text(const CaseResult& r) {
  return r.line > 0 ? "line " + std::to_string(r.line) : "cell " + std::to_string(r.address);
}

std::string file_problem(const FileResult& r) {
  switch (r.file_verdict) {
    case Verdict::translation_error:
      return "translation error " + std::to_string(r.error_line) + ":" + std::to_string(r.error_column) + ": " + r.problem;
    case Verdict::lf_line_ends:
      return "lines end in LF, not CR LF: convert the file with unix2dos";
    // The cut comes first and the translation error after it, since the text that was translated
    // lacked the end of that line.
    case Verdict::cut_line:
      return "line " + std::to_string(r.cut_line) + " has " + std::to_string(r.cut_length) +
             " characters, more than 28, and was cut; translation error " + std::to_string(r.error_line) + ":" +
             std::to_string(r.error_column) + ": " + r.problem;
    case Verdict::unreadable: return "cannot be read: " + r.problem;
    // For the remaining verdicts the problem text already says everything.
    default: return r.problem;
  }
}

// Columns, not bytes: names hold Danish letters, and a combining accent
// (U+0300..U+036F, as macOS writes "Å") takes no column of its own.
std::size_t width_of(const std::string& utf8_text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < utf8_text.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8_text[i]);
    const auto next = i + 1 < utf8_text.size() ? static_cast<unsigned char>(utf8_text[i + 1]) : 0;
    // 0xCC leads U+0300 to U+033F, and 0xCD with a next byte below 0xB0 leads U+0340 to U+036F.
    // From 0xCD 0xB0 on come characters that take a column.
    const bool combining = b == 0xCC || (b == 0xCD && next >= 0x80 && next < 0xB0);
    // Bytes of the form 10xxxxxx continue a character and are not counted. "Å" is one column both
    // as 0xC3 0x85 and as "A" followed by 0xCC 0x8A.
    if ((b & 0xC0) != 0x80 && !combining) ++width;
  }
  return width;
}

// Text that is already wide enough is returned whole, not cut; the test also keeps width - w from
// wrapping below zero.
std::string padded(const std::string& text, std::size_t width) {
  const std::size_t w = width_of(text);
  return w >= width ? text : text + std::string(width - w, ' ');
}

std::string mark_text(const PupilMark& m) { return std::to_string(m.points) + "/" + std::to_string(m.maximum); }

// The terminal gets a dash to keep the column visible; the CSV reports leave the field empty
// instead.
std::string shown_file(const PupilMark& m) { return m.handed_in ? m.result.file : "-"; }

// The file as the table of every case names it: the pupil's folder in front.
std::string table_file(const ClassMarks& marks, const PupilMark& m) {
  // With a folder for each pupil, file names may repeat, so the folder tells the rows apart. A
  // pupil who handed in nothing shows as the folder's name and a slash.
  if (marks.mode == Pupils::per_file) return m.result.file;
  return m.pupil + "/" + (m.handed_in ? m.result.file : "");
}

// Fields from outside (names, messages) are made inert for a spreadsheet;
// numbers keep their minus signs.
class Csv {
 public:
  explicit Csv(CsvForm form) : separator_(form == CsvForm::excel ? ';' : ',') {
    // The UTF-8 byte order mark goes in front of the first field, so that the spreadsheet reads
    // Danish letters as UTF-8.
    if (form == CsvForm::excel) out_ = "\xEF\xBB\xBF";
  }
  Csv& field(const std::string& s) { return put(csv_text_field(s, separator_)); }
  Csv& numbers(const std::string& s) { return put(csv_field(s, separator_)); }
  // A literal 0 lands here and not in the string overload: the conversion to long long ranks above
  // one that builds a std::string from a null pointer.
  Csv& field(long long n) { return put(std::to_string(n)); }
  void end_row() {
    out_ += '\n';
    first_ = true;
  }
  // Moves the text out and leaves the builder spent, so it can be called only on an rvalue:
  // std::move(csv).text().
  std::string text() && { return std::move(out_); }

 private:
  // The separator goes before a field, not after it, and first_ leaves it out at the start of a
  // row. An empty field still gets its separator and so keeps the later columns in place.
  Csv& put(const std::string& text) {
    if (!first_) out_ += separator_;
    first_ = false;
    out_ += text;
    return *this;
  }
  char separator_;
  std::string out_;
  bool first_ = true;
};

std::string joined(const std::vector<std::string>& parts, const char* between) {
  std::string out;
  // Tests the text so far, not the position, so empty parts at the front leave no separator
  // behind: "" and "x" give "x".
  for (const std::string& p : parts) out += (out.empty() ? "" : between) + p;
  return out;
}

std::string folders_note(const ClassMarks& marks) {
  const std::size_t n = marks.unread_folders.size();
  return n == 0 ? "" : "; errors: " + count_text(n, "folder", "folders") + " could not be read";
}

}  // namespace

// These words are written to the CSV reports, so changing one changes the output for whoever reads
// those files. Some differ from the enumerator, as with windows1252_file. A new Verdict needs a
// word here, or its field stays empty.
const char* verdict_key(Verdict v) {
  switch (v) {
    case Verdict::pass: return "pass";
    case Verdict::wrong_output: return "wrong_output";
    case Verdict::step_limit: return "step_limit";
    case Verdict::input_ran_out: return "input_ran_out";
    case Verdict::division_by_zero: return "division_by_zero";
    case Verdict::translation_error: return "translation_error";
    case Verdict::lf_line_ends: return "lf_line_ends";
    case Verdict::cut_line: return "cut_line";
    case Verdict::unreadable: return "unreadable";
    case Verdict::empty_file: return "empty_file";
    case Verdict::utf8_file: return "utf8_file";
    case Verdict::ansi_file: return "windows1252_file";
    case Verdict::utf16_file: return "utf16_file";
    case Verdict::not_program: return "not_a_program";
    case Verdict::nothing_handed_in: return "nothing_handed_in";
    case Verdict::unreadable_folder: return "unreadable_folder";
  }
  return "";
}

std::string case_text(const CaseResult& r, const TestCase& c, const ReportSettings& s) {
  // A program that stopped before it read all of the case's input.
  const std::string unread = r.read < c.input.size()
                                 ? "; read " + std::to_string(r.read) + " of " + count_text(c.input.size(), "number", "numbers")
                                 : "";
  switch (r.verdict) {
    case Verdict::pass: return "pass" + unread;
    case Verdict::wrong_output:
      // The cut leaves room for 8 values more than expected: with 3 expected, up to 11 are shown,
      // enough to see how the output goes on.
      return "wrong output: expected " + numbers_text(c.output) + ", got " +
             got_text(r, c.output.size() + kShownExtraOutputs) + unread;
    case Verdict::step_limit: return place_text(r) + ": no STOP after " + std::to_string(s.max_steps) + " steps";
    case Verdict::input_ran_out:
      // Names the size of the case's input, because the input runs out only when all of it has
      // been read.
      return place_text(r) + ": input ran out after " + count_text(c.input.size(), "number", "numbers");
    case Verdict::division_by_zero: return place_text(r) + ": DIVISION MED 0";
    // The other verdicts concern the file or the folder and have no words for a single case.
    default: return "";
  }
}

// Joins the outcome, a note about several matching files and, when asked for, the warnings:
// "failed 2 of 5 cases; one of 3 matching files". pupil_csv leaves the warnings out because it
// gives them a column of their own.
std::string short_verdict(const PupilMark& m, const std::vector<TestCase>& cases, Warnings warnings) {
  std::vector<std::string> parts;
  const FileResult& r = m.result;
  // A file with a verdict of its own is described by that alone; its cases are not counted.
  if (r.file_verdict != Verdict::pass) {
    parts.push_back(file_problem(r));
  } else {
    const auto failed = static_cast<std::size_t>(std::count_if(
        r.cases.begin(), r.cases.end(), [](const CaseResult& c) { return c.verdict != Verdict::pass; }));
    parts.push_back(failed == 0 ? std::string("passed")
                                : "failed " + std::to_string(failed) + " of " + count_text(cases.size(), "case", "cases"));
  }
  if (m.files_of_pupil > 1) parts.push_back("one of " + std::to_string(m.files_of_pupil) + " matching files");
  if (warnings == Warnings::added) parts.insert(parts.end(), r.warnings.begin(), r.warnings.end());
  return joined(parts, "; ");
}

std::string summary_report(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings& s) {
  // The starting widths are those of the headings PUPIL, FILE and MARK, so short names do not push
  // the headings out of line.
  std::size_t pupil_width = 5, file_width = 4, mark_width = 4;
  for (const PupilMark& m : marks.rows) {
    pupil_width = std::max(pupil_width, width_of(m.pupil));
    file_width = std::max(file_width, width_of(shown_file(m)));
    mark_width = std::max(mark_width, width_of(mark_text(m)));
  }
  // These names stand in the first column too and have to be measured before any row is written.
  for (const FileResult& f : marks.unread_folders) pupil_width = std::max(pupil_width, width_of(f.file));
  auto row = [&](const std::string& pupil, const std::string& file, const std::string& mark, const std::string& result) {
    return padded(pupil, pupil_width) + "  " + padded(file, file_width) + "  " + padded(mark, mark_width) + "  " + result +
           "\n";
  };
  std::string out = row("PUPIL", "FILE", "MARK", "RESULT");
  // A pupil with several files counts once, and has passed when one of them did.
  std::size_t pupils = 0, all_passed = 0, nothing = 0;
  for (std::size_t i = 0; i < marks.rows.size(); ++i) {
    const PupilMark& m = marks.rows[i];
    // Compares with the row above only, so the rows of one pupil must stand together. Rows A, A, B
    // in folder mode count two pupils; in file mode each row is a pupil.
    const bool first_of_pupil = i == 0 || marks.mode == Pupils::per_file || m.pupil != marks.rows[i - 1].pupil;
    if (first_of_pupil) {
      ++pupils;
      bool any_passed = passed(m.result);
      // Looks ahead over the pupil's other files and ends at the first row with another name, so
      // one passing file is enough wherever it stands in the group.
      for (std::size_t k = i + 1; marks.mode == Pupils::per_folder && k < marks.rows.size() && marks.rows[k].pupil == m.pupil; ++k)
        any_passed = any_passed || passed(marks.rows[k].result);
      if (any_passed) ++all_passed;
    }
    if (!m.handed_in) ++nothing;
    out += row(m.pupil, shown_file(m), mark_text(m), short_verdict(m, cases, Warnings::added));
  }
  for (const FileResult& f : marks.unread_folders) out += row(f.file, "-", "-", f.problem);
  out += "\n" + count_text(pupils, "pupil", "pupils") + ", " + std::to_string(all_passed) + " passed every case";
  if (marks.mode == Pupils::per_folder && nothing > 0) out += ", " + std::to_string(nothing) + " handed in nothing";
  out += "; the cases are worth " + count_text(static_cast<std::size_t>(marks.maximum), "point", "points");
  out += folders_note(marks) + "\n";

  // Gathered apart from the table, so that the heading "What failed:" is written only when
  // something follows it.
  std::string failures;
  for (const PupilMark& m : marks.rows) {
    const FileResult& fr = m.result;
    // The line the translation stopped at, with a caret under the column.
    if ((fr.file_verdict == Verdict::translation_error || fr.file_verdict == Verdict::cut_line) && fr.error_column > 0) {
      failures += "\n" + m.pupil + "  " + fr.file + "  " + file_problem(fr) + "\n";
      // Columns count from 1: column 5 puts four blanks before the caret, after the same indent of
      // two as the source line. The test for a column above 0 keeps the subtraction from turning
      // into a huge length.
      failures += "  " + fr.error_source + "\n  " + std::string(static_cast<std::size_t>(fr.error_column - 1), ' ') + "^\n";
    }
    // Bounded by both lists, since k indexes both; a file without case results adds nothing here.
    for (std::size_t k = 0; k < m.result.cases.size() && k < cases.size(); ++k) {
      const CaseResult& r = m.result.cases[k];
      if (r.verdict == Verdict::pass) continue;
      const TestCase& c = cases[k];
      failures += "\n" + m.pupil + "  " + m.result.file + "  case " + case_label(cases, k) + ": " + case_text(r, c, s) + "\n";
      failures += "  input:    " + numbers_text(c.input) + "\n";
      failures += "  expected: " + numbers_text(c.output) + "\n";
      failures += "  got:      " + got_text(r, c.output.size() + kShownExtraOutputs) + "\n";
    }
  }
  if (!failures.empty()) out += "\nWhat failed:\n" + failures;
  return out;
}

std::string case_table(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings& s) {
  std::size_t file_width = 4, case_width = 4;
  for (const PupilMark& m : marks.rows) file_width = std::max(file_width, width_of(table_file(marks, m)));
  for (const FileResult& f : marks.unread_folders) file_width = std::max(file_width, width_of(f.file));
  // Labels grow with the case's number and name, so they are measured as they will be printed.
  for (std::size_t i = 0; i < cases.size(); ++i) case_width = std::max(case_width, width_of(case_label(cases, i)));
  auto row = [&](const std::string& file, const std::string& label, const std::string& result) {
    return padded(file, file_width) + "  " + padded(label, case_width) + "  " + result + "\n";
  };
  std::string out = row("FILE", "CASE", "RESULT");
  std::size_t files = 0, files_passed = 0, case_count = 0, cases_passed = 0;
  for (const PupilMark& m : marks.rows) {
    const FileResult& r = m.result;
    const std::string file = table_file(marks, m);
    // Warnings get rows of their own, with a dash for the case, above the file's results.
    for (const std::string& w : r.warnings) out += row(file, "-", w);
    // A pupil without a file gets a row but adds nothing to the counts of files and cases.
    if (!m.handed_in) {
      out += row(file, "-", r.problem);
      continue;
    }
    ++files;
    if (passed(r)) ++files_passed;
    // Added before the file's own verdict is looked at, so a file that did not translate counts
    // its cases as not passed: two files, five cases and one such file give at best "5 of 10 cases
    // passed".
    case_count += cases.size();
    if (r.file_verdict != Verdict::pass) {
      out += row(file, "-", file_problem(r));
      continue;
    }
    for (std::size_t i = 0; i < r.cases.size() && i < cases.size(); ++i) {
      if (r.cases[i].verdict == Verdict::pass) ++cases_passed;
      out += row(file, case_label(cases, i), case_text(r.cases[i], cases[i], s));
    }
  }
  for (const FileResult& f : marks.unread_folders) out += row(f.file, "-", f.problem);
  out += "\n" + count_text(files, "file", "files") + ", " + std::to_string(files_passed) + " passed every case; " +
         std::to_string(cases_passed) + " of " + count_text(case_count, "case passed", "cases passed") + folders_note(marks) +
         "\n";
  return out;
}

std::string pupil_csv(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings&, CsvForm form) {
  Csv csv(form);
  csv.field("pupil").field("file").field("points").field("maximum");
  // One column for each case, so the width of the table depends on the cases file. The rows below
  // must write the same number of fields in the same order.
  for (std::size_t i = 0; i < cases.size(); ++i) csv.field(case_label(cases, i));
  csv.field("result").field("warnings");
  csv.end_row();
  for (const PupilMark& m : marks.rows) {
    csv.field(m.pupil).field(m.handed_in ? m.result.file : "").field(m.points).field(m.maximum);
    // Where a case has no result, the file's verdict fills its column, so a file that did not
    // translate shows translation_error under each case.
    for (std::size_t i = 0; i < cases.size(); ++i)
      csv.field(i < m.result.cases.size() ? verdict_key(m.result.cases[i].verdict) : verdict_key(m.result.file_verdict));
    csv.field(short_verdict(m, cases, Warnings::left_out)).field(joined(m.result.warnings, "; "));
    csv.end_row();
  }
  for (const FileResult& f : marks.unread_folders) {
    // An unread folder gets 0 points out of the full maximum, and its verdict under each case.
    csv.field(f.file).field("").field(0).field(marks.maximum);
    for (std::size_t i = 0; i < cases.size(); ++i) csv.field(verdict_key(f.file_verdict));
    csv.field(f.problem).field("");
    csv.end_row();
  }
  return std::move(csv).text();
}

std::string case_csv(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings& s, CsvForm form) {
  Csv csv(form);
  // Eleven columns; each of the three kinds of row below has to fill them all, with empty fields
  // where it has nothing to say.
  for (const char* h : {"pupil", "file", "case", "result", "points", "input", "expected", "got", "line", "column", "message"})
    csv.field(h);
  csv.end_row();
  for (const PupilMark& m : marks.rows) {
    const FileResult& r = m.result;
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const TestCase& c = cases[i];
      csv.field(m.pupil).field(m.handed_in ? r.file : "").field(case_label(cases, i));
      if (i < r.cases.size()) {
        const CaseResult& cr = r.cases[i];
        // A case gives its points in full or not at all.
        csv.field(verdict_key(cr.verdict)).field(cr.verdict == Verdict::pass ? c.points : 0);
        csv.numbers(numbers_field(c.input)).numbers(numbers_field(c.output)).numbers(got_field(cr));
        // The line tells where a run was broken off. After a pass or wrong output the program
        // ended at a STOP, so there is no line to point to.
        const bool at_a_line = cr.line > 0 && cr.verdict != Verdict::pass && cr.verdict != Verdict::wrong_output;
        csv.field(at_a_line ? std::to_string(cr.line) : "").field("");
        std::vector<std::string> message{case_text(cr, c, s)};
        message.insert(message.end(), r.warnings.begin(), r.warnings.end());
        csv.field(joined(message, "; "));
      } else {
        // Without a result for this case the row still shows its input and expected output, with
        // the file's verdict and 0 points. The got field after them stays empty.
        csv.field(verdict_key(r.file_verdict)).field(0).numbers(numbers_field(c.input)).numbers(numbers_field(c.output));
        csv.field("");
        // A line of 0 means the problem has no place in the source, and both fields stay empty
        // instead of showing zeros.
        const bool positioned = r.error_line > 0;
        csv.field(positioned ? std::to_string(r.error_line) : "").field(positioned ? std::to_string(r.error_column) : "");
        // A translation error gives only its message, since line and column have their own fields.
        // Other problems keep the full wording, such as the length of a cut line.
        std::vector<std::string> message{r.file_verdict == Verdict::translation_error ? r.problem : file_problem(r)};
        message.insert(message.end(), r.warnings.begin(), r.warnings.end());
        csv.field(joined(message, "; "));
      }
      csv.end_row();
    }
  }
  // One row for a folder, not one for each case, with the reason in the message column.
  for (const FileResult& f : marks.unread_folders) {
    csv.field(f.file).field("").field("").field(verdict_key(f.file_verdict)).field(0);
    csv.field("").field("").field("").field("").field("").field(f.problem);
    csv.end_row();
  }
  return std::move(csv).text();
}

}  // namespace zirpo::cli
