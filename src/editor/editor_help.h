#pragma once
// The editor help box that F1 shows and hides inside the editor.

namespace zirpo {

struct Program;

// Shows the box, or removes it when it is up. The console window is the
// same afterwards as before.
void toggle_editor_help(Program& p);

}  // namespace zirpo
