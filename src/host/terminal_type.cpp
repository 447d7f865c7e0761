#include "host/terminal_type.h"

// term.h names every capability as a macro, so it is kept to this file.
#include <curses.h>
#include <term.h>

#include <utility>

#include "host/visible_text.h"

namespace zirpo {
namespace {

bool present(const char* cap) { return cap != nullptr && cap != reinterpret_cast<char*>(-1) && *cap != '\0'; }

std::string g_output;  // what tputs hands out, one character at a time
int put_into_output(int c) {
  g_output += static_cast<char>(c);
  return c;
}

}  // namespace

std::string unusable_terminal(const char* type, int fd) {
  if (type == nullptr || *type == '\0') return "TERM is not set";
  int status = 0;
  if (setupterm(type, fd, &status) != OK) return "unknown terminal type '" + visible_text(type) + "'";
  // Without cursor addressing a full screen cannot be drawn (TERM=dumb in an
  // editor's shell window, for one).
  const bool places_cursor = present(tigetstr("cup"));
  del_curterm(cur_term);
  if (!places_cursor) return "terminal type '" + visible_text(type) + "' cannot place the cursor";
  return {};
}

std::string cursor_home_sequence() {
  const char* cup = tigetstr("cup");
  if (!present(cup)) return {};
  const char* home = tiparm(cup, 0, 0);
  if (home == nullptr) return {};
  g_output.clear();
  tputs(home, 1, put_into_output);
  return std::exchange(g_output, {});
}

}  // namespace zirpo
