// Dir and ChangeDir of the FILE menu.

#include "console/boxes.h"
#include "console/layout.h"
#include "console/line_input.h"
#include "files/command_lines.h"
#include "files/files.h"

namespace zirpo {

// Both commands open a dialog, read one line into its input field, and finish by removing the
// input box and putting the menu's prompt back. Dir turns the mask into entries with
// build_entry_list and pages through them in directory_listing; ChangeDir repeats its question
// until a directory is accepted or the user gives up.
void dir_command(FileCommandContext& f) {
  Console& c = f.console;
  open_command_dialog(f, "DIR", " ESC: exit Dir", "Filmaske:");

  std::string mask = "*.ZPA";
  set_colours(c, c.roles.dialog);
  const bool escaped = line_input(c, layout::kInputFieldColumn, layout::kInputFieldRow, mask, layout::kInputFieldWidth) == LineEnd::escaped;
  hide_cursor(c);
  if (!mask.empty() && (mask.back() == ':' || mask.back() == '\\' || mask.back() == '/')) mask += "*.ZDC";

  if (!escaped && !mask.empty()) {
    const std::vector<std::string> entries =
        build_entry_list(f.fs, f.files, mask + default_extension(mask), ParentEntry::no);
    set_prompt(f, " ESC: exit");
    if (entries.empty()) {
      message_box_until_escape(f, "", "Ingen filer", escape_line(), "", BoxForm::plain);
    } else {
      list_box(c, std::string_view(mask).substr(0, 50));
      directory_listing(c, f.screen, entries);
    }
  }

  // directory_listing can return with the list box's window still current.
  full_screen_window(c);
  f.screen.remove_list_box();
  f.screen.remove_input_box();
  set_prompt(f, "ESC: retur til hovedmenu");
}

void change_dir_command(FileCommandContext& f) {
  Console& c = f.console;
  open_command_dialog(f, "ChangeDir", " ESC: exit ChangeDir", "Ny directory:");

  // Declared outside the loop, so a rejected path is still in the field to be corrected.
  std::string text = f.files.current_directory;
  for (;;) {
    set_colours(c, c.roles.dialog);
    const bool escaped = line_input(c, layout::kInputFieldColumn, layout::kInputFieldRow, text, layout::kInputFieldWidth) == LineEnd::escaped;
    hide_cursor(c);
    restore_base_colours(c);
    if (escaped || text.empty()) break;
    if (f.fs.change_directory(text)) {
      // Read back instead of copying the input: after "..", the state holds the resulting path,
      // whose length build_entry_list tests.
      f.files.current_directory = f.fs.current_directory();
      clear_message_line(f);
      break;
    }
    clear_prompt(f);
    error_box_until_escape(f, "Kan ikke finde directory");
    f.screen.remove_message_box();
    clear_message_line(f);
    set_prompt(f, " ESC: exit ChangeDir");
  }

  f.screen.remove_input_box();
  clear_message_line(f);
  set_prompt(f, "ESC: retur til hovedmenu");
}

}  // namespace zirpo
