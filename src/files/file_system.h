#pragma once
// The file system as the file commands see it: DOS-style names on the host's
// directories.

#include <string>
#include <string_view>

namespace zirpo {

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The current directory as a DOS text: "C:\home\ida".
  virtual std::string current_directory() = 0;
  // Changes directory by a DOS path; false on failure.
  virtual bool change_directory(std::string_view dos_path) = 0;
};

}  // namespace zirpo
