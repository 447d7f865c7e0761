// A whole lesson on a terminal, as a pupil would take it: type a program
// with Danish names and one mistake, translate, go to the error, correct it,
// translate again, step through a translation, run it with a number typed
// for READ, save it, quit; start again, load it, translate, print, quit.
// The saved and the printed files are compared byte for byte at the end.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "console/cp865.h"
#include "e2e/pty_session.h"

namespace zirpo::e2e {
namespace {

namespace fsys = std::filesystem;

// Waits for the condition, then for the rest of that picture to arrive.
::testing::AssertionResult shows(PtySession& s, const std::function<bool()>& condition) {
  if (!s.wait_for(condition)) return ::testing::AssertionFailure() << s.dump();
  s.settle();
  return ::testing::AssertionSuccess();
}

bool row_is(const PtySession& s, int row, int first, std::string_view utf8_text) {
  return s.row(row, first, first + static_cast<int>(cp(utf8_text).size()) - 1) == utf8_text;
}

bool at_main_menu(const PtySession& s) {
  return s.row(1).find("HOVEDMENU") != std::string::npos && s.row(3).find("Afslut") != std::string::npos;
}

// The selected menu item is drawn black on light grey.
bool selected(const PtySession& s, int column) { return s.foreground(column, 3) == 0 && s.background(column, 3) == 7; }

std::string read_all(const fsys::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string padded(std::string_view utf8_text) {
  std::string line = cp(utf8_text);
  line.resize(28, ' ');
  return line;
}

struct TempDir {
  fsys::path path;
  TempDir() {
    char pattern[] = "/tmp/zirpo-lesson-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fsys::remove_all(path, ec);
  }
};

SessionOptions in_directory(const fsys::path& dir, std::vector<std::string> args = {}) {
  SessionOptions o;
  o.working_directory = dir.string();
  o.args = std::move(args);
  return o;
}

// The example program with Danish names and a countdown in the loop.
// Line 3 says TÆLER for TÆLLER: a name that was never declared.
const std::vector<std::string> kTyped = {
    "VAR TÆLLER, BØR : INTEGER;",
    "BEGIN",
    "READ(TÆLLER);",
    "BØR := TÆLER * 2;",
    "WHILE BØR > 0 DO",
    "BEGIN",
    "WRITE(BØR);",
    "BØR := BØR - 1",
    "END",
    "END.",
};

std::vector<std::string> corrected() {
  std::vector<std::string> lines = kTyped;
  lines[3] = "BØR := TÆLLER * 2;";
  return lines;
}

void expect_text_on_screen(const PtySession& s, const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string want = lines[i] + std::string(28 - cp(lines[i]).size(), ' ');
    EXPECT_EQ(s.row(6 + static_cast<int>(i), 1, 28), want) << "line " << i;
  }
}

// Past the title screen to the main menu.
void reach_main_menu(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text("TRYK PÅ EN TAST")) << s.dump();
  s.send(" ");
  ASSERT_TRUE(shows(s, [&] { return at_main_menu(s) && s.row(22, 27, 31) == "══╩══"; }));
}

// Oversætter from the main menu, up to the first picture it leaves.
void translate(PtySession& s) {
  s.send("z");
  ASSERT_TRUE(shows(s, [&] { return s.row(1).find("ZIRPOOVERSÆTTER") != std::string::npos; }));
  EXPECT_TRUE(row_is(s, 24, 1, " ESC: retur til hovedmenu"));
  s.send("o");
}

void expect_translated_without_errors(PtySession& s) {
  const char* done = "Oversættelse afsluttet uden fejl. Tryk på en tast";
  ASSERT_TRUE(shows(s, [&] { return s.row(4).find(done) != std::string::npos; }));
  EXPECT_TRUE(row_is(s, 4, 1, std::string(" ") + done + " "));
  s.send("x");
  // Run is selected and the message line cleared.
  ASSERT_TRUE(shows(s, [&] { return at_main_menu(s) && selected(s, 29) && s.row(4) == std::string(80, ' '); }));
  EXPECT_EQ(s.row(24), std::string(80, ' '));
}

void quit(PtySession& s) {
  s.send(xterm::esc);
  ASSERT_TRUE(shows(s, [&] { return s.contains("ZIRPO? (j/n)"); }));
  EXPECT_TRUE(s.contains("Ønsker du at afslutte"));
  EXPECT_NE(s.row(1).find("AFSLUT"), std::string::npos);
  s.send("j");
  auto status = s.wait_exit();
  ASSERT_TRUE(status.has_value()) << s.dump();
  EXPECT_TRUE(status->exited);
  EXPECT_EQ(status->code, 0);
  EXPECT_FALSE(s.alt_screen());
  EXPECT_TRUE(s.cursor_visible());
  EXPECT_EQ(s.row(1, 1, 15), "ZIRPO afsluttet") << s.dump();
}

// The cells drawn swapped (black on light grey) in the editor area: the token
// a step translation shows.
std::string highlight_of(const PtySession& s) {
  std::string cells;
  for (int r = 6; r <= 21; ++r)
    for (int c = 1; c <= 28; ++c)
      if (s.background(c, r) == 7 && s.foreground(c, r) == 0) cells += std::to_string(r) + "," + std::to_string(c) + ";";
  return cells;
}

TEST(Lesson, TypeTranslateCorrectStepRunSaveQuitLoadPrint) {
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  const fsys::path print_file = dir.path / "print.txt";

  {
    PtySession s(in_directory(dir.path));
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(s));
    EXPECT_TRUE(selected(s, 2));  // Edit

    // Edit: the program typed line by line.
    s.send("e");
    ASSERT_TRUE(shows(s, [&] { return s.row(23, 1, 23) == " Linie:  1 Mode: Indsæt"; }));
    for (std::size_t i = 0; i < kTyped.size(); ++i) {
      s.send(kTyped[i]);
      if (i + 1 < kTyped.size()) s.send(xterm::enter);
    }
    ASSERT_TRUE(shows(s, [&] { return s.row(15, 1, 4) == "END." && s.cursor_column() == 5; }));
    EXPECT_EQ(s.row(23, 1, 23), " Linie: 10 Mode: Indsæt");
    expect_text_on_screen(s, kTyped);

    // Esc: ZirpoOversætter is selected.
    s.send(xterm::esc);
    ASSERT_TRUE(shows(s, [&] { return at_main_menu(s) && selected(s, 10); }));
    EXPECT_EQ(s.row(23), std::string(80, ' '));

    // Oversætter finds the undeclared name at its first character.
    ASSERT_NO_FATAL_FAILURE(translate(s));
    const std::string error = " Variabel ikke erklæret  Tryk på ESC ";
    ASSERT_TRUE(shows(s, [&] { return row_is(s, 4, 1, error); }));
    EXPECT_EQ(s.row(9, 27, 27), "◄");
    EXPECT_EQ(s.foreground(27, 9), 7);  // in the panel colours, light grey on blue
    EXPECT_EQ(s.background(27, 9), 1);
    EXPECT_EQ(s.background(2, 4), 7);   // the message swapped
    EXPECT_EQ(s.row(9, 1, 18), "BØR := TÆLER * 2; ");
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_EQ(s.cursor_row(), 9);
    EXPECT_EQ(s.cursor_column(), 8);
    EXPECT_EQ(s.row(3), std::string(80, ' '));  // the menu bar comes back after Esc
    // Other keys are dropped: only Esc goes on.
    s.send("q");
    s.settle();
    EXPECT_TRUE(row_is(s, 4, 1, error));

    // Esc: the marker goes, the editor opens with its cursor on the error.
    s.send(xterm::esc);
    ASSERT_TRUE(shows(s, [&] { return s.row(23, 1, 23) == " Linie:  4 Mode: Indsæt"; }));
    EXPECT_EQ(s.row(9, 27, 27), " ");
    EXPECT_EQ(s.row(4), std::string(80, ' '));
    EXPECT_EQ(s.cursor_row(), 9);
    EXPECT_EQ(s.cursor_column(), 8);

    // Correct it: the missing L after TÆL.
    s.send(xterm::right);
    s.send(xterm::right);
    s.send(xterm::right);
    s.send("L");
    ASSERT_TRUE(shows(s, [&] { return s.row(9, 1, 28) == "BØR := TÆLLER * 2;          "; }));
    EXPECT_EQ(s.cursor_column(), 12);
    s.send(xterm::esc);
    ASSERT_TRUE(shows(s, [&] { return at_main_menu(s) && selected(s, 10); }));

    // Translate again: no errors; the memory panel holds the code.
    ASSERT_NO_FATAL_FAILURE(translate(s));
    ASSERT_NO_FATAL_FAILURE(expect_translated_without_errors(s));
    EXPECT_EQ(s.row(6, 50, 62), "  0:│IND  31 ");
    EXPECT_EQ(s.row(13, 50, 62), "  7:│HOP  13 ");
    EXPECT_EQ(s.row(19, 50, 62), " 13:│STOP  0 ");
    EXPECT_EQ(s.row(21, 66, 79), " 31:│(TÆLLER)│");
    EXPECT_EQ(s.row(20, 66, 79), " 30:│(   BØR)│");
    EXPECT_EQ(s.row(19, 66, 79), " 29:│   0002 │");

    // StepOversætter: a first prompt, then one token per Space.
    s.send("z");
    ASSERT_TRUE(shows(s, [&] { return s.row(1).find("ZIRPOOVERSÆTTER") != std::string::npos; }));
    s.send("s");
    const std::string start_prompt =
        " MELLEMRUM: Start oversættelse" + std::string(29, ' ') + "ESC: stop oversætter";
    ASSERT_TRUE(shows(s, [&] { return row_is(s, 24, 1, start_prompt); }));
    EXPECT_NE(s.row(1).find("STEPOVERSÆTTER"), std::string::npos);
    EXPECT_EQ(highlight_of(s), "");
    const std::string next_prompt =
        " MELLEMRUM: Fortsæt med næste led" + std::string(26, ' ') + "ESC: stop oversætter";
    s.send(" ");
    ASSERT_TRUE(shows(s, [&] { return row_is(s, 24, 1, next_prompt) && !highlight_of(s).empty(); }));
    // The first token shown is VAR.
    EXPECT_EQ(highlight_of(s), "6,1;6,2;6,3;");
    const char* done = "Oversættelse afsluttet uden fejl. Tryk på en tast";
    int steps = 1;
    while (s.row(4).find(done) == std::string::npos && steps < 200) {
      const std::string before = highlight_of(s);
      s.send(" ");
      ++steps;
      ASSERT_TRUE(shows(s, [&] {
        return s.row(4).find(done) != std::string::npos ||
               (row_is(s, 24, 1, next_prompt) && highlight_of(s) != before);
      })) << "step " << steps;
    }
    EXPECT_EQ(steps, 38);  // one wait for each of the 38 tokens, the final "." included
    ASSERT_NO_FATAL_FAILURE(expect_translated_without_errors(s));
    EXPECT_EQ(highlight_of(s), "");  // no highlight left behind

    // Run: READ asks behind ">>", the loop counts down, STOP ends.
    s.send("r");
    ASSERT_TRUE(shows(s, [&] { return s.row(15, 33, 34) == ">>"; }));
    EXPECT_TRUE(row_is(s, 4, 1, " Maskinkoden IND venter på tal (se skærm)"));
    EXPECT_NE(s.row(1).find(" RUN "), std::string::npos);
    EXPECT_TRUE(s.cursor_visible());
    EXPECT_EQ(s.cursor_row(), 15);
    EXPECT_EQ(s.cursor_column(), 35);
    EXPECT_EQ(s.background(33, 15), 2);  // the output screen, light grey on green
    EXPECT_EQ(s.foreground(33, 15), 7);
    s.send("2");
    ASSERT_TRUE(shows(s, [&] { return s.row(15, 33, 35) == ">>2"; }));
    s.send(xterm::enter);
    const std::string end_texts = " Maskinkodeprogram afsluttet - Tryk på ESC";
    ASSERT_TRUE(shows(s, [&] { return row_is(s, 3, 1, end_texts); }));
    EXPECT_EQ(s.row(15, 33, 47), ">>2            ");
    EXPECT_EQ(s.row(16, 33, 47), "4              ");
    EXPECT_EQ(s.row(17, 33, 47), "3              ");
    EXPECT_EQ(s.row(18, 33, 47), "2              ");
    EXPECT_EQ(s.row(19, 33, 47), "1              ");
    EXPECT_EQ(s.row(20, 33, 47), std::string(15, ' '));
    EXPECT_EQ(s.row(7, 34, 41), "      0 ");   // A
    EXPECT_EQ(s.row(10, 38, 41), " 14 ");      // P: behind the STOP in 13
    // The cells READ and the loop wrote hold numbers now, not name markers.
    EXPECT_EQ(s.row(21, 71, 78), "   0002 ");  // TÆLLER
    EXPECT_EQ(s.row(20, 71, 78), "   0000 ");  // BØR
    EXPECT_EQ(s.row(4), std::string(80, ' '));
    // "Tryk på ESC" is swapped, the first part plain.
    EXPECT_EQ(s.background(33, 3), 7);
    EXPECT_EQ(s.background(2, 3), 0);
    s.send(" ");  // only Esc leads back
    s.settle();
    EXPECT_TRUE(row_is(s, 3, 1, end_texts));
    s.send(xterm::esc);
    ASSERT_TRUE(shows(s, [&] { return at_main_menu(s); }));
    EXPECT_EQ(s.row(24), std::string(80, ' '));

    // File, Save: a lower-case name becomes OPG1.ZPA.
    s.send("f");
    ASSERT_TRUE(shows(s, [&] { return s.row(1).find(" FILE ") != std::string::npos; }));
    EXPECT_EQ(s.row(4, 1, 4), " C: ");
    s.send("s");
    ASSERT_TRUE(shows(s, [&] { return s.contains("Save filnavn:"); }));
    EXPECT_TRUE(row_is(s, 24, 1, " ESC: exit Save"));
    s.send("opg1");
    s.send(xterm::enter);
    ASSERT_TRUE(s.wait_for([&] { return fsys::exists(dir.path / "OPG1.ZPA"); })) << s.dump();
    ASSERT_TRUE(shows(s, [&] { return s.row(4, 1, 12) == " C:OPG1.ZPA " && !s.contains("Save filnavn:"); }));
    EXPECT_TRUE(row_is(s, 24, 1, " ESC: retur til hovedmenu"));
    s.send(xterm::esc);
    ASSERT_TRUE(shows(s, [&] { return at_main_menu(s); }));
    ASSERT_NO_FATAL_FAILURE(quit(s));
  }

  std::string saved;
  for (const std::string& line : corrected()) saved += padded(line) + "\r\n";
  EXPECT_EQ(read_all(dir.path / "OPG1.ZPA"), saved);

  {
    // Start again in the same directory: load from the picker, translate, print.
    PtySession s(in_directory(dir.path, {"--printer=" + print_file.string()}));
    ASSERT_NO_FATAL_FAILURE(reach_main_menu(s));
    s.send("f");
    ASSERT_TRUE(shows(s, [&] { return s.row(1).find(" FILE ") != std::string::npos; }));
    s.send("l");
    ASSERT_TRUE(shows(s, [&] { return s.contains("Load filnavn:") && s.contains("*.ZPA"); }));
    s.send(xterm::enter);
    ASSERT_TRUE(shows(s, [&] { return s.contains("OPG1.ZPA") && s.contains("..\\"); }));
    s.send(xterm::enter);
    ASSERT_TRUE(shows(s, [&] { return at_main_menu(s) && s.row(15, 1, 4) == "END."; }));
    expect_text_on_screen(s, corrected());
    EXPECT_EQ(s.row(4), std::string(80, ' '));

    ASSERT_NO_FATAL_FAILURE(translate(s));
    ASSERT_NO_FATAL_FAILURE(expect_translated_without_errors(s));

    s.send("p");
    std::string printed = "\r\n" + cp("     ZIRPO OVERSÆTTER") + std::string(14, ' ') + "OPG1.ZPA\r\n" +
                          "      " + std::string(38, '\xCD') + "\r\n\r\n\r\n\r\n";
    for (const std::string& line : corrected()) printed += "      " + padded(line) + "\r\n";
    printed += "\r\n\r\n\r\n";
    ASSERT_TRUE(s.wait_for([&] { return read_all(print_file).size() >= printed.size(); })) << s.dump();
    ASSERT_TRUE(shows(s, [&] { return at_main_menu(s); }));
    ASSERT_NO_FATAL_FAILURE(quit(s));
    EXPECT_EQ(read_all(print_file), printed);
  }
}

}  // namespace
}  // namespace zirpo::e2e
