#pragma once
// Run's drawing of the fields that change with every instruction: P, A and
// the memory panel's markers, stored straight into the screen cells in the
// panel colours. The labels and frames around them are left as show_a and
// show_p drew them; whoever may have drawn over those draws them whole
// again. Each store gives the cells exactly what the write path would.

#include <array>
#include <cstdint>
#include <cstring>

#include "console/layout.h"
#include "console/screen.h"
#include "machine/panels.h"

namespace zirpo {

class PanelFieldStore {
 public:
  PanelFieldStore(Screen& screen, std::uint8_t attr) : screen_(screen), attr_(attr) {
    for (int n = 0; n < 100; ++n) {
      pairs_[static_cast<std::size_t>(n)] = {Cell{static_cast<std::uint8_t>('0' + n / 10), attr},
                                             Cell{static_cast<std::uint8_t>('0' + n % 10), attr}};
      auto& p = p_fields_[static_cast<std::size_t>(n)];
      p = {Cell{' ', attr}, Cell{' ', attr}, Cell{static_cast<std::uint8_t>('0' + n % 10), attr}, Cell{' ', attr}};
      if (n >= 10) p[1] = Cell{static_cast<std::uint8_t>('0' + n / 10), attr};
    }
    blanks_.fill(Cell{' ', attr});
  }

  // Show P's value: right-aligned in three columns and a blank. False,
  // storing nothing, for a value outside 0..99.
  bool p(int value) {
    if (value < 0 || value >= 100) return false;
    std::memcpy(&screen_.at(layout::kPFieldColumn, layout::kPRow), p_fields_[static_cast<std::size_t>(value)].data(),
                sizeof(PField));
    return true;
  }

  // Show A's value: right-aligned in seven columns and a blank. False,
  // storing nothing, when it does not fit.
  bool a(std::int32_t value) {
    static_assert(layout::kADigits == 7);
    std::uint32_t n = value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
    if (n >= (value < 0 ? 1'000'000u : 10'000'000u)) return false;
    Cell* cell = &screen_.at(layout::kAFieldColumn, layout::kARow);
    std::memcpy(cell, blanks_.data(), sizeof blanks_);
    // Right to left, two digits at a time, ending before the blank.
    int i = layout::kADigits;
    while (n >= 100) {
      i -= 2;
      std::memcpy(cell + i, pairs_[n % 100].data(), sizeof(Pair));
      n /= 100;
    }
    if (n >= 10) {
      i -= 2;
      std::memcpy(cell + i, pairs_[n].data(), sizeof(Pair));
    } else {
      cell[--i] = pairs_[n][1];
    }
    if (value < 0) cell[i - 1] = Cell{'-', attr_};
    return true;
  }

  // Show cell for a value in the number form (as a data cell that GEM
  // writes shows): four digits at least, a sign, an empty cell as 0. False,
  // storing nothing, for a value that shows as an instruction or a name.
  bool number_cell(const PanelState& panels, const Machine& m, int address) {
    if (!slot_visible(panels, address)) return true;
    const int v = m.cells[static_cast<std::size_t>(address)];
    if (shows_as_instruction(panels, m, address, v) || shows_as_name(panels, v)) return false;
    const int slot = address - panels.panel_start;
    Cell* cell = &screen_.at(layout::slot_field_column(slot), layout::slot_row(slot));
    std::memcpy(cell, blanks_.data(), sizeof blanks_);
    if (v == kEmptyCell) {
      cell[6] = pairs_[0][1];
      return true;
    }
    auto n = static_cast<std::uint32_t>(v < 0 ? -v : v);  // at most 32768
    int first = 3;
    if (n >= 10'000) {
      cell[2] = pairs_[n / 10'000][1];
      n %= 10'000;
      first = 2;
    }
    std::memcpy(cell + 3, pairs_[n / 100].data(), sizeof(Pair));
    std::memcpy(cell + 5, pairs_[n % 100].data(), sizeof(Pair));
    if (v < 0) cell[first - 1] = Cell{'-', attr_};
    return true;
  }

  // Mark address, for a visible address (0..99). Where each address's
  // marker stands is worked out again only when the panel has scrolled.
  void marker(const PanelState& panels, int address, Marker marker) {
    if (panels.panel_start != marker_start_) place_markers(panels);
    if (Cell* cell = marker_cells_[static_cast<std::size_t>(address)])
      *cell = Cell{static_cast<std::uint8_t>(marker), attr_};
  }

  std::uint8_t attr() const { return attr_; }

 private:
  void place_markers(const PanelState& panels) {
    marker_start_ = panels.panel_start;
    for (int a = 0; a < kCellCount; ++a) {
      const int slot = a - panels.panel_start;
      marker_cells_[static_cast<std::size_t>(a)] =
          slot_visible(panels, a) ? &screen_.at(layout::slot_marker_column(slot), layout::slot_row(slot)) : nullptr;
    }
  }

  using Pair = std::array<Cell, 2>;
  using PField = std::array<Cell, layout::kPDigits + 1>;
  Screen& screen_;
  std::uint8_t attr_;
  std::array<Pair, 100> pairs_{};
  std::array<PField, 100> p_fields_{};
  std::array<Cell, layout::kADigits + 1> blanks_{};
  std::array<Cell*, kCellCount> marker_cells_{};  // nullptr where the panel does not show the address
  int marker_start_ = -1;                         // the panel start they were placed for
};

}  // namespace zirpo
