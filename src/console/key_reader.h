#pragma once
// The key reader that every wait, menu and run loop uses: read_key with the
// memory panel keys and Tab handled on the way. It keeps the console's last
// key: the byte it read last, so that it knows a scan code when one comes.

#include <cstdint>

#include "console/key_press.h"

namespace zirpo {

struct Program;

// One byte: a character, or the 0 of an extended key and at the next call
// its scan code.
std::uint8_t read_ui_key(Program& p);

// One whole key press through the key reader.
KeyPress read_ui_key_press(Program& p);

}  // namespace zirpo
