#pragma once
// The shell's state, and the screen-line operations as the commands that
// hold the whole program call them. The lines themselves are drawn by
// console/screen_lines.h, which needs only the console.

#include <string_view>

#include "console/boxes.h"
#include "console/screen_lines.h"

namespace zirpo {

struct Program;

enum class MenuId : int { main = 1, file = 2, compiler = 3, reset = 4 };

struct ShellState {
  MenuId current_menu = MenuId::main;
  PromptLine prompt;
  bool help_shown = false;        // the instruction help box is up
  bool step_flag = false;         // the next Run or translation steps
};

void show_status(Program& p, std::string_view cp865_text);
void clear_menu_bar(Program& p);
void set_prompt(Program& p, std::string_view cp865_text);
void restore_prompt(Program& p);
void clear_prompt(Program& p);
void show_message(Program& p, std::string_view cp865_text);
// The message line's wait (console/boxes.h), then the line blanked.
void wait_after_message(Program& p, Beep beep);
// Blanks the message line; in the FILE menu it shows the drive and the
// current file name.
void clear_message_line(Program& p);
void toggle_help(Program& p);

}  // namespace zirpo
