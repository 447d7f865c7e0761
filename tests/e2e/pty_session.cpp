/*
 * Starts the program on the slave side of a pseudo-terminal, feeds what it writes into a libvterm
 * screen, and lets a test type keys and query the picture. Program output reaches the screen only
 * through pump(); drain(), wait_for(), settle() and wait_exit() are loops around it, so the
 * queries show the state as of the last pump. The exit status is stored once, by whichever of
 * pump() and wait_exit() reaps the child first, and afterwards the pid is neither waited for nor
 * signalled. Callers count rows and columns from 1, libvterm from 0, and the conversion happens
 * here.
 */
#include "e2e/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "console/cp865.h"

namespace zirpo::e2e {
namespace {

using Clock = std::chrono::steady_clock;

PtySession* session(void* user) { return static_cast<PtySession*>(user); }

int screen_bell(void* user) {
  session(user)->on_bell();
  return 1;
}
int screen_termprop(VTermProp prop, VTermValue* value, void* user) {
  session(user)->on_termprop(prop, value);
  return 1;
}
int screen_move_cursor(VTermPos pos, VTermPos, int visible, void* user) {
  session(user)->on_move_cursor(pos.row, pos.col, visible);
  return 1;
}

// The terminal's answers to the program's queries go back to the program.
void terminal_output(const char* bytes, size_t len, void* user) {
  // The user pointer is the address of the session's master_, not the session itself as in the
  // screen callbacks.
  const int fd = *static_cast<int*>(user);
  while (len > 0) {
    const ssize_t n = ::write(fd, bytes, len);
    if (n <= 0) return;
    bytes += n;
    len -= static_cast<size_t>(n);
  }
}

// The entries are positional, so their order must match libvterm's struct. Damage needs no
// callback because cells are fetched from the screen when a test asks.
const VTermScreenCallbacks kCallbacks = {
    nullptr, nullptr, screen_move_cursor, screen_termprop, screen_bell, nullptr, nullptr, nullptr};

// libvterm gives the 16 ANSI colours as indices; PC colours swap bits 0 and 2.
int pc_colour(const VTermColor& c, bool foreground) {
  // The default test comes first: a default colour also carries a concrete value, which must not
  // be taken for one the program chose.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return -1;
  if (!VTERM_COLOR_IS_INDEXED(&c) || c.indexed.idx > 15) return -1;
  const int i = c.indexed.idx;
  // ANSI red, 1, becomes 4 and ANSI blue, 4, becomes 1. Bright yellow, 11 (binary 1011), becomes
  // 14 (1110): bits 1 and 3 stay in place.
  return ((i & 1) << 2) | (i & 2) | ((i & 4) >> 2) | (i & 8);
}

}  // namespace

PtySession::PtySession(SessionOptions options) : rows_(options.rows), columns_(options.columns) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows_);
  ws.ws_col = static_cast<unsigned short>(columns_);
  // The size is passed to forkpty so the program finds it in force at its very first query.
  pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LANG", "C.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("NO_COLOR");
    ::unsetenv("ESCDELAY");
    ::unsetenv("SSH_CONNECTION");  // the Esc delay of a local terminal, even when the tests run over ssh
    ::unsetenv("SSH_TTY");
    // Applied after the defaults above, so a test can replace TERM or remove it. Only the first
    // '=' splits, so a value may itself contain one.
    for (const std::string& e : options.env) {
      if (auto eq = e.find('='); eq != std::string::npos) ::setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
      else ::unsetenv(e.c_str());
    }
    // _exit skips the exit handlers and buffered output inherited from the test process. The codes
    // 126 and 127 surface through wait_exit().
    if (!options.working_directory.empty() && ::chdir(options.working_directory.c_str()) != 0) ::_exit(126);
    // The pointers refer to strings in options, which stay alive until exec. A wrapper {"strace"}
    // with args {"--mono"} gives strace, the binary, --mono, and the closing null.
    std::vector<char*> argv;
    for (std::string& w : options.wrapper) argv.push_back(w.data());
    argv.push_back(const_cast<char*>(ZIRPO_BINARY));
    for (std::string& a : options.args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!options.wrapper.empty()) ::execvp(argv[0], argv.data());
    else ::execv(ZIRPO_BINARY, argv.data());
    ::_exit(127);
  }
  // Only the parent gets here; the child has either become the program or left with _exit.
  vt_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vt_, 1);
  // libvterm keeps the address of master_, as it keeps this for the screen callbacks below, so the
  // session must stay where it was built.
  vterm_output_set_callback(vt_, terminal_output, &master_);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &kCallbacks, this);
  vterm_screen_enable_altscreen(screen_, 1);
  // The reset comes after the callbacks are set, so the initial properties it announces reach this
  // object.
  vterm_screen_reset(screen_, 1);
}

PtySession::~PtySession() {
  // A child already reaped must be left alone, since its pid may belong to another process by now.
  // SIGKILL cannot be caught, so the blocking wait ends.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    int st = 0;
    ::waitpid(pid_, &st, 0);
  }
  if (master_ >= 0) ::close(master_);
  // This frees the screen too, which belongs to the VTerm.
  if (vt_) vterm_free(vt_);
}

void PtySession::on_termprop(int prop, const void* value) {
  const auto* v = static_cast<const VTermValue*>(value);
  // VTermValue is a union: the property decides which member may be read.
  switch (prop) {
    case VTERM_PROP_ALTSCREEN: alt_screen_ = v->boolean != 0; break;
    case VTERM_PROP_CURSORVISIBLE: cursor_visible_ = v->boolean != 0; break;
    case VTERM_PROP_CURSORSHAPE: cursor_shape_ = v->number; break;
    default: break;
  }
}

void PtySession::on_move_cursor(int row, int column, int) {
  cursor_row_ = row + 1;
  cursor_column_ = column + 1;
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(master_, bytes.data(), bytes.size());
    // An interrupted write is repeated and a short one continues with the remainder; any other
    // failure drops the rest without a report.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

bool PtySession::pump(std::chrono::milliseconds timeout) {
  pollfd fd{master_, POLLIN, 0};
  const int n = ::poll(&fd, 1, static_cast<int>(timeout.count()));
  // A hangup alone also goes on to read(), which tells whether output is left or the terminal is
  // closed.
  if (n <= 0 || !(fd.revents & (POLLIN | POLLHUP))) return false;
  char buf[8192];
  const ssize_t got = ::read(master_, buf, sizeof buf);
  if (got <= 0) {
    // The program has closed the terminal (EIO); nothing more will come.
    if (!status_) {
      int st = 0;
      // The terminal can close before the process can be reaped, so this does not block; status_
      // then stays empty and a later call tries again.
      if (::waitpid(pid_, &st, WNOHANG) == pid_)
        status_ = ExitStatus{WIFEXITED(st), WIFEXITED(st) ? WEXITSTATUS(st) : -1, WIFSIGNALED(st) ? WTERMSIG(st) : 0};
    }
    if (timeout.count() > 0) ::poll(nullptr, 0, 5);  // no busy loop on a closed terminal
    return false;
  }
  bytes_received_ += got;
  // The limit is tested before appending, so output_ may pass 16 MB by less than one buffer. The
  // screen still receives every byte.
  if (output_.size() < (16u << 20)) output_.append(buf, static_cast<size_t>(got));
  vterm_input_write(vt_, buf, static_cast<size_t>(got));
  return true;
}

// Reads what is there, but gives up after a slice of time: a program that
// draws without pause (Run at full speed) never leaves the terminal empty.
void PtySession::drain() {
  const auto until = Clock::now() + std::chrono::milliseconds(20);
  while (pump(std::chrono::milliseconds(0)) && Clock::now() < until) {
  }
}

bool PtySession::wait_for(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  for (;;) {
    drain();
    // Tested before the time limit, so even a zero timeout gets one look at the screen.
    if (condition()) {
      // The program may still be drawing the rest of this screen: take in
      // everything up to a short quiet spell, so checks that follow see it
      // whole. Bounded, since a Run at full speed is never quiet.
      const auto rest = Clock::now() + std::chrono::milliseconds(250);
      while (pump(std::chrono::milliseconds(30)) && Clock::now() < rest) {
      }
      // The condition must still hold after the quiet spell; a text that was only passing by sends
      // the loop on waiting.
      if (condition()) return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    if (left.count() <= 0) return false;
    // Slices of at most 50 ms make sure the condition is tried again even when no output arrives.
    pump(std::min(left, std::chrono::milliseconds(50)));
  }
}

bool PtySession::wait_for_text(std::string_view utf8, std::chrono::milliseconds timeout) {
  return wait_for([&] { return contains(utf8); }, timeout);
}

bool PtySession::wait_for_row(int r, std::string_view utf8, std::chrono::milliseconds timeout) {
  return wait_for([&] { return row(r).find(utf8) != std::string::npos; }, timeout);
}

void PtySession::settle(std::chrono::milliseconds quiet) {
  const auto until = Clock::now() + kSettleLimit;
  // Each arrival starts the quiet period anew, and kSettleLimit is what ends the loop if output
  // never pauses.
  while (pump(quiet) && Clock::now() < until) {
  }
}

std::optional<ExitStatus> PtySession::wait_exit(std::chrono::milliseconds timeout) {
  const auto until = Clock::now() + timeout;
  while (!status_) {
    // Output must be taken while waiting: a program blocked on a full terminal buffer would never
    // reach its end.
    drain();
    int st = 0;
    const pid_t r = ::waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
      status_ = ExitStatus{WIFEXITED(st), WIFEXITED(st) ? WEXITSTATUS(st) : -1, WIFSIGNALED(st) ? WTERMSIG(st) : 0};
      break;
    }
    // The child is left running, so the caller may wait again or use the session further.
    if (Clock::now() >= until) return std::nullopt;
    pump(std::chrono::milliseconds(20));
  }
  // Whatever it wrote last is still in the terminal's buffer.
  while (pump(std::chrono::milliseconds(20))) {
  }
  return status_;
}

void PtySession::kill(int signal) {
  if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

void PtySession::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  // Both sizes change before anything more is pumped, so the redraw after SIGWINCH lands on a
  // screen of the new size.
  vterm_set_size(vt_, rows, columns);
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH
}

std::string PtySession::row(int r, int first, int last) const {
  // A row outside the screen, or first beyond last, yields an empty string.
  if (last == 0 || last > columns_) last = columns_;
  std::string out;
  if (r < 1 || r > rows_) return out;
  for (int col = first; col <= last; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{r - 1, col - 1}, &cell);
    // A cell never written counts as a space, which keeps later characters in their columns.
    if (cell.chars[0] == 0) {
      out += ' ';
      continue;
    }
    // A cell may hold a base character followed by combining marks.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) out += utf8_of(cell.chars[i]);
    // A character two columns wide adds one here and one in the loop, skipping its second half.
    if (cell.width > 1) col += cell.width - 1;
  }
  return out;
}

std::string PtySession::dump() const {
  std::string out;
  for (int r = 1; r <= rows_; ++r) out += "|" + row(r) + "|\n";
  return out;
}

bool PtySession::contains(std::string_view utf8) const {
  // Rows are searched one by one, so text that wraps onto the next row is not found.
  for (int r = 1; r <= rows_; ++r)
    if (row(r).find(utf8) != std::string::npos) return true;
  return false;
}

// Column comes first here and in the next three queries, while row() and VTermPos put the row
// first.
int PtySession::foreground(int column, int r) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, column - 1}, &cell);
  return pc_colour(cell.fg, true);
}

int PtySession::background(int column, int r) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, column - 1}, &cell);
  return pc_colour(cell.bg, false);
}

bool PtySession::reverse(int column, int r) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, column - 1}, &cell);
  // Reverse is a separate attribute: foreground() and background() report the colours unswapped.
  return cell.attrs.reverse != 0;
}

bool PtySession::bold(int column, int r) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{r - 1, column - 1}, &cell);
  return cell.attrs.bold != 0;
}

}  // namespace zirpo::e2e
