#include "shell/program_screen.h"

#include "console/boxes.h"
#include "console/key_reader.h"
#include "shell/program.h"

namespace zirpo {

KeyPress ProgramScreen::read_key_press() { return read_ui_key_press(p_); }
void ProgramScreen::remove_message_box() { zirpo::remove_message_box(p_); }

}  // namespace zirpo
