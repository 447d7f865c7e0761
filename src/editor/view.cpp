// The editor view: rows 6-21, columns 1-28, in the editor window
// (1, 6, 28, 25). View row r is window row r + 1.

#include <algorithm>

#include "editor/editor.h"
#include "shell/program.h"

namespace zirpo {

void open_editor_window(Program& p) {
  set_window(p.console, 1, 6, 28, 25);
  set_base_colours(p.console, p.console.roles.normal);
}

void draw_view_line(Program& p, int view_row) {
  Console& c = p.console;
  move_cursor(c, 1, view_row + 1);
  clear_to_line_end(c);
  const int line = p.text.view.view_top + view_row;
  if (line <= p.text.last_line) write_text(c, line_text(p.text, line));
}

void draw_view_from(Program& p, int view_row) {
  for (int i = view_row; i <= 15; ++i) draw_view_line(p, i);
}

void scroll_view(Program& p, int amount) {
  EditorView& v = p.text.view;
  int t = std::max(0, v.view_top + amount);
  if (t + 15 > p.text.last_line) t = std::max(p.text.last_line - 15, 0);
  if (t != v.view_top) {
    v.view_top = t;
    draw_view_from(p, 0);
  }
}

}  // namespace zirpo
