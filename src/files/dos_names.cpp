#include "files/dos_names.h"

#include <algorithm>

namespace zirpo {

bool is_dos_separator(char ch) { return ch == '\\' || ch == '/'; }

DosPath parse_dos_path(std::string_view text) {
  DosPath path;
  if (text.size() >= 2 && text[1] == ':') {
    const auto letter = static_cast<std::uint8_t>(text[0]);
    path.drive = static_cast<char>(letter < 128 ? dos_upper(letter) : letter);
    text.remove_prefix(2);
  }
  // Tested after the drive is removed, so "C:\A" is absolute while "C:A" has a drive but stays
  // relative.
  if (!text.empty() && is_dos_separator(text.front())) path.absolute = true;
  std::string component;
  for (char ch : text) {
    if (is_dos_separator(ch)) {
      // Doubled, leading and trailing separators yield no component: "\A\\B\" gives just A and B.
      if (!component.empty()) path.components.push_back(component);
      component.clear();
    } else {
      component += ch;
    }
  }
  if (!component.empty()) path.components.push_back(component);
  return path;
}

std::uint8_t dos_upper(std::uint8_t ch) {
  if (ch >= 'a' && ch <= 'z') return static_cast<std::uint8_t>(ch - 'a' + 'A');
  switch (ch) {
    case 0x91: return 0x92;  // æ Æ
    case 0x9B: return 0x9D;  // ø Ø
    case 0x86: return 0x8F;  // å Å
    case 0x84: return 0x8E;  // ä Ä
    case 0x94: return 0x99;  // ö Ö
    case 0x81: return 0x9A;  // ü Ü
    case 0x82: return 0x90;  // é É
    case 0x87: return 0x80;  // ç Ç
    case 0xA4: return 0xA5;  // ñ Ñ
    default: return ch;
  }
}

std::string dos_upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(dos_upper(static_cast<std::uint8_t>(ch)));
  return out;
}

bool same_dos_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (dos_upper(static_cast<std::uint8_t>(a[i])) != dos_upper(static_cast<std::uint8_t>(b[i]))) return false;
  return true;
}

namespace {

// Code page 865 puts Å (0x8F) before Æ (0x92) and Ø (0x9D); the alphabet has
// them after Z as Æ, Ø, Å.
int collation_key(char ch) {
  const std::uint8_t upper = dos_upper(static_cast<std::uint8_t>(ch));
  switch (upper) {
    // Multiplying by 4 leaves three free keys after Z: Z is 360 and the next code 364, so 361 to
    // 363 hold these letters without a clash.
    case 0x92: return 'Z' * 4 + 1;  // Æ
    case 0x9D: return 'Z' * 4 + 2;  // Ø
    case 0x8F: return 'Z' * 4 + 3;  // Å
    default: return upper * 4;
  }
}

bool is_digit(char ch) { return ch >= '0' && ch <= '9'; }

// A run of digits from i: its value's digits (leading zeros skipped) and
// where it ends.
std::string_view digit_run(std::string_view s, std::size_t& i) {
  const std::size_t start = i;
  while (i < s.size() && is_digit(s[i])) ++i;
  std::size_t first = start;
  while (first + 1 < i && s[first] == '0') ++first;
  return s.substr(first, i - first);
}

}  // namespace

int dos_name_compare(std::string_view a, std::string_view b) {
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (is_digit(a[i]) && is_digit(b[j])) {
      const std::string_view x = digit_run(a, i), y = digit_run(b, j);
      if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
      if (const int c = x.compare(y); c != 0) return c < 0 ? -1 : 1;
      continue;
    }
    const int ka = collation_key(a[i++]), kb = collation_key(b[j++]);
    if (ka != kb) return ka < kb ? -1 : 1;
  }
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // Equal but for case or leading zeros: the bytes decide, so the order is total.
  if (a != b) return a < b ? -1 : 1;
  return 0;
}

bool dos_name_less(std::string_view a, std::string_view b) { return dos_name_compare(a, b) < 0; }

bool has_wildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

namespace {

// Iterative glob with one backtrack point for the last "*": linear enough
// for names and never recursive.
bool glob(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || dos_upper(static_cast<std::uint8_t>(pattern[p])) ==
                                         dos_upper(static_cast<std::uint8_t>(name[n])))) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      // On a mismatch the last star takes one more character and matching restarts behind it. With
      // "*AB" and "AAB", B fails against the second A, resume becomes 1, and the rest then
      // matches.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // The name is used up here, so pattern text left after the trailing stars means no match.
  return p == pattern.size();
}

}  // namespace

bool wildcard_match(std::string_view pattern, std::string_view name) {
  if (glob(pattern, name)) return true;
  // For "READ*.*" and "README" the first attempt fails for want of a dot; the second tries "READ*"
  // and succeeds.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace zirpo
