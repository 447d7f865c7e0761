#pragma once
// The teacher's check: every pupil's file translated and run against every
// case, the files spread over all cores.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/cases.h"
#include "cli/folder_walk.h"
#include "cli/machine_run.h"

namespace zirpo::cli {

enum class Verdict : std::uint8_t {
  pass,
  wrong_output,
  step_limit,
  input_ran_out,
  division_by_zero,
  translation_error,  // for the whole file
  unreadable,         // for the whole file
  unreadable_folder,  // a row of its own: a folder the walk could not read
};

struct CaseResult {
  Verdict verdict = Verdict::pass;
  std::vector<std::int16_t> got;  // UD's values, the first few beyond the expected ones
  bool more = false;              // UD wrote more than `got` holds
  int address = 0;                // where the run ended
};

// One file's row, or one unreadable folder's.
struct FileResult {
  std::string path;  // as the table shows it (printable_text)
  Verdict file_verdict = Verdict::pass;  // translation_error, unreadable, or pass when it ran
  std::string problem;  // UTF-8: "LINE:COLUMN: message" or Load's message
  std::vector<CaseResult> cases;  // one per case when it ran
};

// One file against every case.
FileResult check_file(const std::string& path, const std::vector<TestCase>& cases, std::int64_t max_steps);

// Every file, on `threads` threads (0: one per core). `progress` is called
// from the calling thread with (files done, files) now and then, and at the end.
std::vector<FileResult> check_files(const std::vector<std::string>& paths, const std::vector<TestCase>& cases,
                                    std::int64_t max_steps, unsigned threads,
                                    const std::function<void(std::size_t, std::size_t)>& progress);

bool passed(const FileResult& r);

// The rows of the folders a walk could not read, to follow the files' rows.
std::vector<FileResult> folder_rows(const std::vector<FolderError>& errors);

// The results as a table for the terminal, or as CSV for a spreadsheet
// (UTF-8, one row per file and case).
std::string result_table(const std::vector<FileResult>& results, const std::vector<TestCase>& cases,
                         std::int64_t max_steps);
std::string result_csv(const std::vector<FileResult>& results, const std::vector<TestCase>& cases,
                       std::int64_t max_steps);

}  // namespace zirpo::cli
