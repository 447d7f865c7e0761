#include "cli/pupils.h"

#include <filesystem>
#include <system_error>

#include "cli/program_file.h"

namespace zirpo::cli {
namespace {

namespace fs = std::filesystem;

std::string joined_path(const std::string& dir, const std::string& relative) {
  if (dir.empty() || dir.back() == '/') return dir + relative;
  return dir + "/" + relative;
}

}  // namespace

std::vector<FolderEntry> folder_entries(const std::string& dir, bool& readable) {
  std::vector<FolderEntry> out;
  std::error_code ec;
  fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
  readable = !ec;
  if (ec) return out;
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) break;
    std::error_code kind_ec;
    const bool directory = it->is_directory(kind_ec);
    if (!directory && !it->is_regular_file(kind_ec)) continue;
    out.push_back({it->path().lexically_relative(dir).generic_string(), directory});
  }
  return out;
}

Selection files_as_pupils(const std::vector<std::string>& arguments, const std::string& name_pattern) {
  Selection s;
  s.mode = Pupils::per_file;
  for (const std::string& arg : arguments) {
    std::error_code ec;
    bool readable = true;
    std::vector<FolderEntry> entries;
    if (fs::is_directory(arg, ec)) entries = folder_entries(arg, readable);
    // A directory that cannot be read gives its own row, as a file that cannot be.
    if (fs::is_directory(arg, ec) && readable) {
      Selection found = select_submissions(entries, Pupils::per_file, name_pattern);
      for (Submission& f : found.files) {
        f.source = joined_path(arg, f.source);
        f.file = printable_text(f.source);
        s.pupils.push_back(f.pupil);
        s.files.push_back(std::move(f));
      }
      continue;
    }
    // A file as given is checked whatever its name, unless an exercise is named.
    const std::size_t slash = arg.find_last_of('/');
    if (readable && !name_pattern.empty() && !exercise_name_matches(name_pattern, slash == std::string::npos ? arg : arg.substr(slash + 1)))
      continue;
    s.pupils.push_back(pupil_of_file(arg));
    s.files.push_back({s.pupils.back(), printable_text(arg), arg});
  }
  return s;
}

Selection folders_as_pupils(const std::string& class_dir, const std::string& name_pattern, bool& readable) {
  Selection s = select_submissions(folder_entries(class_dir, readable), Pupils::per_folder, name_pattern);
  for (Submission& f : s.files) f.source = joined_path(class_dir, f.source);
  return s;
}

}  // namespace zirpo::cli
