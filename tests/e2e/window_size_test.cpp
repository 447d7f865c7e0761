// A terminal smaller than 80 x 25 is asked to grow at start (CSI 8 ; rows ;
// columns t), and its size is put back when the program gives it back.
// libvterm does not act on the request, so these tests play the terminal
// window: they resize the pseudo-terminal when it comes, as a window would.

#include <gtest/gtest.h>
#include <signal.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/pty_session.h"

namespace zirpo::e2e {
namespace {

SessionOptions sized(int rows, int columns) {
  SessionOptions o;
  o.rows = rows;
  o.columns = columns;
  return o;
}

bool at_main_menu(const PtySession& s) {
  return s.row(1).find("HOVEDMENU") != std::string::npos && s.row(22, 27, 31) == "══╩══";
}

bool sent(const PtySession& s, std::string_view bytes) { return s.output().find(bytes) != std::string::npos; }

// The window-size requests among the output ("ESC [ 8 ; 1 H" is the cursor
// going to row 8, not one of them).
std::vector<std::string> size_requests(const PtySession& s) {
  static const std::regex request("\x1b\\[8;[0-9]+;[0-9]+t");
  std::vector<std::string> found;
  const std::string& out = s.output();
  for (auto it = std::sregex_iterator(out.begin(), out.end(), request); it != std::sregex_iterator(); ++it)
    found.push_back(it->str().substr(1));
  return found;
}

using Requests = std::vector<std::string>;

// The terminal honours the request: it grows, the program runs, and at the
// end (Afslut or a terminating signal) the old size is asked for again.
TEST(WindowSize, An80x24TerminalIsAskedToGrowAndPutBack) {
  for (int ending : {0, SIGTERM, SIGHUP}) {
    PtySession s(sized(24, 80));
    ASSERT_TRUE(s.wait_for([&] { return sent(s, "\x1b[8;25;80t"); })) << ending;
    s.resize(25, 80);
    ASSERT_TRUE(s.wait_for_row(24, "TRYK PÅ EN TAST")) << s.dump();
    EXPECT_FALSE(sent(s, "Terminalen er for lille")) << "the notice is not shown to a terminal that grows";
    s.send(" ");
    ASSERT_TRUE(s.wait_for([&] { return at_main_menu(s); })) << s.dump();
    EXPECT_FALSE(sent(s, "\x1b[8;24;80t"));

    if (ending == 0) {
      s.send("\x1b");
      ASSERT_TRUE(s.wait_for_text("ZIRPO? (j/n)")) << s.dump();
      s.send("j");
    } else {
      s.kill(ending);
    }
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value()) << ending;
    EXPECT_EQ(ending == 0 ? status->code : status->signal, ending);
    const std::string& out = s.output();
    const std::size_t restore = out.rfind("\x1b[8;24;80t");
    ASSERT_NE(restore, std::string::npos) << ending;
    EXPECT_EQ(size_requests(s), (Requests{"[8;25;80t", "[8;24;80t"})) << ending;  // once each
    EXPECT_GT(restore, out.rfind("\x1b[?1049l")) << ending;   // after leaving the alternate screen
    EXPECT_FALSE(s.alt_screen());
    if (ending == 0) {
      EXPECT_TRUE(s.contains("ZIRPO afsluttet")) << s.dump();
    }
  }
}

TEST(WindowSize, OnlyWhatIsMissingIsAskedFor) {
  struct SizeCase {
    int rows, columns;
    const char* request;
  } cases[] = {
      {24, 80, "\x1b[8;25;80t"},
      {30, 70, "\x1b[8;30;80t"},
      {20, 100, "\x1b[8;25;100t"},
  };
  for (const SizeCase& c : cases) {
    PtySession s(sized(c.rows, c.columns));
    ASSERT_TRUE(s.wait_for([&] { return sent(s, c.request); })) << c.request + 1;
    EXPECT_EQ(size_requests(s), Requests{c.request + 1});
  }
}

TEST(WindowSize, ABigEnoughTerminalIsNotAsked) {
  for (auto [rows, columns] : {std::pair{25, 80}, std::pair{40, 120}}) {
    PtySession s(sized(rows, columns));
    ASSERT_TRUE(s.wait_for_row(24, "TRYK PÅ EN TAST")) << s.dump();
    s.send(" ");
    ASSERT_TRUE(s.wait_for([&] { return at_main_menu(s); })) << s.dump();
    s.send("\x1b");
    ASSERT_TRUE(s.wait_for_text("ZIRPO? (j/n)")) << s.dump();
    s.send("j");
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(size_requests(s), Requests{}) << rows << " x " << columns;
  }
}

// A terminal that keeps its size: the notice, as before, until the user
// makes the window larger; nothing is put back that was never changed.
TEST(WindowSize, ATerminalThatDoesNotGrowShowsTheNotice) {
  PtySession s(sized(24, 80));
  ASSERT_TRUE(s.wait_for([&] { return sent(s, "\x1b[8;25;80t"); }));
  ASSERT_TRUE(s.wait_for_text("Terminalen er for lille: 80 x 25 kræves")) << s.dump();
  EXPECT_TRUE(s.contains("(80 x 24)"));
  s.resize(30, 90);  // the user makes it larger
  ASSERT_TRUE(s.wait_for_row(24, "TRYK PÅ EN TAST")) << s.dump();
  s.kill(SIGTERM);
  auto status = s.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->signal, SIGTERM);
  EXPECT_EQ(size_requests(s), Requests{"[8;25;80t"}) << "the user's own size stays";
  EXPECT_FALSE(s.alt_screen());
}

}  // namespace
}  // namespace zirpo::e2e
