/*
 * Keeps the program text in fixed records and the order of the lines in an index of record
 * numbers. Inserting or deleting a line moves index entries only; the text of the other lines
 * stays where it is. The index holds each record number once: entries 0 to last_line are the text,
 * and those after it are the free records.
 */
#include "text/text_buffer.h"

#include <algorithm>

namespace zirpo {
namespace {

void blank_record(LineRecord& r) {
  r.length = kLineWidth;
  r.cells.fill(' ');
}

LineRecord& record_of(TextBuffer& t, int line) { return t.records[t.index[static_cast<std::size_t>(line)]]; }
const LineRecord& record_of(const TextBuffer& t, int line) {
  return t.records[t.index[static_cast<std::size_t>(line)]];
}

}  // namespace

void clear_text(TextBuffer& t) {
  for (int n = 0; n < kLineRecords; ++n) {
    t.index[static_cast<std::size_t>(n)] = static_cast<std::uint8_t>(n);
    blank_record(t.records[static_cast<std::size_t>(n)]);
  }
  t.last_line = 0;
  t.view = EditorView{};
  t.modified = true;
}

bool text_modified(const TextBuffer& t) { return t.modified; }
void mark_text_modified(TextBuffer& t) { t.modified = true; }
void mark_text_unmodified(TextBuffer& t) { t.modified = false; }

bool insert_line(TextBuffer& t, int position) {
  if (t.last_line >= kLineRecords - 1) return false;
  // Saved first, because the shift overwrites this entry. With index 0 1 2 3 and last_line 2,
  // inserting at 1 gives 0 3 1 2.
  const std::uint8_t free_record = t.index[static_cast<std::size_t>(t.last_line + 1)];
  for (int i = t.last_line; i >= position; --i)
    t.index[static_cast<std::size_t>(i + 1)] = t.index[static_cast<std::size_t>(i)];
  ++t.last_line;
  t.index[static_cast<std::size_t>(position)] = free_record;
  blank_record(t.records[free_record]);
  t.modified = true;
  return true;
}

void delete_line(TextBuffer& t, int position) {
  t.modified = true;
  if (t.last_line == 0 || position == t.last_line) {
    blank_record(record_of(t, t.last_line));
    return;
  }
  const std::uint8_t d = t.index[static_cast<std::size_t>(position)];
  for (int i = position; i < t.last_line; ++i)
    t.index[static_cast<std::size_t>(i)] = t.index[static_cast<std::size_t>(i + 1)];
  t.index[static_cast<std::size_t>(t.last_line)] = d;
  blank_record(t.records[d]);
  --t.last_line;
}

int line_end(const TextBuffer& t, int line) {
  const LineRecord& r = record_of(t, line);
  int c = kLineWidth;
  while (r.cells[static_cast<std::size_t>(c - 1)] == ' ' && c > 1) --c;
  // The loop stops at cell 1, so a wholly blank line needs this test to give 0.
  return r.cells[static_cast<std::size_t>(c - 1)] == ' ' ? 0 : c;
}

std::string line_text(const TextBuffer& t, int line) {
  const LineRecord& r = record_of(t, line);
  return std::string(r.cells.data(), r.length);
}

std::string_view line_view(const TextBuffer& t, int line) {
  const LineRecord& r = record_of(t, line);
  return std::string_view(r.cells.data(), std::min<std::size_t>(r.length, kLineWidth));
}

char line_cell(const TextBuffer& t, int line, int cell) {
  return record_of(t, line).cells[static_cast<std::size_t>(cell - 1)];
}

void store_line(TextBuffer& t, int line, std::string_view text) {
  LineRecord& r = record_of(t, line);
  const std::size_t n = std::min<std::size_t>(text.size(), kLineWidth);
  // Blanks the old text past the new end, which line_end would otherwise count. Text must not be a
  // view of this same line.
  r.cells.fill(' ');
  for (std::size_t i = 0; i < n; ++i) r.cells[i] = text[i];
  r.length = static_cast<std::uint8_t>(n);
  t.modified = true;
}

}  // namespace zirpo
