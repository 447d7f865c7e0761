#pragma once
// The command line: the options of the program on the screen and the
// commands run, listing and check.

#include <iosfwd>
#include <string>

#include "cli/commands.h"

namespace zirpo::cli {

constexpr int kMaxSpeed = 1000;  // --speed: the terminal waits in whole milliseconds

enum class Action { screen, exit, run, listing, check };

struct Invocation {
  Action action = Action::screen;
  int exit_status = 0;  // for Action::exit: after --help, --version or a fault
  // The program on the screen.
  bool mono = false;
  std::string printer;     // "" for the default
  std::string start_file;  // loaded after the title screen, "" for none
  int speed = 0;           // Run's instructions a second, 0 for full speed
  // The commands.
  RunOptions run;
  std::string listing_file;
  CheckOptions check;
};

// Parses the arguments; --help, --version and faults are written to out or
// err here and end in Action::exit.
Invocation parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// Carries out run, listing or check on the process's own streams.
int carry_out(const Invocation& inv);

}  // namespace zirpo::cli
