// The real binary on a terminal: start, the main screen, the break exit,
// quitting, resizing, and giving the terminal back.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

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

// Terminals with eight colours offer 64 colour pairs, pair 0 included (the
// Linux console, screen, a plain xterm): they get colours, bright
// foregrounds in bold.
TEST(Terminal, EightColourTerminalsShowColours) {
  for (const char* term : {"xterm", "screen", "linux"}) {
    PtySession s(with_env({std::string("TERM=") + term}));
    reach_main_menu(s);
    EXPECT_EQ(s.foreground(2, 1), 7) << term;
    EXPECT_EQ(s.background(2, 1), 4) << term;
    EXPECT_FALSE(s.bold(2, 1)) << term;
    EXPECT_EQ(s.foreground(36, 1), 7) << term;  // white: light grey in bold
    EXPECT_TRUE(s.bold(36, 1)) << term;
    EXPECT_EQ(s.foreground(2, 3), 0) << term;
    EXPECT_EQ(s.background(2, 3), 7) << term;
    EXPECT_EQ(s.foreground(40, 3), 7) << term;  // the commonest pair, light grey on black
    EXPECT_EQ(s.background(40, 3), 0) << term;
    EXPECT_EQ(s.background(35, 8), 1) << term;  // the panel
    EXPECT_FALSE(s.reverse(2, 3)) << term;
  }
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

// The screen is UTF-8 in every locale; one that names another character
// set is warned of on the ordinary screen, C and POSIX are not.
TEST(Terminal, ALocaleOfAnotherCharacterSetIsWarnedOf) {
  const struct {
    std::vector<std::string> env;
    const char* warned;  // the character set named, or nullptr
  } cases[] = {
      {{"LANG=C"}, nullptr},
      {{"LANG=POSIX"}, nullptr},
      {{"LANG", "LC_CTYPE=C.UTF-8"}, nullptr},
      {{"LANG=da_DK.ISO-8859-1"}, "ISO-8859-1"},
      {{"LANG=C.UTF-8", "LC_ALL=da_DK.ISO-8859-15@euro"}, "ISO-8859-15"},
  };
  for (const auto& c : cases) {
    PtySession s(with_env(c.env));
    ASSERT_TRUE(s.wait_for_row(24, "TRYK PÅ EN TAST")) << c.env[0] << "\n" << s.dump();
    s.send(xterm::ctrl_c);
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 255);
    if (c.warned == nullptr) {
      EXPECT_FALSE(s.contains("zirpo:")) << c.env[0] << "\n" << s.dump();
    } else {
      EXPECT_EQ(s.row(1).substr(0, s.row(1).find_last_not_of(' ') + 1),
                std::string("zirpo: the screen is drawn in UTF-8, not in the locale's ") + c.warned)
          << s.dump();
    }
  }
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

// The Linux console and a VT100 have no alternate screen: the picture is
// on the ordinary screen, so at the end it is cleared and the last words
// stand at the top, as the program wrote them.
TEST(Terminal, WithoutAnAlternateScreenTheEndLeavesOnlyTheLastWords) {
  for (const char* term : {"linux", "vt100"}) {
    {
      PtySession s(with_env({std::string("TERM=") + term}));
      reach_main_menu(s);
      s.send(xterm::esc);
      ASSERT_TRUE(s.wait_for_text("ZIRPO? (j/n)")) << s.dump();
      s.send("j");
      auto status = s.wait_exit();
      ASSERT_TRUE(status.has_value()) << term;
      EXPECT_EQ(status->code, 0) << term;
      EXPECT_EQ(s.row(1, 1, 16), "ZIRPO afsluttet ") << term << s.dump();
      for (int row = 2; row <= 25; ++row) EXPECT_EQ(s.row(row), std::string(80, ' ')) << term << " row " << row;
      EXPECT_EQ(s.cursor_row(), 4) << term;
      EXPECT_EQ(s.cursor_column(), 1) << term;
      EXPECT_TRUE(s.cursor_visible()) << term;
    }
    {
      PtySession s(with_env({std::string("TERM=") + term}));
      ASSERT_TRUE(s.wait_for_row(24, "TRYK PÅ EN TAST")) << s.dump();
      s.send(xterm::ctrl_c);
      auto status = s.wait_exit();
      ASSERT_TRUE(status.has_value()) << term;
      EXPECT_EQ(status->code, 255) << term;
      EXPECT_EQ(s.row(1, 1, 3), "^C ") << term << s.dump();
      EXPECT_FALSE(s.contains("TRYK")) << term << s.dump();
      EXPECT_EQ(s.cursor_row(), 2) << term;
    }
  }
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

// An arrow key whose bytes a slow link parted: Esc, and "[A" 50 ms later.
// Over ssh the longer Esc delay waits for them; on a local terminal the Esc
// is a key of its own and leaves the editor.
TEST(Terminal, ArrowPartedByTheNetworkOverSsh) {
  for (bool remote : {true, false}) {
    PtySession s(with_env(remote ? std::vector<std::string>{"SSH_CONNECTION=10.0.0.2 51234 10.0.0.1 22"}
                                 : std::vector<std::string>{}));
    reach_main_menu(s);
    s.send("e");
    ASSERT_TRUE(s.wait_for_row(23, " Linie:  1 Mode: Indsæt")) << s.dump();
    s.send("A\rB");
    ASSERT_TRUE(s.wait_for_row(23, " Linie:  2 Mode: Indsæt")) << s.dump();
    s.send("\x1b");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    s.send("[A");
    if (remote) {
      ASSERT_TRUE(s.wait_for_row(23, " Linie:  1 Mode: Indsæt")) << s.dump();
      EXPECT_NE(s.row(1).find(" EDIT "), std::string::npos);
      EXPECT_EQ(s.row(6, 1, 2), "A ");
    } else {
      ASSERT_TRUE(s.wait_for([&] { return s.row(1).find(" EDIT ") == std::string::npos; })) << s.dump();
    }
  }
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

// A terminal type the program cannot draw on ends it at once with a reason,
// before anything is sent to the terminal.
TEST(Terminal, UnusableTerminalTypesAreRefused) {
  struct Case {
    const char* env;
    const char* message;
  };
  const Case cases[] = {
      {"TERM=no-such-terminal", "zirpo: unknown terminal type 'no-such-terminal'"},
      {"TERM", "zirpo: TERM is not set"},
      {"TERM=dumb", "zirpo: terminal type 'dumb' cannot place the cursor"},
      {"TERM=x\x1b[2J\x1b]2;t\x07", "zirpo: unknown terminal type 'x\\e[2J\\e]2;t\\x07'"},
  };
  for (const Case& c : cases) {
    PtySession s(with_env({c.env}));
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value()) << c.env;
    EXPECT_TRUE(status->exited) << c.env;
    EXPECT_EQ(status->code, 1) << c.env;
    EXPECT_FALSE(s.alt_screen()) << c.env;
    EXPECT_EQ(s.row(1), c.message + std::string(80 - std::string_view(c.message).size(), ' ')) << s.dump();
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
    EXPECT_TRUE(s.contains("see 'zirpo --help'"));
    EXPECT_FALSE(s.contains("Usage: zirpo"));
  }
}

}  // namespace
}  // namespace zirpo::e2e
