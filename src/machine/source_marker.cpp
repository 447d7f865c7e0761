/*
 * Draws the ◄ over one column of a view line and takes it off again by working out from the text
 * buffer which character belongs there, so drawing it saves nothing.
 */
#include "machine/source_marker.h"

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/layout.h"
#include "text/text_buffer.h"

namespace zirpo {

void draw_source_marker(Console& c, int row) {
  set_colours(c, c.roles.panel);
  write_at(c, layout::kSourceMarkerColumn, row, "\x11");  // ◄
  restore_base_colours(c);
}

void remove_source_marker(Console& c, const TextBuffer& t, int line, int row) {
  // As the view draws the line: its text, blanks after it.
  constexpr std::size_t index = layout::kSourceMarkerColumn - layout::kViewFirstColumn;
  char ch = ' ';
  if (line >= 0 && line <= t.last_line) {
    const std::string text = line_text(t, line);
    // A line that ends before the marker column leaves ch blank.
    if (index < text.size()) ch = text[index];
  }
  set_colours(c, c.roles.normal);
  write_at(c, layout::kSourceMarkerColumn, row, std::string_view(&ch, 1));
  restore_base_colours(c);
}

}  // namespace zirpo
