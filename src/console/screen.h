#pragma once
// The 80 x 25 text screen: what every host shows. Columns and rows count
// from 1, as on the PC text screen.

#include <array>
#include <cstdint>
#include <string>

namespace zirpo {

struct Cell {
  std::uint8_t ch = ' ';      // code page 865
  std::uint8_t attr = 0x07;   // bits 0-3 foreground, 4-6 background, 7 blink
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : std::uint8_t { hidden, block };

struct Screen {
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;

  std::array<Cell, kColumns * kRows> cells{};
  int cursor_column = 1;  // the visible cursor
  int cursor_row = 1;
  CursorShape cursor_shape = CursorShape::block;

  Cell& at(int column, int row) { return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)]; }
  const Cell& at(int column, int row) const {
    return cells[static_cast<std::size_t>((row - 1) * kColumns + column - 1)];
  }
};

// Row text as UTF-8 (columns first..last), for tests and diagnostics.
std::string row_text(const Screen& s, int row, int first = 1, int last = Screen::kColumns);

// The whole screen as 25 lines of UTF-8, each framed by '|'.
std::string screen_dump(const Screen& s);

}  // namespace zirpo
