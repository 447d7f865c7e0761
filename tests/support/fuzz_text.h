#pragma once
// Bytes as program text, the way the compiler's fuzz target and the check
// of its seeds put them into the buffer: a LF or 28 characters end a line,
// at most 201 lines, the bytes taken as code page 865.

#include <string>
#include <string_view>
#include <vector>

#include "text/text_buffer.h"

namespace zirpo::testing {

inline void store_fuzz_text(TextBuffer& t, std::string_view bytes) {
  clear_text(t);
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size() && lines.size() <= kLineRecords; ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      lines.emplace_back();
    } else {
      if (lines.back().size() == kLineWidth) lines.emplace_back();
      lines.back() += c;
    }
  }
  if (lines.size() > kLineRecords) lines.resize(kLineRecords);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    t.last_line = static_cast<int>(i);
    store_line(t, static_cast<int>(i), lines[i]);
  }
}

}  // namespace zirpo::testing
