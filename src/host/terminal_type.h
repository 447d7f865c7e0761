#pragma once
// Whether a terminal type can show the screen at all.

#include <string>

namespace zirpo {

// Why the program cannot draw on this terminal type (nullptr: TERM was not
// set), or an empty text when it can. fd is the terminal. Sends nothing to
// it and leaves its modes alone.
std::string unusable_terminal(const char* type, int fd);

// What puts the cursor at the top left on the current curses terminal, its
// padding marks ("$<5>") taken out; empty when it has no such sequence.
std::string cursor_home_sequence();

}  // namespace zirpo
