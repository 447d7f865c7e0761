#include "host/printers.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/cp865.h"
#include "host/child_process.h"

extern char** environ;

namespace zirpo {
namespace {

// How often a destination that is not there yet (a FIFO without a reader)
// is tried again before its time is up.
constexpr auto kOpenRetry = std::chrono::milliseconds(10);
// More than lpstat -d ever says; a helper that goes on talking is not read further.
constexpr std::size_t kLpstatAnswerLimit = 64 * 1024;

// The lp that reads a job not yet complete, -1 for none; set only while lp
// is unreaped, so that its process group's id cannot have been reused.
std::atomic<pid_t> g_unfinished_job{-1};
static_assert(std::atomic<pid_t>::is_always_lock_free, "read by the signal handlers");

void job_is_unfinished(pid_t lp) { g_unfinished_job.store(lp); }
void job_is_not_unfinished(pid_t lp) {
  pid_t expected = lp;
  g_unfinished_job.compare_exchange_strong(expected, -1);
}

// A file or a device: the listing's bytes exactly as the program holds them.
// Opened without waiting (a FIFO or a serial line would otherwise hold the
// program until someone reads or the line comes up) and written without
// waiting longer than the unit limit.
class DevicePrinter : public PrinterChannel {
 public:
  DevicePrinter(std::string path, const PrinterLimits& limits) : path_(std::move(path)), limits_(limits) {}
  ~DevicePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  DevicePrinter(const DevicePrinter&) = delete;
  DevicePrinter& operator=(const DevicePrinter&) = delete;

  bool write(std::string_view cp865_bytes) override {
    const Deadline deadline = deadline_after(limits_.unit);
    if (fd_ < 0 && !open_before(deadline)) return false;
    // A unit that the device took only in part is finished on the retry,
    // so that no byte reaches the printer twice.
    std::size_t already = cp865_bytes == unfinished_unit_ ? unfinished_sent_ : 0;
    const Written w = write_before(fd_, cp865_bytes.substr(already), deadline);
    already += w.bytes;
    if (already == cp865_bytes.size()) {
      abandon_job();
      return true;
    }
    unfinished_unit_ = already > 0 ? std::string(cp865_bytes) : std::string();
    unfinished_sent_ = already;
    return false;
  }

  void abandon_job() override {
    unfinished_unit_.clear();
    unfinished_sent_ = 0;
  }

 private:
  bool open_before(Deadline deadline) {
    for (;;) {
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
      if (fd_ >= 0) return true;
      if (errno == EINTR) continue;
      // ENXIO: a FIFO that nobody has opened for reading, or a device that
      // is not there (yet).
      if (errno != ENXIO) return false;
      const int left = poll_timeout(deadline);
      if (left == 0) return false;
      ::poll(nullptr, 0, std::min(left, static_cast<int>(kOpenRetry.count())));
    }
  }

  std::string path_;
  PrinterLimits limits_;
  int fd_ = -1;
  std::string unfinished_unit_;  // a unit the device took only in part
  std::size_t unfinished_sent_ = 0;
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

// What a child writes on its standard output until it closes it or the
// deadline passes.
std::string read_before(int fd, Deadline deadline) {
  std::string answer;
  char buffer[512];
  while (answer.size() < kLpstatAnswerLimit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      answer.append(buffer, static_cast<std::size_t>(n));
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    const int left = poll_timeout(deadline);
    if (left == 0) break;
    pollfd p{fd, POLLIN, 0};
    ::poll(&p, 1, left);
  }
  return answer;
}

// Whether the spooler has somewhere to print. lp needs a destination: one
// named in LPDEST or PRINTER, or the system default that lpstat -d reports.
// Without lpstat the answer is left to lp itself; an lpstat that does not
// answer in time (a hung spooler) means there is none.
bool spooler_has_destination(const PrinterLimits& limits) {
  if (named_in_environment("LPDEST") || named_in_environment("PRINTER")) return true;
  std::vector<std::string> env = c_locale_environment();
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);

  const char* const argv[] = {"lpstat", "-d", nullptr};
  const Child child = spawn_child(argv, PipeTo::child_output, envp.data());
  if (child.pid < 0) return true;
  const Deadline deadline = deadline_after(limits.lpstat);
  const std::string answer = read_before(child.fd, deadline);
  ::close(child.fd);
  const Ended how = wait_child(child.pid, deadline);
  if (how == Ended::still_running) {
    stop_child(child.pid, limits.stop_grace);
    return false;
  }
  return how == Ended::success && answer.find("system default destination:") != std::string::npos;
}

// The system print spooler. A job starts with the first write of a Print
// command: lp is started then, and reads the job on its standard input
// until end_job closes it. The job's text is kept until lp has taken it,
// so that after lp has failed a retry starts it again with all of it.
class SpoolerPrinter : public PrinterChannel {
 public:
  explicit SpoolerPrinter(const PrinterLimits& limits) : limits_(limits) {}
  ~SpoolerPrinter() override { abandon_job(); }
  SpoolerPrinter(const SpoolerPrinter&) = delete;
  SpoolerPrinter& operator=(const SpoolerPrinter&) = delete;

  bool write(std::string_view cp865_bytes) override {
    const std::string text = spooler_text(cp865_bytes);
    if (lp_.pid < 0 && !start_lp()) return false;
    if (!send(text) || lp_ended()) {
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
    // lp hands the job over once its input ends, and then ends itself.
    job_is_not_unfinished(lp_.pid);
    ::close(lp_.fd);
    const Ended how = wait_child(lp_.pid, deadline_after(limits_.lp_end));
    if (how == Ended::still_running) stop_child(lp_.pid, limits_.stop_grace);
    lp_ = {};
    if (how == Ended::success) job_.clear();
    return how == Ended::success;
  }

  void abandon_job() override {
    stop_lp();
    job_.clear();
  }

 private:
  // Starts lp and gives it what the job holds so far.
  bool start_lp() {
    if (!spooler_has_destination(limits_)) return false;
    static const char* const argv[] = {"lp", "-s", "-t", "ZIRPO", nullptr};
    lp_ = spawn_child(argv, PipeTo::child_input, environ);
    if (lp_.pid < 0) return false;
    job_is_unfinished(lp_.pid);
    if (!send(job_) || lp_ended()) {
      stop_lp();
      return false;
    }
    return true;
  }

  // An lp that does not take the bytes in time is not ready.
  bool send(std::string_view text) {
    const Written w = write_before(lp_.fd, text, deadline_after(limits_.unit));
    return w.bytes == text.size();
  }

  // lp ends only after it has read the whole job; ending earlier means it
  // refused it.
  bool lp_ended() {
    if (!child_has_exited(lp_.pid)) return false;
    job_is_not_unfinished(lp_.pid);  // before it is reaped
    child_has_ended(lp_.pid);
    ::close(lp_.fd);
    lp_ = {};
    return true;
  }

  // Kills lp before its input ends, so that it hands over no partial job:
  // at once, so that no signal that ends the program meanwhile can close
  // the input of an lp that still runs.
  void stop_lp() {
    if (lp_.pid < 0) return;
    ::kill(-lp_.pid, SIGKILL);  // not reaped yet: the group is still lp's
    job_is_not_unfinished(lp_.pid);
    stop_child(lp_.pid, limits_.stop_grace);
    ::close(lp_.fd);
    lp_ = {};
  }

  PrinterLimits limits_;
  Child lp_;
  std::string job_;  // UTF-8, as given to lp
};

}  // namespace

void cancel_unfinished_print_job() {
  const pid_t lp = g_unfinished_job.exchange(-1);
  if (lp > 0) ::kill(-lp, SIGKILL);
}

std::unique_ptr<PrinterChannel> make_printer(std::string_view destination, const PrinterLimits& limits) {
  if (destination.empty() || destination == kDefaultPrinter) return std::make_unique<SpoolerPrinter>(limits);
  return std::make_unique<DevicePrinter>(std::string(destination), limits);
}

}  // namespace zirpo
