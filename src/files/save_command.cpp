// Save: the buffer to a text file named by the user.

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/layout.h"
#include "console/line_input.h"
#include "files/command_lines.h"
#include "files/dos_names.h"
#include "files/file_system.h"
#include "files/files.h"
#include "text/text_buffer.h"

namespace zirpo {
namespace {

void show_error(FileCommandContext& f, std::string_view line1, std::string_view line2) {
  clear_prompt(f);
  message_box_until_escape(f, line1, cp(line2), "", escape_line(), BoxForm::alert);
  f.screen.remove_message_box();
  set_prompt(f, "ESC: exit Save");
}

// Asks before an existing entry is replaced; true to go on.
bool may_overwrite(FileCommandContext& f, const std::string& target) {
  if (!f.fs.exists(target)) return true;
  message_box(f.console, "", "Filen eksisterer allerede", " overskrives (j/n)? ", "", BoxForm::plain);
  const bool yes = ask_yes_no(f.console, f.screen);
  f.screen.remove_message_box();
  set_prompt(f, "ESC: exit Save");
  return yes;
}

// Blanks around a typed name are not part of it.
void trim_blanks(std::string& name) {
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) {
    name.clear();
    return;
  }
  name.erase(name.find_last_not_of(' ') + 1);
  name.erase(0, first);
}

// A drive, a directory or a bare extension ("C:", "SUB\", ".ZPA") names no
// file: its last component has nothing before the first dot.
bool has_name_part(std::string_view target) {
  const std::size_t cut = target.find_last_of("\\/:");
  const std::string_view last = cut == std::string_view::npos ? target : target.substr(cut + 1);
  return !last.empty() && last.front() != '.';
}

}  // namespace

void save_command(FileCommandContext& f) {
  Console& c = f.console;
  open_command_dialog(f, "SAVE", "ESC: exit Save", "Save filnavn:");

  for (;;) {
    // The field edits the current file name itself: a typed name stands even
    // when nothing gets written.
    std::string& name = f.files.current_file_name;
    set_colours(c, c.roles.dialog);
    const bool escaped = line_input(c, layout::kInputFieldColumn, layout::kInputFieldRow, name, layout::kInputFieldWidth) == LineEnd::escaped;
    capitalise(name);
    if (!escaped) trim_blanks(name);
    hide_cursor(c);
    if (escaped || name.empty()) break;

    const std::string target = name + default_extension(name);
    clear_prompt(f);
    if (!has_name_part(target)) {
      show_error(f, " FEJL ", "Fejl ved skrivning på fil");
      continue;
    }
    if (!may_overwrite(f, target)) continue;

    std::unique_ptr<OutputFile> file = f.fs.create_output(target);
    if (!file) {
      show_error(f, " FEJL ", "Fejl ved skrivning på fil");
      continue;
    }
    // The whole name that Load kept stays while Save writes back to it; a
    // name typed here follows the cut.
    FilesState& files = f.files;
    if (files.kept_whole_name.empty() || !same_dos_name(name, files.kept_whole_name)) {
      files.current_file_name = current_file_name_for(target);
      files.kept_whole_name.clear();
    }

    set_base_colours(c, c.roles.normal);
    move_cursor(c, 1, layout::kMessageRow);
    clear_to_line_end(c);
    write_text(c, "Saving");
    // Only a file written in full replaces the old one; otherwise the new
    // file is dropped and the old one stays as it was.
    const bool written = write_source(f.text, *file) && file->commit();
    file.reset();
    if (written) mark_text_unmodified(f.text);
    clear_message_line(f);
    if (!written) show_error(f, "FEJL ", "Fejl under skrivning på fil ");
    break;
  }

  f.screen.remove_input_box();
  set_prompt(f, "ESC: retur til hovedmenu");
}

}  // namespace zirpo
