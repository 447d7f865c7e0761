// zirpo: the program on a text terminal.

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "cli/command_line.h"
#include "cli/output_check.h"
#include "console/cp865.h"
#include "host/hangup_save.h"
#include "host/posix_file_system.h"
#include "host/printers.h"
#include "host/terminal_host.h"
#include "shell/program.h"

int main(int argc, char** argv) {
  const zirpo::cli::Invocation options = zirpo::cli::parse_command_line(argc, argv, std::cout, std::cerr);
  if (options.action == zirpo::cli::Action::exit)
    return zirpo::cli::checked_status(options.exit_status, std::cout, std::cerr);
  if (options.action != zirpo::cli::Action::screen) return zirpo::cli::carry_out(options);
  // Tested only for the screen action; the other actions have returned by now, so redirected input
  // or output does not stop them here.
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("zirpo: needs a terminal\n", stderr);
    return 1;
  }

  zirpo::TerminalOptions terminal;
  terminal.mono = options.mono;
  zirpo::TerminalHost host(terminal);
  if (!host.started()) {
    std::fprintf(stderr, "zirpo: %s\n", host.error().c_str());
    return 1;
  }
  zirpo::PosixFileSystem fs;
  auto printer = zirpo::make_printer(options.printer.empty() ? std::string(zirpo::kDefaultPrinter) : options.printer);
  // Declared after host, fs and printer, so it is destroyed before them.
  auto program = std::make_unique<zirpo::Program>(host, fs, *printer);
  program->run_controls.speed = options.speed;
  // A hang-up or a termination keeps unsaved text; where it would go is kept
  // ready, since the signal handler may not work it out.
  zirpo::watch_text_for_hangup(&program->text);
  // The lambda holds fs and program by reference and reads the folder and file name afresh at each
  // call, so a later Load or ChangeDir is followed.
  host.set_before_key_wait(
      [&] { zirpo::set_hangup_save_place(fs.current_host_directory(), program->files.current_file_name); });
  const int code = zirpo::run_program(*program, zirpo::cp(options.start_file));
  // The watch points into program, so it must be withdrawn before program is destroyed.
  zirpo::watch_text_for_hangup(nullptr);
  const auto kind = program->console.break_exit ? zirpo::ExitKind::break_exit : zirpo::ExitKind::orderly;
  // The last words are taken from the program's own copy of the screen, so this must come while
  // program still exists.
  host.finish(zirpo::last_words_of(program->console.screen, kind));
  return code;
}
