#pragma once
// What the two compiler fuzz targets share: arbitrary bytes as buffer lines
// (a newline or 28 characters end a line) and the soundness of the result.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "compiler/compiler.h"
#include "machine/machine.h"
#include "text/text_buffer.h"

namespace zirpo::fuzzing {

inline void check(bool ok) {
  if (!ok) std::abort();
}

inline void store_bytes_as_lines(TextBuffer& text, const std::uint8_t* data, std::size_t size) {
  clear_text(text);
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size && lines.size() <= kLineRecords; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') lines.emplace_back();
    else {
      if (lines.back().size() == kLineWidth) lines.emplace_back();
      lines.back() += c;
    }
  }
  if (lines.size() > kLineRecords) lines.resize(kLineRecords);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text.last_line = static_cast<int>(i);
    store_line(text, static_cast<int>(i), lines[i]);
  }
}

// The translation of `before` left a sound machine and record, and the text
// as it was.
inline void check_translation(const TextBuffer& before, const TextBuffer& text, const Machine& m,
                              const CompilerState& state) {
  const CompileResult r = state.record.result;
  check(r == CompileResult::ok || r == CompileResult::error);
  // Every code cell is an instruction of this translation: code 1..12,
  // operand 0..99; every variable's cell holds its name marker.
  const int end = m.code_end_mark;
  check(end >= 0 && end <= 100);
  for (int a = 0; a < end; ++a) {
    const int v = m.cells[static_cast<std::size_t>(a)];
    check(v >= 100 && v <= 1299);
  }
  const Symbols& s = state.symbols;
  check(s.variable_count >= 0 && s.variable_count <= kMaxVariables);
  check(s.constant_count >= 0 && s.constant_count <= kMaxConstants);
  check(end <= s.data_bottom && s.data_bottom <= 100);
  if (r == CompileResult::ok) {
    for (int i = 0; i < s.variable_count; ++i) {
      const int a = s.variables[static_cast<std::size_t>(i)].address;
      check(a >= s.data_bottom && a <= 99 && m.cells[static_cast<std::size_t>(a)] == -(i + 1));
    }
  } else {
    const TextPosition e = state.record.error_position;
    check(e.line >= 0 && e.line <= text.last_line && e.column >= 1 && e.column <= kLineWidth);
  }
  check(state.record.error_message.size() <= 80);
  check(text.last_line == before.last_line && text.index == before.index);
  for (std::size_t i = 0; i < before.records.size(); ++i)
    check(text.records[i].length == before.records[i].length && text.records[i].cells == before.records[i].cells);
}

}  // namespace zirpo::fuzzing
