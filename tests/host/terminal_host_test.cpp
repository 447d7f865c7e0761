#include "host/terminal_host.h"

#include <gtest/gtest.h>
#include <curses.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string_view>
#include <thread>

#include "console/cp865.h"
#include "console/keys.h"
#include "host/hangup_save.h"

namespace zirpo {
namespace {

TEST(TerminalColours, PcColoursSwapBlueAndRed) {
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(curses_colour(c), expected[c]) << c;
}

TEST(TerminalColours, EveryAttributeHasItsOwnPairBelow256) {
  for (ColourMode mode : {ColourMode::sixteen, ColourMode::eight}) {
    std::set<std::pair<short, unsigned>> seen;
    for (int attr = 0; attr < 128; ++attr) {
      const CursesRendition r = rendition_for(static_cast<std::uint8_t>(attr), mode);
      // Sixteen colours leave pair 0 alone; eight colours need all 64 pairs.
      EXPECT_GE(r.pair, mode == ColourMode::sixteen ? 1 : 0);
      EXPECT_LT(r.pair, mode == ColourMode::sixteen ? 129 : 64);
      seen.insert({r.pair, r.attrs});
      // Blink is not shown: it must not change the rendition.
      const CursesRendition blink = rendition_for(static_cast<std::uint8_t>(attr | 0x80), mode);
      EXPECT_EQ(blink.pair, r.pair);
    }
    EXPECT_EQ(seen.size(), 128u);
  }
  // With eight colours a bright foreground is the dark one in bold.
  EXPECT_EQ(rendition_for(0x4F, ColourMode::eight).pair, rendition_for(0x47, ColourMode::eight).pair);
  EXPECT_EQ(rendition_for(0x4F, ColourMode::eight).attrs, static_cast<unsigned>(A_BOLD));
  // Pair 0 is fixed to light grey on black, and it is used for just that.
  EXPECT_EQ(rendition_for(0x07, ColourMode::eight).pair, 0);
  EXPECT_EQ(rendition_for(0x0F, ColourMode::eight).pair, 0);
}

TEST(TerminalColours, ModeFollowsWhatTheTerminalOffers) {
  struct Case {
    MonoWanted mono;
    int colours, pairs;
    ColourMode expected;
  };
  const Case cases[] = {
      {MonoWanted::no, 256, 65536, ColourMode::sixteen},  // xterm-256color
      {MonoWanted::no, 16, 256, ColourMode::sixteen},     // xterm-16color
      {MonoWanted::no, 8, 64, ColourMode::eight},         // linux, screen, xterm
      {MonoWanted::no, 16, 64, ColourMode::eight},        // sixteen colours, too few pairs for them
      {MonoWanted::no, 8, 63, ColourMode::mono},
      {MonoWanted::no, 2, 0, ColourMode::mono},
      {MonoWanted::no, -1, -1, ColourMode::mono},         // vt100: no colours at all
      {MonoWanted::yes, 256, 65536, ColourMode::mono},
  };
  for (const Case& c : cases)
    EXPECT_EQ(colour_mode_for(c.mono, c.colours, c.pairs), c.expected) << c.colours << " colours, " << c.pairs << " pairs";
}

TEST(TerminalColours, MonochromeReversesLightBackgrounds) {
  EXPECT_EQ(rendition_for(0x70, ColourMode::mono).attrs, static_cast<unsigned>(A_REVERSE));  // 0 on 7
  EXPECT_EQ(rendition_for(0x07, ColourMode::mono).attrs, 0u);                                // 7 on 0
  EXPECT_EQ(rendition_for(0x0F, ColourMode::mono).attrs, static_cast<unsigned>(A_BOLD));     // 15 on 0
  EXPECT_EQ(rendition_for(0x70, ColourMode::mono).pair, 0);
}

TEST(TerminalSize, GrowRequestAsksOnlyForWhatIsMissing) {
  struct SizeCase {
    int rows, columns;
    std::string request;
  } cases[] = {
      {24, 80, "\x1b[8;25;80t"},
      {25, 79, "\x1b[8;25;80t"},
      {10, 40, "\x1b[8;25;80t"},
      {24, 132, "\x1b[8;25;132t"},
      {50, 70, "\x1b[8;50;80t"},
      {25, 80, ""},
      {60, 200, ""},
  };
  for (const SizeCase& c : cases) EXPECT_EQ(grow_request_for(c.rows, c.columns), c.request) << c.rows << " x " << c.columns;
  EXPECT_EQ(size_request(24, 80), "\x1b[8;24;80t");
}

TEST(HangupSaveName, AfterTheCurrentFileName) {
  struct NameCase {
    std::string current;  // code page 865
    std::string file;     // UTF-8
  } cases[] = {
      {"OPG1.ZPA", "OPG1.ZPA.SAV"},
      {"OPG1", "OPG1.SAV"},
      {"", "ZIRPO.SAV"},
      {"   ", "ZIRPO.SAV"},
      {"SUB\\OPG2.ZPA", "OPG2.ZPA.SAV"},  // a name typed into Save with a directory
      {"C:\\", "ZIRPO.SAV"},
      {"A:X", "X.SAV"},
      {"/TMP/Y", "Y.SAV"},
      {"..", "ZIRPO.SAV"},
      {" SP ", "SP.SAV"},
      {"*.ZPA", "_.ZPA.SAV"},
      {"\x92" "BLE.ZPA", "ÆBLE.ZPA.SAV"},
      {std::string(80, 'A'), std::string(80, 'A') + ".SAV"},
  };
  for (const NameCase& c : cases) EXPECT_EQ(hangup_save_name(c.current), c.file) << c.current;
  // A name too long for a file name is cut to whole characters.
  std::string hundred;
  for (int i = 0; i < 100; ++i) hundred += "Æ";
  EXPECT_EQ(hangup_save_name(std::string(150, '\x92')), hundred + ".SAV");   // 200 bytes of UTF-8
  EXPECT_EQ(hangup_save_name("A" + std::string(150, '\x92')), "A" + hundred.substr(0, 198) + ".SAV");
}

TEST(TerminalLastWords, WhatWasWrittenAfterTheFinalClear) {
  Screen s;
  const std::string words = cp("ZIRPO afsluttet");
  for (std::size_t i = 0; i < words.size(); ++i) s.at(static_cast<int>(i) + 1, 1).ch = static_cast<std::uint8_t>(words[i]);
  s.cursor_row = 4;
  s.cursor_column = 1;
  EXPECT_EQ(last_words_of(s, ExitKind::orderly), "ZIRPO afsluttet\n\n\n");
  s.cursor_row = 1;
  s.cursor_column = 6;
  EXPECT_EQ(last_words_of(s, ExitKind::orderly), "ZIRPO");
  s.at(1, 1).ch = 0x9D;  // Ø
  EXPECT_EQ(last_words_of(s, ExitKind::orderly), "ØIRPO");
  EXPECT_EQ(last_words_of(s, ExitKind::break_exit), "^C\n");
}

// A pseudo-terminal of 80 x 25 for a terminal host, its output read away
// by a thread; keys are typed on the other side.
class TypingTerminal {
 public:
  TypingTerminal() {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ok_ = ::openpty(&master_, &slave_, nullptr, nullptr, &ws) == 0;
    if (ok_) reader_ = std::thread([this] { drain(); });
  }
  ~TypingTerminal() {
    stop_ = true;
    if (reader_.joinable()) reader_.join();
    if (ok_) {
      ::close(master_);
      ::close(slave_);
    }
  }
  TypingTerminal(const TypingTerminal&) = delete;
  TypingTerminal& operator=(const TypingTerminal&) = delete;

  bool ok() const { return ok_; }
  TerminalOptions host_options() const {
    TerminalOptions o;
    o.in_fd = slave_;
    o.out_fd = slave_;
    o.guard_signals = false;
    o.term = "xterm-256color";
    return o;
  }
  // Types the bytes and waits until the host's side can read them.
  bool type(std::string_view bytes) {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return false;
    for (int i = 0; i < 1000; ++i) {
      int queued = 0;
      if (::ioctl(slave_, FIONREAD, &queued) == 0 && queued >= static_cast<int>(bytes.size())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
  }

 private:
  void drain() {
    char buf[65536];
    while (!stop_) {
      pollfd fd{master_, POLLIN, 0};
      if (::poll(&fd, 1, 10) > 0) (void)::read(master_, buf, sizeof buf);
    }
  }
  int master_ = -1, slave_ = -1;
  bool ok_ = false;
  std::atomic<bool> stop_{false};
  std::thread reader_;
};

// key_available looks at the terminal only now and then (Run asks after
// every instruction); key_available_now, for key tests far apart such as
// the one after each printed line, must see what was typed at once, a lone
// Esc included, which the decoder holds for the Esc delay.
TEST(TerminalKeys, KeyAvailableNowSeesWhatWasTypedAtOnce) {
  TypingTerminal t;
  ASSERT_TRUE(t.ok());
  TerminalHost host(t.host_options());
  ASSERT_TRUE(host.started()) << host.error();
  Screen screen;
  host.attach(screen);

  for (std::string_view typed : {std::string_view("x"), std::string_view("\x1b")}) {
    EXPECT_FALSE(host.key_available());  // the first test after a key looks, and finds nothing
    ASSERT_TRUE(t.type(typed));
    EXPECT_TRUE(host.key_available_now()) << "typed " << static_cast<int>(typed[0]);
    EXPECT_EQ(host.wait_key().ch, static_cast<std::uint8_t>(typed[0]));
  }
  host.finish();
}

}  // namespace
}  // namespace zirpo
