#pragma once
// The check's core: pupils' programs, given as bytes, translated and run
// against the teacher's cases, and the class marked. It reads no files,
// starts no threads and writes nothing, so the command line and the browser
// page drive it alike:
//
//   const CasesParse cases = parse_cases(cases_text);          // cases.h
//   // Which of the class folder's files count, and who the pupils are:
//   const Selection s = select_submissions(entries, Pupils::per_folder, "opg1");
//   // Each file on its own (in any order, on any thread or web worker):
//   std::vector<FileResult> results(s.files.size());
//   for (std::size_t i = 0; i < s.files.size(); ++i)
//     results[i] = check_program(s.files[i].file, bytes_of(s.files[i].source), cases.cases, kDefaultMaxSteps);
//   // Then the marks, one row per pupil and file, in the order of names:
//   const ClassMarks marks = mark_class(s, std::move(results), cases.cases);
//
// grade_report.h turns the marks into the summary, the table and the CSVs.
// The core is cli/grading, cli/grade_report, cli/cases (parse_cases),
// cli/program_file, cli/machine_run and cli/visible_names, on top of the
// compiler, the machine, files/ and console/cp865; the host's side (the
// folder walk in cli/pupils and cli/folder_walk, the threads and the
// progress bar in cli/check, read_program_file) stays outside it. Paths
// and names are UTF-8 or the file system's bytes; a page gives the
// relative paths of an uploaded folder ("klasse/anna/opg1.zpa" with the
// class folder's own name taken off) as FolderEntry paths.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cases.h"

namespace zirpo::cli {

enum class Verdict : std::uint8_t {
  pass,
  wrong_output,
  step_limit,
  input_ran_out,
  division_by_zero,
  // For the whole file:
  translation_error,
  lf_line_ends,  // lines end in LF alone: Load read it as one long line
  cut_line,      // the translation failed on a line Load cut at 28 characters
  unreadable,   // cannot be read (Load's message)
  empty_file,
  utf8_file,    // saved as UTF-8
  ansi_file,    // saved as Windows-1252
  not_program,  // an image, NUL bytes ...
  nothing_handed_in,
  unreadable_folder,  // a folder of the class that could not be read
  utf16_file,         // saved as UTF-16
};

// UD's values kept of one run; beyond them only their number is counted.
constexpr std::size_t kKeptOutputs = 10'000;

struct CaseResult {
  Verdict verdict = Verdict::pass;
  std::vector<std::int16_t> got;  // UD's values, at most kKeptOutputs
  std::size_t outputs = 0;        // how many UD wrote in all
  std::size_t read = 0;           // numbers IND read
  int address = 0;                // of the last instruction carried out
  int line = 0;                   // its program line from 1, 0 when unknown
};

struct FileResult {
  std::string file;                 // as the reports show it (UTF-8)
  Verdict file_verdict = Verdict::pass;  // pass when it ran, else why not
  std::string problem;              // UTF-8: the translation error's message, Load's message, ...
  int error_line = 0, error_column = 0;  // of a translation error, from 1
  std::string error_source;              // that program line (UTF-8, as Load read it)
  int cut_line = 0, cut_length = 0;      // for Verdict::cut_line: the line cut and its length
  std::vector<std::string> warnings;     // what Load left out, and hints (UTF-8)
  std::vector<CaseResult> cases;         // one per case when it ran
};

// One file's bytes against every case.
FileResult check_program(std::string_view file, std::string_view bytes, const std::vector<TestCase>& cases,
                         std::int64_t max_steps);
// The row of a file that could not be read: `problem` is Load's message.
FileResult unreadable_program(std::string_view file, std::string problem);

// ---- Who the pupils are and which of their files count.

// An entry of a class folder: its path relative to the folder, "/" between
// the parts, as the file system spells it (UTF-8 on Linux, may be any bytes).
struct FolderEntry {
  std::string path;
  bool directory = false;
};

enum class Pupils : std::uint8_t {
  per_file,    // each program file is a pupil, named by the file
  per_folder,  // each folder directly under the class folder is a pupil
};

struct Submission {
  std::string pupil;   // as shown (UTF-8)
  std::string file;    // as shown: the path under the pupil's folder, or the path as given
  std::string source;  // the entry's own path, to read the bytes by
};

struct Selection {
  Pupils mode = Pupils::per_file;
  std::vector<std::string> pupils;  // every pupil, those with no file too
  std::vector<Submission> files;    // the files to check
};

// The exercise's file name test: without regard to case, "*" and "?" as
// wildcards, ".zpa" understood when the pattern has no extension; an
// empty pattern takes every ".zpa" file.
bool exercise_name_matches(std::string_view pattern, std::string_view file_name);

// per_folder: a pupil for each directory at the top of `entries`, with the
// files under it (at any depth) whose names match. per_file: each matching
// file is a pupil of its own.
Selection select_submissions(const std::vector<FolderEntry>& entries, Pupils pupils, std::string_view name_pattern);

// The pupil a file stands for when each file is a pupil: its name without
// folders and extension.
std::string pupil_of_file(std::string_view path);

// ---- Marks.

struct PupilMark {
  std::string pupil;
  bool handed_in = true;       // false: no file matched (result then says so)
  int files_of_pupil = 1;      // more than 1: several files matched, each marked
  FileResult result;
  int points = 0, maximum = 0;
};

struct ClassMarks {
  Pupils mode = Pupils::per_file;
  std::vector<PupilMark> rows;  // by pupil, then by file, in the order of names
  int maximum = 0;              // the cases' points together
  // Folders that could not be read, whose files may be missing: each a row
  // after the pupils' (file the folder, problem why), and the check fails.
  std::vector<FileResult> unread_folders;
};

// results[i] belongs to selection.files[i].
ClassMarks mark_class(const Selection& selection, std::vector<FileResult> results, const std::vector<TestCase>& cases);

bool passed(const FileResult& r);
// Every pupil passed every case, and no folder was left unread.
bool passed(const ClassMarks& marks);

// The order of names in every list: without regard to case, Æ Ø Å after Z,
// numbers by their value (UTF-8 names, compared as code page 865).
bool name_less(std::string_view a, std::string_view b);

}  // namespace zirpo::cli
