/*
 * Draws the 16 visible lines of the text and moves the view over it. Scrolling changes view_top
 * and redraws only when the top really moves.
 */
#include "text/view.h"

#include <algorithm>

#include "console/layout.h"

namespace zirpo {

using layout::kViewRows;

void open_editor_window(Console& c) {
  set_window(c, layout::kViewFirstColumn, layout::kViewFirstRow, layout::kViewLastColumn, layout::kViewWindowLastRow);
  set_base_colours(c, c.roles.normal);
}

void draw_view_line(Console& c, const TextBuffer& t, int view_row) {
  move_cursor(c, 1, view_row + 1);
  // Clears first, since a line may be short and a row past the text must be blank.
  clear_to_line_end(c);
  const int line = t.view.view_top + view_row;
  if (line <= t.last_line) write_text(c, line_text(t, line));
}

void draw_view_from(Console& c, const TextBuffer& t, int view_row) {
  for (int i = view_row; i < kViewRows; ++i) draw_view_line(c, t, i);
}

void scroll_view(Console& c, TextBuffer& t, int amount) {
  EditorView& v = t.view;
  int top = std::max(0, v.view_top + amount);
  if (top + kViewRows - 1 > t.last_line) top = std::max(t.last_line - (kViewRows - 1), 0);
  if (top != v.view_top) {
    v.view_top = top;
    draw_view_from(c, t, 0);
  }
}

bool scroll_view_to_line(Console& c, TextBuffer& t, int line) {
  const int top = t.view.view_top;
  if (line - top > kViewRows - 1) scroll_view(c, t, line - top - (kViewRows - 1));
  else if (line < top) scroll_view(c, t, line - top);
  return t.view.view_top != top;
}

}  // namespace zirpo
