#pragma once
// The terminal host: the screen model shown on a text terminal through
// ncursesw, keys read as raw bytes from the terminal and decoded by
// KeyDecoder. It always gives the terminal back: at an orderly end through
// finish(), on a fatal or terminating signal through a precomputed reset.

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "console/host.h"
#include "host/key_decoder.h"

namespace zirpo {

struct TerminalOptions {
  int in_fd = 0;                // where keys come from
  int out_fd = 1;               // where the picture goes; a tty, a pipe or /dev/null
  bool mono = false;            // the --mono switch
  bool guard_signals = true;    // restore the terminal on SIGTERM, SIGHUP, crashes...
  const char* term = nullptr;   // terminal type; nullptr takes TERM
};

// How PC colours reach the terminal.
enum class ColourMode { sixteen, eight, mono };

// The curses rendition of a PC text attribute.
struct CursesRendition {
  unsigned attrs = 0;  // A_BOLD, A_REVERSE
  short pair = 0;      // 0 in mono mode
};

// PC colour numbers in curses order: bits 0 and 2 swapped (PC 1 is blue,
// curses 1 is red).
int curses_colour(int pc_colour);
CursesRendition rendition_for(std::uint8_t attr, ColourMode mode);
short eight_colour_pair(int fg, int bg);  // PC colours 0-7

// The colours a terminal with so many colours and colour pairs can show.
enum class MonoWanted { no, yes };
ColourMode colour_mode_for(MonoWanted mono, int colours, int pairs);

// The window-size request (CSI 8 ; rows ; columns t) that asks a terminal
// smaller than the screen to grow to at least 80 x 25; empty for a terminal
// that is big enough. Many terminal windows honour it; the rest keep their
// size and the "too small" notice stays.
std::string grow_request_for(int rows, int columns);
// The same request for a given size: how the size is put back at exit.
std::string size_request(int rows, int columns);

// What the program wrote after its final clear, as UTF-8 lines, to be shown
// again on the ordinary screen: the rows above the cursor and the cursor's
// row up to the cursor. After the break exit only "^C" and a line end.
enum class ExitKind { orderly, break_exit };
std::string last_words_of(const Screen& screen, ExitKind kind);

class TerminalHost : public Host {
 public:
  explicit TerminalHost(const TerminalOptions& options = {});
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  // False when the terminal could not be set up; error() says why.
  bool started() const { return started_; }
  const std::string& error() const { return error_; }

  // Gives the terminal back (leaves the alternate screen, restores modes and
  // the cursor) and writes the last words to the ordinary screen.
  void finish(std::string_view last_words_utf8 = {});

  // Host interface.
  void attach(const Screen& screen) override { screen_ = &screen; }
  void present() override;
  HostKey wait_key() override;
  bool key_available() override;
  bool key_available_now() override;
  bool wait_key_paced(double interval_ms) override;
  void bell() override;
  int display_kind() override { return mode_ == ColourMode::mono ? 1 : 0; }

  // Runs before every key wait: what must be ready when a signal ends the
  // program is brought up to date there.
  void set_before_key_wait(std::function<void()> f) { before_key_wait_ = std::move(f); }

  struct Counters {
    long presents = 0;     // presents that sent something to the terminal
    long cells_drawn = 0;  // cells handed to curses
    long polls = 0;        // poll() calls for input
    long bells = 0;
  };
  const Counters& counters() const { return counters_; }

 private:
  using Clock = std::chrono::steady_clock;

  void setup(const TerminalOptions& options);
  void init_colours(const TerminalOptions& options);
  void read_size();
  void take_resize();
  void ask_to_grow();
  std::string size_restore() const;
  void update_terminal_reset();
  void wait_until_big_enough();
  void draw_notice();
  void draw_cells();
  void show_cursor_state();
  // Reads what the terminal has sent, waiting at most timeout_ms (-1: until
  // something arrives). Returns false when input or a resize woke it.
  void pump(int timeout_ms);
  KeyTime now_key_time() const;

  TerminalOptions options_;
  bool started_ = false;
  bool finished_ = false;
  std::string error_;
  void* screen_handle_ = nullptr;  // the curses SCREEN
  void* out_file_ = nullptr;       // FILE* handed to curses
  void* in_file_ = nullptr;
  ColourMode mode_ = ColourMode::sixteen;
  bool has_cursor_shape_ = false;  // the terminal knows DECSCUSR
  bool cursor_shape_sent_ = false;
  int cursor_visible_ = -1;        // what curses was last told
  int cursor_row_ = -1, cursor_col_ = -1;
  int rows_ = 25, cols_ = 80;
  bool too_small_ = false;
  // The grow request: the size at start and the size asked for. The start
  // size is put back at exit while the terminal still has the size asked
  // for (a window the user has resized since is left as it is).
  bool grow_requested_ = false;
  bool grow_answered_ = false;  // the first wait for the terminal to grow is over
  int start_rows_ = 0, start_cols_ = 0;
  int asked_rows_ = 0, asked_cols_ = 0;
  std::string base_reset_;  // what the signal handlers write, without the size restore

  const Screen* screen_ = nullptr;
  std::array<Cell, Screen::kColumns * Screen::kRows> presented_{};
  bool presented_valid_ = false;
  std::array<wchar_t, 256> glyphs_{};

  KeyDecoder decoder_;
  std::deque<HostKey> queue_;
  std::vector<HostKey> decoded_;
  unsigned availability_calls_ = 0;
  Clock::time_point epoch_ = Clock::now();
  Clock::time_point last_poll_{};
  Clock::time_point last_present_{};
  PacedRhythm paced_;
  Counters counters_;
  std::function<void()> before_key_wait_;
};

}  // namespace zirpo
