// The editor help box at column 46 of rows 17-25. Nothing is saved under it:
// removing it repaints the memory panel rows, the rule and the output screen
// it covered.

#include "editor/editor_help.h"

#include <array>
#include <string>

#include "console/cp865.h"
#include "shell/program.h"

namespace zirpo {
namespace {

constexpr int kHelpColumn = 46;
constexpr int kHelpTop = 17;

// UTF-8; each line is 34 characters.
constexpr std::array<const char*, 9> kHelpLines = {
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
  for (int row = kHelpTop + 8; row >= kHelpTop; --row)
    write_at(c, kHelpColumn, row, cp(kHelpLines[static_cast<std::size_t>(row - kHelpTop)]));
  restore_base_colours(c);
}

// One memory panel entry without its marker: label, ":", frame, empty field,
// frame, then the cell itself.
void repaint_panel_entry(Program& p, int column, int row, int address) {
  Console& c = p.console;
  write_number_at(c, column, row, address, 3);
  write_text(c, cp(":│        │"));
  show_cell(p, address);
}

void remove_editor_help(Program& p) {
  Console& c = p.console;
  full_screen_window(c);
  set_base_colours(c, c.roles.panel);
  const int start = p.panels.panel_start;
  for (int i = 11; i <= 15; ++i) {
    const int row = i + 6;
    move_cursor(c, 49, row);
    clear_to_line_end(c);
    repaint_panel_entry(p, 50, row, start + i);
    repaint_panel_entry(p, 66, row, start + i + 16);
  }
  set_base_colours(c, c.roles.normal);
  std::string rule;
  for (int i = 0; i < 34; ++i) rule += '\xCD';  // ═
  write_at(c, kHelpColumn, 22, rule);
  for (int row = 23; row <= 25; ++row) {
    move_cursor(c, kHelpColumn, row);
    clear_to_line_end(c);
  }
  draw_output_screen(p);
}

}  // namespace

void toggle_editor_help(Program& p) {
  const Window w = window_bounds(p.console);
  if (p.editor.editor_help_shown) {
    p.editor.editor_help_shown = false;
    remove_editor_help(p);
  } else {
    p.editor.editor_help_shown = true;
    draw_editor_help(p.console);
  }
  set_window(p.console, w.left, w.top, w.right, w.bottom);
}

}  // namespace zirpo
