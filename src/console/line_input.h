#pragma once
// The one-line text field of the file commands.

#include <string>

#include "console/console.h"

namespace zirpo {

// Edits text (code page 865, at most 80 characters) in a field from column x
// of row y, width + 1 columns wide. Returns with the full-screen window and
// the base colours current, and how the user left: Enter, or Esc with the
// text as it was.
enum class LineEnd : bool { entered = false, escaped = true };
[[nodiscard]] LineEnd line_input(Console& c, int x, int y, std::string& text, int width);

}  // namespace zirpo
