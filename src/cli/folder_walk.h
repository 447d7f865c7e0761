#pragma once
// The program files a check is given: each file as it is, each folder
// searched through every level below it for names ending in ".zpa" in any
// case.

#include <string>
#include <vector>

namespace zirpo::cli {

// A folder the walk could not open or read to its end.
struct FolderError {
  std::string path;    // as the walk reached it (the argument and the names below it)
  std::string reason;  // strerror's text
};

struct FolderWalk {
  std::vector<std::string> files;  // for each argument in turn: the file, or the folder's files sorted
  std::vector<FolderError> errors;
};

// A folder that cannot be read is an error and the walk goes on past it.
// A symbolic link to a folder is followed, but no folder is walked twice
// (so links cannot loop), and the kernel's own trees (/proc, /sys) are
// never entered. The walk holds only a few descriptors open at a time and
// takes paths of any length, so no depth of nesting stops it. An argument
// that is no folder stays in the list as a file, and its row tells what it is;
// so does an entry below with a program's name that is no file (a FIFO).
FolderWalk program_files(const std::vector<std::string>& arguments);

}  // namespace zirpo::cli
