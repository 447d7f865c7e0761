#pragma once
// The full-screen editor and its help box.

namespace zirpo {

struct Program;

struct EditorState {
  bool editor_help_shown = false;
};

// Edit: runs until Esc.
void edit_command(Program& p);

// Inserts a blank line at position; when the text has 201 lines already,
// shows the buffer-full message box and waits for Esc instead. The editor
// window is current afterwards.
bool insert_editor_line(Program& p, int position);

}  // namespace zirpo
