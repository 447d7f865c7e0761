#pragma once
// The program object: one instance of every subsystem's state. main makes
// one; a test makes a fresh one for each case. run_program and the command
// loop are in command_loop.cpp.

#include <string_view>

#include "compiler/compiler.h"
#include "compiler/symbol_names.h"
#include "compiler/translation_screen.h"
#include "console/console.h"
#include "editor/editor.h"
#include "files/file_system.h"
#include "files/files.h"
#include "machine/machine.h"
#include "machine/panels.h"
#include "machine/run_controls.h"
#include "print/printer.h"
#include "shell/menus.h"
#include "shell/program_screen.h"
#include "shell/shell.h"
#include "text/text_buffer.h"

namespace zirpo {

struct Program {
  Program(Host& h, FileSystem& f, PrinterChannel& pr) : host(h), fs(f), printer(pr) {}
  Program(const Program&) = delete;  // machine_panels refers to the members
  Program& operator=(const Program&) = delete;

  Host& host;
  FileSystem& fs;
  PrinterChannel& printer;

  Console console;
  ShellState shell;
  MenuTable menus;
  Machine machine;
  PanelState panels;
  RunControls run_controls;
  TextBuffer text;
  EditorState editor;
  CompilerState compiler;
  FilesState files;
  StepDisplay step;

  SymbolNames names{compiler.symbols};
  MachinePanels machine_panels{console, machine, panels, names};
};

// A program handed over at start-up from outside the drive (a shared
// link): its name and its code page 865 bytes, as a file would hold them.
struct StartText {
  std::string_view name;
  std::string_view bytes;
};

// Start-up, then the command loop until Afslut or the break exit; a start
// file (code page 865) is loaded as Load loads it, after the main screen is
// drawn, and a start text likewise, as unsaved text. Returns the exit code:
// 0 after Afslut, 255 after the break exit.
int run_program(Program& p, std::string_view start_file = {}, const StartText* start_text = nullptr);

}  // namespace zirpo
