#pragma once
// An in-memory file system with DOS names, for scenario tests: one drive C:,
// names matched without regard to case, entries kept in the order they were
// made, and failures to inject.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace zirpo::testing {

class FakeFileSystem : public FileSystem {
 public:
  struct Node {
    std::string name;
    bool directory = false;
    bool read_only = false;
    std::string bytes;
    std::vector<std::unique_ptr<Node>> children;
  };

  // Creates the start directory (a DOS text such as "C:\KURSUS") and makes it current.
  explicit FakeFileSystem(std::string_view start_directory = "C:\\");

  // Set-up and inspection by DOS paths; parent directories are made as needed.
  void add_file(std::string_view path, std::string bytes);
  void add_directory(std::string_view path);
  void remove(std::string_view path);
  void set_read_only(std::string_view path);
  std::optional<std::string> file(std::string_view path);  // the contents, if a file is there
  // The names in a directory, as stored.
  std::vector<std::string> names(std::string_view directory);

  // Failures to inject.
  bool fail_create = false;     // create_output gives null
  int fail_write_at = -1;       // the n-th write (from 0) of each output file fails
  bool fail_commit = false;     // the flush/close/rename at the end fails
  long fail_read_at = -1;       // a read reaching this byte offset fails
  bool fail_open = false;       // open_input fails with other_failure
  std::function<void()> during_search;  // runs before each step of a search

  // What happened.
  long bytes_read = 0;
  int commits = 0;

  std::string current_directory() override;
  bool change_directory(std::string_view dos_path) override;
  OpenedInput open_input(std::string_view dos_name) override;
  std::unique_ptr<OutputFile> create_output(std::string_view dos_name) override;
  bool exists(std::string_view dos_name) override;
  std::unique_ptr<DirectorySearch> search(std::string_view dos_pattern) override;

  // Resolution helpers (public for the file objects).
  Node* find_directory(const std::vector<std::string>& components);
  std::vector<std::string> current_;
 private:
  Node root_{"", true, false, {}, {}};
};

}  // namespace zirpo::testing
