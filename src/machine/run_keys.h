#pragma once
// One key press through the key reader, with the scan code of an extended
// key read at once: the engine and IND treat the two bytes as one key.

#include <cstdint>

#include "console/key_reader.h"
#include "console/keys.h"

namespace zirpo {

struct KeyPress {
  std::uint8_t code = 0;  // the character, or the scan code of an extended key
  bool extended = false;
  bool is(std::uint8_t ch) const { return !extended && code == ch; }
  bool is_scan(std::uint8_t scan_code) const { return extended && code == scan_code; }
};

inline KeyPress read_key_press(Program& p) {
  const std::uint8_t k = read_ui_key(p);
  if (k != key::extended) return {k, false};
  return {read_ui_key(p), true};
}

}  // namespace zirpo
