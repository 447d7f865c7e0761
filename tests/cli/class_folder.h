#pragma once
// A folder of its own for a test of the command line, removed afterwards
// however deep it grew, with the fixtures' sum program and its one case.

#include <filesystem>
#include <string>

namespace zirpo::testing {

class ClassFolder {
 public:
  ClassFolder();
  ~ClassFolder();
  ClassFolder(const ClassFolder&) = delete;
  ClassFolder& operator=(const ClassFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The sum program (READ two numbers, WRITE their sum) at a path under the folder.
  void add_program(const std::filesystem::path& relative) const;
  // "input: 3 4 / output: 7" as sum.cases.
  void add_cases() const;
  // A file with these bytes.
  void write(const std::filesystem::path& relative, const std::string& bytes) const;

 private:
  std::filesystem::path path_;
};

// The sum program's bytes (code page 865, CR LF).
std::string sum_program();

}  // namespace zirpo::testing
