#pragma once
// The real zirpo binary in a pseudo-terminal, its output read back through
// libvterm as an xterm would show it. For end-to-end journeys:
//
//   PtySession s;                                   // starts zirpo at 80 x 25
//   ASSERT_TRUE(s.wait_for_text("TRYK PÅ EN TAST"));
//   s.send(" ");                                    // keys as an xterm sends them
//   ASSERT_TRUE(s.wait_for([&] { return s.row(1).find("HOVEDMENU") != std::string::npos; }));
//   EXPECT_EQ(s.background(2, 1), 4);               // PC colour numbers
//   s.send(xterm::esc);
//   auto status = s.wait_exit();
//
// Every wait pumps the program's output into the screen and gives up after a
// generous timeout; nothing sleeps for a fixed time. On a failed wait, print
// s.dump() to see the screen.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace zirpo::e2e {

// Keys as xterm sends them (normal cursor mode).
namespace xterm {
constexpr std::string_view esc = "\x1b";
constexpr std::string_view enter = "\r";
constexpr std::string_view ctrl_c = "\x03";
constexpr std::string_view up = "\x1b[A";
constexpr std::string_view down = "\x1b[B";
constexpr std::string_view right = "\x1b[C";
constexpr std::string_view left = "\x1b[D";
constexpr std::string_view home = "\x1b[H";
constexpr std::string_view end = "\x1b[F";
constexpr std::string_view pgup = "\x1b[5~";
constexpr std::string_view pgdn = "\x1b[6~";
constexpr std::string_view ctrl_pgup = "\x1b[5;5~";
constexpr std::string_view ctrl_pgdn = "\x1b[6;5~";
constexpr std::string_view ins = "\x1b[2~";
constexpr std::string_view del = "\x1b[3~";
constexpr std::string_view f1 = "\x1bOP";
constexpr std::string_view backspace = "\x7f";
}  // namespace xterm

constexpr auto kDefaultTimeout = std::chrono::seconds(10);
constexpr auto kSettleLimit = std::chrono::seconds(2);

struct SessionOptions {
  std::vector<std::string> args;       // after the program name
  std::vector<std::string> env;        // "NAME=value" added to (or "NAME" removed from) the environment
  int rows = 25;
  int columns = 80;
  std::string working_directory;       // empty: the test's own
  std::vector<std::string> wrapper;    // a command that runs the program, given as its last argument (strace ...)
};

// How the program ended.
struct ExitStatus {
  bool exited = false;   // ended by exit(); code is valid
  int code = -1;
  int signal = 0;        // the signal that ended it, or 0
};

class PtySession {
 public:
  explicit PtySession(SessionOptions options = {});
  ~PtySession();  // kills the program if it still runs
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // Input, as the terminal sends it. Text is UTF-8.
  void send(std::string_view bytes);

  // Pumps output until the condition holds; false after the timeout.
  bool wait_for(const std::function<bool()>& condition,
                std::chrono::milliseconds timeout = kDefaultTimeout);
  // The UTF-8 text anywhere on the screen / on one row.
  bool wait_for_text(std::string_view utf8, std::chrono::milliseconds timeout = kDefaultTimeout);
  bool wait_for_row(int row, std::string_view utf8, std::chrono::milliseconds timeout = kDefaultTimeout);
  // Pumps output until the program has been quiet for the given time, or
  // for at most kSettleLimit while it keeps drawing (a Run at full speed).
  void settle(std::chrono::milliseconds quiet = std::chrono::milliseconds(100));

  // Waits for the program to end, reading its output meanwhile.
  std::optional<ExitStatus> wait_exit(std::chrono::milliseconds timeout = kDefaultTimeout);
  void kill(int signal);

  // A new terminal size; the program gets SIGWINCH.
  void resize(int rows, int columns);

  // The screen as shown now. Rows and columns count from 1.
  std::string row(int row, int first = 1, int last = 0) const;  // UTF-8; last 0: the last column
  std::string dump() const;                                     // every row, framed by '|'
  bool contains(std::string_view utf8) const;
  // Colours as PC colour numbers (0-15; bright foregrounds 8-15); -1 for the
  // terminal's default colour or a colour outside the 16.
  int foreground(int column, int row) const;
  int background(int column, int row) const;
  bool reverse(int column, int row) const;
  bool bold(int column, int row) const;

  bool alt_screen() const { return alt_screen_; }
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_shape() const { return cursor_shape_; }  // VTERM_PROP_CURSORSHAPE_*
  int cursor_row() const { return cursor_row_; }      // from 1
  int cursor_column() const { return cursor_column_; }
  int bells() const { return bells_; }
  long bytes_received() const { return bytes_received_; }
  // Every byte the program has written to the terminal, as it came (the
  // first 16 MB).
  const std::string& output() const { return output_; }

  // libvterm's callbacks.
  void on_bell() { ++bells_; }
  void on_termprop(int prop, const void* value);
  void on_move_cursor(int row, int column, int visible);

 private:
  // Reads what has arrived within timeout; false when nothing came.
  bool pump(std::chrono::milliseconds timeout);
  // Reads what is there now, for a short slice of time at most.
  void drain();

  int master_ = -1;
  int pid_ = -1;
  std::optional<ExitStatus> status_;
  int rows_, columns_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  bool alt_screen_ = false;
  bool cursor_visible_ = true;
  int cursor_shape_ = 0;
  int cursor_row_ = 1, cursor_column_ = 1;
  int bells_ = 0;
  long bytes_received_ = 0;
  std::string output_;
};

}  // namespace zirpo::e2e
