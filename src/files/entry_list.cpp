// The entry list and the two ways of showing it: the file picker of Load
// and the listing of Dir. Pages of 33 entries, 11 rows of 3, in the list box.

#include <algorithm>

#include "console/cp865.h"
#include "console/layout.h"
#include "console/key_press.h"
#include "console/keys.h"
#include "files/dos_names.h"
#include "files/file_system.h"
#include "files/files.h"

namespace zirpo {

// Every matching name is read, so that the list is the first names by name
// (a directory's own order is arbitrary), not the first ones the search found.
std::vector<std::string> build_entry_list(FileSystem& fs, const FilesState& files, std::string_view pattern,
                                          ParentEntry parent) {
  std::vector<DirEntry> found;
  std::unique_ptr<DirectorySearch> search = fs.search(pattern);
  DirEntry entry;
  while (search && search->next(entry))
    if (entry.name != "." && entry.name != "..") found.push_back(std::move(entry));
  std::sort(found.begin(), found.end(), [](const DirEntry& a, const DirEntry& b) { return dos_name_less(a.name, b.name); });

  std::vector<std::string> entries;
  for (std::size_t i = 0; i < found.size() && i < static_cast<std::size_t>(kMaxListedNames); ++i) {
    entries.push_back(found[i].name + (found[i].directory ? "\\" : ""));
  }
  // The rule looks at the current directory, not at the one being listed.
  if (parent == ParentEntry::yes && files.current_directory.size() > 3) entries.push_back("..\\");
  if (found.size() > static_cast<std::size_t>(kMaxListedNames)) entries.push_back(">>>>>>");
  return entries;
}

namespace {

constexpr int kPageSize = 33;  // 11 rows of 3
constexpr int kLastPagePosition = kPageSize - 1;
constexpr int kFieldWidth = 12;

// The part of a page in view: entries first .. first + last_position.
struct Page {
  int first = 0;
  int last_position = 0;  // 0..kLastPagePosition; less on the last page
  int last_row() const { return last_position / 3 + 1; }
  int last_column() const { return last_position % 3 + 1; }
};

int last_index(const std::vector<std::string>& entries) { return static_cast<int>(entries.size()) - 1; }

// The text shown in a field. Names longer than the field (file systems of
// today allow them) are shortened with a "~" so that they never run into
// the next column; the entry itself keeps the full name for opening.
std::string field_text(const std::string& entry) {
  const bool directory = !entry.empty() && entry.back() == '\\';
  const std::size_t room = directory ? kFieldWidth + 1 : kFieldWidth;
  if (entry.size() <= room) return entry;
  return entry.substr(0, kFieldWidth - 1) + "~" + (directory ? "\\" : "");
}

// Page position pos, drawn right-aligned in its field; the list box's
// window is current.
void draw_entry(Console& c, const std::vector<std::string>& entries, const Page& page, int pos) {
  const layout::Rect& box = layout::kListBox;
  move_cursor(c, layout::kListEntries.left + (pos % 3) * layout::kListEntryPitch - box.left + 1,
              layout::kListEntries.top + pos / 3 - box.top + 1);
  const std::string text = field_text(entries[static_cast<std::size_t>(page.first + pos)]);
  if (text.size() < kFieldWidth) write_text(c, std::string(kFieldWidth - text.size(), ' '));
  write_glyphs(c, text);
}

void draw_page(Console& c, const std::vector<std::string>& entries, const Page& page) {
  for (int pos = 0; pos <= page.last_position; ++pos) draw_entry(c, entries, page, pos);
}

void blank_entry_area(Console& c) {
  const layout::Rect& entries = layout::kListEntries;
  const layout::Rect& box = layout::kListBox;
  set_window(c, entries.left, entries.top, entries.right, entries.bottom);
  clear_window(c);
  set_window(c, box.left, box.top, box.right, box.bottom);
}

void write_marker(Console& c, std::string_view utf8_marker) {
  const layout::Rect& box = layout::kListBox;
  move_cursor(c, layout::kListPageMarkerColumn - box.left + 1, box.bottom - box.top + 1);
  write_text(c, cp(utf8_marker));
}

// The paging shared by the picker and the listing. Returns false when the
// key does not page here.
bool page_down(Console& c, const std::vector<std::string>& entries, Page& page) {
  const int count = last_index(entries);
  if (page.first + kLastPagePosition >= count) return false;
  page.first += kPageSize;
  page.last_position = std::min(count - page.first, kLastPagePosition);
  blank_entry_area(c);
  draw_page(c, entries, page);
  write_marker(c, page.first + kLastPagePosition < count ? " PgDn/PgUp " : "───── PgUp ");
  return true;
}

bool page_up(Console& c, const std::vector<std::string>& entries, Page& page) {
  if (page.first <= 0) return false;
  page.first -= kPageSize;
  page.last_position = kLastPagePosition;
  blank_entry_area(c);
  draw_page(c, entries, page);
  write_marker(c, page.first > 0 ? " PgDn/PgUp " : "───── PgDn ");
  return true;
}

Page first_page(Console& c, const std::vector<std::string>& entries) {
  Page page{0, std::min(last_index(entries), kLastPagePosition)};
  if (last_index(entries) > kLastPagePosition) write_marker(c, "───── PgDn ");
  draw_page(c, entries, page);
  return page;
}

struct Selection {
  int row = 1, column = 1;
  int position() const { return (row - 1) * 3 + (column - 1); }
};

void move_selection(Selection& s, const Page& page, std::uint8_t scan_code) {
  switch (scan_code) {
    case scan::left:
      if (s.column > 1) --s.column;
      else if (s.row > 1) {
        --s.row;
        s.column = 3;
      }
      break;
    case scan::right:
      if (s.row == page.last_row()) {
        if (s.column < page.last_column()) ++s.column;
      } else if (s.column < 3) {
        ++s.column;
      } else {
        s.column = 1;
        ++s.row;
      }
      break;
    case scan::up:
      if (s.row > 1) --s.row;
      break;
    case scan::down:
      if (s.row + 1 < page.last_row() || (s.row + 1 == page.last_row() && s.column <= page.last_column())) ++s.row;
      break;
    default: break;
  }
}

// After PgDn the page may be shorter: keep the selection on an entry.
void clamp_selection(Selection& s, const Page& page) {
  if (s.row > page.last_row()) {
    s.row = page.last_row();
    s.column = page.last_column();
  } else if (s.row == page.last_row() && s.column > page.last_column()) {
    s.column = page.last_column();
  }
}

}  // namespace

int file_picker(Console& c, const std::vector<std::string>& entries) {
  set_base_colours(c, c.roles.list);
  Page page = first_page(c, entries);
  Selection selected;
  set_colours(c, c.roles.highlight);
  draw_entry(c, entries, page, 0);
  restore_base_colours(c);

  std::uint8_t k = 0;
  do {
    Selection remembered = selected;
    const KeyPress press = read_key_press(c);
    const bool extended = press.extended;
    k = press.code;
    if (extended && k == scan::pgdn) {
      if (page_down(c, entries, page)) {
        clamp_selection(selected, page);
        remembered = selected;
      }
    } else if (extended && k == scan::pgup) {
      page_up(c, entries, page);
    } else if (extended && (k == scan::left || k == scan::right || k == scan::up || k == scan::down)) {
      move_selection(selected, page, k);
    } else if (extended || (k != key::enter && k != key::esc)) {
      beep(c);
    }
    if (extended) k = 0;
    draw_entry(c, entries, page, remembered.position());
    set_colours(c, c.roles.highlight);
    draw_entry(c, entries, page, selected.position());
    restore_base_colours(c);
  } while (k != key::enter && k != key::esc);

  restore_base_colours(c);
  return k == key::esc ? -1 : page.first + selected.position();
}

void directory_listing(Console& c, CommandScreen& screen, const std::vector<std::string>& entries) {
  Page page = first_page(c, entries);
  for (;;) {
    const KeyPress press = screen.read_key_press();
    const bool extended = press.extended;
    const std::uint8_t k = press.code;
    if (!extended && (k == key::enter || k == key::esc)) return;
    // The key reader may have scrolled the memory panel in its own window
    // and colours.
    set_window(c, layout::kListBox.left, layout::kListBox.top, layout::kListBox.right, layout::kListBox.bottom);
    set_colours(c, c.roles.list);
    if (extended && k == scan::pgdn) page_down(c, entries, page);
    else if (extended && k == scan::pgup) page_up(c, entries, page);
    else beep(c);
  }
}

}  // namespace zirpo
