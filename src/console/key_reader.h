#pragma once
// The key reader's rule for the console's last key: every byte it reads is
// kept as the last key, so that the byte after the 0 of an extended key is
// known as its scan code. The program's own key reader (read_ui_key in
// shell/program_screen.h) reads through this and takes the memory panel keys
// and Tab on the way.

#include <cstdint>

#include "console/console.h"

namespace zirpo {

struct KeyByte {
  std::uint8_t code = 0;   // a character, the 0 of an extended key, or a scan code
  bool scan_code = false;  // the byte after the 0 of an extended key
};

// One byte with read_key, stored as the console's last key.
KeyByte read_key_byte(Console& c);

}  // namespace zirpo
