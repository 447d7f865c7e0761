// The instruction help box: the 13 instructions with their codes, drawn over
// columns 3-21 of the editor area while the program waits outside the editor.

#include <string>

#include "console/cp865.h"
#include "editor/editor.h"
#include "shell/program.h"
#include "shell/screen_translation.h"

namespace zirpo {
namespace {

struct CursorPlace {
  int column, row;
};

CursorPlace cursor_place(const Console& c) { return {cursor_column(c), cursor_row(c)}; }

}  // namespace

void show_instruction_help(Program& p) {
  Console& c = p.console;
  const CursorPlace place = cursor_place(c);
  const std::string vertical = cp("│");
  set_colours(c, c.roles.instruction);
  write_at(c, 3, 6, cp("┌──Instruktioner──┐"));
  write_at(c, 3, 7, vertical + std::string(17, ' ') + vertical);
  for (int code = 0; code <= 12; ++code) {
    move_cursor(c, 3, 8 + code);
    write_text(c, vertical + "    ");
    write_text(c, mnemonic(code), 4);
    write_text(c, "   ");
    write_number(c, code, 2);
    write_text(c, "    " + vertical);
  }
  write_at(c, 3, 21, cp("└─ F1:slet hjælp ─┘"));
  restore_base_colours(c);
  p.shell.help_shown = true;
  move_cursor(c, place.column, place.row);
}

void hide_instruction_help(Program& p) {
  Console& c = p.console;
  const CursorPlace place = cursor_place(c);
  const ColourPair base = c.base;
  set_colours(c, c.roles.normal);
  open_editor_window(p);
  draw_view_from(p, 0);  // the box lay entirely inside the editor view
  draw_shown_token(p, TokenLook::highlighted);
  set_base_colours(c, base);
  full_screen_window(c);
  move_cursor(c, place.column, place.row);
}

}  // namespace zirpo
