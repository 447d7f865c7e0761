#include "host/printers.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/harness.h"
#include "support/process_gone.h"

namespace zirpo::testing {
namespace {

namespace fs = std::filesystem;

std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class TempDir {
 public:
  TempDir() {
    std::string templ = (fs::temp_directory_path() / "zirpo-print-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Sets an environment variable for one test and puts it back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value->c_str(), 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

void write_script(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  fs::permissions(path, fs::perms::owner_all);
}

// Ends the test binary when a test is still running after the time given:
// an operation that must return in bounded time has hung instead.
class HangGuard {
 public:
  explicit HangGuard(std::chrono::seconds limit = std::chrono::seconds(30))
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, limit, [this] { return disarmed_; })) {
            std::fputs("a printer operation hung\n", stderr);
            std::_Exit(99);
          }
        }) {}
  ~HangGuard() {
    {
      std::lock_guard lock(mutex_);
      disarmed_ = true;
    }
    done_.notify_one();
    thread_.join();
  }
  HangGuard(const HangGuard&) = delete;
  HangGuard& operator=(const HangGuard&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool disarmed_ = false;
  std::thread thread_;
};

// Limits short enough that a test of a hanging destination is quick.
PrinterLimits short_limits() {
  PrinterLimits l;
  l.unit = std::chrono::milliseconds(50);
  l.lpstat = std::chrono::milliseconds(300);  // time enough for a helper to start its own child
  l.lp_end = std::chrono::milliseconds(300);
  l.stop_grace = std::chrono::milliseconds(20);
  return l;
}

// True when this process has no child left, running or unreaped.
bool no_children_left() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

// The read end of a FIFO, opened without waiting for a writer, with the
// pipe made as small as it can be (one page) so that it fills quickly.
class FifoReader {
 public:
  explicit FifoReader(const fs::path& fifo) : fd_(::open(fifo.c_str(), O_RDONLY | O_NONBLOCK)) {
    if (fd_ >= 0) ::fcntl(fd_, F_SETPIPE_SZ, 4096);
  }
  ~FifoReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;
  bool open() const { return fd_ >= 0; }
  // Everything in the pipe now.
  std::string drain() {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<std::size_t>(n));
    return got;
  }
  std::string read_some(std::size_t at_most) {
    std::string got(at_most, '\0');
    const ssize_t n = ::read(fd_, got.data(), at_most);
    got.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return got;
  }

 private:
  int fd_;
};

// The whole program on the headless host with a real destination.
struct DestinationRun {
  explicit DestinationRun(std::string_view destination, const PrinterLimits& limits = {})
      : printer(make_printer(destination, limits)) {}
  int run() {
    try {
      return run_program(program);
    } catch (const ScriptEnd&) {
      return -1;
    }
  }
  HeadlessHost host;
  FixedFileSystem fs;
  std::unique_ptr<PrinterChannel> printer;
  Program program{host, fs, *printer};
};

const std::string crlf = "\r\n";

TEST(FilePrinter, GetsCodePage865BytesAndKeepsWhatWasThere) {
  TempDir dir;
  const fs::path out = dir.path() / "listing.prn";
  std::ofstream(out) << "earlier\n";
  DestinationRun r(out.string());
  r.host.key(' ').then([&] {
    store_line(r.program.text, 0, cp("WRITE(Æ); { øå ÆØÅ }"));
    r.program.files.current_file_name = "OPG1.ZPA";
  });
  r.host.type("p").idle(100);
  r.run();
  const std::string expected = "earlier\n" + crlf + "     ZIRPO OVERS\x92TTER              OPG1.ZPA" + crlf +
                               "      " + std::string(38, '\xCD') + crlf + crlf + crlf + crlf +
                               "      WRITE(\x92); { \x9B\x86 \x92\x9D\x8F }" + crlf + crlf + crlf + crlf;
  EXPECT_EQ(read_all(out), expected);
}

TEST(FilePrinter, NothingIsOpenedUntilTheFirstPrint) {
  TempDir dir;
  const fs::path out = dir.path() / "listing.prn";
  DestinationRun r(out.string());
  r.host.key(' ').idle(10).then([&] { EXPECT_FALSE(fs::exists(out)); });
  r.host.type("p").idle(100).then([&] { EXPECT_TRUE(fs::exists(out)); });
  // The second Print appends to the file kept open.
  r.host.then([&] { fs::rename(out, dir.path() / "moved.prn"); });
  r.host.type("p").idle(100);
  r.run();
  EXPECT_FALSE(fs::exists(out));
  const std::string once = read_all(dir.path() / "moved.prn");
  ASSERT_FALSE(once.empty());
  EXPECT_EQ(once.size() % 2, 0u);
  EXPECT_EQ(once.substr(0, once.size() / 2), once.substr(once.size() / 2));
}

TEST(FilePrinter, EveryWriteFailsWhenThePathCannotBeOpened) {
  TempDir dir;
  auto printer = make_printer((dir.path() / "missing" / "lpt1").string());
  EXPECT_FALSE(printer->write("\r\n"));
  EXPECT_FALSE(printer->write("\r\n"));
  EXPECT_TRUE(printer->end_job());  // nothing to hand over
}

TEST(FilePrinter, AFifoWithoutReaderFailsWithoutEndingTheProgram) {
  TempDir dir;
  const fs::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A reader that goes away again, like a printer switched off.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto printer = make_printer(fifo.string());
  EXPECT_TRUE(printer->write("A\r\n"));
  ::close(reader);
  EXPECT_FALSE(printer->write("B\r\n"));  // EPIPE, and no SIGPIPE
}

TEST(FilePrinter, AFifoWithoutReaderIsNotReadyUntilOneComes) {
  HangGuard guard;
  TempDir dir;
  const fs::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto printer = make_printer(fifo.string(), short_limits());  // nothing opened, nothing waited for
  EXPECT_FALSE(printer->write("\r\n"));
  EXPECT_FALSE(printer->write("\r\n"));
  FifoReader reader(fifo);
  ASSERT_TRUE(reader.open());
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_EQ(reader.drain(), "\r\n");
}

TEST(FilePrinter, AReaderThatStopsMakesAUnitNotReadyAndTheRetryLosesNothing) {
  HangGuard guard;
  TempDir dir;
  const fs::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FifoReader reader(fifo);
  ASSERT_TRUE(reader.open());
  auto printer = make_printer(fifo.string(), short_limits());

  // The reader takes a little and then stops reading.
  std::string sent;
  ASSERT_TRUE(printer->write("first\r\n"));
  sent += "first\r\n";
  std::string received = reader.read_some(3);
  constexpr int kUnits = 1000;  // far more than the pipe holds
  int accepted = 0;
  std::string unit;
  for (; accepted < kUnits; ++accepted) {
    unit = "      line " + std::to_string(accepted) + std::string(20, ' ') + "\r\n";
    if (!printer->write(unit)) break;
    sent += unit;
  }
  ASSERT_LT(accepted, kUnits);
  EXPECT_FALSE(printer->write(unit));  // retry while nobody reads: still not ready
  // The reader goes on; the retry sends the failed unit once.
  received += reader.drain();
  EXPECT_TRUE(printer->write(unit));
  sent += unit;
  received += reader.drain();
  EXPECT_EQ(received, sent);
}

TEST(FilePrinter, AUnitTakenInPartIsFinishedOnTheRetry) {
  HangGuard guard;
  TempDir dir;
  const fs::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  FifoReader reader(fifo);
  ASSERT_TRUE(reader.open());
  auto printer = make_printer(fifo.string(), short_limits());
  // Larger than the pipe: the device takes the first part only.
  std::string unit;
  for (int i = 0; unit.size() < 6000; ++i) unit += "line " + std::to_string(i) + "\r\n";
  EXPECT_FALSE(printer->write(unit));
  std::string received = reader.drain();
  ASSERT_FALSE(received.empty());
  ASSERT_LT(received.size(), unit.size());
  EXPECT_TRUE(printer->write(unit));
  received += reader.drain();
  EXPECT_EQ(received, unit);
  // After an abort the next unit starts afresh, even one with the same bytes.
  EXPECT_FALSE(printer->write(unit));
  printer->abandon_job();
  reader.drain();
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_EQ(reader.drain(), "\r\n");
}

TEST(FilePrinter, AFifoWithoutReaderShowsNotReadyAndAbortReturnsToTheMenu) {
  HangGuard guard;
  TempDir dir;
  const fs::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  DestinationRun r(fifo.string(), short_limits());
  r.host.key(' ').type("p").then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 10, 15, "Printer ikke klar"));
  });
  r.host.key('a').then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 1, 35, " HOVEDMENU "));
  });
  EXPECT_EQ(r.run(), -1);
}

// A fake spooler on PATH: lp writes each job to a file of its own and
// lpstat reports a default destination.
class Spooler : public ::testing::Test {
 protected:
  Spooler()
      : path_("PATH", dir_.path().string()), lpdest_("LPDEST", std::nullopt),
        printer_env_("PRINTER", std::nullopt) {
    fs::create_directory(jobs());
    write_script(dir_.path() / "lp", "echo \"$@\" > '" + (dir_.path() / "args").string() + "'\nexec /bin/cat > '" +
                                         jobs().string() + "/job.'$$\n");
    lpstat("system default destination: klasse");
  }
  void lpstat(const std::string& answer) { write_script(dir_.path() / "lpstat", "echo '" + answer + "'\n"); }
  // A helper that never ends, nor reads, nor answers: a hung spooler. It
  // starts a child of its own, whose pid it leaves in a file.
  void hanging(const std::string& name) {
    write_script(dir_.path() / name, "/bin/sleep 60 &\necho $! > '" + pid_file(name).string() + "'\nwait\n");
  }
  fs::path pid_file(const std::string& name) const { return dir_.path() / (name + ".pid"); }
  pid_t pid_in(const std::string& name) const {
    std::ifstream in(pid_file(name));
    pid_t pid = -1;
    in >> pid;
    return pid;
  }
  fs::path jobs() const { return dir_.path() / "jobs"; }
  std::vector<std::string> job_texts() const {
    std::vector<std::string> texts;
    for (const auto& e : fs::directory_iterator(jobs())) texts.push_back(read_all(e.path()));
    return texts;
  }
  TempDir dir_;
  ScopedEnv path_, lpdest_, printer_env_;
};

TEST_F(Spooler, EachPrintCommandIsOneUtf8Job) {
  DestinationRun r("lp");
  r.host.key(' ').then([&] {
    store_line(r.program.text, 0, cp("{ Æblegrød }"));
    r.program.files.current_file_name = "OPG1.ZPA";
  });
  r.host.type("p").idle(100).then([&] { EXPECT_EQ(job_texts().size(), 1u); });
  r.host.type("p").idle(100);
  r.run();
  const std::string expected = crlf + "     ZIRPO OVERSÆTTER              OPG1.ZPA" + crlf + "      " +
                               std::string("══════════════════════════════════════") + crlf + crlf + crlf + crlf +
                               "      { Æblegrød }" + crlf + crlf + crlf + crlf;
  const auto texts = job_texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], expected);
  EXPECT_EQ(texts[1], expected);
  EXPECT_EQ(read_all(dir_.path() / "args"), "-s -t ZIRPO\n");
}

TEST_F(Spooler, NoDefaultDestinationIsNotReady) {
  lpstat("no system default destination");
  auto printer = make_printer("lp");
  EXPECT_FALSE(printer->write("\r\n"));
  printer->abandon_job();
  EXPECT_TRUE(job_texts().empty());
}

TEST_F(Spooler, AHungLpstatMeansNoDefaultDestination) {
  HangGuard guard;
  hanging("lpstat");
  auto printer = make_printer("lp", short_limits());
  EXPECT_FALSE(printer->write("\r\n"));
  EXPECT_TRUE(no_children_left());
  EXPECT_TRUE(eventually_gone(pid_in("lpstat")));  // what it started went with it
  printer->abandon_job();
  EXPECT_TRUE(job_texts().empty());
}

TEST_F(Spooler, AHungLpstatShowsNotReady) {
  HangGuard guard;
  hanging("lpstat");
  DestinationRun r("lp", short_limits());
  r.host.key(' ').type("p").then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 10, 15, "Printer ikke klar"));
  });
  r.host.key('g').key('a').then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 1, 35, " HOVEDMENU "));
  });
  EXPECT_EQ(r.run(), -1);
  EXPECT_TRUE(no_children_left());
}

TEST_F(Spooler, AnLpThatNeverEndsIsStoppedAndTheJobIsNotTaken) {
  HangGuard guard;
  hanging("lp");
  PrinterLimits limits = short_limits();
  limits.lpstat = kLpstatLimit;  // the fake lpstat answers; only lp hangs
  auto printer = make_printer("lp", limits);
  EXPECT_TRUE(printer->write("\r\n"));  // the pipe holds it
  EXPECT_TRUE(printer->write("header\r\n"));
  EXPECT_FALSE(printer->end_job());
  EXPECT_TRUE(no_children_left());
  EXPECT_TRUE(eventually_gone(pid_in("lp")));
  // A retry starts lp again with the whole job; it hangs again.
  EXPECT_FALSE(printer->end_job());
  EXPECT_TRUE(no_children_left());
  printer->abandon_job();
  EXPECT_TRUE(no_children_left());
}

TEST_F(Spooler, AnLpThatDoesNotReadIsNotReady) {
  HangGuard guard;
  hanging("lp");
  PrinterLimits limits = short_limits();
  limits.lpstat = kLpstatLimit;
  auto printer = make_printer("lp", limits);
  const std::string unit = std::string(1000, 'x') + "\r\n";
  constexpr int kUnits = 1000;  // far more than a pipe holds
  int accepted = 0;
  while (accepted < kUnits && printer->write(unit)) ++accepted;
  ASSERT_LT(accepted, kUnits);
  EXPECT_TRUE(no_children_left());
  printer->abandon_job();
  EXPECT_TRUE(no_children_left());
}

TEST_F(Spooler, AnLpThatNeverEndsShowsNotReadyAtTheEndOfTheListing) {
  HangGuard guard;
  hanging("lp");
  PrinterLimits limits = short_limits();
  limits.lpstat = kLpstatLimit;
  DestinationRun r("lp", limits);
  // No key at the key test after the text line: the box comes at the end.
  r.host.key(' ').type("p").idle(5).then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 3, 1, "Der udskrives på printer"));
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 10, 15, "Printer ikke klar"));
  });
  r.host.key('a').then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 1, 35, " HOVEDMENU "));
    EXPECT_TRUE(no_children_left());
  });
  EXPECT_EQ(r.run(), -1);
  EXPECT_TRUE(job_texts().empty());
}

// An lp that ignores SIGTERM, and so does what it starts: only the SIGKILL
// after the grace time ends it, long before its own end.
TEST_F(Spooler, AnLpThatIgnoresTerminationIsKilledAndShowsNotReady) {
  HangGuard guard(std::chrono::seconds(20));
  write_script(dir_.path() / "lp", "echo $$ > '" + pid_file("lp").string() +
                                       "'\ntrap '' TERM\n/bin/cat > /dev/null\n/bin/sleep 60\n");
  PrinterLimits limits = short_limits();
  limits.lpstat = kLpstatLimit;
  DestinationRun r("lp", limits);
  r.host.key(' ').type("p").idle(5).then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 10, 15, "Printer ikke klar"));
    EXPECT_TRUE(no_children_left());
  });
  r.host.key('a').then([&] {
    EXPECT_TRUE(row_starts_with(r.program.console.screen, 1, 35, " HOVEDMENU "));
  });
  EXPECT_EQ(r.run(), -1);
  EXPECT_TRUE(eventually_gone(pid_in("lp")));
}

TEST_F(Spooler, ADestinationNamedInTheEnvironmentIsEnough) {
  lpstat("no system default destination");
  ScopedEnv named("PRINTER", "klasse");
  auto printer = make_printer("lp");
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_TRUE(printer->end_job());
  EXPECT_EQ(job_texts().size(), 1u);
}

TEST_F(Spooler, NoLpIsNotReadyAndAbortLeavesNothing) {
  fs::remove(dir_.path() / "lp");
  DestinationRun r("lp");
  r.host.key(' ').type("p").key('g').key('a').idle(10);
  EXPECT_EQ(r.run(), -1);
  EXPECT_TRUE(job_texts().empty());
}

TEST_F(Spooler, AnAbandonedJobIsNotPrinted) {
  auto printer = make_printer("lp");
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_TRUE(printer->write("header\r\n"));
  printer->abandon_job();
  // lp was stopped before the end of its input; whatever it kept is not a
  // finished job, and the next job starts afresh.
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_TRUE(printer->end_job());
  bool found_fresh = false;
  for (const std::string& t : job_texts()) found_fresh = found_fresh || t == "\r\n";
  EXPECT_TRUE(found_fresh);
}

TEST_F(Spooler, ARefusedJobIsOfferedAgainWhole) {
  // This lp refuses its first job and takes the next.
  const fs::path marker = dir_.path() / "refused";
  write_script(dir_.path() / "lp", "if [ -e '" + marker.string() + "' ]; then exec /bin/cat > '" + jobs().string() +
                                       "/job.'$$; fi\n: > '" + marker.string() + "'\n/bin/cat > /dev/null\nexit 1\n");
  auto printer = make_printer("lp");
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_TRUE(printer->write(cp("Å\r\n")));
  EXPECT_FALSE(printer->end_job());
  EXPECT_TRUE(printer->end_job());
  const auto texts = job_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "\r\nÅ\r\n");
}

TEST_F(Spooler, LpThatDiesMidJobIsRestartedWithTheWholeJob) {
  // This lp gives up at once the first time.
  const fs::path marker = dir_.path() / "died";
  write_script(dir_.path() / "lp", "if [ -e '" + marker.string() + "' ]; then exec /bin/cat > '" + jobs().string() +
                                       "/job.'$$; fi\n: > '" + marker.string() + "'\nexit 1\n");
  auto printer = make_printer("lp");
  // The first writes may still land in the pipe before lp is gone; keep
  // writing until the loss shows, as a listing would. Past the pipe's
  // capacity a write waits for lp, so the loss always shows in time.
  constexpr int kUnits = 200000;
  int accepted = 0;
  std::string sent;
  for (int i = 0; i < kUnits; ++i) {
    const std::string unit = "line " + std::to_string(i) + "\r\n";
    if (!printer->write(unit)) break;
    sent += unit;
    ++accepted;
  }
  ASSERT_LT(accepted, kUnits);
  // The retry: the failed unit again.
  const std::string unit = "line " + std::to_string(accepted) + "\r\n";
  EXPECT_TRUE(printer->write(unit));
  sent += unit;
  EXPECT_TRUE(printer->end_job());
  const auto texts = job_texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], sent);
}

}  // namespace
}  // namespace zirpo::testing
