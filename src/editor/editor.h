#pragma once
// The full-screen editor, its view operations and the two help boxes.

namespace zirpo {

struct Program;

struct EditorState {
  bool editor_help_shown = false;
};

// Edit: runs until Esc.
void run_editor(Program& p);

// View operations; the editor window must be current.
void open_editor_window(Program& p);
void draw_view_line(Program& p, int view_row);
void draw_view_from(Program& p, int view_row);
void scroll_view(Program& p, int amount);

// The instruction help box over the editor area.
void show_instruction_help(Program& p);
void hide_instruction_help(Program& p);

}  // namespace zirpo
