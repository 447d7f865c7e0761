#pragma once
// Helper programs (lp, lpstat) started with one pipe and never waited for
// without a deadline: a helper that hangs is stopped, with everything it
// started, and reaped, so that it holds up nothing and leaves no zombie.

#include <sys/types.h>

#include <chrono>
#include <string_view>

namespace zirpo {

using Deadline = std::chrono::steady_clock::time_point;

inline Deadline deadline_after(std::chrono::milliseconds limit) { return std::chrono::steady_clock::now() + limit; }

// Milliseconds left until the deadline, for poll(): 0 once it has passed.
int poll_timeout(Deadline deadline);

struct Child {
  pid_t pid = -1;
  int fd = -1;  // our end of its standard input or output, non-blocking
};

// Which of the child's standard streams is our pipe. Standard error, and
// standard output when not piped, go to /dev/null so that nothing reaches
// the terminal.
enum class PipeTo { child_input, child_output };

// Starts a program found on PATH with a fixed argument list, no shell, in a
// process group of its own, with default signal handling. pid -1 when it
// could not be started.
Child spawn_child(const char* const argv[], PipeTo direction, char* const envp[]);

// Writes everything before the deadline; returns how many bytes were taken.
// failed tells a write error (a reader that has gone away gives EPIPE, and
// no SIGPIPE) from a deadline that passed.
struct Written {
  std::size_t bytes = 0;
  bool failed = false;
};
Written write_before(int fd, std::string_view bytes, Deadline deadline);

// How a child ended.
enum class Ended { success, failure, still_running };

// Waits for the child until the deadline and reaps it if it has ended.
Ended wait_child(pid_t pid, Deadline deadline);

// True when the child has ended (it is reaped then); never waits.
bool child_has_ended(pid_t pid, Ended* how = nullptr);

// The same without reaping it, so that its pid and process group's id stay
// its own; never waits.
bool child_has_exited(pid_t pid);

// Stops the child and its process group: SIGTERM, then SIGKILL after the
// grace time. Always reaps it.
void stop_child(pid_t pid, std::chrono::milliseconds grace);

}  // namespace zirpo
