/*
 * Feeds byte strings through read_source and checks the lines, flags and byte count that come
 * back, then goes the other way with write_source. load makes a new fake file and a cleared buffer
 * on every call, so nothing carries over between cases, and lines_of turns the buffer into strings
 * to compare. The writing tests fill a buffer by hand and catch the output in a Recorder; the
 * round trip then hands those bytes to load again.
 */
#include <gtest/gtest.h>

#include "console/cp865.h"
#include "text/text_buffer.h"
#include "files/files.h"
#include "support/fake_file_system.h"

namespace zirpo::testing {
namespace {

// Reads bytes as Load does, from a fresh buffer.
struct Loaded {
  TextBuffer text;
  LoadReport report;
  // Counted by the fake file system, so it tells how much was fetched from the file, not how much
  // was stored.
  long bytes_read = 0;
};

Loaded load(const std::string& bytes, long fail_at = -1) {
  FakeFileSystem fs;
  fs.add_file("F", bytes);
  fs.fail_read_at = fail_at;
  OpenedInput opened = fs.open_input("F");
  EXPECT_EQ(opened.outcome, OpenOutcome::opened);
  const std::unique_ptr<InputFile> file = std::move(opened.file);
  Loaded l;
  clear_text(l.text);
  l.report = read_source(l.text, *file);
  l.bytes_read = fs.bytes_read;
  return l;
}

std::vector<std::string> lines_of(const TextBuffer& t) {
  std::vector<std::string> out;
  // last_line is an index, not a count: at 0 there is still one line, so the result is never empty
  // for a buffer that holds an empty file.
  for (int n = 0; n <= t.last_line; ++n) out.push_back(line_text(t, n));
  return out;
}

using Lines = std::vector<std::string>;

TEST(ReadSource, LineRules) {
  struct Case {
    const char* what;
    std::string bytes;
    // A hex escape swallows any hex digits after it, so the literal is closed between \x1A and a
    // following D or A. The NUL case gives its length, 7, because construction from a plain char
    // pointer would stop at the NUL.
    Lines lines;
  } cases[] = {
      {"CR LF ends a line", "AB\r\nCD\r\n", {"AB", "CD"}},
      {"a lone CR ends a line", "AB\rCD", {"AB", "CD"}},
      {"a lone LF is a character", "AB\nCD\r\n", {"AB\nCD"}},
      {"LF CR: the LF belongs to the line", "AB\n\r\nCD", {"AB\n", "CD"}},
      {"last line without a line end", "AB\r\nCD", {"AB", "CD"}},
      {"Ctrl-Z ends the file", "AB\r\nC\x1A" "D\r\nEF\r\n", {"AB", "C"}},
      {"Ctrl-Z at the start", "\x1A" "AB", {std::string(28, ' ')}},
      {"empty file leaves one blank line", "", {std::string(28, ' ')}},
      {"an empty line", "\r\n\r\nX", {"", "", "X"}},
      {"NUL and high bytes load as they are", std::string("A\0B\x91\xFF\r\n", 7), {std::string("A\0B\x91\xFF", 5)}},
  };
  for (const Case& c : cases) {
    Loaded l = load(c.bytes);
    EXPECT_EQ(lines_of(l.text), c.lines) << c.what;
    EXPECT_FALSE(l.report.read_failed || l.report.too_long || l.report.long_lines) << c.what;
  }
}

TEST(ReadSource, LongLinesAreCutAndReported) {
  // 29 characters: stored as 28, reported.
  Loaded l = load(std::string(29, 'x') + "\r\nNEXT\r\n");
  EXPECT_EQ(lines_of(l.text), (Lines{std::string(28, 'x'), "NEXT"}));
  EXPECT_TRUE(l.report.long_lines);
  // 28 characters exactly: no report.
  EXPECT_FALSE(load(std::string(28, 'x')).report.long_lines);
  // 200 characters: the rest after 80 is skipped up to the CR, then reading goes on.
  l = load(std::string(200, 'y') + "\r\nNEXT");
  EXPECT_EQ(lines_of(l.text), (Lines{std::string(28, 'y'), "NEXT"}));
}

TEST(ReadSource, LfOnlyFileIsOneLine) {
  Loaded l = load("BEGIN\nREAD(X);\nWRITE(X)\nEND.\n");
  EXPECT_EQ(l.text.last_line, 0);
  // With the LFs counted, these are exactly 28 characters: 6 + 9 + 9 + 4. The final LF is the
  // 29th, so it is cut off and sets long_lines.
  EXPECT_EQ(line_text(l.text, 0), std::string("BEGIN\nREAD(X);\nWRITE(X)\nEND."));
  EXPECT_TRUE(l.report.long_lines);
}

std::string numbered_lines(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i) s += "L" + std::to_string(i) + "\r\n";
  return s;
}

TEST(ReadSource, LineLimits) {
  Loaded l = load(numbered_lines(201));
  EXPECT_EQ(l.text.last_line, 200);
  EXPECT_FALSE(l.report.too_long);
  EXPECT_EQ(line_text(l.text, 200), "L201");

  l = load(numbered_lines(202));
  EXPECT_EQ(l.text.last_line, 200);
  EXPECT_TRUE(l.report.too_long);
  EXPECT_EQ(line_text(l.text, 200), "L201");

  // Reading stops after 206 lines: a long line 207 is never looked at.
  l = load(numbered_lines(206) + std::string(100, 'z') + "\r\n");
  EXPECT_EQ(l.report.last_line_read, 205);
  EXPECT_FALSE(l.report.long_lines);
  l = load(numbered_lines(205) + std::string(100, 'z') + "\r\n");
  EXPECT_TRUE(l.report.long_lines);  // line 206 is still read
}

TEST(ReadSource, HugeInputIsNotReadToTheEnd) {
  // 100 MB of lines: 206 lines read and no more than a buffer beyond them.
  std::string many = numbered_lines(2000);
  while (many.size() < 100'000'000) many += many;
  Loaded l = load(many);
  EXPECT_EQ(l.text.last_line, 200);
  EXPECT_TRUE(l.report.too_long);
  // The first 206 lines take only 1128 bytes; the rest of the bound is room for reading ahead by a
  // buffer.
  EXPECT_LT(l.bytes_read, 64 * 1024);

  // 100 MB without a CR (a binary or a Unix text): one line, read up to a bound.
  l = load(std::string(100'000'000, '\0'));
  EXPECT_EQ(l.text.last_line, 0);
  EXPECT_TRUE(l.report.long_lines);
  EXPECT_LE(l.bytes_read, 2 * 1024 * 1024);
}

TEST(ReadSource, ReadFailureKeepsWhatWasRead) {
  // Five bytes are A, B, CR, LF and C, so the second line breaks off after its first character and
  // is still kept.
  Loaded l = load("AB\r\nCD\r\nEF\r\n", 5);
  EXPECT_TRUE(l.report.read_failed);
  EXPECT_EQ(lines_of(l.text), (Lines{"AB", "C"}));
}

// A recording output file, with a failing write.
struct Recorder : OutputFile {
  bool write(std::string_view b) override {
    // Counted before the failure check, so a failed attempt counts too and fail_at is 1-based; -1
    // never matches.
    ++writes;
    if (writes == fail_at) return false;
    bytes += b;
    return true;
  }
  bool commit() override { return true; }
  std::string bytes;
  int writes = 0, fail_at = -1;
};

TEST(WriteSource, EveryLineWithCrLf) {
  TextBuffer t;
  clear_text(t);
  Recorder r;
  EXPECT_TRUE(write_source(t, r));
  EXPECT_EQ(r.bytes, std::string(28, ' ') + "\r\n");  // one untouched line

  store_line(t, 0, "VAR");
  store_line(t, 1, cp("  X : INTEGER; (* æøå *)"));
  t.last_line = 1;
  Recorder failing;
  failing.fail_at = 1;
  // Only the first write fails; the success of the second must not hide it.
  EXPECT_FALSE(write_source(t, failing));
  EXPECT_EQ(failing.writes, 2);  // every line is still attempted
}

TEST(WriteSource, RoundTripByteForByte) {
  TextBuffer t;
  clear_text(t);
  const Lines source = {std::string(28, ' '), cp("VAR X, Y: INTEGER;  Æ Ø Å"), std::string(28, 'w'), "", "END."};
  for (std::size_t i = 0; i < source.size(); ++i) store_line(t, static_cast<int>(i), source[i]);
  // Set by hand to the index of the last line stored, here 5 - 1 = 4.
  t.last_line = static_cast<int>(source.size()) - 1;
  Recorder r;
  ASSERT_TRUE(write_source(t, r));
  std::string expected;
  for (const std::string& s : source) expected += s + "\r\n";
  EXPECT_EQ(r.bytes, expected);

  Loaded l = load(r.bytes);
  // The first line is all blanks and must come back with all 28, not as an empty line.
  EXPECT_EQ(lines_of(l.text), source);
  Recorder again;
  write_source(l.text, again);
  EXPECT_EQ(again.bytes, r.bytes);
}

}  // namespace
}  // namespace zirpo::testing
