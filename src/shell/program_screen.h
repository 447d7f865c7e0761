#pragma once
// The program's main screen as the commands see it.

#include "console/command_screen.h"

namespace zirpo {

struct Program;

class ProgramScreen final : public CommandScreen {
 public:
  explicit ProgramScreen(Program& p) : p_(p) {}
  KeyPress read_key_press() override;
  void remove_message_box() override;

 private:
  Program& p_;
};

}  // namespace zirpo
