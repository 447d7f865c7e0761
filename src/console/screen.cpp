/*
 * Renders screen cells as UTF-8 text, without their colours.
 */
#include "console/screen.h"

#include "console/cp865.h"

namespace zirpo {

std::string row_text(const Screen& s, int row, int first, int last) {
  std::string out;
  // A cell may give several bytes, so size() is not the column count.
  for (int c = first; c <= last; ++c) out += utf8_of(cp865_to_unicode(s.at(c, row).ch));
  return out;
}

std::string screen_dump(const Screen& s) {
  std::string out;
  for (int r = 1; r <= Screen::kRows; ++r) {
    // Pads rows 1-9 so the bars align.
    out += (r < 10 ? " " : "") + std::to_string(r) + "|" + row_text(s, r) + "|\n";
  }
  return out;
}

}  // namespace zirpo
