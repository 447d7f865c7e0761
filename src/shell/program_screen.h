#pragma once
// The program's main screen: the key reader, which scrolls the memory panel
// and switches its view on the way, the box removals, which repaint the
// panels, the editor view and the help box that a box covered, F1's help box
// and the message line. ProgramScreen gives them to a command as its
// CommandScreen, to Run and Steprun as their RunScreen, and to the shell
// itself.

#include "console/command_screen.h"
#include "machine/engine.h"

namespace zirpo {

struct Program;

class ProgramScreen final : public RunScreen {
 public:
  explicit ProgramScreen(Program& p) : p_(p) {}
  KeyPress read_key_press() override;
  void remove_message_box() override;
  void remove_input_box() override;
  void remove_list_box() override;
  void remove_editor_help() override;
  void toggle_help() override;
  void view_redrawn() override;
  void clear_message_line() override;

 private:
  Program& p_;
};

}  // namespace zirpo
