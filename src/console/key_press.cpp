/*
 * Joins the one or two bytes of a key into one press.
 */
#include "console/key_press.h"

#include "console/key_reader.h"
#include "console/keys.h"

namespace zirpo {

KeyPress read_key_press(Console& c) {
  const KeyByte first = read_key_byte(c);
  if (first.code != key::extended) return {first.code, false};
  // Up gives 0, then 72.
  return {read_key_byte(c).code, true};
}

}  // namespace zirpo
