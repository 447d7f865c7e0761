#pragma once
// What a command's boxes and waits need of the main screen around them,
// beyond the console: the key reader, which scrolls the memory panel and
// switches its view on the way, and the repaint of what a removed box
// covered. The shell gives the program's own (shell/program_screen.h), so
// that a command need not hold the whole program.

#include "console/key_press.h"

namespace zirpo {

class CommandScreen {
 public:
  virtual ~CommandScreen() = default;

  // One whole key press through the key reader.
  virtual KeyPress read_key_press() = 0;

  // Each removes its box and repaints the regions it covered: the divider,
  // the machine panels and the editor view under it.
  virtual void remove_message_box() = 0;
  virtual void remove_input_box() = 0;
  virtual void remove_list_box() = 0;
  // The editor help box (layout::kEditorHelp...): the memory panel's rows,
  // the rule and the output screen under it.
  virtual void remove_editor_help() = 0;
};

}  // namespace zirpo
