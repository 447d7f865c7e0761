#pragma once
// The shell's state and the fixed screen lines every Part writes through:
// status line (row 1), menu bar (row 3), message line (row 4) and prompt
// line (row 24).

#include <string>
#include <string_view>

namespace zirpo {

struct Program;

enum class MenuId : int { main = 1, file = 2, compiler = 3, reset = 4 };

struct ShellState {
  MenuId current_menu = MenuId::main;
  std::string remembered_prompt;  // code page 865
  bool help_shown = false;        // the instruction help box is up
  bool step_flag = false;         // the next Run or translation steps
};

void show_status(Program& p, std::string_view cp865_text);
void clear_menu_bar(Program& p);
void set_prompt(Program& p, std::string_view cp865_text);
void restore_prompt(Program& p);
void clear_prompt(Program& p);
void show_message(Program& p, std::string_view cp865_text);
enum class Beep : bool { no = false, yes = true };
void wait_after_message(Program& p, Beep beep);
void clear_message_line(Program& p);
void toggle_help(Program& p);

}  // namespace zirpo
