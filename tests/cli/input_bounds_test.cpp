// The command line reads no more than Load would, and says so when it stops.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

#include "cli/cases.h"
#include "cli/class_folder.h"
#include "cli/commands.h"
#include "cli/run_binary.h"
#include "files/files.h"

namespace zirpo::testing {
namespace {

// A sparse file: `size` bytes that take no disk but for `head` at the
// start and `tail` at the very end.
void sparse_file(const std::filesystem::path& path, off_t size, const std::string& tail, const std::string& head = "") {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::ftruncate(fd, size - static_cast<off_t>(tail.size())), 0);
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())),
            static_cast<ssize_t>(tail.size()));
  ::close(fd);
}

TEST(InputBounds, AProgramFileIsReadOnlyAsFarAsLoadReads) {
  ClassFolder c;
  // 4 GB, text for its first MiB, a lone LF at its end: only what Load
  // reads is looked at, so no LF hint, and a word that the rest was not read.
  sparse_file(c.path() / "stor.zpa", off_t{4} << 30, "\n", std::string(kLoadReadLimit, 'X'));
  for (const char* command : {"run", "listing"}) {
    const Finished f = run_zirpo({command, "stor.zpa"}, "", c.path().string());
    EXPECT_EQ(f.status, 1) << command;
    EXPECT_NE(f.err.find("stor.zpa: longer than 1 MiB: only the first 1 MiB read, as Load reads it\n"), std::string::npos)
        << f.err;
    EXPECT_EQ(f.err.find("LF"), std::string::npos) << f.err;
  }
  c.add_cases();
  const Finished checked = run_zirpo({"check", "--all", "sum.cases", "stor.zpa"}, "", c.path().string());
  EXPECT_NE(checked.out.find("stor.zpa  -     longer than 1 MiB: only the first 1 MiB read, as Load reads it\n"),
            std::string::npos)
      << checked.out;
  // Exactly Load's limit is no cut.
  c.write("nok.zpa", std::string(kLoadReadLimit - 14, ' ') + "\r\nBEGIN END.\r\n");
  EXPECT_EQ(std::filesystem::file_size(c.path() / "nok.zpa"), kLoadReadLimit);
  const Finished fits = run_zirpo({"run", "nok.zpa"}, "", c.path().string());
  EXPECT_EQ(fits.err.find("MiB"), std::string::npos) << fits.err;
}

TEST(InputBounds, IndTakesAtMostAFewHundredCharactersOfALine) {
  ClassFolder c;
  c.add_program("anna.zpa");
  // 300 digits: IND reads the first 256 (the remainder of their number by
  // 10000 is 1234: the digits repeat 1234567890), the rest of the line is dropped.
  std::string digits;
  while (digits.size() < 300) digits += "1234567890";
  digits.resize(300);
  const Finished f = run_zirpo({"run", "anna.zpa"}, digits + "\n4\n", c.path().string());
  EXPECT_EQ(f.status, 0) << f.err;
  EXPECT_EQ(f.out, std::to_string(3456 + 4) + "\n");
  EXPECT_EQ(f.err, "anna.zpa: a line of standard input is longer than 256 characters; IND read the first 256\n");

  // A line that never ends (NUL bytes, as from /dev/zero) ends the input
  // after Load's limit, not after the memory has run out.
  const Finished endless = run_zirpo({"run", "anna.zpa"}, std::string(kLoadReadLimit + 4096, '\0'), c.path().string());
  EXPECT_EQ(endless.status, 6);
  EXPECT_EQ(endless.err,
            "anna.zpa: standard input has no line end within 1048576 bytes; the input ends there\n"
            "anna.zpa: line 3: IND found no more input\n");
}

TEST(InputBounds, ACasesFileIsAtMostAFewMebibytes) {
  ClassFolder c;
  c.add_program("anna.zpa");
  sparse_file(c.path() / "stor.cases", off_t{1} << 40, "input: 3 4\noutput: 7\n");
  for (const char* cases : {"stor.cases", "/dev/zero"}) {
    const Finished f = run_zirpo({"check", cases, "anna.zpa"}, "", c.path().string());
    EXPECT_EQ(f.status, 3) << cases;
    EXPECT_EQ(f.err, std::string(cases) + ": longer than 4 MiB: that is no cases file\n");
  }
  c.write("lige.cases", "input: 3 4\noutput: 7\n" + std::string(cli::kCasesFileLimit - 21, '\n'));
  EXPECT_EQ(run_zirpo({"check", "lige.cases", "anna.zpa"}, "", c.path().string()).status, 0);
}

std::string utf16(const std::string& ascii, bool little_endian) {
  std::string out;
  for (const char ch : ascii) out += little_endian ? std::string{ch, '\0'} : std::string{'\0', ch};
  return out;
}

TEST(InputBounds, ByteOrderMarksAndUtf16) {
  const std::string text = "input: 3 4\r\noutput: 7\r\n";
  const cli::CasesParse bom = cli::parse_cases("\xEF\xBB\xBF" + text);
  EXPECT_EQ(bom.error, "");
  ASSERT_EQ(bom.cases.size(), 1u);
  EXPECT_EQ(bom.cases[0].output, std::vector<std::int16_t>{7});

  const std::string hint = "; save it as UTF-8 (Notepad: Save as, Encoding UTF-8), or convert it: iconv -f ";
  struct Case {
    std::string bytes;
    std::string form;
  } refused[] = {
      {"\xFF\xFE" + utf16(text, true), "UTF-16"},
      {"\xFE\xFF" + utf16(text, false), "UTF-16"},
      {utf16(text, true), "UTF-16LE"},
      {utf16(text, false), "UTF-16BE"},
  };
  for (const Case& k : refused) {
    const cli::CasesParse p = cli::parse_cases(k.bytes);
    EXPECT_EQ(p.error, "the cases file is in UTF-16" + hint + k.form + " -t UTF-8 OLD > NEW");
    EXPECT_EQ(p.error_line, 0);
    EXPECT_TRUE(p.cases.empty());
  }
  // Through the command line, named by the file.
  ClassFolder c;
  c.add_program("anna.zpa");
  c.write("notepad.cases", "\xFF\xFE" + utf16(text, true));
  c.write("utf8.cases", "\xEF\xBB\xBF" + text);
  const Finished f = run_zirpo({"check", "notepad.cases", "anna.zpa"}, "", c.path().string());
  EXPECT_EQ(f.status, 3);
  EXPECT_EQ(f.err, "notepad.cases: the cases file is in UTF-16" + hint + "UTF-16 -t UTF-8 OLD > NEW\n");
  EXPECT_EQ(run_zirpo({"check", "utf8.cases", "anna.zpa"}, "", c.path().string()).status, 0);
}

}  // namespace
}  // namespace zirpo::testing
