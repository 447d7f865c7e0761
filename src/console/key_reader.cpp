/*
 * Reads key bytes, marking each that follows a 0.
 */
#include "console/key_reader.h"

#include "console/keys.h"

namespace zirpo {

KeyByte read_key_byte(Console& c) {
  // Must be taken before last_key is overwritten.
  const bool second_half = c.last_key == key::extended;
  const std::uint8_t k = read_key(c);
  c.last_key = k;
  return {k, second_half};
}

}  // namespace zirpo
