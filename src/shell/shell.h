#pragma once
// The shell's state: the current menu, the prompt line, the help box and
// the step flag. What it means for the screen is in shell/program_screen.h.

#include "compiler/compiler.h"
#include "console/boxes.h"
#include "console/screen_lines.h"

namespace zirpo {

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

}  // namespace zirpo
