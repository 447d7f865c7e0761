// A check result through the bytes the browser's workers hand on: the
// results of real checks come back field for field; cut or damaged bytes
// are refused.

#include "cli/result_codec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cases.h"

namespace zirpo::cli {
namespace {

// Compares field by field, so a field the codec loses is noticed only if it is listed here. The
// EXPECTs go on after a mismatch, but differing case counts stop the function before b.cases is
// indexed past its end.
void expect_same(const FileResult& a, const FileResult& b) {
  EXPECT_EQ(a.file, b.file);
  EXPECT_EQ(a.file_verdict, b.file_verdict);
  EXPECT_EQ(a.problem, b.problem);
  EXPECT_EQ(a.error_line, b.error_line);
  EXPECT_EQ(a.error_column, b.error_column);
  EXPECT_EQ(a.error_source, b.error_source);
  EXPECT_EQ(a.cut_line, b.cut_line);
  EXPECT_EQ(a.cut_length, b.cut_length);
  EXPECT_EQ(a.warnings, b.warnings);
  ASSERT_EQ(a.cases.size(), b.cases.size());
  for (std::size_t i = 0; i < a.cases.size(); ++i) {
    EXPECT_EQ(a.cases[i].verdict, b.cases[i].verdict);
    EXPECT_EQ(a.cases[i].got, b.cases[i].got);
    EXPECT_EQ(a.cases[i].outputs, b.cases[i].outputs);
    EXPECT_EQ(a.cases[i].read, b.cases[i].read);
    EXPECT_EQ(a.cases[i].address, b.cases[i].address);
    EXPECT_EQ(a.cases[i].line, b.cases[i].line);
  }
}

TEST(ResultCodec, RealResultsComeBackWhole) {
  const CasesParse cases = parse_cases("input: 3 4\noutput: 7\n\nname: minus\ninput: -2 -9999\noutput: -1\n\ninput: 1\noutput: 1\n");
  ASSERT_EQ(cases.error, "");
  const std::string sum = "VAR A, B : INTEGER;\r\nBEGIN\r\nREAD(A, B);\r\nA := A + B;\r\nWRITE(A)\r\nEND.\r\n";
  const std::string wrong = "VAR A : INTEGER;\r\nBEGIN\r\nREAD(A);\r\nWRITE(A);\r\nWRITE(A)\r\nEND.\r\n";
  // The checks after the loop index this list, so its order matters: 0 and 1 run the same cases
  // but write 7 and 3 3 for the input 3 4, and 2 reads B, which it never declares. The loop held
  // to 50 steps, the LF file and the unreadable one go through the codec too.
  const std::vector<FileResult> results = {
      check_program("Anna/opg1.zpa", sum, cases.cases, 1000),
      check_program("Bo/opg1.zpa", wrong, cases.cases, 1000),
      check_program("Carl/ÆØÅ.zpa", "VAR A : INTEGER;\r\nBEGIN\r\nREAD(B)\r\nEND.\r\n", cases.cases, 1000),
      check_program("Dorte/loop.zpa", "BEGIN\r\nWHILE 1 > 0 DO\r\nEND.\r\n", cases.cases, 50),
      check_program("Erik/lf.zpa", "VAR A : INTEGER;\nBEGIN\nEND.\n", cases.cases, 1000),
      unreadable_program("Finn/opg1.zpa", "Fejl under læsning af fil"),
  };
  for (const FileResult& r : results) {
    SCOPED_TRACE(r.file);
    const std::optional<FileResult> back = decode_file_result(encode_file_result(r));
    ASSERT_TRUE(back.has_value());
    expect_same(*back, r);
  }
  // The results are not all alike: the codec carried real differences.
  EXPECT_NE(results[0].cases[0].got, results[1].cases[0].got);
  EXPECT_NE(results[2].file_verdict, Verdict::pass);
  EXPECT_EQ(results[2].error_source, "READ(B)");
}

TEST(ResultCodec, CutOrDamagedBytesAreRefused) {
  const CasesParse cases = parse_cases("input: 3 4\noutput: 7\n");
  const std::string bytes = encode_file_result(check_program("a.zpa", "BEGIN\r\nEND.\r\n", cases.cases, 100));
  // Each prefix, from no bytes to all but the last, must be refused; the extra byte below shows
  // that leftover bytes are refused as well.
  for (std::size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(decode_file_result(bytes.substr(0, n)).has_value()) << n;
  EXPECT_FALSE(decode_file_result(bytes + "x").has_value());
  std::string bad_verdict = encode_file_result(unreadable_program("b.zpa", "x"));
  // Four bytes stand before the name and its five characters fill 4 to 8, so the verdict is byte
  // 9. A name of another length, or a new field before the verdict, moves it.
  bad_verdict[4 + 5] = '\x63';  // the file verdict after the name "b.zpa"
  EXPECT_FALSE(decode_file_result(bad_verdict).has_value());
}

}  // namespace
}  // namespace zirpo::cli
