#pragma once
// The one-line text field of the file commands.

#include <string>

#include "console/console.h"

namespace zirpo {

// Edits text (code page 865, at most 80 characters) in a field from column x
// of row y, width + 1 columns wide. Returns with the full-screen window and
// the base colours current; escaped tells whether the user left with Esc.
void line_input(Console& c, int x, int y, std::string& text, bool& escaped, int width);

}  // namespace zirpo
