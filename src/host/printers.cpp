#include "host/printers.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "console/cp865.h"

extern char** environ;

namespace zirpo {
namespace {

// Writes everything, or reports failure. A reader that has gone away (a
// pipe or FIFO) must give a failed write, not end the program, so SIGPIPE
// is held back for this thread and a SIGPIPE raised here is taken back.
bool write_all(int fd, std::string_view bytes) {
  sigset_t pipe_only, old_mask;
  sigemptyset(&pipe_only);
  sigaddset(&pipe_only, SIGPIPE);
  sigset_t pending;
  sigpending(&pending);
  const bool was_pending = sigismember(&pending, SIGPIPE) == 1;
  pthread_sigmask(SIG_BLOCK, &pipe_only, &old_mask);

  bool ok = true;
  bool broken_pipe = false;
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      broken_pipe = errno == EPIPE;
      ok = false;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }

  if (broken_pipe && !was_pending) {
    const timespec no_wait{0, 0};
    while (sigtimedwait(&pipe_only, nullptr, &no_wait) < 0 && errno == EINTR) {}
  }
  pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
  return ok;
}

// A file or a device: the listing's bytes exactly as the program holds them.
class DevicePrinter : public PrinterChannel {
 public:
  explicit DevicePrinter(const std::string& path)
      : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666)) {}
  ~DevicePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  bool write(std::string_view cp865_bytes) override { return fd_ >= 0 && write_all(fd_, cp865_bytes); }

 private:
  int fd_;
};

// The spooler's text filter reads UTF-8; line ends stay CR LF.
std::string spooler_text(std::string_view cp865_bytes) {
  std::string out;
  out.reserve(cp865_bytes.size());
  for (char ch : cp865_bytes) {
    if (ch == '\r' || ch == '\n') out += ch;
    else out += utf8(std::string_view(&ch, 1));
  }
  return out;
}

struct Child {
  pid_t pid = -1;
  int fd = -1;  // our end of its standard input or output
};

// Starts a program found on PATH with a fixed argument list and one pipe:
// its standard input (to_child) or its standard output. Standard error,
// and standard output when not piped, go to /dev/null so that nothing
// reaches the terminal. No shell is involved.
enum class PipeTo { child_input, child_output };

Child spawn(const char* const argv[], PipeTo direction, char* const envp[]) {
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

  // The child starts with default signal handling whatever the terminal
  // host has set up.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

  Child child;
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, const_cast<char* const*>(argv), envp);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(child_end);
  if (rc != 0) {
    ::close(our_end);
    return {};
  }
  child.pid = pid;
  child.fd = our_end;
  return child;
}

// Waits for a child and tells whether it ended with exit code 0.
bool reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool named_in_environment(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

// The environment with the messages in the C locale, so that lpstat's
// answer can be read.
std::vector<std::string> c_locale_environment() {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("LC_ALL=") || entry.starts_with("LC_MESSAGES=") || entry.starts_with("LANG=") ||
        entry.starts_with("LANGUAGE="))
      continue;
    env.emplace_back(entry);
  }
  env.emplace_back("LC_ALL=C");
  return env;
}

// Whether the spooler has somewhere to print. lp needs a destination: one
// named in LPDEST or PRINTER, or the system default that lpstat -d reports.
// Without lpstat the answer is left to lp itself.
bool spooler_has_destination() {
  if (named_in_environment("LPDEST") || named_in_environment("PRINTER")) return true;
  std::vector<std::string> env = c_locale_environment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const char* const argv[] = {"lpstat", "-d", nullptr};
  const Child child = spawn(argv, PipeTo::child_output, envp.data());
  if (child.pid < 0) return true;
  std::string answer;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(child.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(child.fd);
  const bool ok = reap(child.pid);
  return ok && answer.find("system default destination:") != std::string::npos;
}

// The system print spooler. A job starts with the first write of a Print
// command: lp is started then, and reads the job on its standard input
// until end_job closes it. The job's text is kept until lp has taken it,
// so that after lp has failed a retry starts it again with all of it.
class SpoolerPrinter : public PrinterChannel {
 public:
  SpoolerPrinter() = default;
  ~SpoolerPrinter() override { abandon_job(); }
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  bool write(std::string_view cp865_bytes) override {
    const std::string text = spooler_text(cp865_bytes);
    if (lp_.pid < 0 && !start_lp()) return false;
    if (!write_all(lp_.fd, text) || lp_ended()) {
      stop_lp();
      return false;
    }
    job_ += text;
    return true;
  }

  bool end_job() override {
    if (lp_.pid < 0) {
      if (job_.empty()) return true;
      if (!start_lp()) return false;
    }
    ::close(lp_.fd);
    const bool ok = reap(lp_.pid);
    lp_ = {};
    if (ok) job_.clear();
    return ok;
  }

  void abandon_job() override {
    stop_lp();
    job_.clear();
  }

 private:
  // Starts lp and gives it what the job holds so far.
  bool start_lp() {
    if (!spooler_has_destination()) return false;
    static const char* const argv[] = {"lp", "-s", "-t", "ZIRPO", nullptr};
    lp_ = spawn(argv, PipeTo::child_input, environ);
    if (lp_.pid < 0) return false;
    if (!write_all(lp_.fd, job_) || lp_ended()) {
      stop_lp();
      return false;
    }
    return true;
  }

  // lp ends only after it has read the whole job; ending earlier means it
  // refused it.
  bool lp_ended() {
    int status = 0;
    pid_t r;
    while ((r = ::waitpid(lp_.pid, &status, WNOHANG)) < 0 && errno == EINTR) {}
    if (r == 0) return false;
    ::close(lp_.fd);
    lp_ = {};
    return true;
  }

  void stop_lp() {
    if (lp_.pid < 0) return;
    ::kill(lp_.pid, SIGTERM);
    ::close(lp_.fd);
    reap(lp_.pid);
    lp_ = {};
  }

  Child lp_;
  std::string job_;  // UTF-8, as given to lp
};

}  // namespace

std::unique_ptr<PrinterChannel> make_printer(std::string_view destination) {
  if (destination.empty() || destination == kDefaultPrinter) return std::make_unique<SpoolerPrinter>();
  return std::make_unique<DevicePrinter>(std::string(destination));
}

}  // namespace zirpo
