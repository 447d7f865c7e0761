#pragma once
// The class on the host's disk: the program files named on the command line
// or the pupils' folders of a class folder, found by the folder walk and
// handed to the check's core as it takes them.

#include <string>
#include <vector>

#include "cli/folder_walk.h"
#include "cli/grading.h"

namespace zirpo::cli {

struct FoundClass {
  Selection selection;
  std::vector<FolderError> errors;  // folders the walk could not read
};

// Each file a pupil: a file as given (when it matches `name_pattern`, or
// whatever its name when there is none), a folder searched for the matching
// program files.
FoundClass files_as_pupils(const std::vector<std::string>& arguments, const std::string& name_pattern);

// Each folder directly in `class_dir` a pupil, with its matching files at
// any depth. A class folder that cannot be read gives only an error.
FoundClass folders_as_pupils(const std::string& class_dir, const std::string& name_pattern);

// The rows of the folders that could not be read.
std::vector<FileResult> unread_folder_rows(const std::vector<FolderError>& errors);

}  // namespace zirpo::cli
