#pragma once
// Save, Load, Dir and ChangeDir, and the names they keep. The commands are
// carried out one per file (load_command.cpp, save_command.cpp,
// directory_commands.cpp), with the picker and Dir's listing in
// entry_list.cpp, the names in names.cpp and the reading of a program in
// source_file.cpp; they share this one header, as the shell reaches them
// only through it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/command_screen.h"
#include "console/console.h"
#include "console/screen_lines.h"
#include "files/file_system.h"

namespace zirpo {

struct TextBuffer;

struct FilesState {
  std::string current_file_name;   // code page 865
  // The whole name Load kept as the current file name because the cut would
  // have parted it from its file; empty while the name follows the cut.
  std::string kept_whole_name;
  std::string current_directory;   // "C:\..." without a trailing "\" except at a root
  std::string start_directory;
  std::string load_mask = "*.ZPA";
};

// Whether blanking the message line shows the file line there: the drive
// and the current file name, as the FILE menu does.
enum class FileLine : bool { hidden = false, shown = true };

// What the file commands work on. The shell builds one for each command;
// the boxes' removals and the waits go through its screen.
struct FileCommandContext {
  Console& console;
  CommandScreen& screen;
  PromptLine& prompt;
  FileSystem& fs;
  FilesState& files;
  TextBuffer& text;
  FileLine file_line = FileLine::hidden;
};

// The file line: the current directory's drive and the current file name
// with its default extension.
std::string file_line_text(const FilesState& files);

// ".ZPA" when the name's last component has no extension and at most 8
// characters, otherwise "".
std::string default_extension(std::string_view name);

// The current file name for a file written or read: the last component's
// name part (up to 8 characters) and its extension (up to 4), the extension
// left out when it is ".ZDC" or empty.
std::string current_file_name_for(std::string_view full_name);

// The current file name for a file Load opened. A name DOS could hold (8
// characters and an extension of at most 3) follows current_file_name_for;
// a longer one, as file systems of today allow, is kept whole when it has at
// most 80 characters, so that the next Save writes back to the same file.
std::string loaded_file_name_for(std::string_view full_name);

// Only a-z become capitals; every other character stays.
void capitalise(std::string& text);

// Reads the start directory and copies it to the current directory.
void read_start_directory(FilesState& files, FileSystem& fs);
// A file named at start-up in another folder: that folder becomes the
// current directory, so that Load, Save and Dir work in it and Save writes
// back to the file. Gives the name left to load; the whole name when its
// folder cannot be entered, for Load to report.
std::string enter_folder_of(FileSystem& fs, std::string_view name);

void save_command(FileCommandContext& f);
// True when a file was loaded; the shell then returns to the main menu.
bool load_command(FileCommandContext& f);
// Loads a file named at start-up (code page 865) as Load loads a typed
// name: a wildcard opens the picker, a directory becomes the current one,
// a failure shows Load's message box.
void load_named_file(FileCommandContext& f, std::string name);
// Puts a program that comes from outside the drive (a shared link) into the
// buffer as Load reads a file, with Load's messages, under the name it came
// with. The text counts as unsaved: only a Save puts it on the drive.
void take_unsaved_text(FileCommandContext& f, std::string_view name, std::string_view cp865_bytes);
void dir_command(FileCommandContext& f);
void change_dir_command(FileCommandContext& f);

// Source files: the buffer's lines as CR LF text, and back.
bool write_source(const TextBuffer& t, OutputFile& file);  // false when a write failed

struct LoadReport {
  int last_line_read = -1;  // the line counter: lines read, less one
  bool read_failed = false;
  bool too_long = false;    // more than 201 lines
  bool long_lines = false;  // some line was longer than 28 characters
};
// Bytes Load reads at most. A real source file is a few kilobytes; the
// bound only matters for a huge file without CR (a Unix text, a binary),
// whose one enormous line would otherwise be skipped to its end.
constexpr std::size_t kLoadReadLimit = 1 << 20;
// Reads at most 206 lines and kLoadReadLimit bytes into a buffer that
// clear_text has emptied.
LoadReport read_source(TextBuffer& t, InputFile& file);

// The entry list of the picker and the listing. Entries keep whole names,
// however long: the picker shows them shortened and opens them by the
// whole name.
constexpr int kMaxListedNames = 126;
enum class ParentEntry : bool { no = false, yes = true };
// The parent entry is offered only outside a root of the current directory.
std::vector<std::string> build_entry_list(FileSystem& fs, const FilesState& files, std::string_view pattern,
                                          ParentEntry parent);

// The picker: the chosen index, or -1 for Esc. The list box must be up. Its
// keys come straight from the console: the arrows move the selection, not
// the memory panel.
int file_picker(Console& c, const std::vector<std::string>& entries);
// The listing of Dir: no selection, closed by Enter or Esc; its keys go
// through the key reader.
void directory_listing(Console& c, CommandScreen& screen, const std::vector<std::string>& entries);

}  // namespace zirpo
