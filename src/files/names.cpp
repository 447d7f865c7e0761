// Name rules of the file commands.

#include "files/dos_names.h"
#include "files/file_system.h"
#include "files/files.h"

namespace zirpo {

// Applies the 8.3 name rules to the last component, the part after the last "\", "/" or ":", and
// moves into the folder of a name given at start-up. The extension added here completes typed
// names, while the two current-name functions shorten a full name or keep it whole.
std::string default_extension(std::string_view name) {
  const int length = static_cast<int>(name.size());
  if (length == 0) return "";
  auto at = [&](int i) { return name[static_cast<std::size_t>(i - 1)]; };
  auto separator = [](char ch) { return ch == '\\' || ch == '/' || ch == ':'; };
  // i counts from 1 and moves back to the nearest dot or separator, or to the first character.
  int i = length;
  while (i > 1 && at(i) != '.' && !separator(at(i))) --i;
  if (at(i) == '.') return "";
  if (separator(at(i))) ++i;
  // length - i is one less than the component's length: 8 characters give 7 and get the extension,
  // 9 give 8 and do not.
  if (length - i > 7) return "";
  return ".ZPA";
}

namespace {

std::string_view last_component(std::string_view full_name) {
  const std::size_t cut = full_name.find_last_of("\\/:");
  return cut == std::string_view::npos ? full_name : full_name.substr(cut + 1);
}

}  // namespace

std::string current_file_name_for(std::string_view full_name) {
  const std::string_view last = last_component(full_name);
  const std::size_t dot = last.find('.');
  // Without a dot, dot is npos and the minimum is 8. "OPGAVE123.TEXT" gives "OPGAVE12" and then
  // ".TEX", as the 4 characters include the dot.
  std::string name(last.substr(0, std::min<std::size_t>(dot, 8)));
  if (dot != std::string_view::npos) {
    const std::string_view extension = last.substr(dot, 4);
    if (!same_dos_name(extension, ".ZDC")) name += extension;
  }
  return name;
}

std::string loaded_file_name_for(std::string_view full_name) {
  const std::string_view last = last_component(full_name);
  const std::size_t dot = last.find('.');
  // The limit of 4 counts the dot, so ".ZPA" fits and ".TEXT" does not.
  const bool dos_could_hold =
      std::min(dot, last.size()) <= 8 && (dot == std::string_view::npos || last.size() - dot <= 4);
  if (dos_could_hold || last.size() > 80) return current_file_name_for(full_name);
  return std::string(last);
}

void capitalise(std::string& text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
}

std::string enter_folder_of(FileSystem& fs, std::string_view name) {
  // ":" is not looked for, so "D:OPG1.ZPA" comes back whole and no directory changes.
  const std::size_t last = name.find_last_of("\\/");
  if (last == std::string_view::npos) return std::string(name);
  // "\OPG1.ZPA" and "C:\OPG1.ZPA" name the root.
  std::string folder(name.substr(0, last));
  // "C:" alone would change only the drive, not go to its root.
  if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) folder += '\\';
  if (!fs.change_directory(folder)) return std::string(name);
  return std::string(name.substr(last + 1));
}

void read_start_directory(FilesState& files, FileSystem& fs) {
  files.start_directory = fs.current_directory();
  files.current_directory = files.start_directory;
}

}  // namespace zirpo
