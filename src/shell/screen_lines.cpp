// The message line's wait and blanking as the shell's menus want them, and
// the F1 help toggle.

#include "shell/shell.h"

#include "machine/instruction_help.h"
#include "shell/program.h"
#include "shell/screen_translation.h"

namespace zirpo {

void wait_after_message(Program& p, Beep beep_on) {
  ProgramScreen screen(p);
  wait_after_message(p.console, screen, beep_on);
  clear_message_line(p);
}

void clear_message_line(Program& p) {
  if (p.shell.current_menu != MenuId::file) {
    clear_message_line(p.console);
    return;
  }
  clear_message_line(p.console, file_line_text(p.files));
}

void toggle_help(Program& p) {
  if (p.shell.help_shown) {
    p.shell.help_shown = false;
    hide_instruction_help(p.console, p.text, [&] { draw_shown_token(p, TokenLook::highlighted); });
  } else {
    show_instruction_help(p.console);
    p.shell.help_shown = true;
  }
}

}  // namespace zirpo
