#pragma once
// Code page 865 (the Nordic PC character set) and its Unicode mapping.
// All text inside the program is code page 865 bytes; source literals are
// UTF-8 and pass through cp() once.

#include <cstdint>
#include <string>
#include <string_view>

namespace zirpo {

// The Unicode character that shows code page 865 byte b, including the PC
// glyphs of the control codes (16 is ►, 17 is ◄, 3 is ♥).
char32_t cp865_to_unicode(std::uint8_t b);

// The code page 865 byte for a Unicode character, or -1 when it has none.
// Control characters below 32 map to themselves.
int unicode_to_cp865(char32_t c);

// A UTF-8 text as code page 865 bytes; unmappable characters become '?'.
std::string cp(std::string_view utf8);

// Code page 865 bytes as UTF-8, through cp865_to_unicode.
std::string utf8(std::string_view cp865);

// One Unicode character as UTF-8.
std::string utf8_of(char32_t c);

}  // namespace zirpo
