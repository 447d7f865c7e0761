// Names from outside as the command line prints them: they cannot drive
// the teacher's terminal nor become a formula in the teacher's spreadsheet.

#include "cli/visible_names.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cli/class_folder.h"
#include "cli/run_binary.h"

namespace zirpo::testing {
namespace {

// printable_text is called directly here, without the program. Escape becomes \e, carriage return
// and newline become \r and \n, and the other controls become \x with two hex digits, while Danish
// letters pass unchanged. A control that UTF-8 spells in two bytes is written byte by byte, so C2
// 9B is shown as \xc2\x9b.
TEST(VisibleNames, ControlCharactersAreShownInUtf8AndInCodePage865Names) {
  struct Case {
    std::string name;
    std::string shown;
  } cases[] = {
      {"tæller.zpa", "tæller.zpa"},
      {"x\x1b]2;PWNED\x07\x1b[31mred.zpa", "x\\e]2;PWNED\\x07\\e[31mred.zpa"},
      {"a\rb\nc.zpa", "a\\rb\\nc.zpa"},
      {"csi\xc2\x9b" "2J.zpa", "csi\\xc2\\x9b2J.zpa"},
      // No UTF-8: the bytes are code page 865, its controls shown all the same.
      {"S\x92T.ZPA", "SÆT.ZPA"},
      {"S\x92T\x1b[2J\x7f.ZPA", "SÆT\\e[2J\\x7f.ZPA"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::printable_text(c.name), c.shown) << c.shown;
}

// The first character decides on the apostrophe: =, +, -, @, tab and carriage return get one, a=1
// does not. Quoting goes around that result, so =1,2 becomes "'=1,2" with the apostrophe inside
// the quotes, and a quote within the text is doubled.
TEST(VisibleNames, CsvFieldsThatASpreadsheetWouldCalculateAreMadeInert) {
  struct Case {
    std::string text;
    std::string field;
  } cases[] = {
      {"anna.zpa", "anna.zpa"},
      {"=SUM(1+1)*cmd.zpa", "'=SUM(1+1)*cmd.zpa"},
      {"+1.zpa", "'+1.zpa"},
      {"-x.zpa", "'-x.zpa"},
      {"@A1.zpa", "'@A1.zpa"},
      {"\t=1", "'\t=1"},
      {"\r=1", "\"'\r=1\""},
      {"=1,2", "\"'=1,2\""},
      {"a=1", "a=1"},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::csv_text_field(c.text), c.field) << c.text;
  // Numbers stay numbers.
  EXPECT_EQ(cli::csv_field("-1 7"), "-1 7");
}

// What the terminal receives holds no control character but the line ends.
void expect_no_controls(const std::string& text, const std::string& what) {
  for (const char ch : text) {
    // Where char is signed, the UTF-8 bytes of æ are negative and would count as below 0x20; the
    // cast keeps Danish letters from failing the check.
    const auto b = static_cast<unsigned char>(ch);
    EXPECT_FALSE((b < 0x20 && b != '\n') || b == 0x7F) << what << ": " << text;
  }
  // Both bytes of this control lie above 0x7F, so the loop lets them pass and the pair has to be
  // searched for as a whole.
  EXPECT_EQ(text.find("\xc2\x9b"), std::string::npos) << what;
}

TEST(VisibleNames, RunListingAndCheckPrintHostileNamesVisibly) {
  ClassFolder c;
  c.add_cases();
  const std::string title = "x\x1b]2;PWNED\x07\x1b[31mred.zpa";
  const std::string shown = "x\\e]2;PWNED\\x07\\e[31mred.zpa";
  c.add_program(title);
  c.add_program("to\nlinjer.zpa");
  std::ofstream(c.path() / "fejl\x1b[2J.zpa", std::ios::binary) << "BEGIN\r\nX := 1\r\nEND.\r\n";

  const auto zirpo = [&](std::vector<std::string> args, const std::string& input = "") {
    return run_zirpo(args, input, c.path().string());
  };
  const Finished run = zirpo({"run", "fejl\x1b[2J.zpa"});
  EXPECT_EQ(run.status, 1);
  // rfind from position 0 can match at the very beginning only, so the message must open with the
  // visible name.
  EXPECT_EQ(run.err.rfind("fejl\\e[2J.zpa:3:1: Variabel ikke erklæret\n", 0), 0u) << run.err;
  expect_no_controls(run.err, "run");
  const Finished missing = zirpo({"run", "væk\x07.zpa"});
  EXPECT_EQ(missing.err, "væk\\x07.zpa: Fil findes ikke\n");
  const Finished listing = zirpo({"listing", "fejl\x1b[2J.zpa"});
  expect_no_controls(listing.err, "listing");

  const Finished table = zirpo({"check", "--all", "sum.cases", "."});
  EXPECT_EQ(table.status, 1);
  expect_no_controls(table.out, "check");
  EXPECT_NE(table.out.find("./" + shown + "  1     pass\n"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("./to\\nlinjer.zpa"), std::string::npos) << table.out;
  EXPECT_NE(table.out.find("./fejl\\e[2J.zpa"), std::string::npos) << table.out;
  // One row per file, the head and the summary: a name cannot split a row.
  EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'), 6) << table.out;

  const Finished summary = zirpo({"check", "sum.cases", "."});
  expect_no_controls(summary.out, "summary");
  EXPECT_NE(summary.out.find("./" + shown + "  1/1   passed\n"), std::string::npos) << summary.out;

  // The pupil column holds the file name without the four characters of .zpa.
  const std::string pupil = shown.substr(0, shown.size() - 4);
  // No file =SUM(1+1)*cmd.zpa was made, so its row is unreadable with 0 of 1 points, and both its
  // pupil and file fields carry the apostrophe.
  const Finished csv = zirpo({"check", "--csv", "sum.cases", "=SUM(1+1)*cmd.zpa", title});
  expect_no_controls(csv.out, "csv");
  EXPECT_EQ(csv.out,
            "pupil,file,points,maximum,1,result,warnings\n"
            "'=SUM(1+1)*cmd,'=SUM(1+1)*cmd.zpa,0,1,unreadable,cannot be read: Fil findes ikke,\n" +
                pupil + "," + shown + ",1,1,pass,passed,\n");
  // The separator is a semicolon here, and the shown title contains one, so its pupil and file
  // fields need quotes that the comma form above did without.
  const Finished cases = zirpo({"check", "--csv-cases", "--excel", "sum.cases", "=SUM(1+1)*cmd.zpa", title});
  expect_no_controls(cases.out, "case csv");
  EXPECT_EQ(cases.out,
            "\xEF\xBB\xBFpupil;file;case;result;points;input;expected;got;line;column;message\n"
            "'=SUM(1+1)*cmd;'=SUM(1+1)*cmd.zpa;1;unreadable;0;3 4;7;;;;cannot be read: Fil findes ikke\n" +
                std::string("\"") + pupil + "\";\"" + shown + "\";1;pass;1;3 4;7;7;;;pass\n");  // its ";" quoted
}

}  // namespace
}  // namespace zirpo::testing
