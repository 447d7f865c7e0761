#pragma once
// The program text: up to 201 lines of up to 28 characters in fixed records,
// ordered by a line index, together with where the editor view stands on it
// (its top line, the cursor, the insert mode; text/view.h draws it).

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
  TextBuffer() {
    clear_text(*this);
    modified = false;
  }

  std::array<LineRecord, kLineRecords> records{};
  std::array<std::uint8_t, kLineRecords> index{};
  int last_line = 0;
  EditorView view;
  // Set by every change of the text, cleared when the text is what a file
  // holds (a successful Save or Load) and at start-up.
  bool modified = false;
};

// True when the text has changed since the last successful Save or Load
// (or since start-up): closing the program now would lose something.
bool text_modified(const TextBuffer& t);
// Every operation here that changes the text marks it; the editor marks the
// lines it rewrites itself.
void mark_text_modified(TextBuffer& t);
// The text is now what a file holds, or the empty text of start-up.
void mark_text_unmodified(TextBuffer& t);

// Inserts a blank line at position. False, and nothing changed, when the
// text already has 201 lines.
bool insert_line(TextBuffer& t, int position);
void delete_line(TextBuffer& t, int position);
int line_end(const TextBuffer& t, int line);
std::string line_text(const TextBuffer& t, int line);
// The same text as a view into its record: nothing is allocated, so a
// signal handler may read it.
std::string_view line_view(const TextBuffer& t, int line);
char line_cell(const TextBuffer& t, int line, int cell);  // cell 1..28
void store_line(TextBuffer& t, int line, std::string_view cp865_text);

}  // namespace zirpo
