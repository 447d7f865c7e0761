#pragma once
// The program's main screen as the commands see it: the key reader, which
// scrolls the memory panel and switches its view on the way, and the box
// removals, which repaint the panels, the editor view and the help box that
// a box covered. ProgramScreen gives them to a command as its CommandScreen,
// and to Run and Steprun as their RunScreen with the help box and the
// message line; the functions below are the same for the commands that hold
// the program.

#include <cstdint>
#include <string_view>

#include "console/boxes.h"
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

// One byte: a character, or the 0 of an extended key and at the next call
// its scan code.
std::uint8_t read_ui_key(Program& p);

// One whole key press through the key reader.
KeyPress read_ui_key_press(Program& p);

// Each clears its box (console/boxes.h) and repaints the regions it covered.
void remove_input_box(Program& p);
void remove_list_box(Program& p);
void remove_message_box(Program& p);

// The waits, the Esc box and the question of console/boxes.h through the
// program's own key reader.
void wait_any_key(Program& p);
void wait_escape(Program& p);
void message_box_until_escape(Program& p, std::string_view line1, std::string_view line2,
                              std::string_view line3, std::string_view line4, BoxForm form);
bool ask_yes_no(Program& p);

}  // namespace zirpo
