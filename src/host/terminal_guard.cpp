#include "host/terminal_guard.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string_view>

#include "host/hangup_save.h"
#include "host/posix_file_system.h"
#include "host/printers.h"

namespace zirpo {
namespace {

constexpr std::array<int, 9> kRestoringSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT, SIGSEGV,
                                                  SIGABRT, SIGBUS, SIGFPE,  SIGILL};

// Only async-signal-safe things are touched from the handlers: these plain
// globals, write(), tcsetattr(), sigaction() and raise(), and the hang-up
// save and the print job's cancelling, which keep to the same rule.
int g_tty_fd = -1;
bool g_have_modes = false;
termios g_modes{};
char g_reset[256];
std::size_t g_reset_length = 0;
int g_wake[2] = {-1, -1};
volatile std::sig_atomic_t g_resized = 0;
bool g_installed = false;
bool g_signals = false;
struct sigaction g_old_winch{};
std::array<struct sigaction, kRestoringSignals.size()> g_old{};

bool is_terminating(int sig) { return sig == SIGTERM || sig == SIGHUP || sig == SIGINT || sig == SIGQUIT; }

void on_fatal_signal(int sig) {
  // Whatever ends the program, a listing lp has only in part is not printed.
  cancel_unfinished_print_job();
  // A Save cut short leaves no temporary file beside its target.
  if (is_terminating(sig)) remove_pending_save_file();
  // Closing the window (SIGHUP), ending the session (SIGTERM) or a signal
  // sent from outside (the raw terminal sends no SIGINT or SIGQUIT) keeps
  // the unsaved text in a new file. First of all: writing to a terminal
  // that has stopped reading could block the rest.
  const std::string_view where_the_text_went = is_terminating(sig) ? save_text_on_hangup() : std::string_view{};

  if (g_tty_fd >= 0) {
    if (g_reset_length > 0) {
      [[maybe_unused]] ssize_t n = ::write(g_tty_fd, g_reset, g_reset_length);
    }
    if (g_have_modes) ::tcsetattr(g_tty_fd, TCSANOW, &g_modes);
  }

  // Said on the ordinary screen, now that the terminal is given back.
  if (g_tty_fd >= 0 && !where_the_text_went.empty()) {
    [[maybe_unused]] ssize_t n = ::write(g_tty_fd, where_the_text_went.data(), where_the_text_went.size());
  }
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  ::sigaction(sig, &dfl, nullptr);
  ::raise(sig);  // delivered as soon as this handler returns
}

void on_resize_signal(int) {
  const int saved_errno = errno;
  g_resized = 1;
  if (g_wake[1] >= 0) {
    [[maybe_unused]] ssize_t n = ::write(g_wake[1], "w", 1);
  }
  errno = saved_errno;
}

// With Mask::terminating the terminating signals wait while the handler
// runs: a SIGTERM following a SIGHUP must not write the text a second time
// over the handler's own buffers.
enum class Mask { own, terminating };

void handle(int sig, void (*handler)(int), struct sigaction* old, Mask mask = Mask::own) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  if (mask == Mask::terminating)
    for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&sa.sa_mask, s);
  sa.sa_flags = SA_RESTART;
  ::sigaction(sig, &sa, old);
}

}  // namespace

bool install_terminal_guard(int tty_fd, SignalGuard signals) {
  if (g_installed) return false;
  g_tty_fd = tty_fd;
  g_have_modes = ::tcgetattr(tty_fd, &g_modes) == 0;
  g_reset_length = 0;
  if (::pipe2(g_wake, O_NONBLOCK | O_CLOEXEC) != 0) g_wake[0] = g_wake[1] = -1;
  g_resized = 0;
  handle(SIGWINCH, on_resize_signal, &g_old_winch);
  g_signals = signals == SignalGuard::on;
  if (g_signals)
    for (std::size_t i = 0; i < kRestoringSignals.size(); ++i)
      handle(kRestoringSignals[i], on_fatal_signal, &g_old[i], Mask::terminating);
  g_installed = true;
  return true;
}

void set_terminal_reset(std::string_view reset) {
  g_reset_length = 0;  // never half-written while a handler might read it
  const std::size_t n = std::min(reset.size(), sizeof g_reset);
  std::memcpy(g_reset, reset.data(), n);
  g_reset_length = n;
}

void remove_terminal_guard() {
  if (!g_installed) return;
  ::sigaction(SIGWINCH, &g_old_winch, nullptr);
  if (g_signals)
    for (std::size_t i = 0; i < kRestoringSignals.size(); ++i) ::sigaction(kRestoringSignals[i], &g_old[i], nullptr);
  for (int& fd : g_wake) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  g_tty_fd = -1;
  g_reset_length = 0;
  g_installed = false;
}

int resize_wake_fd() { return g_wake[0]; }

bool take_resize_signal() {
  if (!g_resized) return false;
  g_resized = 0;
  char buf[64];
  while (g_wake[0] >= 0 && ::read(g_wake[0], buf, sizeof buf) > 0) {
  }
  return true;
}

}  // namespace zirpo
