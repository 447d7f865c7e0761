#pragma once
// The full-screen editor and its help box.

#include "console/command_screen.h"
#include "console/console.h"

namespace zirpo {

struct TextBuffer;
struct CompileRecord;

struct EditorState {
  bool editor_help_shown = false;
};

// What the editor works on. The shell builds one for each Edit; the boxes'
// removals and the yes/no question go through its screen.
struct EditorContext {
  Console& console;
  CommandScreen& screen;
  TextBuffer& text;
  EditorState& editor;
  // After a translation error the cursor starts on its position, once.
  CompileRecord& record;
};

// Edit: runs until Esc.
void edit_command(EditorContext& e);

// Inserts a blank line at position; when the text has 201 lines already,
// shows the buffer-full message box and waits for Esc instead. The editor
// window is current afterwards.
bool insert_editor_line(Console& c, CommandScreen& screen, TextBuffer& t, int position);

}  // namespace zirpo
