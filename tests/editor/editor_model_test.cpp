// The editor against a small model of its key rules, over random key
// sequences on texts of 1, 16, 17, 40, 200 and 201 lines: after every key the
// text, the view and cursor, the mode, the beeps, the help box flag, the
// drawn view rows, the info line and the visible cursor must agree.

#include <random>
#include <stdexcept>

#include "editor/editor_fixture.h"

namespace zirpo::testing {
namespace {

// Lines are kept 28 cells long; Backspace on view row 0 keeps its own text
// line when the view top lies above its bound, as the editor does.
struct Model {
  // The index is the logical line number. After setup there is at least one line, because
  // remove_line blanks the last one instead of erasing it.
  std::vector<std::string> lines;
  // top is the text line on view row 0, row runs from 0 to 15, and column from 0 to 28, where 28
  // is the place after the last cell.
  int top = 0, row = 0, column = 0;
  bool insert = true, help = false, refused = false;
  int bells = 0;

  int last() const { return static_cast<int>(lines.size()) - 1; }
  int line() const { return top + row; }
  // Gives the column after the last non-blank cell, so "AB" gives 2. The loop stops at 1 for both
  // "A" and a blank line, and the final test tells them apart as 1 and 0.
  int end_of(int n) const {
    int c = 28;
    while (c > 1 && lines[n][c - 1] == ' ') --c;
    return lines[n][c - 1] == ' ' ? 0 : c;
  }
  void scroll(int n) {
    int t = std::max(0, top + n);
    if (t + 15 > last()) t = std::max(last() - 15, 0);
    top = t;
  }
  void remove_line(int n) {
    if (last() == 0 || n == last()) lines[last()] = std::string(28, ' ');
    else lines.erase(lines.begin() + n);
  }
  // Pads a short line and drops what passes cell 28, which is how joined text gets lost.
  static std::string cut(std::string s) {
    s.resize(28, ' ');
    return s;
  }

  void extended(std::uint8_t scan) {
    switch (scan) {
      case scan::up: if (row > 0) --row; else scroll(-1); break;
      case scan::down:
        if (line() < last()) {
          if (row < 15) ++row;
          else scroll(+1);
        }
        break;
      case scan::left: if (column > 0) --column; break;
      case scan::right: if (column < 28) ++column; break;
      case scan::home: column = 0; break;
      case scan::end: column = end_of(line()); break;
      case scan::pgup: scroll(-15); break;
      case scan::pgdn: scroll(+15); break;
      case scan::ctrl_pgup: scroll(-200); column = 0; row = 0; break;
      // The order matters: end_of needs line(), which is right only after top and row are set.
      // min() puts the cursor on the last line of a text shorter than the view.
      case scan::ctrl_pgdn: scroll(+200); row = std::min(15, last()); column = end_of(line()); break;
      case scan::ins: insert = !insert; break;
      case scan::f1: help = !help; break;
      case scan::del: {
        std::string& s = lines[line()];
        // Text at or right of the cursor means a deletion within the line. Column 28 does nothing
        // at all, not even a join. Otherwise the next line is joined at the cursor, keeping the
        // blanks before it.
        if (end_of(line()) > column || column == 28) {
          if (column < 28) s = cut(s.erase(column, 1));
        } else if (line() < last()) {
          s = cut(s.substr(0, column) + lines[line() + 1]);
          remove_line(line() + 1);
        }
        break;
      }
      default: break;
    }
  }

  void ordinary(std::uint8_t k) {
    switch (k) {
      case key::backspace:
        if (column > 0) {
          lines[line()] = cut(lines[line()].erase(column - 1, 1));
          --column;
          return;
        }
        if (row == 0 && top > 0) {
          // The text line is remembered because scroll may move the view by more than one line;
          // the row is then worked out again from the new top.
          const int l = line();
          scroll(-1);
          row = l - top;
        }
        if (row > 0 && end_of(line() - 1) < 28) {
          // The join column is taken before the join changes the line's end, and row is lowered
          // only after remove_line, which still needs the cursor's old line.
          const int e = end_of(line() - 1);
          lines[line() - 1] = cut(lines[line() - 1].substr(0, e) + lines[line()]);
          remove_line(line());
          --row;
          column = e;
        }
        return;
      case key::enter:
      case key::ctrl_n: {
        // Overwrite mode returns before the full-buffer test, so Enter gives no beep there even
        // with 201 lines.
        if (!insert) return;
        if (last() >= 200) {
          ++bells;  // the buffer-full message box
          refused = true;
          return;
        }
        const int l = line();
        // A copy, since lines[l] is cut before its tail is inserted and the insertion may move the
        // strings.
        const std::string s = lines[l];
        lines[l] = cut(s.substr(0, column));
        lines.insert(lines.begin() + l + 1, cut(s.substr(column)));
        if (k == key::enter) {
          column = 0;
          if (row < 15) ++row;
          else if (l < last()) scroll(+1);
        }
        return;
      }
      case key::ctrl_y: remove_line(line()); column = 0; return;
      default: {
        std::string& s = lines[line()];
        // Insert mode refuses when cell 28 is in use, since shifting would lose it. Overwrite mode
        // refuses only at column 28.
        if (column == 28 || (insert && s[27] != ' ')) {
          ++bells;
          return;
        }
        if (insert) s = cut(s.insert(column, 1, static_cast<char>(k)));
        else s[column] = static_cast<char>(k);
        ++column;
      }
    }
  }

  void press(HostKey k) {
    // Cleared for every key, so it tells about the latest one alone.
    refused = false;
    if (k.ch == 0) extended(k.scan);
    else ordinary(k.ch);
  }
};

// What differs between the program and the model, or "".
std::string differences(const Harness& h, const Model& m, int bells) {
  const Program& p = h.program;
  const EditorView& v = p.text.view;
  std::string d;
  if (p.text.last_line != m.last()) d += " last line";
  // The smaller count keeps both indexes in range when the line counts differ. Loaded lines keep
  // their short length in the program, so they are padded before the comparison.
  for (int n = 0; n <= std::min(m.last(), p.text.last_line); ++n)
    if (padded(text_line(h, n)) != m.lines[static_cast<std::size_t>(n)]) d += " line " + std::to_string(n);
  if (v.view_top != m.top || v.cursor_line != m.row || v.cursor_column != m.column) d += " view";
  if (v.insert_mode != m.insert) d += " mode";
  if (bells != m.bells) d += " bells";
  if (p.editor.editor_help_shown != m.help || h.row(17, 46, 46) != (m.help ? "┌" : " ")) d += " help";
  for (int r = 0; r < 16; ++r) {
    // View rows past the end of the text must be blank.
    const int n = m.top + r;
    if (h.row(r + 6, 1, 28) != (n <= m.last() ? m.lines[static_cast<std::size_t>(n)] : std::string(28, ' ')))
      d += " row " + std::to_string(r);
  }
  const std::string info = " Linie:" + std::string(m.line() + 1 < 10 ? "  " : m.line() + 1 < 100 ? " " : "") +
                           std::to_string(m.line() + 1) + (m.insert ? " Mode: Indsæt" : " Mode: Erstat");
  if (h.row(23, 1, 23) != info) d += " info line";
  // At column 28 the cursor stays behind the info line.
  const int want_column = m.column < 28 ? m.column + 1 : 24, want_row = m.column < 28 ? m.row + 6 : 23;
  if (h.screen().cursor_column != want_column || h.screen().cursor_row != want_row) d += " cursor";
  return d;
}

// Thrown from a check to leave run() at the first difference; later keys would start from states
// that no longer match.
struct StopAtFirstDifference {};

void check_random_keys(unsigned seed, int line_count) {
  static const HostKey kKeys[] = {
      {'a', 0}, {'b', 0}, {key::enter, 0}, {key::ctrl_n, 0}, {key::ctrl_y, 0}, {key::backspace, 0},
      {key::backspace, 0}, {0, scan::del}, {0, scan::up}, {0, scan::down}, {0, scan::down}, {0, scan::left},
      {0, scan::right}, {0, scan::right}, {0, scan::home}, {0, scan::end}, {0, scan::pgup}, {0, scan::pgdn},
      {0, scan::ctrl_pgup}, {0, scan::ctrl_pgdn}, {0, scan::ins}, {0, scan::f1}};
  // The raw generator output is used with %, so a seed gives the same keys with any standard
  // library.
  std::mt19937 rng(seed);
  Harness h;
  Model m;
  const std::vector<std::string> text = numbered_lines(line_count);
  for (const std::string& s : text) m.lines.push_back(Model::cut(s));
  h.script().key(' ').then([&h, text] { load_lines(h, text); }).type("e");
  int first_bells = 0;
  // The model counts bells from zero, so those rung before the editor was ready are subtracted.
  h.script().then([&] { first_bells = h.host.bells; });

  std::vector<Model> expected;
  expected.reserve(600);
  for (int i = 0; i < 300; ++i) {
    std::vector<HostKey> keys{kKeys[rng() % std::size(kKeys)]};
    // Thirty characters are more than a line holds, so in insert mode the run also reaches the
    // refusal.
    if (rng() % 12 == 0) keys.assign(30, HostKey{'x', 0});  // fills a line
    for (HostKey k : keys) {
      // The model runs ahead while the script is still being built. A copy is stored after each
      // key, and the queued check finds it by index, which stays good when the vector grows.
      m.press(k);
      expected.push_back(m);
      h.script().raw(k);
      if (m.refused) h.script().key(key::esc);  // ends the buffer-full message
      const std::size_t step = expected.size() - 1;
      h.script().then([&h, &expected, &first_bells, step, seed] {
        const std::string d = differences(h, expected[step], h.host.bells - first_bells);
        if (d.empty()) return;
        ADD_FAILURE() << "seed " << seed << ", key " << step << ":" << d << "\n" << screen_dump(h.screen());
        throw StopAtFirstDifference{};
      });
    }
  }
  try {
    h.run();
  } catch (const StopAtFirstDifference&) {
  }
}

TEST(EditorModel, RandomKeySequencesAgreeWithTheKeyRules) {
  // Sixteen lines just fill the view and 17 are the first to scroll; 200 leave room for one more
  // line and 201 leave none. The seed holds the line count in its last three digits: 1016 is the
  // first run with 16 lines.
  for (int lines : {1, 16, 17, 40, 200, 201})
    for (unsigned seed = 1; seed <= 8; ++seed) check_random_keys(seed * 1000 + static_cast<unsigned>(lines), lines);
}

}  // namespace
}  // namespace zirpo::testing
