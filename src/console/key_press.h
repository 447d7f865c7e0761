#pragma once
// One key press: a character, or an extended key with its scan code read at
// once after the 0. Every loop that acts on whole keys reads them so.

#include <cstdint>

#include "console/console.h"

namespace zirpo {

struct KeyPress {
  std::uint8_t code = 0;  // the character, or the scan code of an extended key
  bool extended = false;
  bool is(std::uint8_t ch) const { return !extended && code == ch; }
  bool is_scan(std::uint8_t scan_code) const { return extended && code == scan_code; }
};

// Reads one key press with read_key, straight from the host (the memory
// panel keys are not taken here), and stores its code as the last key.
KeyPress read_key_press(Console& c);

}  // namespace zirpo
