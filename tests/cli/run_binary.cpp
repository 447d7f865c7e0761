/*
 * Starts the binary in a child process, feeds its standard input and collects both output streams
 * until they close, then reaps the child for its status. One poll loop serves all three pipes,
 * because handling them one after another could leave both processes waiting on a full pipe.
 */
#include "cli/run_binary.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>

namespace zirpo::testing {

Finished run_zirpo(const std::vector<std::string>& arguments, const std::string& input, const std::string& directory) {
  // Writing to a child that has stopped reading then returns an error instead of killing the test
  // process.
  std::signal(SIGPIPE, SIG_IGN);
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // A write end left open in the child would keep it from ever seeing the end of its own input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (::chdir(directory.c_str()) != 0) ::_exit(127);
    std::vector<char*> argv{const_cast<char*>(ZIRPO_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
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
  if (input.empty()) {
    ::close(to_child);
    to_child = -1;
  }
  bool out_open = true, err_open = true;
  while (out_open || err_open) {
    // poll ignores negative descriptors, so closed streams stay in the array as -1.
    std::array<pollfd, 3> fds{{{out_open ? out[0] : -1, POLLIN, 0}, {err_open ? err[0] : -1, POLLIN, 0}, {to_child, POLLOUT, 0}}};
    if (::poll(fds.data(), fds.size(), 20000) <= 0) break;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (!(fds[static_cast<std::size_t>(i)].revents & (POLLIN | POLLHUP))) continue;
      const ssize_t n = ::read(fds[static_cast<std::size_t>(i)].fd, buffer, sizeof buffer);
      if (n <= 0) (i == 0 ? out_open : err_open) = false;
      else (i == 0 ? f.out : f.err).append(buffer, static_cast<std::size_t>(n));
    }
    if (to_child >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      const ssize_t n = ::write(to_child, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n <= 0 || written == input.size()) {
        ::close(to_child);
        to_child = -1;
      }
    }
  }
  if (to_child >= 0) ::close(to_child);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  f.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return f;
}

}  // namespace zirpo::testing
