// The source file format: one buffer line per text line, CR LF after each.
// Reading follows the old text-file rules: CR ends a line (an LF right after
// it belongs to the line end, any other LF is an ordinary character), Ctrl-Z
// or the physical end ends the file, and at most 80 characters of a line are
// kept.

#include <algorithm>
#include <array>

#include "text/text_buffer.h"
#include "files/file_system.h"
#include "files/files.h"

namespace zirpo {

bool write_source(const TextBuffer& t, OutputFile& file) {
  bool all_written = true;
  for (int n = 0; n <= t.last_line; ++n) {
    // Every line is attempted even after a failure, as the old command did.
    if (!file.write(line_text(t, n) + "\r\n")) all_written = false;
  }
  return all_written;
}

namespace {

constexpr int kReadWidth = 80;
constexpr int kMaxLinesRead = 206;
constexpr std::uint8_t kCtrlZ = 0x1A;

class LineReader {
 public:
  explicit LineReader(InputFile& file) : file_(file) {}

  // -1 at the end of the file (Ctrl-Z included), otherwise the next byte;
  // stays at that byte.
  int peek() {
    if (pos_ == len_ && !fill()) return -1;
    const auto b = static_cast<std::uint8_t>(buffer_[pos_]);
    return b == kCtrlZ ? -1 : b;
  }
  bool at_end() { return peek() < 0; }

  // One line: up to 80 characters kept, the rest up to its CR skipped.
  std::string read_line() {
    std::string line;
    for (int b = peek(); b >= 0; b = peek()) {
      ++pos_;
      if (b == '\r') {
        if (peek() == '\n') ++pos_;
        break;
      }
      if (static_cast<int>(line.size()) < kReadWidth) line += static_cast<char>(b);
    }
    return line;
  }

  bool failed() const { return failed_; }

 private:
  bool fill() {
    if (ended_) return false;
    if (consumed_ >= kLoadReadLimit) {
      ended_ = true;
      return false;
    }
    const ReadResult r = file_.read(buffer_.data(), buffer_.size());
    // A failed read ends the file: the buffer keeps what was read before it
    // rather than lines made up of whatever a failing medium gives back.
    if (r.failed) failed_ = true;
    if (r.failed || r.count == 0) {
      ended_ = true;
      return false;
    }
    pos_ = 0;
    len_ = std::min(r.count, buffer_.size());
    consumed_ += len_;
    return true;
  }

  InputFile& file_;
  std::array<char, 4096> buffer_{};
  std::size_t pos_ = 0, len_ = 0, consumed_ = 0;
  bool ended_ = false, failed_ = false;
};

}  // namespace

LoadReport read_source(TextBuffer& t, InputFile& file) {
  LoadReport report;
  LineReader reader(file);
  int c = -1;
  while (!reader.at_end() && c < kMaxLinesRead - 1) {
    const std::string line = reader.read_line();
    ++c;
    if (c < kLineRecords) store_line(t, c, line);
    if (line.size() > kLineWidth) report.long_lines = true;
  }
  report.last_line_read = c;
  report.read_failed = reader.failed();
  report.too_long = c >= kLineRecords;
  t.last_line = std::clamp(c, 0, kLineRecords - 1);
  return report;
}

}  // namespace zirpo
