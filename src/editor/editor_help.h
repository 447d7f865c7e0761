#pragma once
// The editor help box that F1 shows and hides inside the editor.

#include "console/command_screen.h"
#include "console/console.h"
#include "editor/editor.h"

namespace zirpo {

// Shows the box, or removes it when it is up; the main screen repaints what
// it covered. The console window is the same afterwards as before.
void toggle_editor_help(Console& c, CommandScreen& screen, EditorState& editor);

}  // namespace zirpo
