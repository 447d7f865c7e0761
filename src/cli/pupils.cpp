/*
 * Finds the program files of a class on disk and pairs each with a pupil. Both finders let
 * program_files walk the folders and pass on its errors; they differ in whether a file or a folder
 * stands for a pupil. unread_folder_rows turns those errors into result rows.
 */
#include "cli/pupils.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/program_file.h"

namespace zirpo::cli {
namespace {

namespace fs = std::filesystem;

// "class" and "class/" both give "class/", so the prefix can be cut off and put back unchanged.
std::string folder_prefix(const std::string& dir) { return !dir.empty() && dir.back() == '/' ? dir : dir + "/"; }

std::string base_name(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

FoundClass files_as_pupils(const std::vector<std::string>& arguments, const std::string& name_pattern) {
  FoundClass found;
  Selection& s = found.selection;
  s.mode = Pupils::per_file;
  FolderWalk walk = program_files(arguments);
  for (const std::string& path : walk.files) {
    // Without an exercise named, a file given by name is checked whatever its name.
    if (!name_pattern.empty() && !exercise_name_matches(name_pattern, base_name(path))) continue;
    s.pupils.push_back(pupil_of_file(path));
    s.files.push_back({s.pupils.back(), printable_text(path), path});
  }
  found.errors = std::move(walk.errors);
  return found;
}

FoundClass folders_as_pupils(const std::string& class_dir, const std::string& name_pattern) {
  FoundClass found;
  // The pupils: every folder directly in the class folder, those with no file too.
  std::vector<FolderEntry> entries;
  std::error_code ec;
  fs::directory_iterator it(class_dir, ec);
  if (ec) {
    found.errors.push_back({class_dir, std::strerror(ec.value())});
    found.selection.mode = Pupils::per_folder;
    return found;
  }
  // The folders are listed here because the walk gives only files, and a folder without one would
  // be lost.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code kind_ec;
    // With kind_ec an entry whose kind cannot be told counts as no folder instead of throwing.
    if (it->is_directory(kind_ec)) entries.push_back({it->path().filename().string(), true});
  }
  FolderWalk walk = program_files({class_dir});
  const std::string prefix = folder_prefix(class_dir);
  // The selection works on paths below the class folder: with prefix "class/", "class/a/b" becomes
  // "a/b", and the loop after it puts the prefix back so that source is a full path again.
  for (const std::string& path : walk.files)
    if (path.rfind(prefix, 0) == 0) entries.push_back({path.substr(prefix.size()), false});
  found.selection = select_submissions(entries, Pupils::per_folder, name_pattern);
  for (Submission& f : found.selection.files) f.source = prefix + f.source;
  found.errors = std::move(walk.errors);
  return found;
}

std::vector<FileResult> unread_folder_rows(const std::vector<FolderError>& errors) {
  std::vector<FileResult> rows;
  for (const FolderError& e : errors) {
    FileResult r;
    r.file = printable_text(e.path);
    r.file_verdict = Verdict::unreadable_folder;
    r.problem = "cannot read folder: " + e.reason;
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace zirpo::cli
