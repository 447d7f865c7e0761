/*
 * Turns a cases file into a list of TestCase values, or into one error and no cases. The bytes are
 * read up to a limit, checked for UTF-16 and then taken line by line: the word before the colon
 * chooses a key, and the rest of the line goes into the case being read. A case opens at its first
 * key and closes at a blank line. The parse stops at the first fault, so a result with an error
 * never carries half a list.
 */
#include "cli/cases.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "cli/machine_run.h"
#include "cli/program_file.h"
#include "host/long_path.h"

namespace zirpo::cli {
namespace {

// The result is a view into the caller's text, so it lives no longer than that text. Since isspace
// counts '\r', this also takes off the end of a CR LF line.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

enum class Key { input, output, name, points, unknown };

Key key_of(std::string_view word) {
  // Blanks before the colon and the case of the letters do not matter: "Input :" is the same key
  // as "input:".
  const std::string k = lower(trimmed(word));
  if (k == "input" || k == "in" || k == "ind") return Key::input;
  if (k == "output" || k == "out" || k == "ud") return Key::output;
  if (k == "name" || k == "navn") return Key::name;
  if (k == "points" || k == "point") return Key::points;
  return Key::unknown;
}

// An optional sign and digits, within -9999..9999.
std::optional<std::int16_t> whole_number(std::string_view word) {
  if (word.empty()) return std::nullopt;
  std::size_t i = word.front() == '+' || word.front() == '-' ? 1 : 0;
  // A lone sign is refused, and so are more than four digits, leading zeros included: "-0042"
  // passes, "00042" does not. Four digits fit the 16 bits of the result.
  if (i == word.size() || word.size() - i > 4) return std::nullopt;
  for (std::size_t j = i; j < word.size(); ++j)
    if (word[j] < '0' || word[j] > '9') return std::nullopt;
  return typed_number(word);
}

// A case's worth: digits only, 0..1000.
std::optional<int> points_value(std::string_view word) {
  // Four characters at most keep the sum below 10000, so it cannot overflow; "0010" gives 10, and
  // "1001" gets as far as the last test.
  if (word.empty() || word.size() > 4) return std::nullopt;
  int value = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 1000) return std::nullopt;
  return value;
}

// The numbers of a line, appended; false on a word that is none.
bool read_numbers(std::string_view text, std::vector<std::int16_t>& out, std::string& bad) {
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == ',')) ++i;
    std::size_t j = i;
    while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) && text[j] != ',') ++j;
    // No word is left when the line ends in separators. Runs of blanks and commas count as one, so
    // "3, ,4" gives 3 and 4.
    if (j > i) {
      const std::string_view word = text.substr(i, j - i);
      const std::optional<std::int16_t> n = whole_number(word);
      if (!n) {
        bad = std::string(word);
        return false;
      }
      out.push_back(*n);
    }
    i = j;
  }
  return true;
}

// The file's bytes, up to one more than kCasesFileLimit; a pipe is read too
// (a cases file given as <(...) or /dev/stdin). 0, or the errno of why the
// file could not be read.
int read_bounded(const std::string& path, std::string& text) {
  const int fd = open_any_length(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  char buffer[65536];
  // The loop goes on until the text is longer than the limit, so that the caller can tell a file
  // that is too long from one that just fits. An interrupted read is tried again.
  while (error == 0 && text.size() <= kCasesFileLimit) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) error = errno;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return error;
}

}  // namespace

CasesParse read_cases_file(const std::string& path) {
  CasesParse result;
  std::string text;
  if (const int error = read_bounded(path, text); error != 0) {
    result.error = std::string("cannot read the cases file: ") + std::strerror(error);
    return result;
  }
  if (text.size() > kCasesFileLimit) {
    result.error = "longer than " + std::to_string(kCasesFileLimit >> 20) + " MiB: that is no cases file";
    return result;
  }
  return parse_cases(text);
}

CasesParse parse_cases(std::string_view text) {
  CasesParse result;
  if (const std::string form = utf16_form(text); !form.empty()) {
    result.error = "the cases file is in UTF-16; save it as UTF-8 (Notepad: Save as, Encoding UTF-8), or convert it: "
                   "iconv -f " + form + " -t UTF-8 OLD > NEW";
    return result;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool open = false;  // a case is being read
  bool named = false, pointed = false;  // the open case has its name, its points
  int number = 0;
  // Drops the cases read so far and gives the current line's number, so that a caller sees either
  // cases or an error.
  auto fail = [&](const std::string& message) {
    result.cases.clear();
    result.error = message;
    result.error_line = number;
    return result;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // The last line may lack its newline; pos then passes the end of the text and the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // A blank line ends the case; a line with only a comment does not.
    if (trimmed(line).empty()) {
      open = false;
      continue;
    }
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = trimmed(line);
    if (line.empty()) continue;

    const std::size_t colon = line.find(':');
    const Key key = colon == std::string_view::npos ? Key::unknown : key_of(line.substr(0, colon));
    if (key == Key::unknown) return fail("expected \"input:\", \"output:\", \"name:\" or \"points:\"");
    // Only a line with a known key opens a case, so several blank lines in a row make no empty
    // cases, and the case's line is that of its first key, not of a comment above it.
    if (!open) {
      result.cases.push_back(TestCase{});
      result.cases.back().line = number;
      open = true;
      named = pointed = false;
    }
    TestCase& c = result.cases.back();
    const std::string_view rest = trimmed(line.substr(colon + 1));
    std::string bad;
    switch (key) {
      case Key::name:
        if (named) return fail("a second \"name:\" in one case (a blank line starts the next case)");
        named = true;
        c.name = printable_text(rest);
        break;
      case Key::points: {
        if (pointed) return fail("a second \"points:\" in one case");
        pointed = true;
        const std::optional<int> p = points_value(rest);
        if (!p) return fail("not a number of points 0..1000: " + printable_text(rest));
        c.points = *p;
        break;
      }
      case Key::input:
        if (!read_numbers(rest, c.input, bad)) return fail("not a whole number -9999..9999: " + printable_text(bad));
        break;
      case Key::output:
        if (!read_numbers(rest, c.output, bad)) return fail("not a whole number -9999..9999: " + printable_text(bad));
        break;
      case Key::unknown: break;
    }
  }
  // error_line stays 0 here, as the fault belongs to no single line.
  if (result.cases.empty()) result.error = "no cases";
  return result;
}

}  // namespace zirpo::cli
