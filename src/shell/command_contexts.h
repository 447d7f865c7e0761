#pragma once
// The parts of the program that a command works on, as the shell hands
// them to the command: the screen given stays the command's way to the key
// reader and to the repaint under its boxes.

#include "console/command_screen.h"
#include "editor/editor.h"
#include "files/files.h"

namespace zirpo {

struct Program;

// The file line shows when the command runs from the FILE menu.
FileCommandContext file_command_context(Program& p, CommandScreen& screen);
EditorContext editor_context(Program& p, CommandScreen& screen);

}  // namespace zirpo
