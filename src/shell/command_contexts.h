#pragma once
// The parts of the program that a command works on, as the shell hands
// them to the command: the screen given stays the command's way to the key
// reader and to the repaint under its boxes.

#include "compiler/translation_screen.h"
#include "console/command_screen.h"
#include "editor/editor.h"
#include "files/files.h"
#include "machine/engine.h"
#include "print/print.h"

namespace zirpo {

struct Program;

// The file line shows when the command runs from the FILE menu.
FileCommandContext file_command_context(Program& p, CommandScreen& screen);
EditorContext editor_context(Program& p, CommandScreen& screen);
PrintContext print_context(Program& p, CommandScreen& screen);
RunPlace run_place(Program& p);
TranslationPlace translation_place(Program& p);

}  // namespace zirpo
