// Not built yet: waits for one key.
#include "console/keys.h"
#include "shell/program.h"
#include "title/title_screen.h"
namespace zirpo {
bool show_title_screen(Program& p) {
  if (read_key(p.console) == key::extended) read_key(p.console);
  return !p.console.break_exit;
}
}  // namespace zirpo
