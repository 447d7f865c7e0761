#pragma once
// The real zirpo binary with pipes for its three streams: arguments and
// standard input in, exit status, standard output and standard error out.

#include <string>
#include <vector>

namespace zirpo::testing {

struct Finished {
  int status = -1;  // the exit status, -1 when it did not exit normally
  int signal = 0;   // the signal that ended it, or 0
  std::string out;
  std::string err;
};

// Runs ZIRPO_BINARY with the arguments in the directory, feeding `input`.
Finished run_zirpo(const std::vector<std::string>& arguments, const std::string& input = "",
                   const std::string& directory = ".");

// The same with the streams and limits a test chooses.
struct Launch {
  std::vector<std::string> arguments;
  std::string input;
  std::string directory = ".";
  std::string stdout_path;        // standard output to this file (/dev/full) instead of a pipe
  bool stdout_closed = false;     // a pipe that nobody reads: its reading end is closed at the start
  bool stdin_terminal = false;    // standard input a pseudo-terminal, `input` typed into it
  bool stderr_terminal = false;   // standard error a pseudo-terminal, read back into `err`
  std::string stderr_path;        // standard error to this file instead
  bool sigpipe_default = false;   // else SIGPIPE is ignored, as run_zirpo has it
  int open_files = 0;             // RLIMIT_NOFILE for the program; 0: as inherited
  int processes = 0;              // RLIMIT_NPROC for the program (as the user it runs as); 0: as inherited
  bool unprivileged = false;      // as nobody when the test runs as root, so permissions hold
};
Finished run_zirpo(const Launch& launch);

}  // namespace zirpo::testing
