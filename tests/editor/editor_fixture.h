#pragma once
// Helpers for the editor's key-script tests.

#include <string>
#include <string_view>
#include <vector>

#include "support/golden_screen.h"
#include "support/harness.h"
#include "text/view.h"

namespace zirpo::testing {

// A line as the editor keeps it: the text and blanks to 28 cells.
inline std::string padded(std::string_view utf8_text) { return padded(utf8_text, kLineWidth); }

// Logical line n as UTF-8, with its stored length.
inline std::string text_line(const Harness& h, int n) { return utf8(line_text(h.program.text, n)); }

// Fills the text buffer the way Load does and shows it in the view. Call it
// from a check at the main menu, before the editor opens.
inline void load_lines(Harness& h, const std::vector<std::string>& utf8_lines) {
  Program& p = h.program;
  clear_text(p.text);
  for (std::size_t i = 0; i < utf8_lines.size(); ++i) {
    p.text.last_line = static_cast<int>(i);
    store_line(p.text, static_cast<int>(i), cp(utf8_lines[i]));
  }
  open_editor_window(p.console);
  draw_view_from(p.console, p.text, 0);
  full_screen_window(p.console);
}

// Lines "L0", "L1", ... "L<count-1>".
inline std::vector<std::string> numbered_lines(int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) lines.push_back("L" + std::to_string(i));
  return lines;
}

// The changed-row probe: marks every cell of the editor view with a cell
// nothing else writes, so that a later look shows which view rows were drawn.
constexpr Cell kProbe{'#', 0x5D};

inline void mark_view(Harness& h) {
  for (int row = 6; row <= 21; ++row)
    for (int col = 1; col <= 28; ++col) h.program.console.screen.at(col, row) = kProbe;
}

// The view rows (0-15) on which any cell was written since mark_view.
inline std::vector<int> drawn_view_rows(const Harness& h) {
  std::vector<int> rows;
  for (int r = 0; r <= 15; ++r)
    for (int col = 1; col <= 28; ++col)
      if (!(h.screen().at(col, r + 6) == kProbe)) {
        rows.push_back(r);
        break;
      }
  return rows;
}

inline std::vector<int> rows_from(int first) {
  std::vector<int> rows;
  for (int r = first; r <= 15; ++r) rows.push_back(r);
  return rows;
}

}  // namespace zirpo::testing
