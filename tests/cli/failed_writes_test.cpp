// Output that cannot be written is never taken for success.

#include <gtest/gtest.h>

#include <csignal>

#include "cli/class_folder.h"
#include "cli/run_binary.h"

namespace zirpo::testing {
namespace {

constexpr const char* kFull = "zirpo: cannot write to standard output: No space left on device\n";

TEST(FailedWrites, AFullDeviceIsAMessageAndStatusSeven) {
  ClassFolder c;
  c.add_cases();
  c.add_program("anna.zpa");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"run", "anna.zpa", "--input", "3", "--input", "4"}, kFull},
      {{"listing", "anna.zpa"}, kFull},
      {{"check", "sum.cases", "."}, kFull},
      {{"check", "--csv", "sum.cases", "."}, kFull},
      {{"--help"}, kFull},
      {{"run", "--help"}, kFull},
      {{"--version"}, kFull},
  };
  for (const Case& k : cases) {
    Launch launch;
    launch.arguments = k.args;
    launch.directory = c.path().string();
    // Each write to this device fails for want of space, so even the one line of --version has to
    // be noticed as lost.
    launch.stdout_path = "/dev/full";
    const Finished f = run_zirpo(launch);
    EXPECT_EQ(f.status, 7) << k.args[0];
    EXPECT_EQ(f.err, k.err) << k.args[0];
  }
}

// A program that writes for ever, read by a reader that has gone.
class EndlessWriter : public ::testing::Test {
 protected:
  void SetUp() override {
    // X = X holds on each round, so the loop never ends by itself and something outside the
    // program has to stop it.
    c_.write("loop.zpa", "VAR X : INTEGER;\r\nBEGIN\r\nWHILE X = X DO\r\nWRITE(X)\r\nEND.\r\n");
    launch_.arguments = {"run", "loop.zpa"};
    launch_.directory = c_.path().string();
    launch_.stdout_closed = true;
  }
  ClassFolder c_;
  Launch launch_;
};

TEST_F(EndlessWriter, WithSigpipeIgnoredTheRunStopsAtTheFirstFailedWrite) {
  const Finished f = run_zirpo(launch_);
  // Not the step limit (status 4): the run stopped when the write failed.
  EXPECT_EQ(f.status, 7);
  EXPECT_EQ(f.err, "zirpo: cannot write to standard output: Broken pipe\n");
}

TEST_F(EndlessWriter, WithSigpipeAsUsualTheSignalEndsIt) {
  launch_.sigpipe_default = true;
  const Finished f = run_zirpo(launch_);
  // The signal ends the process at the write, before it can report anything, so standard error
  // stays empty and the signal is checked in place of a status.
  EXPECT_EQ(f.signal, SIGPIPE);
  EXPECT_EQ(f.err, "");
}

TEST_F(EndlessWriter, ATraceThatCannotBeWrittenStopsTheRunToo) {
  // Standard output now goes to /dev/null, where writes succeed, so the failed trace is what has
  // to give status 7.
  launch_.stdout_closed = false;
  launch_.stdout_path = "/dev/null";
  launch_.stderr_path = "/dev/full";
  launch_.arguments.push_back("--trace");
  // Just the status is checked: a message would go to standard error, which is itself the full
  // device here.
  EXPECT_EQ(run_zirpo(launch_).status, 7);
}

}  // namespace
}  // namespace zirpo::testing
