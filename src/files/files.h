#pragma once
// Save, Load, Dir and ChangeDir, and the names they keep.

#include <string>
#include <string_view>

namespace zirpo {

struct Program;

struct FilesState {
  std::string current_file_name;   // code page 865
  std::string current_directory;   // "C:\..." without a trailing "\" except at a root
  std::string start_directory;
  std::string load_mask = "*.ZPA";
};

// ".ZPA" when the name's last component has no extension and at most 8
// characters, otherwise "".
std::string default_extension(std::string_view name);

// Reads the start directory and copies it to the current directory.
void read_start_directory(Program& p);

void save_command(Program& p);
void load_command(Program& p);
void dir_command(Program& p);
void change_dir_command(Program& p);

}  // namespace zirpo
