#pragma once
// The class on the host's disk: the program files named on the command line
// or the pupils' folders of a class folder, as the check's core takes them.

#include <string>
#include <vector>

#include "cli/grading.h"

namespace zirpo::cli {

// Every entry under `dir`, subdirectories too, relative to it ("/" between
// the parts). A part that cannot be read is left out; `readable` is false
// when `dir` itself cannot be.
std::vector<FolderEntry> folder_entries(const std::string& dir, bool& readable);

// Each file a pupil: a file as given (when it matches `name_pattern`, or
// whatever its name when there is none), a directory searched for the
// matching program files.
Selection files_as_pupils(const std::vector<std::string>& arguments, const std::string& name_pattern);

// Each folder directly under `class_dir` a pupil, with its matching files at
// any depth; `readable` as for folder_entries.
Selection folders_as_pupils(const std::string& class_dir, const std::string& name_pattern, bool& readable);

}  // namespace zirpo::cli
