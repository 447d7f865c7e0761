// Every editor key redraws only the view rows it changed: the view is marked
// with a probe cell before the key, and afterwards only the expected rows
// may have been written.

#include "editor/editor_fixture.h"

namespace zirpo::testing {
namespace {

struct RedrawCase {
  const char* name;
  int lines;                    // numbered lines "L0".. in the text
  std::vector<HostKey> before;  // keys that place the cursor
  std::vector<HostKey> keys;    // the keys under test
  // An empty list means that no view row may be written.
  std::vector<int> drawn;       // view rows expected to be drawn
};

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes.
void PrintTo(const RedrawCase& c, std::ostream* os) { *os << c.name; }

// A character code of 0 marks an extended key, which is then known by its scan code.
HostKey ext(std::uint8_t scan) { return HostKey{0, scan}; }
HostKey ch(std::uint8_t c) { return HostKey{c, 0}; }

std::vector<HostKey> repeat(HostKey k, int n) { return std::vector<HostKey>(static_cast<std::size_t>(n), k); }

std::vector<HostKey> concat(std::vector<HostKey> a, const std::vector<HostKey>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// These lists must stay above kCases: constants in one source are initialised in the order they
// are defined, and the table copies them.
const std::vector<HostKey> kToRow3 = repeat(ext(scan::down), 3);
const std::vector<HostKey> kToRow3End = concat(kToRow3, {ext(scan::end)});
const std::vector<HostKey> kToRow15 = repeat(ext(scan::down), 15);

// Changes within a line draw that row alone. Splits and joins shift what lies below, so they draw
// down to row 15; Backspace starts one row higher, at 2, because it changes the line above.
// Scrolling draws all 16 rows. Cursor keys list none although the info line changes, since the
// probe covers just the view.
const RedrawCase kCases[] = {
    {"typing", 20, kToRow3, {ch('x')}, {3}},
    {"typing_overwrite", 20, concat(kToRow3, {ext(scan::ins)}), {ch('x')}, {3}},
    {"typing_tab", 20, kToRow3, {ch(key::tab)}, {3}},
    {"del_within_line", 20, kToRow3, {ext(scan::del)}, {3}},
    {"backspace_within_line", 20, kToRow3End, {ch(key::backspace)}, {3}},
    {"enter", 20, kToRow3, {ch(key::enter)}, rows_from(3)},
    {"ctrl_n", 20, kToRow3, {ch(key::ctrl_n)}, rows_from(3)},
    {"backspace_join", 20, kToRow3, {ch(key::backspace)}, rows_from(2)},
    {"del_join", 20, kToRow3End, {ext(scan::del)}, rows_from(3)},
    {"ctrl_y", 20, kToRow3, {ch(key::ctrl_y)}, rows_from(3)},
    {"cursor_keys", 20, kToRow3,
     {ext(scan::up), ext(scan::down), ext(scan::down), ext(scan::left), ext(scan::right), ext(scan::right),
      ext(scan::home), ext(scan::end), ext(scan::ins)},
     {}},
    {"ctrl_k_other", 20, kToRow3, {ch(key::ctrl_k), ch('q')}, {}},
    {"ctrl_pgup_at_top", 20, kToRow3, {ext(scan::ctrl_pgup)}, {}},
    {"ctrl_pgdn_within_view", 10, {}, {ext(scan::ctrl_pgdn)}, {}},
    {"pgdn_short_text", 10, {}, {ext(scan::pgdn)}, {}},
    {"pgdn", 40, {}, {ext(scan::pgdn)}, rows_from(0)},
    {"ctrl_pgdn", 40, {}, {ext(scan::ctrl_pgdn)}, rows_from(0)},
    {"down_scrolls", 40, kToRow15, {ext(scan::down)}, rows_from(0)},
    {"enter_on_last_row_scrolls", 40, kToRow15, {ch(key::enter)}, rows_from(0)},
};

class EditorRedraw : public ::testing::TestWithParam<RedrawCase> {};

TEST_P(EditorRedraw, DrawsOnlyTheChangedRows) {
  const RedrawCase& c = GetParam();
  Harness h;
  h.script().key(' ').then([&] { load_lines(h, numbered_lines(c.lines)); }).type("e");
  for (HostKey k : c.before) h.script().raw(k);
  // Marking comes after the placing keys, so rows drawn by their scrolling do not count.
  h.script().then([&] { mark_view(h); });
  for (HostKey k : c.keys) h.script().raw(k);
  h.script().then([&] { EXPECT_EQ(drawn_view_rows(h), c.drawn) << screen_dump(h.screen()); });
  h.run();
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, EditorRedraw, ::testing::ValuesIn(kCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace zirpo::testing
