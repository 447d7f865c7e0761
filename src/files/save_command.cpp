// Save: the buffer to a text file named by the user.

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/line_input.h"
#include "files/dos_names.h"
#include "files/file_system.h"
#include "files/files.h"
#include "shell/program.h"

namespace zirpo {
namespace {

void show_error(Program& p, std::string_view line1, std::string_view line2) {
  clear_prompt(p);
  message_box_until_escape(p, line1, cp(line2), "", escape_line(), BoxForm::alert);
  remove_message_box(p);
  set_prompt(p, "ESC: exit Save");
}

// Asks before an existing entry is replaced; true to go on.
bool may_overwrite(Program& p, const std::string& target) {
  if (!p.fs.exists(target)) return true;
  message_box(p.console, "", "Filen eksisterer allerede", " overskrives (j/n)? ", "", BoxForm::plain);
  const bool yes = ask_yes_no(p);
  remove_message_box(p);
  set_prompt(p, "ESC: exit Save");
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

void save_command(Program& p) {
  Console& c = p.console;
  clear_menu_bar(p);
  show_status(p, "SAVE");
  set_prompt(p, "ESC: exit Save");
  input_box(p.console, "Save filnavn:");

  for (;;) {
    // The field edits the current file name itself: a typed name stands even
    // when nothing gets written.
    std::string& name = p.files.current_file_name;
    bool escaped = false;
    set_colours(c, c.roles.dialog);
    line_input(p.console, 6, 6, name, escaped, 34);
    capitalise(name);
    if (!escaped) trim_blanks(name);
    hide_cursor(c);
    if (escaped || name.empty()) break;

    const std::string target = name + default_extension(name);
    clear_prompt(p);
    if (!has_name_part(target)) {
      show_error(p, " FEJL ", "Fejl ved skrivning på fil");
      continue;
    }
    if (!may_overwrite(p, target)) continue;

    std::unique_ptr<OutputFile> file = p.fs.create_output(target);
    if (!file) {
      show_error(p, " FEJL ", "Fejl ved skrivning på fil");
      continue;
    }
    // The whole name that Load kept stays while Save writes back to it; a
    // name typed here follows the cut.
    FilesState& f = p.files;
    if (f.kept_whole_name.empty() || !same_dos_name(name, f.kept_whole_name)) {
      f.current_file_name = current_file_name_for(target);
      f.kept_whole_name.clear();
    }

    set_base_colours(c, c.roles.normal);
    move_cursor(c, 1, 4);
    clear_to_line_end(c);
    write_text(c, "Saving");
    // Only a file written in full replaces the old one; otherwise the new
    // file is dropped and the old one stays as it was.
    const bool written = write_source(p.text, *file) && file->commit();
    file.reset();
    if (written) mark_text_unmodified(p.text);
    clear_message_line(p);
    if (!written) show_error(p, "FEJL ", "Fejl under skrivning på fil ");
    break;
  }

  remove_input_box(p);
  set_prompt(p, "ESC: retur til hovedmenu");
}

}  // namespace zirpo
