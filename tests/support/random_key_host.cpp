/*
 * Feeds a program random keys and checks its state on the way. A wait goes through check to
 * next_key, which takes a queued macro key first and otherwise turns a random byte into a key or
 * into a new macro. key_available answers no for a number of polls set by the last key, so a
 * program that polls gets some work done in between. The run ends with ScriptEnd, either at a
 * broken invariant, kept in failure, or when the budget is spent.
 */
#include "support/random_key_host.h"

#include <array>

#include "console/cp865.h"
#include "console/keys.h"
#include "host/headless_host.h"
#include "shell/program.h"

namespace zirpo::testing {
namespace {

// Keys that mean something somewhere, weighted towards the ones a pupil uses.
constexpr std::array<HostKey, 40> kKeys = {{
    {'e', 0}, {'E', 0}, {'z', 0}, {'o', 0}, {'s', 0}, {'r', 0}, {'n', 0}, {'f', 0},
    {'w', 0}, {'j', 0}, {'l', 0}, {'d', 0}, {'c', 0}, {'p', 0}, {'x', 0}, {'1', 0},
    {'-', 0}, {':', 0}, {'=', 0}, {';', 0}, {'.', 0}, {'*', 0}, {' ', 0}, {' ', 0},
    {key::enter, 0}, {key::enter, 0}, {key::esc, 0}, {key::esc, 0}, {key::backspace, 0},
    {key::tab, 0}, {key::ctrl_y, 0}, {key::ctrl_k, 0}, {key::ctrl_n, 0}, {0x91, 0},
    {0, scan::f1}, {0, scan::up}, {0, scan::down}, {0, scan::left}, {0, scan::right}, {0, scan::pgdn}}};
constexpr std::array<std::uint8_t, 6> kRareScans = {scan::home, scan::end, scan::pgup, scan::ins,
                                                    scan::del, scan::ctrl_pgdn};

// Program lines a pupil types; a macro types one of them and Enter, or a
// whole program followed by a translation and a run.
constexpr std::array<std::string_view, 14> kLines = {
    "VAR X, Y, TÆLLER : INTEGER;", "BEGIN", "READ(X);", "Y := X * 2;", "WHILE Y > 0 DO",
    "Y := Y - 1;", "WRITE(Y)", "END.", "IF X = Y THEN WRITE(X) ELSE WRITE(Y);",
    "X := 40000;", "BEGIN X := X / 0; END;", "TÆLLER := TÆLLER + 1;", "WHILE 0 = 0 DO", "READ(Y, X)"};

bool inside(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

std::string check_invariants(const Program& p) {
  const TextBuffer& t = p.text;
  if (!inside(t.last_line, 0, kLineRecords - 1)) return "last-line index out of range";
  std::array<bool, kLineRecords> seen{};
  for (std::uint8_t r : t.index) {
    // The range test must come first because r indexes seen. It also guards the loop below, which
    // uses these entries to pick records.
    if (r >= kLineRecords || seen[r]) return "line index is not a permutation";
    seen[r] = true;
  }
  for (int n = 0; n < kLineRecords; ++n) {
    const LineRecord& rec = t.records[t.index[static_cast<std::size_t>(n)]];
    if (rec.length > kLineWidth) return "line longer than 28";
    // A record behind the last line is scanned from cell 0, a line in use from its length: with
    // length 3, cells 3 to 27 must be blank.
    for (int c = n > t.last_line ? 0 : rec.length; c < kLineWidth; ++c)
      if (rec.cells[static_cast<std::size_t>(c)] != ' ') return "non-blank cell past a line's end or in a free record";
  }
  if (!inside(t.view.cursor_line, 0, 15) || !inside(t.view.cursor_column, 0, 28)) return "editor cursor out of range";
  if (t.view.view_top < 0 || t.view.view_top + t.view.cursor_line > t.last_line)
    return "editor cursor beyond the text";

  const Console& c = p.console;
  const Window& w = c.window;
  if (!(1 <= w.left && w.left <= w.right && w.right <= 80 && 1 <= w.top && w.top <= w.bottom && w.bottom <= 25))
    return "console window outside the screen";
  if (!inside(c.x, w.left, w.right) || !inside(c.y, w.top, w.bottom)) return "cursor outside the window";
  for (const Cell& cell : c.screen.cells)
    if (cell.attr & 0x80) return "blink attribute on the screen";

  const Machine& m = p.machine;
  if (!inside(m.p, 0, 99)) return "P out of range";
  if (!inside(m.a, -32768, 32767)) return "A outside 16 bits";
  if (!inside(m.code_end_mark, 0, 100)) return "code end mark out of range";
  if (!inside(p.panels.panel_start, 0, 68)) return "panel start out of range";
  if (!inside(p.panels.next_output_line, 1, 7)) return "next output line out of range";
  return {};
}

void RandomKeyHost::check() {
  // Keeps the first failure found; before set_program there is nothing to check.
  if (program_ && failure.empty()) failure = check_invariants(*program_);
  if (!failure.empty()) throw ScriptEnd();
}

void RandomKeyHost::queue_macro(std::uint8_t which) {
  auto type = [&](std::string_view utf8_text) {
    for (char ch : cp(utf8_text)) macro_.push_back({static_cast<std::uint8_t>(ch), 0});
  };
  if (which % 4 != 0) {
    type(kLines[which % kLines.size()]);
    macro_.push_back({key::enter, 0});
    return;
  }
  // A whole program: into the editor, clear, type, translate, run with input.
  type("e");
  macro_.push_back({key::ctrl_k, 0});
  type("yj");
  // Types the first eight lines in rotation: which = 0 starts at VAR and keeps them in order,
  // which = 8 starts at READ(X); and ends with BEGIN.
  for (std::size_t i = 0; i < 8; ++i) {
    type(kLines[(which / 4 + i) % 8]);
    macro_.push_back({key::enter, 0});
  }
  macro_.push_back({key::esc, 0});
  type(which & 0x10 ? "zs" : "zo");
  type("     r7");
  macro_.push_back({key::enter, 0});
}

HostKey RandomKeyHost::next_key() {
  if (keys_delivered >= budget_) throw ScriptEnd();
  ++keys_delivered;
  if (!macro_.empty()) {
    const HostKey k = macro_.front();
    macro_.pop_front();
    polls_until_key_ = 3;
    return k;
  }
  const std::uint8_t b = next_byte_();
  // The byte that starts a macro uses up one key of the budget itself, as the nested call counts
  // again. That call finds the queue filled, so it goes no deeper.
  if (b >= 0xE8 && b < 0xF0) {
    queue_macro(next_byte_());
    return next_key();
  }
  polls_until_key_ = b & 0x3F;  // Run executes a few instructions before the key arrives
  if (b >= 0xF8) return {0, kRareScans[b % kRareScans.size()]};
  if (b >= 0xF0) return {static_cast<std::uint8_t>(next_byte_()), 0};  // any character at all
  // Bytes below 0xE8 that start no macro end up here, 232 values for 40 entries: the first 32
  // entries are hit by six values, the last eight by five. Blank, Enter and Esc stand twice in the
  // table and so get twelve.
  return kKeys[b % kKeys.size()];
}

HostKey RandomKeyHost::wait_key() {
  check();
  return next_key();
}

bool RandomKeyHost::key_available() {
  if (polls_until_key_ > 0) {
    --polls_until_key_;
    return false;
  }
  // Saying yes takes no key: further polls keep answering yes until wait_key fetches one and a new
  // count is set.
  check();
  return true;
}

}  // namespace zirpo::testing
