#pragma once
// Drive C: in the browser: a directory of emscripten's in-memory file
// system that the page keeps in the browser's own storage (IndexedDB). A
// Save counts as done only once the page has stored the files durably;
// when storing fails the directory goes back to what is stored, so the old
// file stays. Every tab of the site shares the stored drive: each look at
// the directory first takes in what the others have saved.

#include <string>

#include "host/posix_file_system.h"

namespace zirpo {

class WebFileSystem : public PosixFileSystem {
 public:
  explicit WebFileSystem(std::string root) : PosixFileSystem(std::move(root)) {}

  bool change_directory(std::string_view dos_path) override;
  OpenedInput open_input(std::string_view dos_name) override;
  std::unique_ptr<OutputFile> create_output(std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override;
  std::unique_ptr<DirectorySearch> search(std::string_view dos_pattern) override;

  // The file last loaded or saved, as a path of the in-memory file system;
  // empty before the first.
  const std::string& current_file() const { return current_file_; }
  void set_current_file(std::string path) { current_file_ = std::move(path); }

 private:
  std::string current_file_;
};

}  // namespace zirpo
