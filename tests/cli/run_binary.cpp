/*
 * Starts the program as a child process and gathers its two output streams, exit status and ending
 * signal for the tests. The short form fills in a Launch for the full one, which opens the
 * channels, forks, prepares the child and execs. The parent feeds input and drains both outputs in
 * one poll loop, so a full pipe on one stream does not stall the program while the test waits on
 * the other. A child whose preparation or exec fails leaves with 127.
 */
#include "cli/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdlib>

namespace zirpo::testing {
namespace {

// A pseudo-terminal: the master for the test, the slave for the program.
bool open_terminal(int& master, int& slave) {
  // O_NOCTTY keeps this from becoming the test's controlling terminal; grantpt and unlockpt must
  // come before the slave is opened.
  master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return false;
  const char* name = ::ptsname(master);
  slave = name == nullptr ? -1 : ::open(name, O_RDWR | O_NOCTTY);
  return slave >= 0;
}

// In the child: the stream `target` to the file at `path`, or to `pipe` when there is none.
bool output_to(int target, const std::string& path, int pipe) {
  if (path.empty()) return ::dup2(pipe, target) == target;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  const bool ok = ::dup2(fd, target) == target;
  ::close(fd);
  return ok;
}

}  // namespace

Finished run_zirpo(const std::vector<std::string>& arguments, const std::string& input, const std::string& directory) {
  Launch launch;
  launch.arguments = arguments;
  launch.input = input;
  launch.directory = directory;
  return run_zirpo(launch);
}

Finished run_zirpo(const Launch& launch) {
  // Writing to a child that has ended then fails with EPIPE and does not kill the test. The
  // ignored signal is inherited through fork and execv, so sigpipe_default has to put it back in
  // the child.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  // In each pair [0] is the reading end and [1] the writing end, so the master goes to in[1] but
  // to err[0].
  if (launch.stdin_terminal ? !open_terminal(in[1], in[0]) : ::pipe(in) != 0) return {};
  if (::pipe(out) != 0) return {};
  if (launch.stderr_terminal ? !open_terminal(err[0], err[1]) : ::pipe(err) != 0) return {};
  if (launch.stdout_closed) {
    ::close(out[0]);
    out[0] = -1;
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    // Done before chdir and the change of user, so relative paths start from the test's own
    // directory and the files are opened with its rights.
    if (!output_to(1, launch.stdout_path, out[1]) || !output_to(2, launch.stderr_path, err[1])) ::_exit(127);
    // A copy of in[1] left open in the child would keep its standard input from ever ending.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
      if (fd > 2) ::close(fd);
    if (launch.sigpipe_default) std::signal(SIGPIPE, SIG_DFL);
    if (launch.open_files > 0) {
      const rlimit limit{static_cast<rlim_t>(launch.open_files), static_cast<rlim_t>(launch.open_files)};
      if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(127);
    }
    if (::chdir(launch.directory.c_str()) != 0) ::_exit(127);
    // Group first: once the user is no longer root, setgid would be refused.
    if (launch.unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(127);
    if (launch.processes > 0) {
      // After the change of user, so that the limit counts the processes of the one it runs as.
      const rlimit limit{static_cast<rlim_t>(launch.processes), static_cast<rlim_t>(launch.processes)};
      if (::setrlimit(RLIMIT_NPROC, &limit) != 0) ::_exit(127);
      // The leak checker of a sanitizer build needs a thread of its own at the end.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string options = (asan != nullptr && *asan != '\0' ? std::string(asan) + ":" : "") + "detect_leaks=0";
      ::setenv("ASAN_OPTIONS", options.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(ZIRPO_BINARY)};
    for (const std::string& a : launch.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(ZIRPO_BINARY, argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  Finished f;
  std::size_t written = 0;
  int to_child = in[1];
  // A terminal stays open until the program has ended: closing it would hang it up.
  if (launch.input.empty() && !launch.stdin_terminal) {
    ::close(to_child);
    to_child = -1;
  }
  bool out_open = out[0] >= 0, err_open = true;
  while (out_open || err_open) {
    const bool writing = to_child >= 0 && written < launch.input.size();
    // poll skips an entry whose descriptor is -1, so each channel keeps its index: 0 output, 1
    // errors, 2 input, 3 echo.
    std::array<pollfd, 4> fds{{{out_open ? out[0] : -1, POLLIN, 0},
                               {err_open ? err[0] : -1, POLLIN, 0},
                               {writing ? to_child : -1, POLLOUT, 0},
                               {launch.stdin_terminal ? in[1] : -1, POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), 20000) <= 0) break;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (!(fds[static_cast<std::size_t>(i)].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      const ssize_t n = ::read(fds[static_cast<std::size_t>(i)].fd, buffer, sizeof buffer);
      // A read of 0 is the end of a pipe; a terminal's master may fail instead once the slave is
      // closed, so both end the stream.
      if (n <= 0) (i == 0 ? out_open : err_open) = false;
      else (i == 0 ? f.out : f.err).append(buffer, static_cast<std::size_t>(n));
    }
    // The terminal's echo of what was typed is read and dropped.
    if (fds[3].revents & POLLIN) (void)!::read(in[1], buffer, sizeof buffer);
    if (writing && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(to_child, launch.input.data() + written, launch.input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      // Closing the pipe gives the program its end of input; after a failed write the rest of the
      // input is dropped.
      if (n <= 0 || written == launch.input.size()) {
        if (!launch.stdin_terminal) {
          ::close(to_child);
          to_child = -1;
        }
      }
    }
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (to_child >= 0) ::close(to_child);
  if (out[0] >= 0) ::close(out[0]);
  ::close(err[0]);
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  f.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return f;
}

}  // namespace zirpo::testing
