#include "console/key_reader.h"

#include "console/keys.h"
#include "shell/program.h"

namespace zirpo {
namespace {

int panel_scroll_for(std::uint8_t scan_code) {
  switch (scan_code) {
    case scan::up: return -1;
    case scan::down: return +1;
    case scan::pgup: return -16;
    case scan::pgdn: return +16;
    case scan::ctrl_pgup: return -250;
    case scan::ctrl_pgdn: return +250;
    default: return 0;
  }
}

}  // namespace

std::uint8_t read_ui_key(Program& p) {
  Console& c = p.console;
  const bool second_half = c.last_key == key::extended;
  const std::uint8_t k = read_key(c);
  c.last_key = k;
  if (second_half) {
    if (int delta = panel_scroll_for(k); delta != 0) scroll_memory_panel(p, delta);
  }
  if (k == key::tab) toggle_instruction_view(p);
  return k;
}

KeyPress read_ui_key_press(Program& p) {
  const std::uint8_t k = read_ui_key(p);
  if (k != key::extended) return {k, false};
  return {read_ui_key(p), true};
}

}  // namespace zirpo
