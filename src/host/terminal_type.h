#pragma once
// Whether a terminal type can show the screen at all.

#include <string>

namespace zirpo {

// Why the program cannot draw on this terminal type (nullptr: TERM was not
// set), or an empty text when it can. fd is the terminal. Sends nothing to
// it and leaves its modes alone.
std::string unusable_terminal(const char* type, int fd);

}  // namespace zirpo
