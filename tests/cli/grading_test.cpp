// The teacher's check as a grader: a class folder marked pupil by pupil, the
// core's verdict for each kind of file, and the order of the rows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/grade_report.h"
#include "cli/grading.h"
#include "cli/class_folder.h"
#include "cli/run_binary.h"

namespace zirpo::testing {
namespace {

const std::string kFixtures = ZIRPO_FIXTURES;

std::string text_of(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The class folder: each kind of pupil's file once, and one pupil who handed
// in nothing. Its expected outputs are text files beside it.
TEST(ClassFolder, SummaryCsvAndCaseCsvAsExpected) {
  struct Case {
    std::vector<std::string> options;
    const char* expected;
  } cases[] = {
      {{}, "expected/klassemappe-summary.txt"},
      {{"--csv"}, "expected/klassemappe.csv"},
      {{"--csv-cases"}, "expected/klassemappe-cases.csv"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"check"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    // The exercise named in any case, with or without its extension, or by a pattern.
    for (const char* name : {"opg1", "OPG1.ZPA", "o?g1*"}) {
      std::vector<std::string> with_name = args;
      for (const char* a : {"--pupils", "klassemappe", "--name"}) with_name.push_back(a);
      with_name.push_back(name);
      with_name.push_back("opg1.cases");
      const Finished f = run_zirpo(with_name, "", kFixtures);
      EXPECT_EQ(f.status, 1) << c.expected;
      EXPECT_EQ(f.err, "") << c.expected;
      EXPECT_EQ(f.out, text_of(kFixtures + "/" + c.expected)) << c.expected << " with --name " << name;
    }
  }
}

TEST(ClassFolder, ExcelFormIsSemicolonsAfterAByteOrderMark) {
  const Finished comma = run_zirpo({"check", "--csv", "--pupils", "klassemappe", "--name", "opg1", "opg1.cases"}, "", kFixtures);
  const Finished excel =
      run_zirpo({"check", "--csv", "--excel", "--pupils", "klassemappe", "--name", "opg1", "opg1.cases"}, "", kFixtures);
  ASSERT_EQ(excel.out.rfind("\xEF\xBB\xBFpupil;file;points;maximum;1 små tal;2 negativ;3 nul;result;warnings\n", 0), 0u)
      << excel.out;
  EXPECT_NE(excel.out.find("\nAnna;opg1.zpa;4;4;pass;pass;pass;passed;\n"), std::string::npos);
  // A comma needs no quotes there; the rows are those of the comma form.
  EXPECT_NE(excel.out.find("\nFrederik;opg1.zpa;0;4;lf_line_ends;lf_line_ends;lf_line_ends;lines end in LF, not CR LF: "
                           "convert the file with unix2dos;\n"),
            std::string::npos)
      << excel.out;
  EXPECT_EQ(std::count(excel.out.begin(), excel.out.end(), '\n'), std::count(comma.out.begin(), comma.out.end(), '\n'));
}

TEST(ClassFolder, WithoutANameEveryProgramFileOfAPupilCounts) {
  const Finished f = run_zirpo({"check", "--pupils", "klassemappe", "opg1.cases"}, "", kFixtures);
  EXPECT_EQ(f.status, 1);
  // Anna's second exercise is marked as a second file of hers.
  EXPECT_NE(f.out.find("\nAnna      opg1.zpa                4/4   passed; one of 2 matching files\n"), std::string::npos)
      << f.out;
  EXPECT_NE(f.out.find("\nAnna      opg2.zpa                0/4   failed 3 of 3 cases; one of 2 matching files\n"),
            std::string::npos)
      << f.out;
  const Finished none = run_zirpo({"check", "--pupils", "klassemappe", "--name", "opg9", "opg1.cases"}, "", kFixtures);
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.out.find("\n14 pupils, 0 passed every case, 14 handed in nothing;"), std::string::npos) << none.out;

  const Finished missing = run_zirpo({"check", "--pupils", "ingen", "opg1.cases"}, "", kFixtures);
  EXPECT_EQ(missing.status, 3);
  EXPECT_EQ(missing.err, "ingen: cannot read the class folder: No such file or directory\n");
}

// Each file a pupil: --name picks files from the folders searched, and also
// from the files given by name.
TEST(ClassFolder, NamePicksFilesWhenEachFileIsAPupil) {
  const Finished f = run_zirpo({"check", "--name", "T*LLER", "sum.cases", "klasse", "deling.zpa"}, "", kFixtures);
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.out.substr(0, f.out.find("\n\n")),
            "PUPIL   FILE                     MARK  RESULT\n"
            "tæller  klasse/hold2/tæller.zpa  2/3   failed 1 of 3 cases");
  const Finished none = run_zirpo({"check", "--name", "opg7", "sum.cases", "klasse"}, "", kFixtures);
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.err, "zirpo check: no files named 'opg7' found\n");
}

// A pupil's folder that cannot be read: the pupil is listed, the folder is
// a row of its own, and the check fails.
TEST(ClassFolder, APupilsFolderThatCannotBeReadIsSaid) {
  ClassFolder c;
  c.add_cases();
  c.add_program("klasse/anna/opg1.zpa");
  c.add_program("klasse/bo/opg1.zpa");
  std::filesystem::permissions(c.path() / "klasse" / "bo", std::filesystem::perms::none);
  Launch launch;
  launch.arguments = {"check", "--pupils", "klasse", "--name", "opg1", "sum.cases"};
  launch.directory = c.path().string();
  launch.unprivileged = true;
  const Finished f = run_zirpo(launch);
  EXPECT_EQ(f.status, 1);
  EXPECT_EQ(f.err, "");
  EXPECT_EQ(f.out,
            "PUPIL      FILE      MARK  RESULT\n"
            "anna       opg1.zpa  1/1   passed\n"
            "bo         -         0/1   nothing handed in\n"
            "klasse/bo  -         -     cannot read folder: Permission denied\n"
            "\n"
            "2 pupils, 1 passed every case, 1 handed in nothing; the cases are worth 1 point; errors: 1 folder could "
            "not be read\n");
}

// A class where everyone handed in: the summary does not count nobody, and
// the per-case table counts its one case in the singular. Hidden folders
// (a git repository's, a desktop's wastebasket) are nobody's.
TEST(ClassFolder, EveryoneHandedIn) {
  ClassFolder c;
  c.add_cases();
  c.add_program("klasse/anna/opg1.zpa");
  c.write("klasse/.git/HEAD", "ref: refs/heads/main\n");
  c.add_program("klasse/.Trash-1000/files/opg1.zpa");
  const Finished f = run_zirpo({"check", "--pupils", "klasse", "--name", "opg1", "sum.cases"}, "", c.path().string());
  EXPECT_EQ(f.status, 0);
  EXPECT_EQ(f.out,
            "PUPIL  FILE      MARK  RESULT\n"
            "anna   opg1.zpa  1/1   passed\n"
            "\n"
            "1 pupil, 1 passed every case; the cases are worth 1 point\n");
  const Finished all = run_zirpo({"check", "--all", "--pupils", "klasse", "--name", "opg1", "sum.cases"}, "", c.path().string());
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("\n1 file, 1 passed every case; 1 of 1 case passed\n"), std::string::npos) << all.out;
}

// One case run again, as the summary names it, with the trace at hand.
TEST(ClassFolder, RunCaseRunsOneCaseAgain) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string out;
    std::string err;
  } cases[] = {
      {{"run", "klassemappe/Anna/opg1.zpa", "--case", "opg1.cases:2"}, 0, "-3\n", "case 2 negativ: pass\n"},
      {{"run", "klassemappe/bo/OPG1.ZPA", "--case", "opg1.cases:1"}, 1, "3\n",
       "case 1 små tal: wrong output: expected 7, got 3; read 1 of 2 numbers\n"},
      // A fault, too, ends with the case's line as check words it.
      {{"run", "klassemappe/Øjvind/opg1.zpa", "--case", "opg1.cases:3"}, 5, "", "case 3 nul: line 4: DIVISION MED 0\n"},
      {{"run", "klassemappe/Zara/OPG1.zpa", "--case", "opg1.cases:1"}, 6, "",
       "case 1 små tal: line 3: input ran out after 2 numbers\n"},
      {{"run", "klassemappe/dorte/opgaver/uge 1/opg1.zpa", "--case", "opg1.cases:3", "--max-steps", "100"}, 4, "",
       "case 3 nul: line 5: no STOP after 100 steps\n"},
      {{"run", "klassemappe/Anna/opg1.zpa", "--case", "opg1.cases:4"}, 2, "", "opg1.cases: has 3 cases, not 4\n"},
      {{"run", "klassemappe/Anna/opg1.zpa", "--case", "opg1.cases"}, 2, "",
       "zirpo: --case: expected CASES:N, a cases file and a case's number from 1, not 'opg1.cases'\n"
       "see 'zirpo run --help'\n"},
      {{"run", "klassemappe/Anna/opg1.zpa", "--case", "opg1.cases:0"}, 2, "",
       "zirpo: --case: expected CASES:N, a cases file and a case's number from 1, not 'opg1.cases:0'\n"
       "see 'zirpo run --help'\n"},
      {{"run", "klassemappe/Anna/opg1.zpa", "--case", "ingen.cases:1"}, 3, "",
       "ingen.cases: cannot read the cases file: No such file or directory\n"},
  };
  for (const Case& c : cases) {
    const Finished f = run_zirpo(c.args, "99\n", kFixtures);
    EXPECT_EQ(f.status, c.status) << c.args[1] << " " << c.args[3];
    EXPECT_EQ(f.out, c.out) << c.args[1] << " " << c.args[3];
    EXPECT_EQ(f.err, c.err) << c.args[1] << " " << c.args[3];
  }
  const Finished traced = run_zirpo({"run", "klassemappe/Anna/opg1.zpa", "--case", "opg1.cases:1", "--trace"}, "", kFixtures);
  EXPECT_EQ(traced.out, "7\n");
  EXPECT_EQ(traced.err.rfind(" 0  IND  31  A=0\n 1  IND  30  A=0\n", 0), 0u) << traced.err;
  EXPECT_NE(traced.err.find(" 6  STOP  0  A=7\ncase 1 små tal: pass\n"), std::string::npos) << traced.err;
}

}  // namespace
}  // namespace zirpo::testing

namespace zirpo::cli {
namespace {

const std::vector<TestCase> kSumCases = parse_cases("input: 3 4\noutput: 7\n").cases;

std::string crlf(const std::string& lf_text) {
  std::string out;
  for (char c : lf_text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// What the core makes of a file's bytes: its verdict, its problem and the
// warnings that go into the pupil's row. Nothing is judged without a word.
TEST(CheckProgram, EachKindOfFileAndEachWarning) {
  const std::string sum = crlf("VAR A, B : INTEGER;\nBEGIN\nREAD(A, B);\nA := A + B;\nWRITE(A)\nEND.\n");
  std::string long_program;
  for (int i = 0; i < 205; ++i) long_program += i == 0 ? "BEGIN\r\n" : i == 1 ? "WRITE(7)\r\n" : i == 2 ? "END.\r\n" : "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    Verdict verdict;
    std::string problem;
    std::vector<std::string> warnings;
  } cases[] = {
      {"a right program", sum, Verdict::pass, "", {}},
      {"empty", "", Verdict::empty_file, "empty file", {}},
      {"only blank lines", "\r\n  \r\n\x1a", Verdict::empty_file, "empty file", {}},
      {"UTF-8", "VAR TÆL : INTEGER;\r\nBEGIN END.\r\n", Verdict::utf8_file,
       "saved as UTF-8: convert with iconv -f UTF-8 -t CP865", {}},
      {"UTF-8 with LF", "VAR TÆL : INTEGER;\nBEGIN END.\n", Verdict::utf8_file,
       "saved as UTF-8: convert with iconv -f UTF-8 -t CP865 | unix2dos", {}},
      // iconv without -c stops at the mark, which code page 865 has no character for.
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "BEGIN\r\nEND.\r\n", Verdict::utf8_file,
       "saved as UTF-8 with a byte-order mark: convert with iconv -c -f UTF-8 -t CP865", {}},
      {"UTF-16 as Notepad saves it", std::string("\xFF\xFE" "B\0E\0G\0I\0N\0\r\0\n\0", 16), Verdict::utf16_file,
       "saved as UTF-16: convert with iconv -f UTF-16 -t CP865", {}},
      {"UTF-16 without a mark", std::string("B\0E\0G\0I\0N\0\r\0\n\0", 14), Verdict::utf16_file,
       "saved as UTF-16: convert with iconv -f UTF-16LE -t CP865", {}},
      {"Windows-1252", "VAR T\xC6L : INTEGER;\r\nBEGIN END.\r\n", Verdict::ansi_file,
       "saved as Windows-1252: convert with iconv -f WINDOWS-1252 -t CP865", {}},
      {"code page 865 with its own letters", "VAR T\x92L : INTEGER;\r\nBEGIN END.\r\n", Verdict::pass, "", {}},
      {"a PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\r", 12), Verdict::not_program, "not a program file (a PNG image)", {}},
      {"a PDF", "%PDF-1.4\n", Verdict::not_program, "not a program file (a PDF document)", {}},
      {"a word file", std::string("PK\x03\x04rest", 8), Verdict::not_program,
       "not a program file (a ZIP archive or an office document)", {}},
      {"NUL bytes", std::string("BEGIN\0END.", 10), Verdict::not_program, "not a program file (NUL bytes)", {}},
      {"LF line ends", "VAR A, B : INTEGER;\nBEGIN\nREAD(A, B);\nA := A + B;\nWRITE(A)\nEND.\n", Verdict::lf_line_ends,
       "Ulovligt tegn i navn", {}},
      {"a long line that breaks the program", crlf("BEGIN\nWRITE(7);                      WRITE(8)\nEND.\n"),
       Verdict::pass, "",
       {"Lange linier i filen er ikke fuldt indlæst", "line 2 has 39 characters, 28 were read"}},
      // The verdict names the cut line; its warning would say it again.
      {"a long line that is cut inside a word", crlf("VAR ABCDEFGH : INTEGER;     BEGIN\nEND.\n"), Verdict::cut_line,
       "BEGIN forventet", {"Lange linier i filen er ikke fuldt indlæst"}},
      {"two long lines, the first cut inside a word",
       crlf("VAR ABCDEFGH : INTEGER;     BEGIN\nEND.                             \n"), Verdict::cut_line,
       "BEGIN forventet",
       {"Lange linier i filen er ikke fuldt indlæst", "line 1 has 33 characters, 28 were read (and 1 more line)"}},
      {"two long lines", crlf("BEGIN\nWRITE(7)                              \nEND.                             \n"),
       Verdict::pass, "",
       {"Lange linier i filen er ikke fuldt indlæst", "line 2 has 38 characters, 28 were read (and 1 more line)"}},
      {"more than 201 lines", long_program, Verdict::pass, "", {"Filen er for lang. Alt efter linie 200 ignoreret."}},
      {"text after a Ctrl-Z", sum + "\x1a" + "WRITE(9)\r\n", Verdict::pass, "",
       {"text after a Ctrl-Z, which ends the file, was not read"}},
      {"a Ctrl-Z end alone", sum + "\x1a", Verdict::pass, "", {}},
  };
  for (const Case& c : cases) {
    const FileResult r = check_program("p.zpa", c.bytes, kSumCases, 1000);
    EXPECT_EQ(r.file_verdict, c.verdict) << c.what;
    EXPECT_EQ(r.problem, c.problem) << c.what;
    EXPECT_EQ(r.warnings, c.warnings) << c.what;
  }
}

// A case's result says where a run ended, by program line, and how much of
// the input it read.
TEST(CheckProgram, RunsEndAtAProgramLine) {
  const std::vector<TestCase> cases = parse_cases("input: 3 0 9\noutput: 3\n").cases;
  struct Case {
    const char* program;
    Verdict verdict;
    int line;
    std::string text;
  } runs[] = {
      {"VAR A, B : INTEGER;\nBEGIN\nREAD(A, B);\nA := A / B;\nWRITE(A)\nEND.\n", Verdict::division_by_zero, 4,
       "line 4: DIVISION MED 0"},
      {"VAR A : INTEGER;\nBEGIN\nREAD(A);\nWRITE(A)\nEND.\n", Verdict::pass, 5, "pass; read 1 of 3 numbers"},
      {"VAR A : INTEGER;\nBEGIN\nREAD(A);\nREAD(A);\nREAD(A);\nREAD(A)\nEND.\n", Verdict::input_ran_out, 6,
       "line 6: input ran out after 3 numbers"},
      {"VAR A : INTEGER;\nBEGIN\nWHILE 1 = 1 DO\nA := A + 1\nEND.\n", Verdict::step_limit, 0, ""},
  };
  for (const Case& c : runs) {
    const FileResult r = check_program("p.zpa", crlf(c.program), cases, 1000);
    ASSERT_EQ(r.cases.size(), 1u) << c.program << r.problem;
    EXPECT_EQ(r.cases[0].verdict, c.verdict) << c.program;
    if (c.line > 0) {
      EXPECT_EQ(r.cases[0].line, c.line) << c.program;
    }
    ReportSettings s;
    s.max_steps = 1000;
    const std::string text = case_text(r.cases[0], cases[0], s);
    if (!c.text.empty()) {
      EXPECT_EQ(text, c.text) << c.program;
    } else {
      // One of the loop's lines, whichever of its instructions the limit met.
      EXPECT_TRUE(text == "line 3: no STOP after 1000 steps" || text == "line 4: no STOP after 1000 steps" ||
                  text == "line 5: no STOP after 1000 steps")
          << text;
    }
  }
}

// UD's values: the terminal cuts them with a count, the case CSV keeps every
// one it has.
TEST(CheckProgram, LongOutputIsCountedNotCutSilently) {
  const std::vector<TestCase> cases = parse_cases("output: 1\n").cases;
  const FileResult r =
      check_program("p.zpa", crlf("VAR A : INTEGER;\nBEGIN\nA := 0;\nWHILE A < 30 DO\nBEGIN\nA := A + 1;\nWRITE(A)\nEND\nEND.\n"),
                    cases, 100000);
  ASSERT_EQ(r.cases.size(), 1u);
  EXPECT_EQ(r.cases[0].outputs, 30u);
  const ReportSettings s;
  EXPECT_EQ(case_text(r.cases[0], cases[0], s), "wrong output: expected 1, got 1 2 3 4 5 6 7 8 9 ... (30 values in all)");
  Selection sel;
  sel.files.push_back({"p", "p.zpa", "p.zpa"});
  const ClassMarks marks = mark_class(sel, {r}, cases);
  std::string all;
  for (int i = 1; i <= 30; ++i) all += (i == 1 ? "" : " ") + std::to_string(i);
  EXPECT_NE(case_csv(marks, cases, s, CsvForm::comma).find("," + all + ","), std::string::npos);
}

// Every list of names reads alike: case ignored, Æ Ø Å after Z, numbers by value.
TEST(ClassOrder, PupilsInTheOrderADanishReaderExpects) {
  const std::vector<std::string> shuffled{"åse", "Ærlig", "e1000", "anna", "Zenia", "e2", "Anna", "øjvind", "Bo", "e10"};
  Selection sel;
  sel.mode = Pupils::per_folder;
  sel.pupils = shuffled;
  const ClassMarks marks = mark_class(sel, {}, kSumCases);
  std::vector<std::string> order;
  for (const PupilMark& m : marks.rows) order.push_back(m.pupil);
  EXPECT_EQ(order, (std::vector<std::string>{"Anna", "anna", "Bo", "e2", "e10", "e1000", "Zenia", "Ærlig", "øjvind", "åse"}));
  for (std::size_t i = 0; i + 1 < order.size(); ++i) EXPECT_TRUE(name_less(order[i], order[i + 1])) << order[i];
}

// Names as macOS writes them, a letter and then its accent, sort and line
// up as the letter they stand for.
TEST(ClassOrder, ALetterWithACombiningAccentIsThatLetter) {
  const std::string nfd_aase = "A\xCC\x8A" "se", nfd_ase = "a\xCC\x8A" "se", nfd_rene = "Rene\xCC\x81";
  struct Order {
    std::string before, after;
  } orders[] = {
      {"Zenia", nfd_aase}, {"Øjvind", nfd_aase}, {"Zenia", nfd_ase}, {nfd_aase, "Åsmund"},
      {nfd_rene, "René"},  // equal but for the bytes, which decide: the order is still total
      {"Renate", nfd_rene}, {nfd_rene, "Rikke"},
  };
  for (const Order& o : orders) {
    EXPECT_TRUE(name_less(o.before, o.after)) << o.before << " < " << o.after;
    EXPECT_FALSE(name_less(o.after, o.before)) << o.after << " < " << o.before;
  }
  Selection sel;
  sel.mode = Pupils::per_folder;
  sel.pupils = {nfd_aase, "Bo"};
  const std::string summary = summary_report(mark_class(sel, {}, kSumCases), kSumCases, ReportSettings{});
  EXPECT_EQ(summary.substr(0, summary.find("\n\n")),
            "PUPIL  FILE  MARK  RESULT\n"
            "Bo     -     0/1   nothing handed in\n" +
                nfd_aase + "    -     0/1   nothing handed in");
}

// The points of the cases passed make the mark; the maximum is all of them.
TEST(ClassMarks, PointsOfThePassedCases) {
  const std::vector<TestCase> cases = parse_cases("points: 3\ninput: 1 2\noutput: 3\n\ninput: 0 0\noutput: 1\n\n"
                                                  "points: 0\ninput: 5 5\noutput: 10\n")
                                          .cases;
  Selection sel;
  sel.mode = Pupils::per_folder;
  sel.pupils = {"a", "b"};
  sel.files.push_back({"a", "opg.zpa", "a/opg.zpa"});
  const FileResult r = check_program("opg.zpa", crlf("VAR A, B : INTEGER;\nBEGIN\nREAD(A, B);\nA := A + B;\nWRITE(A)\nEND.\n"),
                                     cases, 1000);
  const ClassMarks marks = mark_class(sel, {r}, cases);
  ASSERT_EQ(marks.rows.size(), 2u);
  EXPECT_EQ(marks.maximum, 4);
  EXPECT_EQ(marks.rows[0].points, 3);  // 3 + 0: the case worth 1 failed
  EXPECT_FALSE(marks.rows[1].handed_in);
  EXPECT_EQ(marks.rows[1].points, 0);
  EXPECT_EQ(marks.rows[1].result.file_verdict, Verdict::nothing_handed_in);
  EXPECT_FALSE(passed(marks));
}

}  // namespace
}  // namespace zirpo::cli
