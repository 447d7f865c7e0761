#include "console/key_press.h"

#include "console/keys.h"

namespace zirpo {

KeyPress read_key_press(Console& c) {
  KeyPress k{read_key(c), false};
  if (k.code == key::extended) k = {read_key(c), true};
  c.last_key = k.code;
  return k;
}

}  // namespace zirpo
