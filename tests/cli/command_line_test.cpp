// The command line end to end: the real binary, its exit status and its
// two output streams exactly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/command_line.h"
#include "cli/run_binary.h"

namespace zirpo::testing {
namespace {

const std::string kFixtures = ZIRPO_FIXTURES;

// Runs the binary with the fixtures as its working directory, so that arguments and expected
// messages can name files by short relative paths such as klasse/anna.ZPA. Tests that need files
// of their own call run_zirpo with another folder.
Finished zirpo(const std::vector<std::string>& args, const std::string& input = "") {
  return run_zirpo(args, input, kFixtures);
}

TEST(CommandLine, TheProgramsOwnOptionsAreKept) {
  const Finished help = zirpo({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: zirpo [OPTION]... [FILE]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("  --printer=DEST   where Print sends listings"), std::string::npos);
  EXPECT_NE(help.out.find("  check CASES FILE|DIR..."), std::string::npos);
  EXPECT_NE(help.out.find("  --speed=N        Run at N instructions a second"), std::string::npos);
  EXPECT_EQ(help.err, "");

  const Finished version = zirpo({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "zirpo 1.0.0\n");

  // A fault is one line, and a pointer to the help of the command it belongs to.
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
    std::string help;  // the second and last line
  } faults[] = {
      {{"--colour"}, "zirpo: unrecognised option '--colour'", "see 'zirpo --help'"},
      {{"a.zpa", "b.zpa"}, "zirpo: unexpected argument 'b.zpa'", "see 'zirpo --help'"},
      {{"chek", "sum.cases", "klasse"}, "zirpo: unknown command 'chek' (the commands are run, listing and check)",
       "see 'zirpo --help'"},
      {{"frob"}, "zirpo: 'frob': no such file or command (the commands are run, listing and check)", "see 'zirpo --help'"},
      {{"--printer="}, "zirpo: unrecognised option '--printer='", "see 'zirpo --help'"},
      {{"--speed", "0"}, "zirpo: --speed: expected a whole number above 0, not '0'", "see 'zirpo --help'"},
      {{"--speed=slow"}, "zirpo: --speed: expected a whole number above 0, not 'slow'", "see 'zirpo --help'"},
      {{"--speed", "1001"}, "zirpo: --speed: expected at most 1000 instructions a second, not '1001'",
       "see 'zirpo --help'"},
      {{"run"}, "zirpo: run: FILE is missing", "see 'zirpo run --help'"},
      {{"run", "x.zpa", "--fast"}, "zirpo: unrecognised option '--fast'", "see 'zirpo run --help'"},
      {{"run", "x.zpa", "--case", "sum.cases:1", "--input", "3"},
       "zirpo: run: --case gives IND its numbers: leave out --input", "see 'zirpo run --help'"},
      {{"listing"}, "zirpo: listing: FILE is missing", "see 'zirpo listing --help'"},
      {{"check", "sum.cases"}, "zirpo: check: CASES and at least one FILE or DIR (or --pupils DIR) are needed",
       "see 'zirpo check --help'"},
      {{"check", "--csv", "--all", "sum.cases", "klasse"}, "zirpo: check: choose one of --all, --csv and --csv-cases",
       "see 'zirpo check --help'"},
      {{"check", "--excel", "sum.cases", "klasse"}, "zirpo: check: --excel goes with --csv or --csv-cases",
       "see 'zirpo check --help'"},
      {{"check", "--pupils", "klasse", "sum.cases", "klasse"},
       "zirpo: check: --pupils DIR takes the place of FILE|DIR: 'klasse'", "see 'zirpo check --help'"},
      {{"check", "--pupils"}, "zirpo: --pupils: 1 required DIR missing", "see 'zirpo check --help'"},
      {{"check", "--pupils", "klasse", "--name", "uge 1/opg1", "sum.cases"},
       "zirpo: --name: expected a file's name, looked for at any depth, not 'uge 1/opg1'", "see 'zirpo check --help'"},
      {{"run", "x.zpa", "--max-steps", "0"}, "zirpo: --max-steps: expected a whole number above 0, not '0'",
       "see 'zirpo run --help'"},
      {{"run", "x.zpa", "--input"}, "zirpo: --input: 1 required N missing", "see 'zirpo run --help'"},
      {{"check", "--jobs", "two", "sum.cases", "klasse"}, "zirpo: --jobs: expected a whole number above 0, not 'two'",
       "see 'zirpo check --help'"},
      // An argument quoted back cannot drive the terminal.
      {{"--\x1b]2;PWNED\x07"}, "zirpo: unrecognised option '--\\e]2;PWNED\\x07'", "see 'zirpo --help'"},
      {{"run", "x.zpa", "--max-steps", "9\x1b[2J"},
       "zirpo: --max-steps: expected a whole number above 0, not '9\\e[2J'", "see 'zirpo run --help'"},
  };
  // A fault must leave standard output empty, so that a script reading it takes no message for a
  // result. Standard error is compared as a whole: "run" alone has to give its message and the
  // pointer to 'zirpo run --help', each with a line end, and nothing more.
  for (const Case& c : faults) {
    const Finished f = zirpo(c.args);
    EXPECT_EQ(f.status, 2) << c.first_line;
    EXPECT_EQ(f.out, "") << c.first_line;
    EXPECT_EQ(f.err, c.first_line + "\n" + c.help + "\n");
  }
  // A number option that is no number, or not above 0, is a fault of the command line.
  for (const char* steps : {"0", "many", "-5"}) EXPECT_EQ(zirpo({"run", "deling.zpa", "--max-steps", steps}).status, 2);
}

// The rows show how the statuses divide: 0 for a run that reached STOP, 1 for a translation error,
// 3 for a file that cannot be read or is no program, 4 for the step limit, 5 for division by 0 and
// 6 for input that ran out.
TEST(CommandLine, RunWritesEachUdValueAndEndsWithItsStatus) {
  struct Case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string out;
    // The whole of standard error. In linux.zpa the line end itself is the illegal character: VAR
    // X : INTEGER; fills columns 1 to 16, so the LF, shown as ◙, is column 17 and the caret stands
    // after sixteen spaces.
    std::string err;
  } cases[] = {
      {{"run", "klasse/anna.ZPA", "--input", "3", "--input", "4"}, "", 0, "7\n", ""},
      {{"run", "klasse/anna.ZPA"}, "3\n4\n", 0, "7\n", ""},
      {{"run", "klasse/anna.ZPA", "--input=-3"}, "4\r\n", 0, "1\n", ""},  // --input first, then stdin
      // IND's rules: out of range normalised, no number read as 0.
      {{"run", "klasse/anna.ZPA"}, "12345\n-20000\n", 0, "2345\n", ""},
      {{"run", "klasse/anna.ZPA"}, "abc\n 4 \n", 0, "4\n", ""},
      {{"run", "klasse/anna.ZPA", "--input", "+", "--input", "-0"}, "", 0, "0\n", ""},
      // Input that runs out, also at a blank line (Enter on an empty field).
      {{"run", "klasse/anna.ZPA"}, "3\n", 6, "", "klasse/anna.ZPA: line 3: IND found no more input\n"},
      {{"run", "klasse/anna.ZPA"}, "3\n\n4\n", 6, "", "klasse/anna.ZPA: line 3: IND found no more input\n"},
      {{"run", "klasse/dora.zpa", "--input", "1", "--input", "1", "--max-steps", "1000"}, "", 4, "",
       "klasse/dora.zpa: line 5: no STOP after 1000 steps (--max-steps)\n"},
      {{"run", "deling.zpa", "--input", "1", "--input", "0"}, "", 5, "", "deling.zpa: line 4: DIVISION MED 0\n"},
      {{"run", "deling.zpa", "--input", "7", "--input", "2"}, "", 0, "3\n", ""},
      {{"run", "findes.zpa"}, "", 3, "", "findes.zpa: Fil findes ikke\n"},
      {{"run", "klasse"}, "", 3, "", "klasse: Fejl under læsning af fil\n"},
      // A translation error: the position from 1, the Danish message in UTF-8, the line and a caret.
      {{"run", "klasse/carl.zpa"}, "", 1, "", "klasse/carl.zpa:3:9: Variabel ikke erklæret\nREAD(A, B);\n        ^\n"},
      // A file that is no program text is said to be so, not translated.
      {{"run", "klasse/hold2/billede.zpa"}, "", 3, "", "klasse/hold2/billede.zpa: not a program file (a PNG image)\n"},
      // LF line ends read as one long line, as Load reads them; the hint says why.
      {{"run", "linux.zpa"}, "", 1, "",
       "linux.zpa: lines end in LF, not CR LF: convert the file with unix2dos\n"
       "linux.zpa:1:17: Ulovligt tegn i navn\nVAR X : INTEGER;◙BEGIN◙END.◙\n                ^\n"},
      // Code page 865 with Danish names, CR LF line ends.
      {{"run", "klasse/hold2/tæller.zpa", "--input", "2", "--input", "5"}, "", 0, "7\n", ""},
  };
  for (const Case& c : cases) {
    const Finished f = zirpo(c.args, c.input);
    EXPECT_EQ(f.status, c.status) << c.args[1] << " " << c.input;
    EXPECT_EQ(f.out, c.out) << c.args[1] << " " << c.input;
    EXPECT_EQ(f.err, c.err) << c.args[1] << " " << c.input;
  }
}

// Every number on the command line is decimal, and the step limit is exact:
// HENT, GEM, STOP takes three steps.
TEST(CommandLine, MaxStepsIsDecimalAndExact) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zirpo_steps_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "tre.zpa", std::ios::binary) << "VAR X : INTEGER;\r\nBEGIN\r\nX := X\r\nEND.\r\n";
  std::filesystem::copy_file(kFixtures + "/klasse/dora.zpa", dir / "dora.zpa");
  struct Case {
    std::vector<std::string> args;
    int status;
    // 010 has to mean ten, where octal would give 8, and 09, which is no octal number, has to mean
    // nine. 00 is still zero and is refused with its own spelling quoted back.
    std::string err;
  } cases[] = {
      {{"run", "tre.zpa", "--max-steps", "2"}, 4, "tre.zpa: line 4: no STOP after 2 steps (--max-steps)\n"},
      {{"run", "tre.zpa", "--max-steps", "3"}, 0, ""},
      {{"run", "tre.zpa", "--max-steps=0003"}, 0, ""},
      {{"run", "dora.zpa", "--input", "1", "--input", "1", "--max-steps", "010"}, 4,
       "dora.zpa: line 4: no STOP after 10 steps (--max-steps)\n"},
      {{"run", "dora.zpa", "--input", "1", "--input", "1", "--max-steps", "09"}, 4,
       "dora.zpa: line 6: no STOP after 9 steps (--max-steps)\n"},
      {{"run", "tre.zpa", "--max-steps", "00"}, 2, "zirpo: --max-steps: expected a whole number above 0, not '00'\n"},
      {{"run", "tre.zpa", "--max-steps", "0x10"}, 2, "zirpo: --max-steps: expected a whole number above 0, not '0x10'\n"},
  };
  for (const Case& c : cases) {
    const Finished f = run_zirpo(c.args, "", dir.string());
    EXPECT_EQ(f.status, c.status) << c.args.back();
    // Compares the first line with its line end, which drops the pointer to the help after a
    // fault. When nothing was written, find gives npos, npos + 1 wraps to 0 and substr(0, 0) is
    // empty, which matches the empty err of the rows that succeed.
    EXPECT_EQ(f.err.substr(0, f.err.find('\n') + 1), c.err) << c.args.back();
  }
  std::ofstream(dir / "sum.cases") << "input: 3 4\noutput: 7\n";
  std::filesystem::copy_file(kFixtures + "/klasse/anna.ZPA", dir / "anna.zpa");
  // The counts of check are decimal too: 0100 must stop dora.zpa after 100 steps, not after the 64
  // that octal would give, and 08 must be taken as a number of jobs.
  const Finished jobs = run_zirpo({"check", "--jobs", "08", "--max-steps", "0100", "sum.cases", "dora.zpa", "anna.zpa"}, "",
                                  dir.string());
  EXPECT_NE(jobs.out.find(": no STOP after 100 steps\n"), std::string::npos) << jobs.out << jobs.err;
  std::filesystem::remove_all(dir);
}

// --speed is decimal as every count is: a teacher's 010 is ten a second.
TEST(CommandLine, SpeedIsDecimalAndBounded) {
  struct Case {
    std::string arg;
    int speed;        // 0 where the argument is refused
    std::string err;  // the first line of the refusal
  } cases[] = {
      {"--speed=2", 2, ""},
      {"--speed=010", 10, ""},
      {"--speed=08", 8, ""},
      {"--speed=1000", 1000, ""},
      {"--speed=01000", 1000, ""},
      {"--speed=1001", 0, "zirpo: --speed: expected at most 1000 instructions a second, not '1001'"},
      {"--speed=99999999999", 0, "zirpo: --speed: expected at most 1000 instructions a second, not '99999999999'"},
      {"--speed=-1", 0, "zirpo: --speed: expected a whole number above 0, not '-1'"},
      {"--speed=0x10", 0, "zirpo: --speed: expected a whole number above 0, not '0x10'"},
  };
  for (const Case& c : cases) {
    // Calls the parser in the test's own process instead of running the binary, so that the speed
    // it read can be compared as a number. argv is laid out as main gets it, with the program's
    // name first, and the count 2 passed below has to match the array.
    const char* argv[] = {"zirpo", c.arg.c_str()};
    std::ostringstream out, err;
    const cli::Invocation inv = cli::parse_command_line(2, argv, out, err);
    if (c.speed > 0) {
      EXPECT_EQ(inv.action, cli::Action::screen) << c.arg << err.str();
      EXPECT_EQ(inv.speed, c.speed) << c.arg;
    } else {
      EXPECT_EQ(inv.action, cli::Action::exit) << c.arg;
      // The number 99999999999 is more than 32 bits hold, yet its refusal has to name the upper
      // limit, as for 1001, and not say that it is no whole number.
      EXPECT_EQ(err.str().substr(0, err.str().find('\n')), c.err) << c.arg;
    }
  }
}

// After "--" every argument is a file, also one that starts with '-', and
// wherever the "--" stands no file is dropped.
TEST(CommandLine, DoubleDashEndsTheOptionsAndKeepsEveryFile) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zirpo_dashes_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "sum.cases") << "input: 3 4\noutput: 7\n";
  // Copies of one correct program, so the count in a summary tells whether a file was lost. One is
  // named "--" itself: in the row with two of them the first ends the options and the second is
  // this file, which makes the pupils -bo, -- and dora, 3 in number.
  for (const char* name : {"anna.zpa", "-bo.zpa", "--", "dora.zpa"})
    std::filesystem::copy_file(kFixtures + "/klasse/anna.ZPA", dir / name);
  struct Case {
    std::vector<std::string> args;
    std::string out;  // the last line of the summary, or the whole of stdout
    int status;
    // A run, a listing and zirpo without a command take one file each, so a second one after "--"
    // must be named in a fault, not passed over.
    std::string err;
  } cases[] = {
      {{"check", "sum.cases", "anna.zpa", "--", "-bo.zpa", "dora.zpa"}, "3 pupils, 3 passed every case", 0, ""},
      {{"check", "sum.cases", "--", "-bo.zpa", "--", "dora.zpa"}, "3 pupils, 3 passed every case", 0, ""},
      {{"check", "--", "sum.cases", "-bo.zpa"}, "1 pupil, 1 passed every case", 0, ""},
      {{"check", "--csv", "sum.cases", "anna.zpa", "--", "-bo.zpa"},
       "pupil,file,points,maximum,1,result,warnings\n'-bo,'-bo.zpa,1,1,pass,passed,\nanna,anna.zpa,1,1,pass,passed,\n", 0, ""},
      {{"run", "--input", "3", "--input", "4", "--", "-bo.zpa"}, "7\n", 0, ""},
      {{"run", "anna.zpa", "--", "-bo.zpa"}, "", 2, "zirpo: unexpected argument '-bo.zpa'\nsee 'zirpo run --help'\n"},
      {{"listing", "anna.zpa", "--", "dora.zpa"}, "", 2,
       "zirpo: unexpected argument 'dora.zpa'\nsee 'zirpo listing --help'\n"},
      {{"anna.zpa", "--", "dora.zpa"}, "", 2, "zirpo: unexpected argument 'dora.zpa'\nsee 'zirpo --help'\n"},
  };
  for (const Case& c : cases) {
    const Finished f = run_zirpo(c.args, "", dir.string());
    EXPECT_EQ(f.status, c.status) << f.out << f.err;
    // A summary goes on after a semicolon with the count of cases, so for these rows the text is
    // looked for between a line end and a semicolon. The line end keeps "3 pupils" from matching
    // inside "13 pupils". The other rows compare the whole of standard output.
    if (c.args.front() == "check" && c.args[1] != "--csv")
      EXPECT_NE(f.out.find("\n" + c.out + ";"), std::string::npos) << f.out;
    else EXPECT_EQ(f.out, c.out);
    EXPECT_EQ(f.err, c.err);
  }
  std::filesystem::remove_all(dir);
}

TEST(CommandLine, TraceGoesToStandardErrorAndLeavesTheOutputAlone) {
  const Finished f = zirpo({"run", "klasse/anna.ZPA", "--trace", "--input", "3", "--input", "4"});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out, "7\n");
  // A is shown as it stands after the instruction of its row: the two INDs put 3 and 4 in cells 31
  // and 30 and leave A at 0, HENT 31 brings in the 3 and ADD 30 makes it 7.
  EXPECT_EQ(f.err,
            " 0  IND  31  A=0\n"
            " 1  IND  30  A=0\n"
            " 2  HENT 31  A=3\n"
            " 3  ADD  30  A=7\n"
            " 4  GEM  31  A=7\n"
            " 5  UD   31  A=7\n"
            " 6  STOP  0  A=7\n");
}

TEST(CommandLine, ListingInterleavesTheCodeAndNamesTheData) {
  const Finished f = zirpo({"listing", "klasse/hold2/tæller.zpa"});
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.err, "");
  // In a code word the first two digits are the instruction and the last two the cell: 0831 is IND
  // 31. The variable declared first gets the highest cell, 31, and the next one 30. The seven
  // instructions fill cells 0 to 6, so the end mark is 7, the cell after the last.
  EXPECT_EQ(f.out,
            "   1  VAR TÆLLER, ØRE : INTEGER;\n"
            "   2  BEGIN\n"
            "   3  READ(TÆLLER, ØRE);\n"
            "       0:   0831  IND  31\n"
            "       1:   0830  IND  30\n"
            "   4  TÆLLER := TÆLLER + ØRE;\n"
            "       2:   0231  HENT 31\n"
            "       3:   0430  ADD  30\n"
            "       4:   0331  GEM  31\n"
            "   5  WRITE(TÆLLER)\n"
            "       5:   0931  UD   31\n"
            "   6  END.\n"
            "       6:   0100  STOP  0\n"
            "\n"
            "Data:\n"
            "      30:  -0002  variable ØRE\n"
            "      31:  -0001  variable TÆLLER\n"
            "Code end mark: 7\n");

  const Finished d = zirpo({"listing", "deling.zpa"});
  EXPECT_NE(d.out.find("       3:   0730  DIV  30\n"), std::string::npos) << d.out;

  // Code that reaches cell 31 moves the data to the top of memory, and every reference with it.
  const Finished moved = zirpo({"listing", "flyt.zpa"});
  EXPECT_EQ(moved.status, 0);
  // A := 0 has to store in cell 99, where the data section checked below puts A. With the end mark
  // at 31 the code fills cells 0 to 30.
  EXPECT_NE(moved.out.find("   3    A := 0;\n       0:   0297  HENT 97\n       1:   0399  GEM  99\n"), std::string::npos)
      << moved.out;
  EXPECT_NE(moved.out.find("\nData (moved to the top of memory):\n      88:   0009  constant 9\n"), std::string::npos);
  EXPECT_NE(moved.out.find("      98:  -0002  variable B\n      99:  -0001  variable A\nCode end mark: 31\n"),
            std::string::npos);

  // A program that does not translate gives no part of a listing, just the message that run gives
  // for it. The position counts from 1: in READ(A, B); the undeclared B is character 9, so the
  // caret stands after eight spaces.
  const Finished broken = zirpo({"listing", "klasse/carl.zpa"});
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(broken.out, "");
  EXPECT_EQ(broken.err, "klasse/carl.zpa:3:9: Variabel ikke erklæret\nREAD(A, B);\n        ^\n");
}

// The table of every file and case, for anyone who scripted against it.
TEST(CommandLine, CheckAllTablesEveryFileAndCase) {
  // The fixture's sum.cases holds three cases: 3 4 gives 7, 0 0 gives 0, and a lone 5, which a
  // program that reads two numbers cannot pass. That is why even the correct programs do not pass
  // every case here.
  const Finished f = zirpo({"check", "--all", "sum.cases", "klasse", "findes.zpa"});
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.err, "");
  // The rows are sorted, so findes.zpa comes first though it was given last. A file that cannot be
  // run has one row but counts for its three cases, which makes 7 times 3 = 21. The 5 passes are
  // two each for anna and tæller and one for bo, whose -1 is wrong for 3 4 but whose 0 is right
  // for 0 0.
  EXPECT_EQ(f.out,
            "FILE                      CASE   RESULT\n"
            "findes.zpa                -      cannot be read: Fil findes ikke\n"
            "klasse/anna.ZPA           1      pass\n"
            "klasse/anna.ZPA           2 nul  pass\n"
            "klasse/anna.ZPA           3      line 3: input ran out after 1 number\n"
            "klasse/bo.zpa             1      wrong output: expected 7, got -1\n"
            "klasse/bo.zpa             2 nul  pass\n"
            "klasse/bo.zpa             3      line 3: input ran out after 1 number\n"
            "klasse/carl.zpa           -      translation error 3:9: Variabel ikke erklæret\n"
            "klasse/dora.zpa           1      line 4: no STOP after 5000000 steps\n"
            "klasse/dora.zpa           2 nul  line 4: no STOP after 5000000 steps\n"
            "klasse/dora.zpa           3      line 3: input ran out after 1 number\n"
            "klasse/hold2/billede.zpa  -      not a program file (a PNG image)\n"
            "klasse/hold2/tæller.zpa   1      pass\n"
            "klasse/hold2/tæller.zpa   2 nul  pass\n"
            "klasse/hold2/tæller.zpa   3      line 3: input ran out after 1 number\n"
            "\n"
            "7 files, 0 passed every case; 5 of 21 cases passed\n");

  const Finished csv = zirpo({"check", "--csv-cases", "--max-steps", "100", "sum.cases", "klasse/bo.zpa",
                              "klasse/carl.zpa", "klasse/dora.zpa"});
  EXPECT_EQ(csv.status, 1);
  // In this form carl.zpa gets a row for each case, not one for the file. The message with a comma
  // in it is quoted to remain one field. Line and column have fields of their own: 3 and 9 for the
  // translation error, the line alone for the step limit.
  EXPECT_EQ(csv.out,
            "pupil,file,case,result,points,input,expected,got,line,column,message\n"
            "bo,klasse/bo.zpa,1,wrong_output,0,3 4,7,-1,,,\"wrong output: expected 7, got -1\"\n"
            "bo,klasse/bo.zpa,2 nul,pass,1,0 0,0,0,,,pass\n"
            "bo,klasse/bo.zpa,3,input_ran_out,0,5,5,,3,,line 3: input ran out after 1 number\n"
            "carl,klasse/carl.zpa,1,translation_error,0,3 4,7,,3,9,Variabel ikke erklæret\n"
            "carl,klasse/carl.zpa,2 nul,translation_error,0,0 0,0,,3,9,Variabel ikke erklæret\n"
            "carl,klasse/carl.zpa,3,translation_error,0,5,5,,3,9,Variabel ikke erklæret\n"
            "dora,klasse/dora.zpa,1,step_limit,0,3 4,7,,6,,line 6: no STOP after 100 steps\n"
            "dora,klasse/dora.zpa,2 nul,step_limit,0,0 0,0,,6,,line 6: no STOP after 100 steps\n"
            "dora,klasse/dora.zpa,3,input_ran_out,0,5,5,,3,,line 3: input ran out after 1 number\n");
}

TEST(CommandLine, CheckPassesOnlyWhenEveryCasePasses) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zirpo_check_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The second case uses the looser forms a cases file may take: keys in capitals or cut short,
  // and numbers spread over two lines, 10 and -4, which together have to give 6.
  std::ofstream(dir / "two.cases") << "input: 3 4   # a comment\noutput: 7\n\n# between cases\n\nINPUT: 10\nIn: -4\nOUT: 6\n";
  std::ofstream(dir / "bad.cases") << "input: 3 4\nresult: 7\n";
  std::ofstream(dir / "empty.cases") << "# nothing yet\n";
  std::filesystem::copy_file(kFixtures + "/klasse/anna.ZPA", dir / "anna.zpa");

  const Finished ok = run_zirpo({"check", "--all", "two.cases", "."}, "", dir.string());
  EXPECT_EQ(ok.status, 0) << ok.out << ok.err;
  EXPECT_EQ(ok.out, "FILE        CASE  RESULT\n./anna.zpa  1     pass\n./anna.zpa  2     pass\n\n1 file, 1 passed every case; 2 of 2 cases passed\n");

  // Copied after the run on "." above, which takes in the programs of the folder: with linux.zpa
  // there already, that run would have two files and not pass.
  std::filesystem::copy_file(kFixtures + "/linux.zpa", dir / "linux.zpa");
  const Finished lf = run_zirpo({"check", "--all", "two.cases", "linux.zpa"}, "", dir.string());
  EXPECT_EQ(lf.status, 1);
  EXPECT_EQ(lf.out,
            "FILE       CASE  RESULT\n"
            "linux.zpa  -     lines end in LF, not CR LF: convert the file with unix2dos\n"
            "\n"
            "1 file, 0 passed every case; 0 of 2 cases passed\n");

  // A name that is no UTF-8 (copied from an old PC's disk) is shown as code page 865.
  std::filesystem::create_directories(dir / "gamle");
  // 0x92 is Æ in code page 865, and the escape ends before T, which is no hexadecimal digit. A
  // folder of its own lets the check see this file alone.
  std::filesystem::copy_file(kFixtures + "/klasse/anna.ZPA", dir / "gamle" / "S\x92T.ZPA");
  const Finished old = run_zirpo({"check", "--csv", "two.cases", "gamle"}, "", dir.string());
  EXPECT_EQ(old.out, "pupil,file,points,maximum,1,2,result,warnings\nSÆT,gamle/SÆT.ZPA,2,2,pass,pass,passed,\n");
  EXPECT_EQ(run_zirpo({"run", "x\x92.zpa"}, "", dir.string()).err, "xÆ.zpa: Fil findes ikke\n");
  // A field with a comma or a quote is quoted, its quotes doubled; a CR in a name is shown as \r.
  const Finished odd = run_zirpo({"check", "--csv", "two.cases", "a,\"b\".zpa", "c\rd.zpa"}, "", dir.string());
  EXPECT_EQ(odd.out,
            "pupil,file,points,maximum,1,2,result,warnings\n"
            "\"a,\"\"b\"\"\",\"a,\"\"b\"\".zpa\",0,2,unreadable,unreadable,cannot be read: Fil findes ikke,\n"
            "c\\rd,c\\rd.zpa,0,2,unreadable,unreadable,cannot be read: Fil findes ikke,\n");

  // A cases file that cannot be used gives status 3, while programs that fail their cases give 1,
  // so a script can tell the two apart.
  const Finished bad = run_zirpo({"check", "bad.cases", "."}, "", dir.string());
  EXPECT_EQ(bad.status, 3);
  EXPECT_EQ(bad.err, "bad.cases:2: expected \"input:\", \"output:\", \"name:\" or \"points:\"\n");
  EXPECT_EQ(run_zirpo({"check", "empty.cases", "."}, "", dir.string()).err, "empty.cases: no cases\n");
  const Finished missing = run_zirpo({"check", "none.cases", "."}, "", dir.string());
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.err, "none.cases: cannot read the cases file: No such file or directory\n");
  const Finished folder = run_zirpo({"check", ".", "anna.zpa"}, "", dir.string());
  EXPECT_EQ(folder.status, 3);
  EXPECT_EQ(folder.err, ".: cannot read the cases file: Is a directory\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zirpo::testing
