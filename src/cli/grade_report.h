#pragma once
// The check's results as text: the summary (a mark per pupil, then the
// failed cases with their input, expected and actual output), the table of
// every case, and the two CSV forms. Pure functions from the marks to
// UTF-8 text, for the terminal and the browser page alike.

#include <cstdint>
#include <string>
#include <vector>

#include "cli/cases.h"
#include "cli/grading.h"

namespace zirpo::cli {

struct ReportSettings {
  std::int64_t max_steps = 5'000'000;  // named by the step limit's message
};

// One line per pupil and file (pupil, file, mark, a short verdict), a line
// for the class, then every failed case and each translation error with its line.
std::string summary_report(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings& s);

// Every file and case on a line of its own.
std::string case_table(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings& s);

enum class CsvForm : std::uint8_t {
  comma,  // RFC 4180: "," between fields
  excel,  // a spreadsheet set up for Danish: ";" between fields, a UTF-8 byte-order mark first
};

// One row per pupil and file: pupil, file, points, maximum, a column per
// case with its result, the verdict and the warnings.
std::string pupil_csv(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings& s, CsvForm form);
// One row per pupil, file and case, nothing cut.
std::string case_csv(const ClassMarks& marks, const std::vector<TestCase>& cases, const ReportSettings& s, CsvForm form);

// The word a spreadsheet filters by: "pass", "wrong_output", ...
const char* verdict_key(Verdict v);
// What happened in one case ("pass", "wrong output: expected 7, got 6",
// "line 4: DIVISION MED 0" ...).
std::string case_text(const CaseResult& r, const TestCase& c, const ReportSettings& s);
// The verdict of a pupil's file in a few words, with its warnings or without.
enum class Warnings : bool { left_out = false, added = true };
std::string short_verdict(const PupilMark& m, const std::vector<TestCase>& cases, Warnings warnings);

}  // namespace zirpo::cli
