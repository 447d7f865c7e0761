#include "host/terminal_type.h"

// term.h names every capability as a macro, so it is kept to this file.
#include <curses.h>
#include <term.h>

namespace zirpo {

std::string unusable_terminal(const char* type, int fd) {
  if (type == nullptr || *type == '\0') return "TERM is not set";
  int status = 0;
  if (setupterm(type, fd, &status) != OK) return "unknown terminal type '" + std::string(type) + "'";
  // Without cursor addressing a full screen cannot be drawn (TERM=dumb in an
  // editor's shell window, for one).
  const char* cup = tigetstr("cup");
  const bool places_cursor = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
  del_curterm(cur_term);
  if (!places_cursor) return "terminal type '" + std::string(type) + "' cannot place the cursor";
  return {};
}

}  // namespace zirpo
