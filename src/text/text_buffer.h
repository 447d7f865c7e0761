#pragma once
// The program text: up to 201 lines of up to 28 characters in fixed records,
// ordered by a line index, together with the editor's view and cursor.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zirpo {

constexpr int kLineRecords = 201;
constexpr int kLineWidth = 28;

struct LineRecord {
  std::uint8_t length = kLineWidth;
  std::array<char, kLineWidth> cells{};  // code page 865; blanks past the length
};

struct EditorView {
  int view_top = 0;
  int cursor_line = 0;    // view row 0..15
  int cursor_column = 0;  // 0..28
  bool insert_mode = true;
};

struct TextBuffer;
void clear_text(TextBuffer& t);

struct TextBuffer {
  TextBuffer() { clear_text(*this); }

  std::array<LineRecord, kLineRecords> records{};
  std::array<std::uint8_t, kLineRecords> index{};
  int last_line = 0;
  EditorView view;
};

// Inserts a blank line at position. False, and nothing changed, when the
// text already has 201 lines.
bool insert_line(TextBuffer& t, int position);
void delete_line(TextBuffer& t, int position);
int line_end(const TextBuffer& t, int line);
std::string line_text(const TextBuffer& t, int line);
char line_cell(const TextBuffer& t, int line, int cell);  // cell 1..28
void store_line(TextBuffer& t, int line, std::string_view cp865_text);

}  // namespace zirpo
