#pragma once
// DOS names on a POSIX file system. There is one drive, C:, and it is the
// root (a test may root it in a directory of its own). "\" and "/" both
// separate components; names are matched without regard to case, component
// by component; host names are UTF-8 and appear as code page 865.

#include <sys/types.h>

#include <string>
#include <vector>

#include "files/file_system.h"

namespace zirpo {

// The kernel's rule for following a symbolic link (fs.protected_symlinks),
// which Save applies itself because it puts its file in place by rename:
// a link in a sticky, world-writable directory (/tmp, a shared class folder)
// is followed only when it belongs to the user or to the directory's owner.
bool may_follow_symlink(uid_t link_owner, uid_t directory_owner, mode_t directory_mode, uid_t user);

// Removes the temporary file of a Save that is still writing, if there is
// one, so that a terminating signal leaves none beside the target (the old
// file stays as it was). Only unlink(2): the terminal host's handlers for
// SIGTERM, SIGHUP, SIGINT and SIGQUIT call it.
void remove_pending_save_file();

class PosixFileSystem : public FileSystem {
 public:
  // The current directory starts as the process's own when it lies under root.
  explicit PosixFileSystem(std::string root = "/");

  std::string current_directory() override;
  bool change_directory(std::string_view dos_path) override;
  OpenedInput open_input(std::string_view dos_name) override;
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

// Opens an ordinary file by its host path, with no name resolution (the
// command line's files). A directory, a device or a pipe is other_failure.
OpenedInput open_host_file(const std::string& host_path);

}  // namespace zirpo
