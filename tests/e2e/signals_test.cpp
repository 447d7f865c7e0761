// What the terminal does to a running program: a signal while a program
// without STOP runs, Esc and Space while it runs, and a resize in the middle
// of the editor.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "console/cp865.h"
#include "e2e/pty_session.h"

namespace zirpo::e2e {
namespace {

::testing::AssertionResult shows(PtySession& s, const std::function<bool()>& condition) {
  if (!s.wait_for(condition)) return ::testing::AssertionFailure() << s.dump();
  // Settling lets the checks that follow see a finished picture. While a Run draws without pause
  // it lasts until kSettleLimit, about two seconds.
  s.settle();
  return ::testing::AssertionSuccess();
}

bool row_is(const PtySession& s, int row, int first, std::string_view utf8_text) {
  // The width is taken from cp(), not from the UTF-8 bytes, because row() counts columns: "Å" is
  // two bytes but one column.
  return s.row(row, first, first + static_cast<int>(cp(utf8_text).size()) - 1) == utf8_text;
}

bool at_main_menu(const PtySession& s) {
  // Title and menu line are both required, so a half-drawn change of screen does not pass.
  return s.row(1).find("HOVEDMENU") != std::string::npos && s.row(3).find("Afslut") != std::string::npos;
}

void reach_main_menu(PtySession& s) {
  // An ASSERT leaves only this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to
  // stop as well.
  ASSERT_TRUE(s.wait_for_text("TRYK PÅ EN TAST")) << s.dump();
  s.send(" ");
  ASSERT_TRUE(shows(s, [&] { return at_main_menu(s) && s.row(22, 27, 31) == "══╩══"; }));
}

void type_lines(PtySession& s, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    s.send(lines[i]);
    // No Enter follows the last line, so the cursor stays at its end: five lines take four Enters.
    if (i + 1 < lines.size()) s.send(xterm::enter);
  }
}

// The condition is always true, so only a signal or a key can end the run, and the changing X
// gives the tests something to watch.
const std::vector<std::string> kEndless = {"VAR X : INTEGER;", "BEGIN", "WHILE 0 = 0 DO", "X := X + 1", "END."};

// Types the endless program, translates it and starts Run.
void run_endless_program(PtySession& s) {
  ASSERT_NO_FATAL_FAILURE(reach_main_menu(s));
  s.send("e");
  ASSERT_TRUE(shows(s, [&] { return s.row(23, 1, 23) == " Linie:  1 Mode: Indsæt"; }));
  type_lines(s, kEndless);
  // The text starts in row 6, so the fifth line stands in row 10.
  ASSERT_TRUE(shows(s, [&] { return s.row(10, 1, 4) == "END."; }));
  s.send(xterm::esc);
  ASSERT_TRUE(shows(s, [&] { return at_main_menu(s); }));
  s.send("z");
  ASSERT_TRUE(shows(s, [&] { return s.row(1).find("ZIRPOOVERSÆTTER") != std::string::npos; }));
  s.send("o");
  ASSERT_TRUE(shows(s, [&] { return s.contains("Oversættelse afsluttet uden fejl. Tryk på en tast"); }));
  s.send(" ");
  ASSERT_TRUE(shows(s, [&] { return at_main_menu(s); }));
  s.send("r");
  const std::string running = " MELLEMRUM: pause" + std::string(35, ' ') + "ESC: stop maskinkodeprogram";
  // Run draws without pause, so this waits without settling.
  ASSERT_TRUE(s.wait_for([&] { return row_is(s, 24, 1, running); })) << s.dump();
  EXPECT_NE(s.row(1).find(" RUN "), std::string::npos);
  // It is really running: X's cell (31, bottom of the right column) counts.
  const std::string x_before = s.row(21, 71, 78);
  // Waiting for a change, rather than comparing at once, leaves the program time to draw its next
  // value.
  ASSERT_TRUE(s.wait_for([&] { return s.row(21, 71, 78) != x_before; })) << s.dump();
}

TEST(Signals, TerminatingSignalDuringRunGivesTheTerminalBack) {
  // Each signal needs a session of its own, as the program does not survive it.
  for (int sig : {SIGTERM, SIGHUP}) {
    // The typed program is kept in the session's directory.
    char pattern[] = "/tmp/zirpo-e2e-XXXXXX";
    // mkdtemp writes the finished name back into pattern, which is read just below.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path dir = pattern;
    SessionOptions options;
    options.working_directory = dir;
    PtySession s(options);
    ASSERT_NO_FATAL_FAILURE(run_endless_program(s));
    // Without this the later check that the alternate screen is gone could pass on a program that
    // never entered it.
    ASSERT_TRUE(s.alt_screen());
    s.kill(sig);
    auto status = s.wait_exit();
    ASSERT_TRUE(status.has_value()) << sig << "\n" << s.dump();
    // A signal number here means the program died of the signal itself; an ordinary exit() would
    // leave 0.
    EXPECT_EQ(status->signal, sig);
    // wait_exit() takes in the last output after the end, so the closing sequences have already
    // reached the screen.
    EXPECT_FALSE(s.alt_screen()) << sig;
    EXPECT_TRUE(s.cursor_visible()) << sig;
    std::ifstream kept(dir / "ZIRPO.SAV", std::ios::binary);
    std::string first_line;
    std::getline(kept, first_line);
    // The 16 characters are padded with 12 spaces to the editor line's 28. getline removes the
    // "\n", while the "\r" stays because the file is opened as binary.
    EXPECT_EQ(first_line, "VAR X : INTEGER;            \r") << sig;
    std::filesystem::remove_all(dir);
  }
}

TEST(Signals, SpacePausesAndEscInterruptsARun) {
  PtySession s;
  run_endless_program(s);

  s.send(" ");
  const std::string paused = " MELLEMRUM: genoptag run" + std::string(27, ' ') + "ESC: stop maskinkodeprogram";
  // The comparison starts in column 2, not 1 as for the first running line: 24 characters, 27
  // spaces and the 27 of the Esc text fill columns 2 to 79. The Esc text stands in column 53 in
  // either case.
  ASSERT_TRUE(shows(s, [&] { return row_is(s, 24, 2, paused); }));
  EXPECT_NE(s.row(1).find(" RUN - PAUSE "), std::string::npos);
  // Paused means nothing moves.
  const std::string x_paused = s.row(21, 71, 78);
  // settle() keeps pumping, so a late change of X would reach the screen and fail the comparison.
  s.settle(std::chrono::milliseconds(200));
  EXPECT_EQ(s.row(21, 71, 78), x_paused);

  s.send(" ");
  const std::string resumed = " MELLEMRUM: pause" + std::string(34, ' ') + "ESC: stop maskinkodeprogram";
  ASSERT_TRUE(shows(s, [&] { return row_is(s, 24, 2, resumed) && s.row(1).find(" RUN ") != std::string::npos; }));
  // The paused value is the reference, so this proves that the count itself has resumed and not
  // just the key line.
  ASSERT_TRUE(s.wait_for([&] { return s.row(21, 71, 78) != x_paused; })) << s.dump();

  // Esc while it runs: the interrupted texts, then any key.
  s.send(xterm::esc);
  const std::string interrupted = " Maskinkodeprogram afbrudt - Tryk på en tast";
  ASSERT_TRUE(shows(s, [&] { return row_is(s, 3, 1, interrupted); }));
  EXPECT_EQ(s.row(24), std::string(80, ' '));
  // The text up to "Tryk" takes 29 columns, so column 2 lies in the first part and column 31 in
  // the second.
  EXPECT_EQ(s.background(2, 3), 0);   // first part plain
  EXPECT_EQ(s.background(31, 3), 7);  // second part swapped
  const std::string x_stopped = s.row(21, 71, 78);
  s.settle(std::chrono::milliseconds(200));
  EXPECT_EQ(s.row(21, 71, 78), x_stopped);
  s.send("x");
  ASSERT_TRUE(shows(s, [&] { return at_main_menu(s); }));
  EXPECT_EQ(s.row(24), std::string(80, ' '));
  // Back in the menu the stopped value is still on display.
  EXPECT_EQ(s.row(21, 71, 78), x_stopped);
  // The program lives on and quits in order.
  s.send(xterm::esc);
  ASSERT_TRUE(shows(s, [&] { return s.contains("ZIRPO? (j/n)"); }));
  s.send("j");
  auto status = s.wait_exit();
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(s.alt_screen());
  EXPECT_TRUE(s.cursor_visible());
}

TEST(Signals, ResizeInTheEditorKeepsTheTextAndTheCursor) {
  PtySession s;
  ASSERT_NO_FATAL_FAILURE(reach_main_menu(s));
  s.send("e");
  ASSERT_TRUE(shows(s, [&] { return s.row(23, 1, 23) == " Linie:  1 Mode: Indsæt"; }));
  type_lines(s, {"VAR Å, Ø : INTEGER;", "BEGIN", "READ(Å"});
  // The third line is in row 8, and its six characters leave the cursor in column 7.
  ASSERT_TRUE(shows(s, [&] { return s.row(8, 1, 6) == "READ(Å" && s.cursor_column() == 7; }));
  // Taken after shows() has settled, so this is a complete picture to compare with after the
  // resize.
  const std::string before = s.dump();

  // One row fewer than the 25 required is enough to bring up the notice.
  s.resize(24, 80);
  ASSERT_TRUE(shows(s, [&] { return s.contains("Terminalen er for lille: 80 x 25 kræves"); }));
  s.resize(25, 80);
  ASSERT_TRUE(shows(s, [&] { return !s.contains("Terminalen er for lille") && s.row(8, 1, 6) == "READ(Å"; }));
  // The dump covers all 25 rows, so the frame, the panels and the status line must come back too,
  // not only the text.
  EXPECT_EQ(s.dump(), before);
  EXPECT_EQ(s.row(23, 1, 23), " Linie:  3 Mode: Indsæt");
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.cursor_row(), 8);
  EXPECT_EQ(s.cursor_column(), 7);

  // Typing goes on where it stopped.
  s.send(");");
  s.send(xterm::enter);
  s.send("END.");
  ASSERT_TRUE(shows(s, [&] { return s.row(9, 1, 4) == "END."; }));
  EXPECT_EQ(s.row(8, 1, 28), "READ(Å);                    ");
  EXPECT_EQ(s.row(6, 1, 28), "VAR Å, Ø : INTEGER;         ");
  EXPECT_EQ(s.row(23, 1, 23), " Linie:  4 Mode: Indsæt");
}

}  // namespace
}  // namespace zirpo::e2e
