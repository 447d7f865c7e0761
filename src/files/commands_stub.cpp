// Not built yet: the file commands return to the menu at once.
#include "console/line_input.h"
#include "files/files.h"
#include "shell/program.h"

namespace zirpo {
void save_command(Program&) {}
void load_command(Program&) {}
void dir_command(Program&) {}
void change_dir_command(Program&) {}
void line_input(Program& p, int, int, std::string&, bool& escaped, int) {
  escaped = true;
  full_screen_window(p.console);
}
}  // namespace zirpo
