// The screen-line operations for the commands that hold the whole program,
// the wait after a message, and the F1 help toggle.

#include "shell/screen_translation.h"
#include "console/boxes.h"
#include "console/cp865.h"
#include "machine/instruction_help.h"
#include "shell/program.h"

namespace zirpo {

// Passes the program's console, prompt state and file line to the console functions of the same
// names, and turns the instruction help box on and off.
void show_status(Program& p, std::string_view text) { show_status(p.console, text); }
void clear_menu_bar(Program& p) { clear_menu_bar(p.console); }
void set_prompt(Program& p, std::string_view text) { set_prompt(p.console, p.shell.prompt, text); }
void restore_prompt(Program& p) { restore_prompt(p.console, p.shell.prompt); }
void clear_prompt(Program& p) { clear_prompt(p.console); }
void show_message(Program& p, std::string_view text) { show_message(p.console, text); }

void wait_after_message(Program& p, Beep beep_on) {
  ProgramScreen screen(p);
  wait_after_message(p.console, screen, beep_on);
  // The overload that takes the whole program, so that the FILE menu gets its file line back
  // instead of a blank one.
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
    // The callback puts back the highlighted token the box may have covered. Outside a step
    // translation draw_shown_token returns at once, so no test is needed here.
    hide_instruction_help(p.console, p.text, [&] { draw_shown_token(p, TokenLook::highlighted); });
  } else {
    show_instruction_help(p.console);
    p.shell.help_shown = true;
  }
}

}  // namespace zirpo
