/*
 * Turns outside text into a form for the terminal or for a CSV field. For the terminal the whole
 * text is judged once, so a single byte that breaks UTF-8 sends all of it down the byte-by-byte
 * path. For CSV the formula guard comes first and hands its result on to the quoting.
 */
#include "cli/visible_names.h"

#include "console/cp865.h"
#include "host/visible_text.h"

namespace zirpo::cli {
namespace {

bool is_control(unsigned char b) { return b < 0x20 || b == 0x7F; }

}  // namespace

bool is_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 1;
    if (b >= 0xF8 || (b >= 0x80 && b < 0xC2)) return false;
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC2) len = 2;
    // A sequence cut short by the end of the text fails here, before the loop below could read
    // past it: a lone 0xE6 gives len 3 against size 1.
    if (i + len > s.size()) return false;
    for (std::size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += len;
  }
  return true;
}

std::string printable_text(std::string_view text) {
  if (is_utf8(text)) return visible_text(text);
  std::string out;
  for (const char ch : text) {
    const std::string_view one(&ch, 1);
    out += is_control(static_cast<unsigned char>(ch)) ? visible_text(one) : utf8(one);
  }
  return out;
}

std::string csv_text_field(std::string_view text, char separator) {
  // The ' is added before quoting and so lands inside the quotes: =1,2 with a comma separator
  // becomes "'=1,2".
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    return csv_field("'" + std::string(text), separator);
  return csv_field(text, separator);
}

std::string csv_field(std::string_view text, char separator) {
  // find_first_of reads this array as a C string, so the final '\0' ends the set and is not itself
  // searched for.
  const char special[] = {separator, '"', '\r', '\n', '\0'};
  if (text.find_first_of(special) == std::string_view::npos) return std::string(text);
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace zirpo::cli
