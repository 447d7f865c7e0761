// The editor in the real binary: a short program with Danish letters typed
// on a terminal and read back from the screen.

#include <gtest/gtest.h>

#include "e2e/pty_session.h"

namespace zirpo::e2e {
namespace {

// Waits for the condition, then for the rest of that picture to arrive.
::testing::AssertionResult shows(PtySession& s, const std::function<bool()>& condition) {
  if (!s.wait_for(condition)) return ::testing::AssertionFailure() << s.dump();
  s.settle();
  return ::testing::AssertionSuccess();
}

void reach_editor(PtySession& s) {
  s.send(" ");
  ASSERT_TRUE(shows(s, [&] { return s.row(1).find("HOVEDMENU") != std::string::npos; }));
  s.send("e");
  ASSERT_TRUE(shows(s, [&] { return s.row(23, 1, 23) == " Linie:  1 Mode: Indsæt"; }));
}

TEST(EditorTerminal, TypedProgramWithDanishLettersReadsBack) {
  PtySession s;
  reach_editor(s);
  EXPECT_EQ(s.row(24, 1, 24), " ESC: exit Edit         ");
  EXPECT_EQ(s.row(1, 37, 42), " EDIT ");

  s.send("VAR Æble, Øre: INTEGER;");
  s.send(xterm::enter);
  s.send("BEGIN");
  s.send(xterm::enter);
  s.send("  READ(Æble); Øre := Æble;");
  s.send(xterm::enter);
  s.send("  WRITE(Øre) { æøå ÆØÅ }");
  s.send(xterm::enter);
  s.send("END.");
  ASSERT_TRUE(shows(s, [&] { return s.row(10, 1, 4) == "END." && s.cursor_column() == 5; }));
  EXPECT_EQ(s.row(23, 1, 23), " Linie:  5 Mode: Indsæt");
  EXPECT_EQ(s.row(6, 1, 29), "VAR Æble, Øre: INTEGER;     ║");
  EXPECT_EQ(s.row(7, 1, 28), "BEGIN                       ");
  EXPECT_EQ(s.row(8, 1, 28), "  READ(Æble); Øre := Æble;  ");
  EXPECT_EQ(s.row(9, 1, 28), "  WRITE(Øre) { æøå ÆØÅ }    ");
  EXPECT_EQ(s.row(10, 1, 28), "END.                        ");
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.cursor_row(), 10);

  // Editing keys as the terminal sends them: up one line, Del twice at its
  // start, then a Backspace join of "END." onto it.
  s.send(xterm::up);
  s.send(xterm::home);
  s.send(xterm::del);
  s.send(xterm::del);
  s.send(xterm::down);
  s.send(xterm::down);
  s.send(xterm::home);
  s.send(xterm::backspace);
  ASSERT_TRUE(shows(s, [&] { return s.row(9, 1, 28) == "WRITE(Øre) { æøå ÆØÅ }END.  "; }));
  EXPECT_EQ(s.row(23, 1, 23), " Linie:  4 Mode: Indsæt");
  EXPECT_EQ(s.row(10, 1, 28), std::string(28, ' '));

  s.send(xterm::esc);
  ASSERT_TRUE(shows(s, [&] { return s.row(1).find("HOVEDMENU") != std::string::npos; }));
  EXPECT_EQ(s.row(23), std::string(80, ' '));
  EXPECT_EQ(s.row(8, 1, 28), "  READ(Æble); Øre := Æble;  ");
  EXPECT_FALSE(s.cursor_visible());
}

TEST(EditorTerminal, F1ShowsAndHidesTheEditorHelp) {
  PtySession s;
  reach_editor(s);
  s.send(xterm::f1);
  ASSERT_TRUE(shows(s, [&] { return s.row(25, 46, 79) == "└──────── F1: slet hjælp ────────┘"; }));
  EXPECT_EQ(s.row(17, 46, 79), "┌───────── Editor hjælp ─────────┐");
  EXPECT_EQ(s.row(21, 46, 79), "│ Ctrl-n:         indsæt linie   │");
  EXPECT_EQ(s.foreground(50, 19), 0);
  EXPECT_EQ(s.background(50, 19), 7);
  s.send(xterm::f1);
  ASSERT_TRUE(shows(s, [&] { return s.row(22, 46, 79) == "══════════════════════════════════"; }));
  EXPECT_EQ(s.row(17, 50, 63), " 11:│      0 │");
  EXPECT_EQ(s.row(25, 46, 80), std::string(35, ' '));
}

}  // namespace
}  // namespace zirpo::e2e
