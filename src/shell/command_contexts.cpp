/*
 * Picks out of Program the parts that one kind of command needs, so that a command is handed those
 * parts and not the whole program.
 */
#include "shell/command_contexts.h"

#include "shell/program.h"

namespace zirpo {

FileCommandContext file_command_context(Program& p, CommandScreen& screen) {
  // The file line is decided from the menu current at this call; a later change of menu does not
  // alter a context already built.
  return FileCommandContext{p.console, screen,  p.shell.prompt,
                            p.fs,      p.files, p.text,
                            p.shell.current_menu == MenuId::file ? FileLine::shown : FileLine::hidden};
}

EditorContext editor_context(Program& p, CommandScreen& screen) {
  return EditorContext{p.console, screen, p.text, p.editor, p.compiler.record};
}

PrintContext print_context(Program& p, CommandScreen& screen) {
  return PrintContext{p.console, screen, p.printer, p.text, p.files.current_file_name};
}

RunPlace run_place(Program& p) { return RunPlace{p.machine_panels, p.machine, p.text, p.shell.prompt, p.run_controls}; }

TranslationPlace translation_place(Program& p) {
  return TranslationPlace{p.machine_panels, p.machine, p.text, p.shell.prompt, p.compiler, p.step};
}

}  // namespace zirpo
