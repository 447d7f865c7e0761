/*
 * Runs the channels that make_printer builds against real files, a FIFO and child processes. A
 * test either calls write, end_job and abandon_job itself or drives the whole program through
 * DestinationRun, then reads back what arrived. A path receives code page bytes, while "lp"
 * receives UTF-8 with one job for each print command. A false result means the printer did not
 * take it, and the caller repeats the same call. The spooler tests swap PATH and the printer
 * variables for the whole process, so they must not share it with tests running at the same time.
 */
#include "host/printers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/harness.h"

namespace zirpo::testing {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps \r\n as it was written. A file that cannot be opened reads as an empty string,
// not as an error.
std::string read_all(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Owns a fresh directory and removes it with its contents. Copying is barred because the first
// copy to go would delete the directory under the other.
class TempDir {
 public:
  TempDir() {
    // mkdtemp writes the final name over the six X's, so it needs a modifiable string.
    std::string templ = (fs::temp_directory_path() / "zirpo-print-XXXXXX").string();
    path_ = ::mkdtemp(templ.data());
  }
  ~TempDir() {
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the program.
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
  // The old value is copied before the change, since getenv's pointer need not survive setenv.
  // nullopt removes the variable, which is not the same as setting it empty. Only the pointer to
  // the name is kept, so pass a literal.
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

// The temporary stream is flushed and closed at the end of its statement, so the script is
// complete before it can be run. An existing script is replaced.
void write_script(const fs::path& path, const std::string& body) {
  std::ofstream(path) << "#!/bin/sh\n" << body;
  fs::permissions(path, fs::perms::owner_all);
}

// The whole program on the headless host with a real destination.
struct DestinationRun {
  explicit DestinationRun(std::string_view destination) : printer(make_printer(destination)) {}
  // Gives -1 when the script of keys ran out, otherwise the program's own result.
  int run() {
    try {
      return run_program(program);
    } catch (const ScriptEnd&) {
      return -1;
    }
  }
  // Members are built in this order and program is given the three above it, so it must stay last.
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
  // Set from within the script because start-up clears the text and the file name.
  r.host.key(' ').then([&] {
    store_line(r.program.text, 0, cp("WRITE(Æ); { øå ÆØÅ }"));
    r.program.files.current_file_name = "OPG1.ZPA";
  });
  r.host.type("p").idle(100);
  r.run();
  // The bytes are spelled out instead of made with cp(), so a wrong table cannot agree with
  // itself. 9B and 9D are ø and Ø in page 865, where page 437 has ¢ and ¥. The header has 22 - 8 =
  // 14 blanks before OPG1.ZPA.
  const std::string expected = "earlier\n" + crlf + "     ZIRPO OVERS\x92TTER              OPG1.ZPA" + crlf +
                               "      " + std::string(38, '\xCD') + crlf + crlf + crlf + crlf +
                               "      WRITE(\x92); { \x9B\x86 \x92\x9D\x8F }" + crlf + crlf + crlf + crlf;
  EXPECT_EQ(read_all(out), expected);
}

// A bad path does not make make_printer fail; it shows at each write, so the user gets the retry
// box.
TEST(FilePrinter, EveryWriteFailsWhenThePathCannotBeOpened) {
  TempDir dir;
  auto printer = make_printer((dir.path() / "missing" / "lpt1").string());
  EXPECT_FALSE(printer->write("\r\n"));
  EXPECT_FALSE(printer->write("\r\n"));
  EXPECT_TRUE(printer->end_job());  // nothing to hand over
}

// The reader opens with O_NONBLOCK because a plain open would wait for a writer.
TEST(FilePrinter, AFifoWithoutReaderFailsWithoutEndingTheProgram) {
  TempDir dir;
  const fs::path fifo = dir.path() / "lp0";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A reader that goes away again, like a printer switched off.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto printer = make_printer(fifo.string());
  // Nobody reads these bytes; they fit in the pipe's buffer, so the write succeeds.
  EXPECT_TRUE(printer->write("A\r\n"));
  ::close(reader);
  EXPECT_FALSE(printer->write("B\r\n"));  // EPIPE, and no SIGPIPE
}

// A fake spooler on PATH: lp writes each job to a file of its own and
// lpstat reports a default destination.
class Spooler : public ::testing::Test {
 protected:
  // PATH holds this directory alone, so a real lp is never found, and the scripts must name
  // /bin/cat in full. LPDEST and PRINTER are removed so that the user's own printer does not count
  // as a destination.
  Spooler()
      : path_("PATH", dir_.path().string()), lpdest_("LPDEST", std::nullopt),
        printer_env_("PRINTER", std::nullopt) {
    fs::create_directory(jobs());
    // $$ stands outside the quotes, so the shell puts in its process number and each job gets its
    // own file. The args file is overwritten by each job.
    write_script(dir_.path() / "lp", "echo \"$@\" > '" + (dir_.path() / "args").string() + "'\nexec /bin/cat > '" +
                                         jobs().string() + "/job.'$$\n");
    lpstat("system default destination: klasse");
  }
  // May be called again to change the reply. The answer goes inside single quotes and must not
  // contain one.
  void lpstat(const std::string& answer) { write_script(dir_.path() / "lpstat", "echo '" + answer + "'\n"); }
  fs::path jobs() const { return dir_.path() / "jobs"; }
  // The order of the files is unspecified, so tests may not rely on which job comes first.
  std::vector<std::string> job_texts() const {
    std::vector<std::string> texts;
    for (const auto& e : fs::directory_iterator(jobs())) texts.push_back(read_all(e.path()));
    return texts;
  }
  // Must precede path_, which is built from it; it is also destroyed after the environment has
  // been restored.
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

// No file in jobs means lp was not even started, since the script creates one at once.
TEST_F(Spooler, NoDefaultDestinationIsNotReady) {
  lpstat("no system default destination");
  auto printer = make_printer("lp");
  EXPECT_FALSE(printer->write("\r\n"));
  printer->abandon_job();
  EXPECT_TRUE(job_texts().empty());
}

TEST_F(Spooler, ADestinationNamedInTheEnvironmentIsEnough) {
  lpstat("no system default destination");
  // Destroyed before the fixture's own PRINTER guard, so the two restore in the right order.
  ScopedEnv named("PRINTER", "klasse");
  auto printer = make_printer("lp");
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_TRUE(printer->end_job());
  EXPECT_EQ(job_texts().size(), 1u);
}

TEST_F(Spooler, NoLpIsNotReadyAndAbortLeavesNothing) {
  fs::remove(dir_.path() / "lp");
  DestinationRun r("lp");
  // g tries again and meets the same box, which a then closes.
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
  // The number of files is left open, as the stopped lp may leave a partial one. Text carried over
  // would give header in the new job instead of a lone line end.
  bool found_fresh = false;
  for (const std::string& t : job_texts()) found_fresh = found_fresh || t == "\r\n";
  EXPECT_TRUE(found_fresh);
}

TEST_F(Spooler, ARefusedJobIsOfferedAgainWhole) {
  // This lp refuses its first job and takes the next.
  const fs::path marker = dir_.path() / "refused";
  // The first run creates the marker, reads all its input and exits with 1, so both writes succeed
  // and the refusal shows only in end_job.
  write_script(dir_.path() / "lp", "if [ -e '" + marker.string() + "' ]; then exec /bin/cat > '" + jobs().string() +
                                       "/job.'$$; fi\n: > '" + marker.string() + "'\n/bin/cat > /dev/null\nexit 1\n");
  auto printer = make_printer("lp");
  EXPECT_TRUE(printer->write("\r\n"));
  EXPECT_TRUE(printer->write(cp("Å\r\n")));
  EXPECT_FALSE(printer->end_job());
  // No write comes in between: the channel itself keeps the job's text until lp has taken it.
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
  // The units come to about 2.5 MB in all, far beyond the 64 KiB a Linux pipe holds by default.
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
  // The loop stopped with i equal to accepted, so this is the very unit that failed. The caller
  // repeats just this one; the channel must resend those it had accepted.
  EXPECT_TRUE(printer->write(unit));
  sent += unit;
  EXPECT_TRUE(printer->end_job());
  const auto texts = job_texts();
  ASSERT_EQ(texts.size(), 1u);
  // Equality shows that no line was lost or doubled across the restart.
  EXPECT_EQ(texts[0], sent);
}

}  // namespace
}  // namespace zirpo::testing
