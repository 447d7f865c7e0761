#pragma once
// The instruction help box over the editor area: the 13 instructions with
// their codes. The shell shows and hides it (F1); whoever redraws the editor
// area under it draws it again on top.

#include <functional>

#include "console/console.h"
#include "text/text_buffer.h"

namespace zirpo {

// Draws the box; the cursor and the colours stay as they were.
void show_instruction_help(Console& c);

// Removes the box by redrawing the editor view it covered, then whatever
// else lies over the view (redraw_over_view, called in the editor window
// with the normal colours). The cursor and the base colours stay as they were.
void hide_instruction_help(Console& c, const TextBuffer& t, const std::function<void()>& redraw_over_view);

}  // namespace zirpo
