// Closing the terminal window (SIGHUP), ending the session (SIGTERM), or
// SIGINT or SIGQUIT sent from outside keeps unsaved text in a new file, in the Save file format, and says where it went
// on the ordinary screen. Unchanged text writes nothing.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "e2e/pty_session.h"

namespace zirpo::e2e {
namespace {

namespace fsys = std::filesystem;

std::string read_all(const fsys::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fsys::path temporary_directory() {
  char pattern[] = "/tmp/zirpo-e2e-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return {};
  return pattern;
}

std::set<std::string> names_in(const fsys::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fsys::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A saved line: the text in code page 865 and blanks to 28, then CR LF.
std::string saved_line(std::string cp865_text) {
  cp865_text.resize(28, ' ');
  return cp865_text + "\r\n";
}

// What the ordinary screen says, rows joined, so that a line the terminal
// wrapped reads whole.
bool says(const PtySession& s, const std::string& utf8_text) {
  std::string all;
  for (int r = 1; r <= 25; ++r) all += s.row(r);
  return all.find(utf8_text) != std::string::npos;
}

SessionOptions in_directory(const fsys::path& dir, std::vector<std::string> env = {}) {
  SessionOptions o;
  o.working_directory = dir;
  o.env = std::move(env);
  return o;
}

void to_main_menu(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text("TRYK PÅ EN TAST")) << s.dump();
  s.send(" ");
  ASSERT_TRUE(s.wait_for([&] { return s.row(1).find("HOVEDMENU") != std::string::npos; })) << s.dump();
}

// Into the editor and two lines typed, the cursor left after "END.".
void type_program(PtySession& s) {
  s.send("e");
  ASSERT_TRUE(s.wait_for_row(23, " Linie:  1 Mode: Indsæt")) << s.dump();
  s.send("BEGIN Æ");
  s.send(xterm::enter);
  s.send("END.");
  ASSERT_TRUE(s.wait_for_row(7, "END.")) << s.dump();
}

const std::string kProgramBytes = saved_line("BEGIN \x92") + saved_line("END.");

void end_by(PtySession& s, int sig) {
  s.kill(sig);
  auto status = s.wait_exit();
  ASSERT_TRUE(status.has_value()) << s.dump();
  EXPECT_EQ(status->signal, sig);
  EXPECT_FALSE(s.alt_screen());
  EXPECT_TRUE(s.cursor_visible());
}

TEST(HangupSave, ChangedTextIsKeptOnEveryTerminatingSignalAndLoadsAgain) {
  // SIGQUIT would leave a core file beside the text.
  const rlimit no_core{0, 0};
  ASSERT_EQ(::setrlimit(RLIMIT_CORE, &no_core), 0);
  for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    const fsys::path dir = temporary_directory();
    ASSERT_FALSE(dir.empty());
    {
      PtySession s(in_directory(dir));
      ASSERT_NO_FATAL_FAILURE(to_main_menu(s));
      ASSERT_NO_FATAL_FAILURE(type_program(s));
      ASSERT_NO_FATAL_FAILURE(end_by(s, sig));
      EXPECT_TRUE(says(s, "ZIRPO: Programteksten er gemt i " + (dir / "ZIRPO.SAV").string())) << s.dump();
    }
    EXPECT_EQ(names_in(dir), std::set<std::string>{"ZIRPO.SAV"}) << sig;
    EXPECT_EQ(read_all(dir / "ZIRPO.SAV"), kProgramBytes) << sig;

    // The next start is empty, and the file loads like any other.
    PtySession s(in_directory(dir));
    ASSERT_NO_FATAL_FAILURE(to_main_menu(s));
    EXPECT_EQ(s.row(6, 1, 28), std::string(28, ' '));
    s.send("fl");
    ASSERT_TRUE(s.wait_for_text("Load filnavn:")) << s.dump();
    s.send("zirpo.sav\r");
    ASSERT_TRUE(s.wait_for_row(6, "BEGIN Æ")) << s.dump();
    EXPECT_EQ(s.row(7, 1, 4), "END.");
    ASSERT_NO_FATAL_FAILURE(end_by(s, sig));  // loaded, unchanged: nothing more
    EXPECT_EQ(names_in(dir), std::set<std::string>{"ZIRPO.SAV"}) << sig;
    fsys::remove_all(dir);
  }
}

TEST(HangupSave, UnchangedTextWritesNothing) {
  for (int sig : {SIGHUP, SIGTERM}) {
    const fsys::path dir = temporary_directory();
    {
      // Nothing typed.
      PtySession s(in_directory(dir));
      ASSERT_NO_FATAL_FAILURE(to_main_menu(s));
      ASSERT_NO_FATAL_FAILURE(end_by(s, sig));
      EXPECT_FALSE(says(s, "ZIRPO:")) << s.dump();
    }
    {
      // Typed, then saved.
      PtySession s(in_directory(dir));
      ASSERT_NO_FATAL_FAILURE(to_main_menu(s));
      ASSERT_NO_FATAL_FAILURE(type_program(s));
      s.send(xterm::esc);
      s.send("fs");
      ASSERT_TRUE(s.wait_for_text("Save filnavn:")) << s.dump();
      s.send("opg1\r");
      ASSERT_TRUE(s.wait_for_row(24, "ESC: retur til hovedmenu")) << s.dump();
      ASSERT_NO_FATAL_FAILURE(end_by(s, sig));
      EXPECT_FALSE(says(s, "ZIRPO:")) << s.dump();
    }
    EXPECT_EQ(names_in(dir), std::set<std::string>{"OPG1.ZPA"}) << sig;
    EXPECT_EQ(read_all(dir / "OPG1.ZPA"), kProgramBytes);
    fsys::remove_all(dir);
  }
}

// Named after the current file name; never over an existing file; in the
// current directory as ChangeDir left it.
TEST(HangupSave, NamedAfterTheCurrentFileAndNeverOverAnything) {
  const fsys::path dir = temporary_directory();
  fsys::create_directory(dir / "sub");
  std::ofstream(dir / "sub" / "OPG1.ZPA.SAV", std::ios::binary) << "old";
  std::ofstream(dir / "sub" / "OPG1.ZPA.SAV.1", std::ios::binary) << "older";
  {
    PtySession s(in_directory(dir));
    ASSERT_NO_FATAL_FAILURE(to_main_menu(s));
    ASSERT_NO_FATAL_FAILURE(type_program(s));
    s.send(xterm::esc);
    s.send("fs");
    ASSERT_TRUE(s.wait_for_text("Save filnavn:")) << s.dump();
    s.send("opg1\r");
    ASSERT_TRUE(s.wait_for_row(24, "ESC: retur til hovedmenu")) << s.dump();
    s.send("c");  // ChangeDir
    ASSERT_TRUE(s.wait_for_text("Ny directory:")) << s.dump();
    s.send("sub\r");
    ASSERT_TRUE(s.wait_for_row(24, "ESC: retur til hovedmenu")) << s.dump();
    s.send(xterm::esc);
    s.send("e");
    ASSERT_TRUE(s.wait_for_row(23, " Linie:  1 Mode: Indsæt")) << s.dump();
    s.send("(* X *)");
    ASSERT_TRUE(s.wait_for_row(6, "(* X *)BEGIN Æ")) << s.dump();
    ASSERT_NO_FATAL_FAILURE(end_by(s, SIGHUP));
    EXPECT_TRUE(says(s, "ZIRPO: Programteksten er gemt i " + (dir / "sub" / "OPG1.ZPA.SAV.2").string()))
        << s.dump();
  }
  EXPECT_EQ(read_all(dir / "sub" / "OPG1.ZPA.SAV.2"), saved_line("(* X *)BEGIN \x92") + saved_line("END."));
  EXPECT_EQ(read_all(dir / "sub" / "OPG1.ZPA.SAV"), "old");
  EXPECT_EQ(read_all(dir / "sub" / "OPG1.ZPA.SAV.1"), "older");
  EXPECT_EQ(read_all(dir / "OPG1.ZPA"), kProgramBytes);
  EXPECT_EQ(names_in(dir), (std::set<std::string>{"OPG1.ZPA", "sub"}));
  fsys::remove_all(dir);
}

// A current directory that cannot take the file (/proc refuses new files,
// even to root): the user's state directory, made as needed.
TEST(HangupSave, UnwritableDirectoryFallsBackToTheStateDirectory) {
  struct FallbackCase {
    const char* name;
    bool xdg;
    fsys::path (*place)(const fsys::path& home);
  } cases[] = {
      {"XDG_STATE_HOME", true, [](const fsys::path& home) { return home / "state" / "zirpo"; }},
      {"HOME", false, [](const fsys::path& home) { return home / ".local" / "state" / "zirpo"; }},
  };
  for (const FallbackCase& c : cases) {
    const fsys::path home = temporary_directory();
    std::vector<std::string> env = {"HOME=" + home.string()};
    env.push_back(c.xdg ? "XDG_STATE_HOME=" + (home / "state").string() : "XDG_STATE_HOME");
    {
      PtySession s(in_directory("/proc", env));
      ASSERT_NO_FATAL_FAILURE(to_main_menu(s));
      ASSERT_NO_FATAL_FAILURE(type_program(s));
      ASSERT_NO_FATAL_FAILURE(end_by(s, SIGTERM));
      EXPECT_TRUE(says(s, "ZIRPO: Programteksten er gemt i " + (c.place(home) / "ZIRPO.SAV").string()))
          << c.name << "\n" << s.dump();
    }
    EXPECT_EQ(read_all(c.place(home) / "ZIRPO.SAV"), kProgramBytes) << c.name;
    EXPECT_FALSE(fsys::exists("/proc/ZIRPO.SAV"));
    fsys::remove_all(home);
  }
}

// Nowhere to write: said so, and the terminal is given back all the same.
TEST(HangupSave, NowhereToWriteIsSaid) {
  PtySession s(in_directory("/proc", {"HOME", "XDG_STATE_HOME"}));
  ASSERT_NO_FATAL_FAILURE(to_main_menu(s));
  ASSERT_NO_FATAL_FAILURE(type_program(s));
  ASSERT_NO_FATAL_FAILURE(end_by(s, SIGHUP));
  EXPECT_TRUE(says(s, "ZIRPO: Programteksten kunne ikke gemmes")) << s.dump();
}

}  // namespace
}  // namespace zirpo::e2e
