#include "host/visible_text.h"

namespace zirpo {
namespace {

// The length of the UTF-8 character at the start of s that is no control
// character, or 0 when s starts with a control character or a byte that
// begins no well-formed character.
std::size_t printable_character(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  std::size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    if (lead == 0xC2) low = 0xA0;  // C2 80..C2 9F are the C1 controls
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    return 0;
  }
  if (s.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  return length;
}

// Whether the character of `length` bytes at the start of s is one of the
// marks that turn the direction of text (U+061C, U+200E, U+200F,
// U+202A..U+202E, U+2066..U+2069): shown, they would let a name reorder
// what a terminal or a spreadsheet shows around it.
bool is_direction_mark(std::string_view s, std::size_t length) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (length == 2) return byte(0) == 0xD8 && byte(1) == 0x9C;
  if (length != 3 || byte(0) != 0xE2) return false;
  if (byte(1) == 0x80) return byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xAA && byte(2) <= 0xAE);
  return byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;
}

// The escape for one byte that is not shown as it is; its length (2 or 4).
std::size_t escape_for(unsigned char ch, char (&escape)[4]) {
  escape[0] = '\\';
  switch (ch) {
    case 0x1B: escape[1] = 'e'; return 2;
    case '\r': escape[1] = 'r'; return 2;
    case '\n': escape[1] = 'n'; return 2;
    case '\t': escape[1] = 't'; return 2;
    default: break;
  }
  constexpr char kHex[] = "0123456789abcdef";
  escape[1] = 'x';
  escape[2] = kHex[ch >> 4];
  escape[3] = kHex[ch & 0x0F];
  return 4;
}

// Calls put(piece) for each piece of the visible form, in order; stops when
// put returns false.
template <typename Put>
void for_each_piece(std::string_view bytes, Put put) {
  while (!bytes.empty()) {
    const std::size_t length = printable_character(bytes);
    const bool direction_mark = length > 0 && is_direction_mark(bytes, length);
    if (length > 0 && !direction_mark) {
      if (!put(bytes.substr(0, length))) return;
      bytes.remove_prefix(length);
      continue;
    }
    // A C1 control or a direction mark is escaped whole, so that no half
    // character is left.
    const std::size_t count = direction_mark ? length
                              : bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xC2 &&
                                        (static_cast<unsigned char>(bytes[1]) & 0xE0) == 0x80
                                  ? 2
                                  : 1;
    char escapes[12];
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
      char escape[4];
      const std::size_t e = escape_for(static_cast<unsigned char>(bytes[i]), escape);
      for (std::size_t k = 0; k < e; ++k) escapes[n++] = escape[k];
    }
    if (!put(std::string_view(escapes, n))) return;
    bytes.remove_prefix(count);
  }
}

}  // namespace

std::string visible_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for_each_piece(bytes, [&](std::string_view piece) {
    out += piece;
    return true;
  });
  return out;
}

std::size_t write_visible_text(std::string_view bytes, char* out, std::size_t capacity) {
  if (capacity == 0) return 0;
  std::size_t length = 0;
  for_each_piece(bytes, [&](std::string_view piece) {
    if (length + piece.size() + 1 > capacity) return false;
    for (char ch : piece) out[length++] = ch;
    return true;
  });
  out[length] = '\0';
  return length;
}

}  // namespace zirpo
