// The real binary on a terminal: start, the main screen, the break exit,
// quitting, resizing, and giving the terminal back.

#include <gtest/gtest.h>
#include <signal.h>

#include "e2e/pty_session.h"

namespace zirpo::e2e {
namespace {

bool at_main_menu(const PtySession& s) {
  return s.row(1).find("HOVEDMENU") != std::string::npos && s.row(3).find("Afslut") != std::string::npos &&
         s.row(22, 27, 31) == "══╩══";
}

SessionOptions with_args(std::vector<std::string> args) {
  SessionOptions o;
  o.args = std::move(args);
  return o;
}

SessionOptions with_env(std::vector<std::string> env) {
  SessionOptions o;
  o.env = std::move(env);
  return o;
}

// Past the title screen to the main menu.
void reach_main_menu(PtySession& s) {
  s.send(" ");
  ASSERT_TRUE(s.wait_for([&] { return at_main_menu(s); })) << s.dump();
  s.settle(std::chrono::milliseconds(50));
}

TEST(Terminal, TitleScreenShowsItsTexts) {
  PtySession s;
  ASSERT_TRUE(s.wait_for_row(8, "P R O G R A M    M A S K I N E")) << s.dump();
  EXPECT_TRUE(s.wait_for_row(24, "TRYK PÅ EN TAST")) << s.dump();
  EXPECT_TRUE(s.alt_screen());
  EXPECT_EQ(s.foreground(64, 24), 11);
}

TEST(Terminal, KeyOnTitleShowsTheMainScreen) {
  PtySession s;
  ASSERT_TRUE(s.wait_for([&] { return s.alt_screen(); })) << s.dump();
  reach_main_menu(s);
  EXPECT_EQ(s.row(1, 1, 6), " ZIRPO");
  EXPECT_EQ(s.row(1, 70, 80), "OVERSÆTTER ");
  EXPECT_EQ(s.row(1, 35, 45), " HOVEDMENU ");
  EXPECT_NE(s.row(3).find("ZirpoOversætter"), std::string::npos);
  EXPECT_EQ(s.row(5, 27, 31), "══╦══");
  EXPECT_EQ(s.row(22, 27, 31), "══╩══");
  EXPECT_EQ(s.row(12, 29, 29), "║");
  // Colours come through as PC numbers: title light grey on red, the status
  // text white on red, Edit highlighted as black on light grey.
  EXPECT_EQ(s.foreground(2, 1), 7);
  EXPECT_EQ(s.background(2, 1), 4);
  EXPECT_EQ(s.foreground(36, 1), 15);
  EXPECT_EQ(s.background(36, 1), 4);
  EXPECT_EQ(s.foreground(2, 3), 0);
  EXPECT_EQ(s.background(2, 3), 7);
  EXPECT_EQ(s.background(40, 3), 0);
}

TEST(Terminal, MonochromeByOptionAndByNoColor) {
  struct Case {
    const char* name;
    SessionOptions options;
  };
  const Case cases[] = {
      {"--mono", with_args({"--mono"})},
      {"NO_COLOR", with_env({"NO_COLOR=1"})},
  };
  for (const Case& c : cases) {
    PtySession s(c.options);
    reach_main_menu(s);
    // The monochrome title role is black on light grey, shown reversed.
    EXPECT_TRUE(s.reverse(2, 1)) << c.name;
    EXPECT_EQ(s.background(2, 1), -1) << c.name;
  }
}

TEST(Terminal, CtrlCOnTheTitleEndsWith255AndGivesTheTerminalBack) {
  PtySession s;
  ASSERT_TRUE(s.wait_for([&] { return s.alt_screen(); })) << s.dump();
  s.send(xterm::ctrl_c);
  auto status = s.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 255);
  EXPECT_FALSE(s.alt_screen());
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.row(1, 1, 2), "^C") << s.dump();
}

TEST(Terminal, CtrlCAfterTheTitleIsAKey) {
  PtySession s;
  reach_main_menu(s);
  s.send(xterm::ctrl_c);
  s.settle();
  EXPECT_FALSE(s.wait_exit(std::chrono::milliseconds(300)).has_value());
  EXPECT_TRUE(at_main_menu(s));
}

TEST(Terminal, EscThenJQuitsWithZeroAndLastWords) {
  PtySession s;
  reach_main_menu(s);
  s.send(xterm::esc);
  ASSERT_TRUE(s.wait_for_row(1, "AFSLUT")) << s.dump();
  ASSERT_TRUE(s.wait_for_text("ZIRPO? (j/n)")) << s.dump();
  s.send("j");
  auto status = s.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(s.alt_screen());
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.row(1, 1, 15), "ZIRPO afsluttet") << s.dump();
}

TEST(Terminal, TooSmallTerminalShowsANoticeUntilItGrows) {
  PtySession s;
  reach_main_menu(s);
  s.resize(24, 80);
  ASSERT_TRUE(s.wait_for_text("Terminalen er for lille: 80 x 25 kræves")) << s.dump();
  EXPECT_TRUE(s.wait_for_text("Terminal too small: 80 x 25 needed")) << s.dump();
  s.send("x");  // dropped while the screen cannot be seen
  s.resize(25, 80);
  ASSERT_TRUE(s.wait_for([&] { return at_main_menu(s); })) << s.dump();
  EXPECT_FALSE(s.contains("Terminalen er for lille"));
  EXPECT_EQ(s.row(22, 27, 31), "══╩══");
  // A larger terminal shows the screen at the top left.
  s.resize(30, 100);
  ASSERT_TRUE(s.wait_for([&] { return at_main_menu(s) && s.row(22, 27, 31) == "══╩══"; })) << s.dump();
  EXPECT_EQ(s.row(26), std::string(100, ' '));
}

TEST(Terminal, SignalsGiveTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) {
    PtySession s;
    reach_main_menu(s);
    ASSERT_TRUE(s.alt_screen());
    s.kill(sig);
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value()) << sig;
    EXPECT_EQ(status->signal, sig);
    EXPECT_FALSE(s.alt_screen()) << sig;
    EXPECT_TRUE(s.cursor_visible()) << sig;
  }
}

TEST(Terminal, HelpVersionAndBadOptionsLeaveTheTerminalAlone) {
  {
    PtySession s(with_args({"--help"}));
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
    EXPECT_TRUE(s.contains("Usage: zirpo")) << s.dump();
    EXPECT_TRUE(s.contains("--printer=DEST"));
    EXPECT_FALSE(s.alt_screen());
  }
  {
    PtySession s(with_args({"--version"}));
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(s.row(1, 1, 11), "zirpo 1.0.0");
  }
  {
    PtySession s(with_args({"--colour"}));
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 2);
    EXPECT_TRUE(s.contains("zirpo: unrecognised option '--colour'")) << s.dump();
    EXPECT_TRUE(s.contains("Usage: zirpo"));
  }
}

}  // namespace
}  // namespace zirpo::e2e
