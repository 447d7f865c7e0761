#pragma once
// The ◄ beside a program line in the editor view: Steprun marks the line of
// the next instruction, a translation error the line of the error. The
// marker stands over the line's column 27, so removing it draws that
// column's character again.

namespace zirpo {

struct Console;
struct TextBuffer;

// Draws ◄ at the marker column of a screen row, in the panel colours.
void draw_source_marker(Console& c, int row);

// Draws the line's own character where the marker stood, in the colours the
// view lines are drawn in. A line past the text's end shows a blank there.
void remove_source_marker(Console& c, const TextBuffer& t, int line, int row);

}  // namespace zirpo
