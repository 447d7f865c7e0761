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
  const bool second_half = p.last_key == key::extended;
  const std::uint8_t k = read_key(p.console);
  p.last_key = k;
  if (second_half) {
    if (int delta = panel_scroll_for(k); delta != 0) scroll_memory_panel(p, delta);
  }
  if (k == key::tab) toggle_instruction_view(p);
  return k;
}

}  // namespace zirpo
