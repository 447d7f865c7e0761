#pragma once
// Run's drawing of the fields that change with every instruction: P, A and
// the memory panel's markers, stored straight into the screen cells in the
// panel colours. The labels and frames around them are left as show_a and
// show_p drew them; whoever may have drawn over those draws them whole
// again. Each store gives the cells exactly what the write path would.

#include <cstdint>

#include "console/layout.h"
#include "console/screen.h"
#include "machine/panels.h"

namespace zirpo::panel_fields {

// A register's value right-aligned in `digits` columns and a blank, as
// show_a and show_p write it. False, storing nothing, when the value is
// wider than its field.
template <int Digits>
inline bool store_register(Screen& s, int column, int row, std::int32_t value, std::uint8_t attr) {
  char text[Digits + 1];
  for (char& ch : text) ch = ' ';
  std::uint32_t n = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  int i = Digits;
  do {
    if (i == 0) return false;
    text[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  if (value < 0) {
    if (i == 0) return false;
    text[--i] = '-';
  }
  Cell* cell = &s.at(column, row);
  for (int k = 0; k <= Digits; ++k) cell[k] = Cell{static_cast<std::uint8_t>(text[k]), attr};
  return true;
}

inline bool store_a(Screen& s, std::int32_t a, std::uint8_t attr) {
  return store_register<layout::kADigits>(s, layout::kAFieldColumn, layout::kARow, a, attr);
}

inline bool store_p(Screen& s, int p, std::uint8_t attr) {
  return store_register<layout::kPDigits>(s, layout::kPFieldColumn, layout::kPRow, p, attr);
}

// Mark address, for a visible address.
inline void store_marker(Screen& s, const PanelState& panels, int address, Marker marker, std::uint8_t attr) {
  if (!slot_visible(panels, address)) return;
  const int slot = address - panels.panel_start;
  s.at(layout::slot_marker_column(slot), layout::slot_row(slot)) = Cell{static_cast<std::uint8_t>(marker), attr};
}

}  // namespace zirpo::panel_fields
