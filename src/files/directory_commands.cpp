// Dir and ChangeDir of the FILE menu.

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/line_input.h"
#include "files/command_lines.h"
#include "files/files.h"

namespace zirpo {

void dir_command(FileCommandContext& f) {
  Console& c = f.console;
  clear_menu_bar(c);
  show_status(c, "DIR");
  set_prompt(f, " ESC: exit Dir");
  input_box(c, "Filmaske:");

  std::string mask = "*.ZPA";
  bool escaped = false;
  set_colours(c, c.roles.dialog);
  line_input(c, 6, 6, mask, escaped, 34);
  hide_cursor(c);
  // The emptiness test must come first, because back() is undefined on an empty string.
  if (!mask.empty() && (mask.back() == ':' || mask.back() == '\\' || mask.back() == '/')) mask += "*.ZDC";

  if (!escaped && !mask.empty()) {
    // The parent entry is left out because this listing offers no selection; Enter and Esc both
    // just end it.
    const std::vector<std::string> entries =
        build_entry_list(f.fs, f.files, mask + default_extension(mask), ParentEntry::no);
    set_prompt(f, " ESC: exit");
    if (entries.empty()) {
      message_box_until_escape(f, "", "Ingen filer", escape_line(), "", BoxForm::plain);
    } else {
      // Only the title is cut to 50 characters; the search above has already used the whole mask.
      list_box(c, std::string_view(mask).substr(0, 50));
      directory_listing(c, f.screen, entries);
    }
  }

  full_screen_window(c);
  f.screen.remove_list_box();
  f.screen.remove_input_box();
  set_prompt(f, "ESC: retur til hovedmenu");
}

void change_dir_command(FileCommandContext& f) {
  Console& c = f.console;
  clear_menu_bar(c);
  show_status(c, "ChangeDir");
  set_prompt(f, " ESC: exit ChangeDir");
  input_box(c, "Ny directory:");

  // Declared outside the loop, so a refused path is offered again for correction instead of being
  // typed anew.
  std::string text = f.files.current_directory;
  for (;;) {
    bool escaped = false;
    set_colours(c, c.roles.dialog);
    line_input(c, 6, 6, text, escaped, 34);
    hide_cursor(c);
    restore_base_colours(c);
    // Esc and an empty path both leave the current directory as it was.
    if (escaped || text.empty()) break;
    if (f.fs.change_directory(text)) {
      // Read back from the file system rather than copied from the input, which may be relative,
      // such as "..". The file line takes its drive from the first two characters here, and the
      // entry list decides on a parent entry by this length.
      f.files.current_directory = f.fs.current_directory();
      clear_message_line(f);
      break;
    }
    clear_prompt(f);
    message_box_until_escape(f, " FEJL ", "Kan ikke finde directory", escape_line(), "", BoxForm::alert);
    f.screen.remove_message_box();
    clear_message_line(f);
    set_prompt(f, " ESC: exit ChangeDir");
  }

  f.screen.remove_input_box();
  clear_message_line(f);
  set_prompt(f, "ESC: retur til hovedmenu");
}

}  // namespace zirpo
