#pragma once
// The program's main screen as the commands see it: the key reader, which
// scrolls the memory panel and switches its view on the way, and the box
// removals, which repaint the panels, the editor view and the help box that
// a box covered. ProgramScreen gives them to a command as its CommandScreen,
// and to Run and Steprun as their RunScreen with the help box and the
// message line; the functions below do the same for the shell, which holds
// the whole program.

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
  bool help_shown() const override;
  void clear_message_line() override;

 private:
  Program& p_;
};

// One whole key press through the key reader, which scrolls the memory panel
// and switches its view on the way.
KeyPress read_ui_key_press(Program& p);

// Each clears its box (console/boxes.h) and repaints the regions it covered.
void remove_input_box(Program& p);
void remove_list_box(Program& p);
void remove_message_box(Program& p);

// The waits, the Esc box and the question of console/boxes.h through the
// program's own key reader.
void wait_any_key(Program& p);
void wait_escape(Program& p);
bool ask_yes_no(Program& p);

}  // namespace zirpo
