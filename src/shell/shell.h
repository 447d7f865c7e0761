#pragma once
// The shell's state, and the screen-line operations that depend on it: the
// message line's wait and blanking (the FILE menu's file line) and the F1
// help toggle. The lines themselves are drawn by console/screen_lines.h.

#include "compiler/compiler.h"
#include "console/boxes.h"
#include "console/screen_lines.h"

namespace zirpo {

struct Program;

enum class MenuId : int { main = 1, file = 2, compiler = 3, reset = 4 };

// StepOversætter's highlight of the token the parser has just used.
struct StepDisplay {
  TextPosition shown_start;  // the highlighted span; start included, end not
  TextPosition shown_end;
  bool first_prompt = true;
};

struct ShellState {
  MenuId current_menu = MenuId::main;
  PromptLine prompt;
  bool help_shown = false;        // the instruction help box is up
  bool step_flag = false;         // the next Run or translation steps
  StepDisplay step;
};

// The message line's wait (console/boxes.h), then the line blanked.
void wait_after_message(Program& p, Beep beep);
// Blanks the message line; in the FILE menu it shows the drive and the
// current file name.
void clear_message_line(Program& p);
void toggle_help(Program& p);

}  // namespace zirpo
