/*
 * Gives a test a fresh folder under the system's temporary directory and deletes it when the
 * object goes out of scope. A program is added by reading the fixture's bytes and passing them to
 * the general write, which makes missing parent folders before it opens the file. The methods that
 * add files keep no record of them, since the whole tree goes at the end.
 */
#include "cli/class_folder.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace zirpo::testing {

ClassFolder::ClassFolder() {
  // The counter keeps folders of one process apart, and the process id keeps processes apart.
  static std::atomic<int> count{0};
  path_ = std::filesystem::temp_directory_path() /
          ("zirpo_class_" + std::to_string(::getpid()) + "_" + std::to_string(count++));
  // Clears what an earlier process with the same id may have left.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
}

ClassFolder::~ClassFolder() {
  // rm copes with folders too deep for one path and with folders a test made unreadable.
  const std::string command = "chmod -R u+rwx '" + path_.string() + "' 2>/dev/null; rm -rf '" + path_.string() + "'";
  if (std::system(command.c_str()) != 0) std::filesystem::remove_all(path_);
}

std::string sum_program() {
  std::ifstream in(ZIRPO_FIXTURES "/klasse/anna.ZPA", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void ClassFolder::add_program(const std::filesystem::path& relative) const { write(relative, sum_program()); }

void ClassFolder::write(const std::filesystem::path& relative, const std::string& bytes) const {
  std::filesystem::create_directories((path_ / relative).parent_path());
  std::ofstream(path_ / relative, std::ios::binary) << bytes;
}

void ClassFolder::add_cases() const { std::ofstream(path_ / "sum.cases") << "input: 3 4\noutput: 7\n"; }

}  // namespace zirpo::testing
