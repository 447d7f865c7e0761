// The real binary printing to a FIFO: one that nobody reads must not hold
// the program up, and Esc must be seen while a slow printer takes a long
// listing. And to a fake spooler: a signal never lets lp take half a
// listing for a whole one.

#include <fcntl.h>
#include <signal.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/pty_session.h"
#include "support/process_gone.h"

namespace zirpo::e2e {
namespace {

namespace fsys = std::filesystem;

class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/zirpo-e2e-print-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fsys::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fsys::path& path() const { return path_; }

 private:
  fsys::path path_;
};

SessionOptions printing_to(const fsys::path& dir, const fsys::path& printer) {
  SessionOptions o;
  o.working_directory = dir.string();
  o.args = {"--printer=" + printer.string()};
  return o;
}

void to_main_menu(PtySession& s) {
  ASSERT_TRUE(s.wait_for_text("TRYK PÅ EN TAST")) << s.dump();
  s.send(" ");
  ASSERT_TRUE(s.wait_for([&] { return s.row(3).find("Afslut") != std::string::npos; })) << s.dump();
}

TEST(Printing, AFifoWithoutReaderHoldsUpNeitherStartNorPrint) {
  TempDir dir;
  const fsys::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PtySession s(printing_to(dir.path(), fifo));
  to_main_menu(s);
  s.send("p");
  ASSERT_TRUE(s.wait_for_row(10, "Printer ikke klar")) << s.dump();
  EXPECT_NE(s.row(11).find("G)entag  eller  A)fbryd"), std::string::npos) << s.dump();
  s.send("ga");  // retry, not ready again, abort
  ASSERT_TRUE(s.wait_for_row(1, " ZIRPO                             HOVEDMENU")) << s.dump();
  EXPECT_EQ(s.row(3).find("Der udskrives"), std::string::npos) << s.dump();
  EXPECT_TRUE(fsys::is_fifo(fifo));
}

// A listing of 201 full lines is far more than a pipe of one page holds: the
// program waits for the printer with Esc typed meanwhile, then the printer
// takes the rest at once. The key test after the next line must see Esc.
TEST(Printing, EscIsSeenWhileASlowPrinterTakesTheListing) {
  TempDir dir;
  std::string program;
  for (int i = 0; i < 201; ++i) {
    std::string line = "X" + std::to_string(1000 + i) + ":=1; { en lang linie }";
    line.resize(28, ' ');
    program += line + "\r\n";
  }
  std::ofstream(dir.path() / "lang.zpa", std::ios::binary) << program;
  const fsys::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_GE(::fcntl(reader, F_SETPIPE_SZ, 4096), 4096);

  PtySession s(printing_to(dir.path(), fifo));
  to_main_menu(s);
  s.send("fl");
  ASSERT_TRUE(s.wait_for_text("Load filnavn:")) << s.dump();
  s.send("LANG\r");
  ASSERT_TRUE(s.wait_for_row(6, "X1000:=1;")) << s.dump();

  s.send("p");
  // The pipe is full: the program waits for the printer.
  ASSERT_TRUE(s.wait_for([&] {
    int queued = 0;
    return ::ioctl(reader, FIONREAD, &queued) == 0 && queued > 4096 - 40;
  })) << s.dump();
  s.send(std::string(xterm::esc));
  s.settle(std::chrono::milliseconds(100));  // the Esc reaches the program's terminal
  std::string printed;
  char buffer[8192];
  ssize_t n;
  while ((n = ::read(reader, buffer, sizeof buffer)) > 0) printed.append(buffer, static_cast<std::size_t>(n));

  ASSERT_TRUE(s.wait_for_text("Ønskes printeroutput")) << s.dump();
  EXPECT_TRUE(s.contains("stoppet (j/n)?")) << s.dump();
  s.send("j");
  ASSERT_TRUE(s.wait_for_row(1, " ZIRPO                             HOVEDMENU")) << s.dump();
  EXPECT_FALSE(s.contains("ZIRPO? (j/n)")) << s.dump();
  while ((n = ::read(reader, buffer, sizeof buffer)) > 0) printed.append(buffer, static_cast<std::size_t>(n));
  ::close(reader);

  // Stopped early, and ended with the three closing line ends.
  EXPECT_EQ(printed.find("X1200"), std::string::npos);
  const std::string end = "linie } \r\n\r\n\r\n\r\n";
  ASSERT_GE(printed.size(), end.size());
  EXPECT_EQ(printed.substr(printed.size() - end.size()), end);
}

// A fake lp on PATH that keeps what it read and marks the end of its input,
// where a real one would hand the job over.
TEST(Printing, ASignalDuringTheStopQuestionPrintsNoHalfListing) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    TempDir dir;
    std::string program;
    for (int i = 0; i < 17; ++i) program += "X" + std::to_string(1000 + i) + ":=1;\r\n";
    std::ofstream(dir.path() / "lang.zpa", std::ios::binary) << program;
    const fsys::path job = dir.path() / "job";
    const fsys::path complete = dir.path() / "job.complete";
    const fsys::path pid_file = dir.path() / "lp.pid";
    {
      std::ofstream lp(dir.path() / "lp");
      lp << "#!/bin/sh\necho $$ > '" << pid_file.string() << "'\n/bin/cat > '" << job.string()
         << "'\n: > '" << complete.string() << "'\n";
    }
    fsys::permissions(dir.path() / "lp", fsys::perms::owner_all);

    SessionOptions o;
    o.working_directory = dir.path().string();
    // A lone Esc at once, so that the first key test of the listing sees it.
    o.env = {"PATH=" + dir.path().string() + ":" + std::getenv("PATH"), "PRINTER=klasse", "ESCDELAY=0"};
    PtySession s(o);
    to_main_menu(s);
    s.send("fl");
    ASSERT_TRUE(s.wait_for_text("Load filnavn:")) << s.dump();
    s.send("LANG\r");
    ASSERT_TRUE(s.wait_for_row(6, "X1000:=1;")) << s.dump();
    // One write: the Esc is there before the listing's first key test.
    s.send("p" + std::string(xterm::esc));
    ASSERT_TRUE(s.wait_for_text("Ønskes printeroutput")) << s.dump();
    // lp has started and taken the head of the listing.
    ASSERT_TRUE(s.wait_for([&] {
      std::ifstream in(job, std::ios::binary);
      const std::string got(std::istreambuf_iterator<char>(in), {});
      return got.find("ZIRPO OVERSÆTTER") != std::string::npos;
    })) << sig;
    s.kill(sig);
    ASSERT_TRUE(s.wait_exit().has_value()) << sig;

    pid_t lp = -1;
    std::ifstream(pid_file) >> lp;
    ASSERT_GT(lp, 0) << sig;
    ASSERT_TRUE(testing::eventually_gone(lp)) << sig;
    // lp had the head of the listing and never the end of its input.
    std::ifstream in(job, std::ios::binary);
    const std::string got(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(got.find("ZIRPO OVERSÆTTER"), std::string::npos) << sig;
    EXPECT_EQ(got.find("X1016"), std::string::npos) << sig;
    EXPECT_FALSE(fsys::exists(complete)) << sig;
  }
}

}  // namespace
}  // namespace zirpo::e2e
