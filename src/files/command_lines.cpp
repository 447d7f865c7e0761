/*
 * Joins the directory's first two characters, the file name and its default extension, and hands
 * that over when clearing a shown file line.
 */
#include "files/command_lines.h"

namespace zirpo {

std::string file_line_text(const FilesState& files) {
  const std::string& name = files.current_file_name;
  return files.current_directory.substr(0, 2) + name + default_extension(name);
}

void clear_message_line(FileCommandContext& f) {
  if (f.file_line == FileLine::shown) clear_message_line(f.console, file_line_text(f.files));
  else clear_message_line(f.console);
}

}  // namespace zirpo
