// What the command line writes only for a person at a terminal: the IND
// prompt when standard input is one, the progress bar of check when
// standard error is one. Never into a pipe or a file.

#include <gtest/gtest.h>

#include "cli/class_folder.h"
#include "cli/run_binary.h"

namespace zirpo::testing {
namespace {

TEST(TerminalOrNot, IndPromptsOnlyWhenStandardInputIsATerminal) {
  ClassFolder c;
  c.add_program("anna.zpa");
  for (const bool terminal : {false, true}) {
    Launch launch;
    launch.arguments = {"run", "anna.zpa"};
    launch.input = "3\n4\n";
    launch.directory = c.path().string();
    launch.stdin_terminal = terminal;
    const Finished f = run_zirpo(launch);
    EXPECT_EQ(f.status, 0) << terminal;
    EXPECT_EQ(f.out, "7\n") << terminal;
    EXPECT_EQ(f.err, terminal ? ">> >> " : "");
  }
}

TEST(TerminalOrNot, CheckShowsItsProgressBarOnlyOnATerminal) {
  ClassFolder c;
  c.add_cases();
  for (int i = 0; i < 24; ++i) c.add_program("klasse/elev" + std::to_string(i) + ".zpa");
  for (const bool terminal : {false, true}) {
    Launch launch;
    launch.arguments = {"check", "sum.cases", "klasse"};
    launch.directory = c.path().string();
    launch.stderr_terminal = terminal;
    const Finished f = run_zirpo(launch);
    EXPECT_EQ(f.status, 0) << terminal;
    EXPECT_NE(f.out.find("\n24 pupils, 24 passed every case;"), std::string::npos) << f.out;
    if (terminal) {
      EXPECT_NE(f.err.find("] 24/24"), std::string::npos) << f.err;
      EXPECT_EQ(f.err.back(), '\r') << "the bar is wiped at the end";
    } else {
      EXPECT_EQ(f.err, "");
    }
  }
}

}  // namespace
}  // namespace zirpo::testing
