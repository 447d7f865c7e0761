// The real binary on real files: load a file from a lower-case name typed in
// capitals, save it under a new name, quit, start again and load it back.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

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

}  // namespace
}  // namespace zirpo::e2e
