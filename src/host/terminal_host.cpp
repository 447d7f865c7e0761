#include "host/terminal_host.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/cp865.h"
#include "host/locale_check.h"
#include "host/terminal_guard.h"
#include "host/terminal_type.h"
#include "host/visible_text.h"

#ifndef NCURSES_WIDECHAR
#define NCURSES_WIDECHAR 1
#endif
#include <curses.h>

namespace zirpo {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(1);
constexpr auto kPresentInterval = std::chrono::microseconds(16'667);  // about 60 a second
constexpr unsigned kCallsPerClockCheck = 32;
constexpr int kGrowWaitMs = 300;  // how long a grow request may take before the notice
constexpr std::string_view kCursorBlock = "\033[2 q";
constexpr std::string_view kCursorDefault = "\033[0 q";

SCREEN* as_screen(void* p) { return static_cast<SCREEN*>(p); }

std::string capability(const char* name) {
  char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A UTF-8 terminal is taken for granted: the screen is drawn with box and
// block characters that only Unicode has. A locale that names another
// character set gets a warning on standard error, which stays on the
// ordinary screen beneath the full-screen one.
void use_utf8_locale() {
  const bool set = std::setlocale(LC_ALL, "") != nullptr;
  const std::string codeset = nl_langinfo(CODESET);
  const std::string warning = locale_warning(character_set_locale_from_environment(), set ? codeset : "");
  if (!warning.empty()) write_all(STDERR_FILENO, warning);
  if (codeset != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

}  // namespace

int curses_colour(int pc_colour) {
  static constexpr int kSwap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kSwap[pc_colour & 7] | (pc_colour & 8);
}

// Eight-colour terminals offer 64 pairs, pair 0 among them and fixed to
// light grey on black: that one takes 7 on 0, and black on black, which no
// screen of ours uses, takes the place 7 on 0 would have had.
short eight_colour_pair(int fg, int bg) {
  const int index = fg * 8 + bg;
  constexpr int kGreyOnBlack = 7 * 8 + 0;
  if (index == kGreyOnBlack) return 0;
  if (index == 0) return kGreyOnBlack;
  return static_cast<short>(index);
}

ColourMode colour_mode_for(MonoWanted mono, int colours, int pairs) {
  if (mono == MonoWanted::yes || colours < 8 || pairs < 64) return ColourMode::mono;
  return colours >= 16 && pairs >= 129 ? ColourMode::sixteen : ColourMode::eight;
}

CursesRendition rendition_for(std::uint8_t attr, ColourMode mode) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  switch (mode) {
    case ColourMode::sixteen: return {0, static_cast<short>(1 + fg * 8 + bg)};
    case ColourMode::eight:
      return {fg >= 8 ? static_cast<unsigned>(A_BOLD) : 0u, eight_colour_pair(fg & 7, bg)};
    case ColourMode::mono: {
      // Grey levels: a background lighter than the text is shown reversed.
      auto level = [](int c) { return c == 0 ? 0 : c == 7 ? 2 : c < 8 ? 1 : 3; };
      if (level(bg) > level(fg)) return {static_cast<unsigned>(A_REVERSE), 0};
      return {fg >= 8 ? static_cast<unsigned>(A_BOLD) : 0u, 0};
    }
  }
  return {};
}

std::string size_request(int rows, int columns) {
  return "\033[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

std::string grow_request_for(int rows, int columns) {
  if (rows >= Screen::kRows && columns >= Screen::kColumns) return {};
  return size_request(std::max(rows, Screen::kRows), std::max(columns, Screen::kColumns));
}

std::string last_words_of(const Screen& screen, ExitKind kind) {
  if (kind == ExitKind::break_exit) return "^C\n";
  std::string out;
  for (int row = 1; row <= screen.cursor_row && row <= Screen::kRows; ++row) {
    const int last = row == screen.cursor_row ? screen.cursor_column - 1 : Screen::kColumns;
    std::string line;
    for (int col = 1; col <= last; ++col) line += utf8_of(cp865_to_unicode(screen.at(col, row).ch));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (row < screen.cursor_row) out += line + "\n";
    else out += line;
  }
  return out;
}

TerminalHost::TerminalHost(const TerminalOptions& options)
    : options_(options), decoder_(esc_delay_from_environment()) {
  for (int b = 0; b < 256; ++b)
    glyphs_[static_cast<std::size_t>(b)] = static_cast<wchar_t>(cp865_to_unicode(static_cast<std::uint8_t>(b)));
  setup(options);
}

TerminalHost::~TerminalHost() { finish(); }

void TerminalHost::setup(const TerminalOptions& options) {
  use_utf8_locale();
  if (std::string why = unusable_terminal(options.term ? options.term : std::getenv("TERM"), options.out_fd);
      !why.empty()) {
    error_ = why;
    return;
  }
  const int tty_fd = ::isatty(options.out_fd) ? options.out_fd : options.in_fd;
  if (!install_terminal_guard(tty_fd, options.guard_signals ? SignalGuard::on : SignalGuard::off)) {
    error_ = "the terminal is already in use by another host";
    return;
  }
  FILE* out = ::fdopen(::dup(options.out_fd), "w");
  FILE* in = ::fdopen(::dup(options.in_fd), "r");
  if (out == nullptr || in == nullptr) {
    error_ = std::string("cannot open the terminal: ") + std::strerror(errno);
    if (out) std::fclose(out);
    if (in) std::fclose(in);
    remove_terminal_guard();
    return;
  }
  out_file_ = out;
  in_file_ = in;
  SCREEN* s = newterm(options.term, out, in);
  if (s == nullptr) {
    const char* t = options.term ? options.term : std::getenv("TERM");
    error_ = "unknown terminal type '" + visible_text(t ? t : "") + "'";
    std::fclose(out);
    std::fclose(in);
    out_file_ = in_file_ = nullptr;
    remove_terminal_guard();
    return;
  }
  screen_handle_ = s;
  set_term(s);
  raw();
  noecho();
  nonl();
  typeahead(-1);  // draw whole pictures even while keys are waiting
  keypad(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  init_colours(options);

  has_cursor_shape_ = !capability("Ss").empty();
  base_reset_ = capability("rmcup") + capability("sgr0") + capability("cnorm");
  if (has_cursor_shape_) base_reset_ += kCursorDefault;
  set_terminal_reset(base_reset_);

  take_resize();
  ask_to_grow();
  started_ = true;
}

void TerminalHost::ask_to_grow() {
  const std::string request = grow_request_for(rows_, cols_);
  if (request.empty() || !::isatty(options_.out_fd)) return;
  start_rows_ = rows_;
  start_cols_ = cols_;
  asked_rows_ = std::max(rows_, Screen::kRows);
  asked_cols_ = std::max(cols_, Screen::kColumns);
  grow_requested_ = true;
  write_all(options_.out_fd, request);
  update_terminal_reset();
}

// The request that puts the start size back, or nothing: the terminal did
// not grow, or its user has resized it since.
std::string TerminalHost::size_restore() const {
  if (!grow_requested_ || rows_ != asked_rows_ || cols_ != asked_cols_) return {};
  return size_request(start_rows_, start_cols_);
}

// The signal handlers restore the size too, so their reset follows every resize.
void TerminalHost::update_terminal_reset() {
  if (grow_requested_) set_terminal_reset(base_reset_ + size_restore());
}

void TerminalHost::init_colours(const TerminalOptions& options) {
  const char* no_color = std::getenv("NO_COLOR");
  const bool mono_wanted = options.mono || (no_color != nullptr && *no_color != '\0');
  if (mono_wanted || !has_colors() || start_color() == ERR) {
    mode_ = ColourMode::mono;
    return;
  }
  mode_ = colour_mode_for(MonoWanted::no, COLORS, COLOR_PAIRS);
  if (mode_ == ColourMode::mono) return;
  const int foregrounds = mode_ == ColourMode::sixteen ? 16 : 8;
  for (int fg = 0; fg < foregrounds; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      const short pair = rendition_for(static_cast<std::uint8_t>(bg << 4 | fg), mode_).pair;
      if (pair != 0) init_pair(pair, static_cast<short>(curses_colour(fg)), static_cast<short>(curses_colour(bg)));
    }
  }
}

void TerminalHost::finish(std::string_view last_words_utf8) {
  if (finished_) return;
  finished_ = true;
  if (screen_handle_ != nullptr) {
    set_term(as_screen(screen_handle_));
    // Without an alternate screen (the Linux console, a VT100) the picture
    // is on the ordinary screen and endwin leaves the cursor at its foot:
    // clear it, and put the last words at the top, where they were written.
    std::string tail;
    if (capability("smcup").empty()) {
      attrset(A_NORMAL);
      erase();
      tail += cursor_home_sequence();
    }
    curs_set(1);
    refresh();
    endwin();
    if (cursor_shape_sent_) tail += kCursorDefault;
    if (grow_requested_) {
      read_size();  // a resize may not have been taken yet
      tail += size_restore();
    }
    tail += last_words_utf8;
    write_all(options_.out_fd, tail);
    delscreen(as_screen(screen_handle_));
    screen_handle_ = nullptr;
  }
  if (out_file_) std::fclose(static_cast<FILE*>(out_file_));
  if (in_file_) std::fclose(static_cast<FILE*>(in_file_));
  out_file_ = in_file_ = nullptr;
  if (started_ || !error_.empty()) remove_terminal_guard();
}

KeyTime TerminalHost::now_key_time() const {
  return std::chrono::duration_cast<KeyTime>(Clock::now() - epoch_);
}

void TerminalHost::read_size() {
  winsize ws{};
  if (::ioctl(options_.out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else if (::ioctl(options_.in_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows_ = ws.ws_row;
    cols_ = ws.ws_col;
  } else {
    rows_ = Screen::kRows;  // not a terminal (a benchmark's pipe): assume the full screen
    cols_ = Screen::kColumns;
  }
}

void TerminalHost::take_resize() {
  take_resize_signal();
  read_size();
  update_terminal_reset();
  resizeterm(rows_, cols_);
  too_small_ = rows_ < Screen::kRows || cols_ < Screen::kColumns;
  clear();
  presented_valid_ = false;
  cursor_visible_ = -1;
}

void TerminalHost::draw_notice() {
  attrset(A_NORMAL);
  erase();
  const std::string notice[] = {
      "Terminalen er for lille: 80 x 25 kræves",
      "Terminal too small: 80 x 25 needed",
      "(" + std::to_string(cols_) + " x " + std::to_string(rows_) + ")",
  };
  int row = 0;
  for (const std::string& line : notice) {
    if (row >= rows_) break;
    mvaddnstr(row++, 0, line.c_str(), -1);
  }
  curs_set(0);
  cursor_visible_ = 0;
  refresh();
}

// A terminal smaller than the screen shows a notice and waits until it
// grows. Keys typed meanwhile are dropped: the user cannot see what they do.
void TerminalHost::wait_until_big_enough() {
  // A terminal that honours the grow request resizes at once: give it a
  // moment before the notice is shown.
  if (grow_requested_ && !grow_answered_) {
    grow_answered_ = true;
    pollfd fd{resize_wake_fd(), POLLIN, 0};
    if (fd.fd >= 0) ::poll(&fd, 1, kGrowWaitMs);
    take_resize();
    if (!too_small_) return;
  }
  draw_notice();
  while (too_small_) {
    pollfd fds[2] = {{options_.in_fd, POLLIN, 0}, {resize_wake_fd(), POLLIN, 0}};
    const int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, -1);
    if (n < 0 && errno != EINTR) return;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[256];
      const ssize_t got = ::read(options_.in_fd, buf, sizeof buf);
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) ::raise(SIGHUP);  // the terminal is gone
    }
    take_resize();
    if (too_small_) draw_notice();
  }
}

void TerminalHost::draw_cells() {
  const Screen& s = *screen_;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int col = 1; col <= Screen::kColumns; ++col) {
      const std::size_t i = static_cast<std::size_t>((row - 1) * Screen::kColumns + col - 1);
      const Cell& cell = s.cells[i];
      if (presented_valid_ && presented_[i] == cell) continue;
      presented_[i] = cell;
      const CursesRendition r = rendition_for(cell.attr, mode_);
      const wchar_t text[2] = {glyphs_[cell.ch], L'\0'};
      cchar_t cc;
      setcchar(&cc, text, static_cast<attr_t>(r.attrs), r.pair, nullptr);
      mvadd_wch(row - 1, col - 1, &cc);
      ++counters_.cells_drawn;
    }
  }
  presented_valid_ = true;
}

void TerminalHost::show_cursor_state() {
  const int visible = screen_->cursor_shape == CursorShape::block ? 1 : 0;
  if (visible != cursor_visible_) {
    curs_set(visible);
    cursor_visible_ = visible;
  }
  move(screen_->cursor_row - 1, screen_->cursor_column - 1);
  cursor_row_ = screen_->cursor_row;
  cursor_col_ = screen_->cursor_column;
}

void TerminalHost::present() {
  if (!started_ || finished_ || screen_ == nullptr) return;
  last_present_ = Clock::now();
  if (take_resize_signal() || too_small_) {
    take_resize();
    if (too_small_) wait_until_big_enough();
  }
  const long drawn_before = counters_.cells_drawn;
  draw_cells();
  const int visible = screen_->cursor_shape == CursorShape::block ? 1 : 0;
  if (counters_.cells_drawn == drawn_before && visible == cursor_visible_ &&
      screen_->cursor_row == cursor_row_ && screen_->cursor_column == cursor_col_)
    return;
  show_cursor_state();
  refresh();
  ++counters_.presents;
  if (visible == 1 && has_cursor_shape_ && !cursor_shape_sent_) {
    write_all(options_.out_fd, kCursorBlock);  // after curses has flushed its own output
    cursor_shape_sent_ = true;
  }
}

void TerminalHost::pump(int timeout_ms) {
  pollfd fds[2] = {{options_.in_fd, POLLIN, 0}, {resize_wake_fd(), POLLIN, 0}};
  ++counters_.polls;
  const int n = ::poll(fds, fds[1].fd >= 0 ? 2 : 1, timeout_ms);
  decoded_.clear();
  const KeyTime now = now_key_time();
  if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
    char buf[512];
    const ssize_t got = ::read(options_.in_fd, buf, sizeof buf);
    if (got > 0) decoder_.feed(std::string_view(buf, static_cast<std::size_t>(got)), now, decoded_);
    else if (got == 0 || (errno != EINTR && errno != EAGAIN)) ::raise(SIGHUP);  // the terminal is gone
  }
  decoder_.expire(now, decoded_);
  for (const HostKey& k : decoded_) queue_.push_back(k);
}

HostKey TerminalHost::wait_key() {
  if (before_key_wait_) before_key_wait_();
  present();
  while (queue_.empty()) {
    int timeout_ms = -1;
    if (auto due = decoder_.deadline()) {
      const auto left = *due - now_key_time();
      timeout_ms = left.count() <= 0 ? 0 : static_cast<int>((left.count() + 999) / 1000);
    }
    pump(timeout_ms);
    if (queue_.empty()) present();  // woken by a resize
  }
  const HostKey k = queue_.front();
  queue_.pop_front();
  // The next key_available goes straight to the terminal.
  availability_calls_ = 0;
  last_poll_ = {};
  return k;
}

bool TerminalHost::key_available() {
  if (!queue_.empty()) return true;
  // Called after every instruction during Run: most calls only count.
  if (availability_calls_++ % kCallsPerClockCheck != 0) return false;
  const auto now = Clock::now();
  if (now - last_poll_ < kPollInterval) return false;
  last_poll_ = now;
  if (now - last_present_ >= kPresentInterval) present();
  pump(0);
  return !queue_.empty();
}

bool TerminalHost::key_available_now() {
  if (!queue_.empty()) return true;
  const auto now = Clock::now();
  last_poll_ = now;
  if (now - last_present_ >= kPresentInterval) present();
  pump(0);
  // The decoder holds a lone Esc until the Esc delay has passed: wait that
  // out here, or the Esc would reach whatever waits for a key next.
  while (queue_.empty()) {
    const auto due = decoder_.deadline();
    if (!due) break;
    const auto left = *due - now_key_time();
    pump(left.count() <= 0 ? 0 : static_cast<int>((left.count() + 999) / 1000));
  }
  return !queue_.empty();
}

bool TerminalHost::wait_key_paced(double interval_ms) {
  present();
  const auto ms_since_epoch = [this] {
    return std::chrono::duration<double, std::milli>(Clock::now() - epoch_).count();
  };
  const double due = paced_.due(ms_since_epoch(), interval_ms);
  for (;;) {
    if (!queue_.empty()) {
      paced_.ended(ms_since_epoch());
      return true;
    }
    const double left = due - ms_since_epoch();
    if (left <= 0) break;
    int timeout_ms = static_cast<int>(std::ceil(left));
    if (auto esc_due = decoder_.deadline()) {
      const auto esc_left = *esc_due - now_key_time();
      timeout_ms = std::min(timeout_ms, esc_left.count() <= 0 ? 0 : static_cast<int>((esc_left.count() + 999) / 1000));
    }
    pump(timeout_ms);
  }
  paced_.ended(due);
  return false;
}

void TerminalHost::bell() {
  ++counters_.bells;
  if (started_ && !finished_) beep();
}

}  // namespace zirpo
