// Dir and ChangeDir of the FILE menu.

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/line_input.h"
#include "files/files.h"
#include "shell/program.h"

namespace zirpo {

void dir_command(Program& p) {
  Console& c = p.console;
  clear_menu_bar(p);
  show_status(p, "DIR");
  set_prompt(p, " ESC: exit Dir");
  input_box(p.console, "Filmaske:");

  std::string mask = "*.ZPA";
  bool escaped = false;
  set_colours(c, c.roles.dialog);
  line_input(p.console, 6, 6, mask, escaped, 34);
  hide_cursor(c);
  if (!mask.empty() && (mask.back() == ':' || mask.back() == '\\' || mask.back() == '/')) mask += "*.ZDC";

  if (!escaped && !mask.empty()) {
    const std::vector<std::string> entries = build_entry_list(p, mask + default_extension(mask), ParentEntry::no);
    set_prompt(p, " ESC: exit");
    if (entries.empty()) {
      message_box_until_escape(p, "", "Ingen filer", escape_line(), "", BoxForm::plain);
    } else {
      list_box(p.console, std::string_view(mask).substr(0, 50));
      directory_listing(p, entries);
    }
  }

  full_screen_window(c);
  remove_list_box(p);
  remove_input_box(p);
  set_prompt(p, "ESC: retur til hovedmenu");
}

void change_dir_command(Program& p) {
  Console& c = p.console;
  clear_menu_bar(p);
  show_status(p, "ChangeDir");
  set_prompt(p, " ESC: exit ChangeDir");
  input_box(p.console, "Ny directory:");

  std::string text = p.files.current_directory;
  for (;;) {
    bool escaped = false;
    set_colours(c, c.roles.dialog);
    line_input(p.console, 6, 6, text, escaped, 34);
    hide_cursor(c);
    restore_base_colours(c);
    if (escaped || text.empty()) break;
    if (p.fs.change_directory(text)) {
      p.files.current_directory = p.fs.current_directory();
      clear_message_line(p);
      break;
    }
    clear_prompt(p);
    message_box_until_escape(p, " FEJL ", "Kan ikke finde directory", escape_line(), "", BoxForm::alert);
    remove_message_box(p);
    clear_message_line(p);
    set_prompt(p, " ESC: exit ChangeDir");
  }

  remove_input_box(p);
  clear_message_line(p);
  set_prompt(p, "ESC: retur til hovedmenu");
}

}  // namespace zirpo
