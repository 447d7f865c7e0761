#pragma once
// The shell's state: the current menu, the prompt line and the help box.
// What it means for the screen is in shell/program_screen.h.

#include "compiler/compiler.h"
#include "console/boxes.h"
#include "console/screen_lines.h"

namespace zirpo {

enum class MenuId : int { main = 1, file = 2, compiler = 3, reset = 4 };

struct ShellState {
  MenuId current_menu = MenuId::main;
  PromptLine prompt;
  bool help_shown = false;        // the instruction help box is up
};

}  // namespace zirpo
