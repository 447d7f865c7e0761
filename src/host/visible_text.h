#pragma once
// Names from outside (file and folder names) shown so that they cannot
// drive a terminal: every control character becomes a visible escape, ESC
// as \e, CR as \r, LF as \n, TAB as \t and the others as \xNN, byte by
// byte; a C1 control in UTF-8 (U+0080..U+009F) and a byte that is no part
// of a UTF-8 character become \xNN for each of their bytes. Everything
// else, other UTF-8 characters included, stays as it is.

#include <cstddef>
#include <string>
#include <string_view>

namespace zirpo {

std::string visible_text(std::string_view bytes);

// The same into a fixed buffer, for a signal handler: no allocation, no
// locale. Writes at most capacity - 1 bytes and a terminating NUL, never a
// part of an escape or of a character, and returns the length written.
std::size_t write_visible_text(std::string_view bytes, char* out, std::size_t capacity);

}  // namespace zirpo
