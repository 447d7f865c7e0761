#pragma once
// The file system as the file commands see it: DOS-style names (code page
// 865, "\" or "/" between components, an optional drive "X:") on the host's
// directories. Every outcome is a value the commands turn into their
// messages; nothing here throws.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zirpo {

// How opening a file for reading went.
enum class OpenOutcome { opened, file_not_found, path_not_found, other_failure };

struct ReadResult {
  std::size_t count = 0;  // 0 without failure: the end of the file
  bool failed = false;
};

class InputFile {
 public:
  virtual ~InputFile() = default;
  virtual ReadResult read(char* buffer, std::size_t size) = 0;
};

// A file being written. Nothing reaches the target until commit: a file
// dropped without commit, or one whose commit fails, leaves the target as it
// was.
class OutputFile {
 public:
  virtual ~OutputFile() = default;
  virtual bool write(std::string_view bytes) = 0;
  // Flushes, closes and puts the new file in place of the target.
  virtual bool commit() = 0;
};

struct DirEntry {
  std::string name;  // code page 865, as the file system reports it
  bool directory = false;
};

// One directory search; entries come in the order the file system keeps them.
class DirectorySearch {
 public:
  virtual ~DirectorySearch() = default;
  // False when no entry is left (or the directory went away meanwhile).
  virtual bool next(DirEntry& entry) = 0;
};

// An input file opened, or why not: the file is there only when opened.
struct OpenedInput {
  OpenOutcome outcome = OpenOutcome::other_failure;
  std::unique_ptr<InputFile> file;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The current directory as a DOS text: "C:\home\ida", a root as "C:\".
  virtual std::string current_directory() = 0;
  // Changes the current drive and directory; "X:" alone changes only the
  // drive. False, with nothing changed, on any failure.
  virtual bool change_directory(std::string_view dos_path) = 0;

  virtual OpenedInput open_input(std::string_view dos_name) = 0;
  // A new file that will replace (or become) the target; null when the target
  // cannot be written (a name with * or ? included).
  virtual std::unique_ptr<OutputFile> create_output(std::string_view dos_name) = 0;
  // True when an entry of any kind (file or directory) has this name, or,
  // for a last component with * or ?, matches it.
  virtual bool exists(std::string_view dos_name) = 0;
  // Entries matching a pattern whose last component may hold * and ?. A
  // missing directory gives a search with no entries.
  virtual std::unique_ptr<DirectorySearch> search(std::string_view dos_pattern) = 0;
};

}  // namespace zirpo
