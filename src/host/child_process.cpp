#include "host/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

namespace zirpo {
namespace {

using Clock = std::chrono::steady_clock;

void nap(std::chrono::milliseconds ms) { ::poll(nullptr, 0, static_cast<int>(ms.count())); }

Ended ended_as(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ended::success : Ended::failure; }

// Whether the child has ended, looked at without reaping it (its pid, and
// so its process group's id, stays taken until it is reaped).
enum class State { running, exited, not_ours };

State look_at(pid_t pid) {
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) < 0) {
    if (errno != EINTR) return State::not_ours;
  }
  return info.si_pid == pid ? State::exited : State::running;
}

}  // namespace

int poll_timeout(Deadline deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() <= 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 60'000));
}

Child spawn_child(const char* const argv[], PipeTo direction, char* const envp[]) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {};
  const int child_end = direction == PipeTo::child_input ? ends[0] : ends[1];
  const int our_end = direction == PipeTo::child_input ? ends[1] : ends[0];

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (direction == PipeTo::child_input) {
    posix_spawn_file_actions_adddup2(&actions, child_end, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, child_end, 1);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  // Default signal handling whatever the terminal host has set up, and a
  // process group of its own, so that stopping it reaches whatever it has
  // started (a shell script's children).
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETPGROUP);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, const_cast<char* const*>(argv), envp);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(child_end);
  if (rc != 0) {
    ::close(our_end);
    return {};
  }
  ::fcntl(our_end, F_SETFL, ::fcntl(our_end, F_GETFL) | O_NONBLOCK);
  return Child{pid, our_end};
}

// SIGPIPE is held back for this thread while writing, and one raised here
// is taken back: a reader that has gone away gives a failed write, it does
// not end the program.
Written write_before(int fd, std::string_view bytes, Deadline deadline) {
  sigset_t pipe_only, old_mask, pending;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);

  Written w;
  bool broken_pipe = false;
  while (w.bytes < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + w.bytes, bytes.size() - w.bytes);
    if (n > 0) {
      w.bytes += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int timeout = poll_timeout(deadline);
      if (timeout == 0) break;
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, timeout) < 0 && errno != EINTR) {
        w.failed = true;
        break;
      }
      continue;  // writable, a hang-up (the next write tells), or time to look at the clock
    }
    broken_pipe = n < 0 && errno == EPIPE;
    w.failed = true;
    break;
  }

  if (broken_pipe && !was_pending) {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {}
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return w;
}

bool child_has_ended(pid_t pid, Ended* how) {
  int status = 0;
  pid_t r;
  while ((r = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {}
  if (r == 0) return false;
  if (how != nullptr) *how = r == pid ? ended_as(status) : Ended::failure;
  return true;
}

bool child_has_exited(pid_t pid) { return look_at(pid) != State::running; }

Ended wait_child(pid_t pid, Deadline deadline) {
  auto step = std::chrono::milliseconds(1);
  for (;;) {
    Ended how = Ended::failure;
    if (child_has_ended(pid, &how)) return how;
    const int left = poll_timeout(deadline);
    if (left == 0) return Ended::still_running;
    nap(std::min(step, std::chrono::milliseconds(left)));
    step = std::min(step * 2, std::chrono::milliseconds(16));
  }
}

void stop_child(pid_t pid, std::chrono::milliseconds grace) {
  if (look_at(pid) == State::not_ours) return;
  ::kill(-pid, SIGTERM);
  const Deadline deadline = deadline_after(grace);
  auto step = std::chrono::milliseconds(1);
  State state;
  while ((state = look_at(pid)) == State::running) {
    const int left = poll_timeout(deadline);
    if (left == 0) break;
    nap(std::min(step, std::chrono::milliseconds(left)));
    step = std::min(step * 2, std::chrono::milliseconds(16));
  }
  if (state == State::not_ours) return;
  // The leader is not reaped yet, so its group's id cannot have been reused.
  ::kill(-pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
}

}  // namespace zirpo
