#pragma once
// Drive C: in the browser: a directory of emscripten's in-memory file
// system that the page keeps in the browser's own storage (IndexedDB). A
// Save counts as done only once the page has stored the files durably;
// when storing fails the directory goes back to what is stored, so the old
// file stays.

#include <string>

#include "host/posix_file_system.h"

namespace zirpo {

class WebFileSystem : public PosixFileSystem {
 public:
  explicit WebFileSystem(std::string root) : PosixFileSystem(std::move(root)) {}

  OpenOutcome open_input(std::string_view dos_name, std::unique_ptr<InputFile>& file) override;
  std::unique_ptr<OutputFile> create_output(std::string_view dos_name) override;

  // The file last loaded or saved, as a path of the in-memory file system;
  // empty before the first.
  const std::string& current_file() const { return current_file_; }
  void set_current_file(std::string path) { current_file_ = std::move(path); }

 private:
  std::string current_file_;
};

}  // namespace zirpo
