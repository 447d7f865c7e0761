#pragma once
// DOS names on a POSIX file system. There is one drive, C:, and it is the
// root (a test may root it in a directory of its own). "\" and "/" both
// separate components; names are matched without regard to case, component
// by component; host names are UTF-8 and appear as code page 865.

#include <string>
#include <vector>

#include "files/file_system.h"

namespace zirpo {

class PosixFileSystem : public FileSystem {
 public:
  // The current directory starts as the process's own when it lies under root.
  explicit PosixFileSystem(std::string root = "/");

  std::string current_directory() override;
  bool change_directory(std::string_view dos_path) override;
  OpenOutcome open_input(std::string_view dos_name, std::unique_ptr<InputFile>& file) override;
  std::unique_ptr<OutputFile> create_output(std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override;
  std::unique_ptr<DirectorySearch> search(std::string_view dos_pattern) override;

  // The host path of a directory given by its components under root.
  std::string host_path(const std::vector<std::string>& components) const;
  // The current directory as a host path ("/" for the root).
  std::string current_host_directory() const;
  // The host path that opening or creating this name would use (an
  // existing entry matched without regard to case, else the name as typed);
  // empty when its directory does not exist.
  std::string host_file_path(std::string_view dos_name);

 private:
  std::string root_;  // without a trailing "/", so "" for "/"
  std::vector<std::string> current_;  // host names under root
};

}  // namespace zirpo
