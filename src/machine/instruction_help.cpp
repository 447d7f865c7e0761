// The instruction help box: the 13 instructions with their codes, drawn over
// the editor area while the program waits outside the editor.

#include "machine/instruction_help.h"

#include <string>

#include "console/cp865.h"
#include "console/layout.h"
#include "machine/instruction_set.h"
#include "text/view.h"

namespace zirpo {
namespace {

struct CursorPlace {
  int column, row;
};

CursorPlace cursor_place(const Console& c) { return {cursor_column(c), cursor_row(c)}; }

}  // namespace

void show_instruction_help(Console& c) {
  const CursorPlace place = cursor_place(c);
  const std::string vertical = cp("│");
  const layout::Rect& box = layout::kInstructionHelp;
  set_colours(c, c.roles.instruction);
  write_at(c, box.left, box.top, cp("┌──Instruktioner──┐"));
  write_at(c, box.left, box.top + 1, vertical + std::string(17, ' ') + vertical);
  for (int code = 0; code < kInstructionCount; ++code) {
    move_cursor(c, box.left, box.top + 2 + code);
    write_text(c, vertical + "    ");
    write_text(c, mnemonic(code), 4);
    write_text(c, "   ");
    write_number(c, code, 2);
    write_text(c, "    " + vertical);
  }
  write_at(c, box.left, box.bottom, cp("└─ F1:slet hjælp ─┘"));
  restore_base_colours(c);
  move_cursor(c, place.column, place.row);
}

void hide_instruction_help(Console& c, const TextBuffer& t, const std::function<void()>& redraw_over_view) {
  const CursorPlace place = cursor_place(c);
  const ColourPair base = c.base;
  set_colours(c, c.roles.normal);
  open_editor_window(c);
  draw_view_from(c, t, 0);  // the box lay entirely inside the editor view
  redraw_over_view();
  set_base_colours(c, base);
  full_screen_window(c);
  move_cursor(c, place.column, place.row);
}

}  // namespace zirpo
