// The teacher's check in the browser (web/check_page.js): the check's core
// compiled on its own, without a screen. The page runs one instance to
// choose the pupils' files and mark the class, and one in each web worker
// to check files; a worker's results come back as bytes
// (cli/result_codec.h). Nothing here touches a file: the page hands in
// every byte.

#include <emscripten.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cases.h"
#include "cli/grade_report.h"
#include "cli/grading.h"
#include "cli/result_codec.h"

namespace {

using namespace zirpo::cli;

std::vector<TestCase> cases;
Selection selection;
std::vector<FileResult> results;
std::string answer;  // the text or bytes last handed to the page

bool ends_in_zpa(std::string_view path) {
  if (path.size() < 4) return false;
  std::string ext(path.substr(path.size() - 4));
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".zpa";
}

std::string_view base_name(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The lines of the page's list: "d PATH" for a folder, "f PATH" for a file,
// each path under the chosen folder and starting with its name.
struct Listed {
  bool directory;
  std::string path;
};
std::vector<Listed> listed(std::string_view text) {
  std::vector<Listed> out;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    if (line.size() > 2) out.push_back({line[0] == 'd', std::string(line.substr(2))});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return out;
}

}  // namespace

extern "C" {

// The cases file's text. Returns the number of cases, or -1 with the fault
// in zirpo_check_text.
EMSCRIPTEN_KEEPALIVE int zirpo_check_set_cases(const char* text, int length) {
  const CasesParse parse = parse_cases(std::string_view(text, static_cast<std::size_t>(length)));
  if (!parse.error.empty()) {
    answer = parse.error_line > 0 ? "line " + std::to_string(parse.error_line) + ": " + parse.error : parse.error;
    cases.clear();
    return -1;
  }
  cases = parse.cases;
  return static_cast<int>(cases.size());
}

// Chooses the files to check from the folder's list, as zirpo check does
// with the folder: each .zpa file a pupil, or (per_folder) each folder
// directly in the chosen one, named by the folder. Returns how many files.
EMSCRIPTEN_KEEPALIVE int zirpo_check_select(const char* list, int length, int per_folder, const char* name_pattern) {
  const std::string pattern(name_pattern);
  const std::vector<Listed> all = listed(std::string_view(list, static_cast<std::size_t>(length)));
  results.clear();
  if (per_folder == 0) {
    selection = Selection{};
    selection.mode = Pupils::per_file;
    for (const Listed& e : all) {
      if (e.directory || !ends_in_zpa(e.path)) continue;
      if (!pattern.empty() && !exercise_name_matches(pattern, base_name(e.path))) continue;
      selection.pupils.push_back(pupil_of_file(e.path));
      selection.files.push_back({selection.pupils.back(), e.path, e.path});
    }
  } else {
    std::vector<FolderEntry> entries;
    std::string top;  // the chosen folder's name and "/"
    for (const Listed& e : all) {
      const std::size_t slash = e.path.find('/');
      if (slash == std::string::npos) continue;  // the chosen folder itself
      top = e.path.substr(0, slash + 1);
      const std::string under = e.path.substr(slash + 1);
      if (e.directory && under.find('/') == std::string::npos) entries.push_back({under, true});
      else if (!e.directory && ends_in_zpa(under)) entries.push_back({under, false});
    }
    selection = select_submissions(entries, Pupils::per_folder, pattern);
    for (Submission& f : selection.files) f.source = top + f.source;
  }
  results.assign(selection.files.size(), FileResult{});
  return static_cast<int>(selection.files.size());
}

EMSCRIPTEN_KEEPALIVE int zirpo_check_pupils() { return static_cast<int>(selection.pupils.size()); }

// The i-th file to check: where the page finds its bytes, and its name in the reports.
EMSCRIPTEN_KEEPALIVE const char* zirpo_check_file_source(int i) {
  return selection.files.at(static_cast<std::size_t>(i)).source.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* zirpo_check_file_shown(int i) {
  return selection.files.at(static_cast<std::size_t>(i)).file.c_str();
}

// In a worker: one file against the cases. The encoded result is at
// zirpo_check_data, its length returned.
EMSCRIPTEN_KEEPALIVE int zirpo_check_file(const char* shown, const char* bytes, int length, double max_steps) {
  answer = encode_file_result(check_program(shown, std::string_view(bytes, static_cast<std::size_t>(length)), cases,
                                            static_cast<std::int64_t>(max_steps)));
  return static_cast<int>(answer.size());
}

// A file the page could not read (the browser's message).
EMSCRIPTEN_KEEPALIVE int zirpo_check_unreadable(const char* shown) {
  answer = encode_file_result(unreadable_program(shown, "Fejl under læsning af fil"));
  return static_cast<int>(answer.size());
}

// On the page: a worker's result for the i-th file. Returns 0 when the bytes are no result.
EMSCRIPTEN_KEEPALIVE int zirpo_check_put_result(int i, const char* bytes, int length) {
  std::optional<FileResult> r = decode_file_result(std::string_view(bytes, static_cast<std::size_t>(length)));
  if (!r || i < 0 || static_cast<std::size_t>(i) >= results.size()) return 0;
  results[static_cast<std::size_t>(i)] = std::move(*r);
  return 1;
}

// The reports of zirpo check: 0 the summary, 1 every case, 2 the CSV per
// pupil, 3 the CSV per case (excel: for a spreadsheet set up for Danish).
// The text is at zirpo_check_data; returns its length. passed says whether
// every pupil passed every case.
EMSCRIPTEN_KEEPALIVE int zirpo_check_report(int kind, int excel, double max_steps) {
  ClassMarks marks = mark_class(selection, results, cases);
  ReportSettings settings;
  settings.max_steps = static_cast<std::int64_t>(max_steps);
  const CsvForm form = excel != 0 ? CsvForm::excel : CsvForm::comma;
  switch (kind) {
    case 0: answer = summary_report(marks, cases, settings); break;
    case 1: answer = case_table(marks, cases, settings); break;
    case 2: answer = pupil_csv(marks, cases, settings, form); break;
    default: answer = case_csv(marks, cases, settings, form); break;
  }
  return static_cast<int>(answer.size());
}

EMSCRIPTEN_KEEPALIVE int zirpo_check_passed() {
  return passed(mark_class(selection, results, cases)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* zirpo_check_data() { return answer.data(); }
EMSCRIPTEN_KEEPALIVE const char* zirpo_check_text() { return answer.c_str(); }

}  // extern "C"

int main() { return 0; }
