// The real binary on real files: load a file from a lower-case name typed in
// capitals, save it under a new name, quit, start again and load it back.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/pty_session.h"

namespace zirpo::e2e {
namespace {

namespace fsys = std::filesystem;

std::string read_all(const fsys::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

SessionOptions in_directory(const std::string& dir) {
  SessionOptions o;
  o.working_directory = dir;
  return o;
}

void to_main_menu(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text("TRYK PÅ EN TAST")) << s.dump();
  s.send(" ");
  ASSERT_TRUE(s.wait_for_row(1, " ZIRPO")) << s.dump();
  ASSERT_TRUE(s.wait_for([&] { return s.row(3).find("Afslut") != std::string::npos; })) << s.dump();
}

void quit(PtySession& s) {
  s.send(std::string(xterm::esc));
  ASSERT_TRUE(s.wait_for_text("ZIRPO? (j/n)")) << s.dump();
  s.send("j");
  auto status = s.wait_exit();
  ASSERT_TRUE(status && status->exited);
  EXPECT_EQ(status->code, 0);
}

TEST(Files, LoadSaveQuitAndLoadAgain) {
  char pattern[] = "/tmp/zirpo-e2e-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fsys::path dir = pattern;
  // Code page 865 bytes: "Æ" is 0x92.
  const std::string program = "VAR X: INTEGER;\r\nBEGIN (* \x92 *)\r\n  READ(X); WRITE(X)\r\nEND.\r\n";
  std::ofstream(dir / "opg1.zpa", std::ios::binary) << program;

  {
    PtySession s(in_directory(dir));
    to_main_menu(s);
    s.send("fl");
    ASSERT_TRUE(s.wait_for_text("Load filnavn:")) << s.dump();
    s.send("OPG1\r");
    ASSERT_TRUE(s.wait_for_row(7, "BEGIN (* Æ *)")) << s.dump();
    s.send("fs");
    ASSERT_TRUE(s.wait_for_text("Save filnavn:")) << s.dump();
    s.send("kopi\r");
    ASSERT_TRUE(s.wait_for([&] { return fsys::exists(dir / "KOPI.ZPA"); })) << s.dump();
    ASSERT_TRUE(s.wait_for_row(4, " C:")) << s.dump();
    s.send(std::string(xterm::esc));
    quit(s);
  }
  EXPECT_EQ(read_all(dir / "KOPI.ZPA"), program);

  {
    PtySession s(in_directory(dir));
    to_main_menu(s);
    s.send("fl");
    ASSERT_TRUE(s.wait_for_text("Load filnavn:")) << s.dump();
    s.send("*\r");
    ASSERT_TRUE(s.wait_for_text("KOPI.ZPA")) << s.dump();
    ASSERT_TRUE(s.wait_for_text("opg1.zpa")) << s.dump();
    s.send("nosuch");  // letters in the picker beep and move nothing
    s.send(std::string(xterm::esc));
    s.send("kopi\r");
    ASSERT_TRUE(s.wait_for_row(9, "END.")) << s.dump();
    quit(s);
  }
  fsys::remove_all(dir);
}

std::vector<std::string> names_in(const fsys::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fsys::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool strace_can_run() { return std::system("strace -o /dev/null true >/dev/null 2>&1") == 0; }

// Saves over opg1.zpa in dir and answers j; the rest is up to the caller.
void save_over_opg1(PtySession& s) {
  to_main_menu(s);
  s.send("fs");
  ASSERT_TRUE(s.wait_for_text("Save filnavn:")) << s.dump();
  s.send("opg1\r");
  ASSERT_TRUE(s.wait_for_text("Filen eksisterer allerede")) << s.dump();
  s.send("j");
}

// A terminating signal while Save writes its new file: strace delivers it
// as the program flushes that file, before the rename. The program ends by
// the signal, the old file is intact and no temporary file is left.
TEST(Files, ASignalDuringSaveLeavesOnlyTheOldFile) {
  if (!strace_can_run()) GTEST_SKIP() << "strace cannot trace here";
  for (const char* sig : {"TERM", "HUP", "INT", "QUIT"}) {
    char pattern[] = "/tmp/zirpo-e2e-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fsys::path dir = pattern;
    std::ofstream(dir / "opg1.zpa", std::ios::binary) << "OLD\r\n";
    SessionOptions o = in_directory(dir);
    o.wrapper = {"strace", "-o", "/dev/null", "-e", "trace=fsync",
                 "-e", std::string("inject=fsync:signal=") + sig + ":when=1"};
    {
      PtySession s(o);
      ASSERT_NO_FATAL_FAILURE(save_over_opg1(s));
      auto status = s.wait_exit();
      ASSERT_TRUE(status.has_value()) << sig << "\n" << s.dump();
      EXPECT_NE(status->signal, 0) << sig;  // ended by the signal, not by a Save that went on
      EXPECT_FALSE(s.alt_screen()) << sig;
    }
    EXPECT_EQ(names_in(dir), std::vector<std::string>{"opg1.zpa"}) << sig;
    EXPECT_EQ(read_all(dir / "opg1.zpa"), "OLD\r\n") << sig;
    fsys::remove_all(dir);
  }
}

// Another user's link in a sticky, world-writable directory: Save says it
// cannot write, and neither the link's target nor the link changes.
TEST(Files, SaveRefusesAnotherUsersLinkInASharedDirectory) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link away";
  char pattern[] = "/tmp/zirpo-e2e-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const fsys::path dir = pattern;
  fsys::create_directories(dir / "delt");
  ASSERT_EQ(::chmod((dir / "delt").c_str(), 01777), 0);
  std::ofstream(dir / "hemmelig.zpa", std::ios::binary) << "OLD\r\n";
  fsys::create_symlink(dir / "hemmelig.zpa", dir / "delt" / "opg1.zpa");
  ASSERT_EQ(::lchown((dir / "delt" / "opg1.zpa").c_str(), 54321, 54321), 0);
  {
    PtySession s(in_directory(dir / "delt"));
    ASSERT_NO_FATAL_FAILURE(save_over_opg1(s));
    ASSERT_TRUE(s.wait_for_text("Fejl ved skrivning på fil")) << s.dump();
    s.send(std::string(xterm::esc));
    ASSERT_TRUE(s.wait_for_row(24, " ESC: exit Save")) << s.dump();
    s.send(std::string(xterm::esc));
    ASSERT_TRUE(s.wait_for_row(24, " ESC: retur til hovedmenu")) << s.dump();
    s.send(std::string(xterm::esc));
    quit(s);
  }
  EXPECT_EQ(read_all(dir / "hemmelig.zpa"), "OLD\r\n");
  EXPECT_TRUE(fsys::is_symlink(dir / "delt" / "opg1.zpa"));
  EXPECT_EQ(names_in(dir / "delt"), std::vector<std::string>{"opg1.zpa"});
  fsys::remove_all(dir);
}

}  // namespace
}  // namespace zirpo::e2e
