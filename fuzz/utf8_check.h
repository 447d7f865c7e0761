/*
 * Walks the bytes once from the front, taking each character's length and the range of its second
 * byte from its lead byte.
 */
#pragma once
// For the fuzz targets: whether bytes are well-formed UTF-8 (no overlong
// forms, no surrogates, nothing above U+10FFFF).

#include <cstddef>
#include <string_view>

namespace zirpo::fuzz {

inline bool is_utf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    std::size_t length = 1;
    // These bound the second byte only: with lead 0xE0 it must start at 0xA0, since 0xE0 0x80
    // would be an overlong form. Later bytes have the full range.
    unsigned char low = 0x80, high = 0xBF;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (i + length > s.size() || b(i + 1) < low || b(i + 1) > high) return false;
    for (std::size_t k = 2; k < length; ++k)
      if ((b(i + k) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace zirpo::fuzz
