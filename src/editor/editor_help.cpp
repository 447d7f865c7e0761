// The editor help box at column 46 of rows 17-25. Nothing is saved under it:
// the main screen repaints what it covered when it goes.

#include "editor/editor_help.h"

#include <array>

#include "console/cp865.h"
#include "console/layout.h"

namespace zirpo {
namespace {

// UTF-8; each line is layout::kEditorHelpWidth characters.
constexpr std::array<const char*, layout::kEditorHelpRows> kHelpLines = {
    "┌───────── Editor hjælp ─────────┐",
    "│                                │",
    "│ Home/End:       liniestart/slut│",
    "│ Ctrl-PgUp/PgDn: tekststart/slut│",
    "│ Ctrl-n:         indsæt linie   │",
    "│ Ctrl-y:         slet linie     │",
    "│ Ctrl-k y:       slet al tekst  │",
    "│                                │",
    "└──────── F1: slet hjælp ────────┘",
};

void draw_editor_help(Console& c) {
  full_screen_window(c);
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  // Bottom row first, as the box has always been drawn.
  for (int row = layout::kEditorHelpTop + layout::kEditorHelpRows - 1; row >= layout::kEditorHelpTop; --row)
    write_at(c, layout::kEditorHelpColumn, row, cp(kHelpLines[static_cast<std::size_t>(row - layout::kEditorHelpTop)]));
  restore_base_colours(c);
}

}  // namespace

void toggle_editor_help(Console& c, CommandScreen& screen, EditorState& editor) {
  const Window w = window_bounds(c);
  if (editor.editor_help_shown) {
    editor.editor_help_shown = false;
    screen.remove_editor_help();
  } else {
    editor.editor_help_shown = true;
    draw_editor_help(c);
  }
  set_window(c, w.left, w.top, w.right, w.bottom);
}

}  // namespace zirpo
