// Name rules of the file commands.

#include "files/files.h"
#include "shell/program.h"

namespace zirpo {

std::string default_extension(std::string_view name) {
  const int length = static_cast<int>(name.size());
  if (length == 0) return "";
  auto at = [&](int i) { return name[static_cast<std::size_t>(i - 1)]; };
  auto separator = [](char ch) { return ch == '\\' || ch == '/' || ch == ':'; };
  int i = length;
  while (i > 1 && at(i) != '.' && !separator(at(i))) --i;
  if (at(i) == '.') return "";
  if (separator(at(i))) ++i;
  if (length - i > 7) return "";
  return ".ZPA";
}

void read_start_directory(Program& p) {
  p.files.start_directory = p.fs.current_directory();
  p.files.current_directory = p.files.start_directory;
}

}  // namespace zirpo
