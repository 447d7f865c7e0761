#pragma once
// The editor view: 16 rows of the program text in columns 1-28 of rows
// 6-21. The editor, the translation's step display, the engine's source marker
// and the boxes' repaint all draw the text through these operations.

#include "console/console.h"
#include "text/text_buffer.h"

namespace zirpo {

// Makes the editor window (1, 6, 28, 25) current, in the normal colours.
void open_editor_window(Console& c);

// The operations below draw into the editor window, which must be current.
// View row r (0..15) is window row r + 1.
void draw_view_line(Console& c, const TextBuffer& t, int view_row);
void draw_view_from(Console& c, const TextBuffer& t, int view_row);

// Moves the view top by amount, kept within the text, and redraws the view
// when it moved.
void scroll_view(Console& c, TextBuffer& t, int amount);

// Scrolls the view until the logical line is one of its rows, or as near as
// the text's end allows. True when the view moved.
bool scroll_view_to_line(Console& c, TextBuffer& t, int line);

}  // namespace zirpo
