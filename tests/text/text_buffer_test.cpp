/*
 * Tests the text buffer behind the editor and the view that shows sixteen of its lines at a time.
 * Lines live in fixed records reached through an index, so the tests copy the index first and then
 * check how its entries move. The buffer tests work directly on a cleared text. The view tests put
 * their steps in a script callback behind the key that ends the title screen, so they run only
 * once h.run has brought the program that far.
 */
#include "text/text_buffer.h"

#include <algorithm>

#include "console/boxes.h"
#include "editor/editor.h"
#include "shell/program_screen.h"
#include "support/golden_screen.h"
#include "support/harness.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

// The four invariants that hold after every buffer operation.
::testing::AssertionResult invariants_hold(const TextBuffer& t) {
  std::array<bool, kLineRecords> seen{};
  for (std::uint8_t r : t.index) {
    if (r >= kLineRecords || seen[r]) return ::testing::AssertionFailure() << "index is no permutation at record " << int(r);
    seen[r] = true;
  }
  if (t.last_line < 0 || t.last_line > kLineRecords - 1)
    return ::testing::AssertionFailure() << "last line " << t.last_line;
  // Entries after the last line are the free records. They must keep the full length of 28 as well
  // as blanks, not merely be blank past a shorter length.
  for (int n = t.last_line + 1; n < kLineRecords; ++n) {
    const LineRecord& r = t.records[t.index[static_cast<std::size_t>(n)]];
    if (r.length != kLineWidth || std::any_of(r.cells.begin(), r.cells.end(), [](char c) { return c != ' '; }))
      return ::testing::AssertionFailure() << "free record of entry " << n << " is not 28 blanks";
  }
  // Walks the records themselves, not the index, so lines in use and free records are both
  // covered.
  for (int r = 0; r < kLineRecords; ++r) {
    const LineRecord& rec = t.records[static_cast<std::size_t>(r)];
    for (int c = rec.length; c < kLineWidth; ++c)
      if (rec.cells[static_cast<std::size_t>(c)] != ' ')
        return ::testing::AssertionFailure() << "record " << r << " has a character past its length";
  }
  return ::testing::AssertionSuccess();
}

// Hides the two-argument function inside this namespace, so the call has to name that one in full.
std::string padded(std::string_view s) { return ::zirpo::testing::padded(s, kLineWidth); }

// A text of n lines "L0", "L1", ...
void make_lines(Program& p, int n) {
  clear_text(p.text);
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      ASSERT_TRUE(insert_line(p.text, i));
    }
    store_line(p.text, i, padded("L" + std::to_string(i)));
    ASSERT_TRUE(invariants_hold(p.text));
  }
}

struct TextBufferTest : ::testing::Test {
  Harness h;
  Program& p = h.program;
  TextBuffer& t = h.program.text;
  void SetUp() override { clear_text(t); }
};

TEST_F(TextBufferTest, ClearTextGivesOneBlankLineAndResetsTheView) {
  make_lines(p, 5);
  t.view = EditorView{3, 2, 7, false};
  clear_text(t);
  EXPECT_EQ(t.last_line, 0);
  for (int n = 0; n < kLineRecords; ++n) EXPECT_EQ(t.index[static_cast<std::size_t>(n)], n);
  EXPECT_EQ(line_text(t, 0), std::string(28, ' '));
  EXPECT_EQ(t.view.view_top, 0);
  EXPECT_EQ(t.view.cursor_line, 0);
  EXPECT_EQ(t.view.cursor_column, 0);
  EXPECT_TRUE(t.view.insert_mode);
  EXPECT_TRUE(invariants_hold(t));
}

TEST_F(TextBufferTest, AppendingMovesNoEntry) {
  make_lines(p, 4);
  const auto before = t.index;
  // The last line is 3, so entry 4 is already the first free one and becomes the new line where it
  // stands.
  ASSERT_TRUE(insert_line(p.text, 4));
  EXPECT_EQ(t.last_line, 4);
  for (int n = 0; n <= 4; ++n) EXPECT_EQ(t.index[static_cast<std::size_t>(n)], before[static_cast<std::size_t>(n)]);
  EXPECT_EQ(line_text(t, 4), std::string(28, ' '));
  EXPECT_TRUE(invariants_hold(t));
}

TEST_F(TextBufferTest, InsertingInTheMiddleShiftsTheFollowingEntries) {
  make_lines(p, 4);
  const auto before = t.index;
  ASSERT_TRUE(insert_line(p.text, 1));
  EXPECT_EQ(t.last_line, 4);
  EXPECT_EQ(t.index[0], before[0]);
  EXPECT_EQ(t.index[1], before[4]);  // the first free record
  for (int n = 2; n <= 4; ++n) EXPECT_EQ(t.index[static_cast<std::size_t>(n)], before[static_cast<std::size_t>(n - 1)]);
  EXPECT_EQ(line_text(t, 1), std::string(28, ' '));
  EXPECT_EQ(line_text(t, 2), padded("L1"));
  EXPECT_EQ(line_text(t, 4), padded("L3"));
  ASSERT_TRUE(insert_line(p.text, 0));
  EXPECT_EQ(line_text(t, 1), padded("L0"));
  EXPECT_TRUE(invariants_hold(t));
}

TEST_F(TextBufferTest, TwoHundredLinesTakeOneMore) {
  make_lines(p, 200);
  EXPECT_EQ(t.last_line, 199);
  ASSERT_TRUE(insert_line(p.text, 100));
  EXPECT_EQ(t.last_line, 200);
  EXPECT_EQ(line_text(t, 200), padded("L199"));
  EXPECT_TRUE(invariants_hold(t));
}

TEST(TextBufferFull, TheTwoHundredAndSecondLineIsRefusedAfterTheMessage) {
  Harness h;
  Program& p = h.program;
  // Stays -1 until the call returns, which tells a call still waiting from one that refused and
  // gave 0.
  int result = -1;
  std::array<std::uint8_t, kLineRecords> index_before{};
  h.script().key(' ').then([&] {
    make_lines(p, 201);
    index_before = p.text.index;
    ProgramScreen screen(p);
    // Does not return until Esc is read, so the keys and the callback that follow are handled
    // while this callback is still active.
    result = insert_editor_line(p.console, screen, p.text, 5) ? 1 : 0;
  }).key('x').key(key::enter).ext(scan::down).then([&] {
    EXPECT_EQ(result, -1);  // still waiting for Esc
    EXPECT_EQ(p.panels.panel_start, 1);
    EXPECT_ROW(h, 9, 6, " ╔══");
    EXPECT_ROW(h, 10, 13, "Ikke plads til flere");
    EXPECT_ROW(h, 11, 15, "linier i editoren");
    EXPECT_ROW(h, 12, 17, " Tryk på ESC ");
    EXPECT_EQ(h.attr(13, 10), attr_of(colour::black, colour::light_grey));
  }).key(key::esc).then([&] {
    EXPECT_EQ(result, 0);
    EXPECT_EQ(p.text.last_line, 200);
    EXPECT_EQ(p.text.index, index_before);
    EXPECT_EQ(line_text(p.text, 5), padded("L5"));
    EXPECT_TRUE(invariants_hold(p.text));
    // The box is gone and the editor window is current again.
    EXPECT_ROW(h, 10, 1, "L4                          ║");
    const Window w = window_bounds(p.console);
    EXPECT_EQ(w.left, 1);
    EXPECT_EQ(w.top, 6);
    EXPECT_EQ(w.right, 28);
    EXPECT_EQ(w.bottom, 25);
  });
  h.run();
  // Repeated outside the script: if the callbacks had never run, their checks could not fail, but
  // result would still be -1.
  EXPECT_EQ(result, 0);
}

TEST_F(TextBufferTest, DeletingLineThreeOfTen) {
  make_lines(p, 10);
  const auto before = t.index;
  delete_line(t, 3);
  EXPECT_EQ(t.last_line, 8);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(t.index[static_cast<std::size_t>(n)], before[static_cast<std::size_t>(n)]);
  for (int n = 3; n <= 8; ++n) EXPECT_EQ(t.index[static_cast<std::size_t>(n)], before[static_cast<std::size_t>(n + 1)]);
  // The record of the deleted line goes to entry 9, the first free one now that the last line is
  // 8.
  EXPECT_EQ(t.index[9], before[3]);
  EXPECT_EQ(t.records[before[3]].cells[0], ' ');
  EXPECT_EQ(line_text(t, 3), padded("L4"));
  EXPECT_TRUE(invariants_hold(t));
}

TEST_F(TextBufferTest, DeletingTheLastLineOnlyBlanksIt) {
  make_lines(p, 10);
  delete_line(t, 9);
  EXPECT_EQ(t.last_line, 9);
  EXPECT_EQ(line_text(t, 9), std::string(28, ' '));
  EXPECT_EQ(line_text(t, 8), padded("L8"));
  EXPECT_TRUE(invariants_hold(t));

  store_line(t, 0, padded("ONLY"));
  for (int i = 0; i < 9; ++i) delete_line(t, 0);
  EXPECT_EQ(t.last_line, 0);
  EXPECT_EQ(line_text(t, 0), std::string(28, ' '));  // line 9 (blank) moved up to 0
  store_line(t, 0, padded("ONLY"));
  // A single line is also the last one, so it is blanked and stays; the text never drops below one
  // line.
  delete_line(t, 0);
  EXPECT_EQ(t.last_line, 0);
  EXPECT_EQ(line_text(t, 0), std::string(28, ' '));
  EXPECT_TRUE(invariants_hold(t));
}

TEST_F(TextBufferTest, LineEnd) {
  // The end is the column of the last non-blank, counted from 1, and 0 for a blank line. Blanks
  // before it count: "A  B" ends at 4 and " x" at 2.
  const std::pair<std::string, int> cases[] = {
      {std::string(27, ' ') + "X", 28}, {"", 0}, {std::string(28, ' '), 0}, {"A", 1},
      {"A  B", 4},                      {"ABC", 3}, {std::string(28, 'x'), 28}, {" x", 2},
  };
  for (const auto& [text, expected] : cases) {
    store_line(t, 0, text);
    EXPECT_EQ(line_end(t, 0), expected) << '"' << text << '"';
    EXPECT_TRUE(invariants_hold(t));
  }
}

TEST_F(TextBufferTest, StoreLineKeepsAShortLineShortAndCutsALongOne) {
  store_line(t, 0, "ABC");
  EXPECT_EQ(line_text(t, 0), "ABC");
  EXPECT_EQ(line_cell(t, 0, 3), 'C');
  for (int c = 4; c <= 28; ++c) EXPECT_EQ(line_cell(t, 0, c), ' ') << c;
  EXPECT_TRUE(invariants_hold(t));

  store_line(t, 0, std::string(30, 'z'));
  EXPECT_EQ(line_text(t, 0), std::string(28, 'z'));
  store_line(t, 0, "Q");  // a shorter text blanks what the longer one left
  EXPECT_EQ(line_cell(t, 0, 2), ' ');
  EXPECT_EQ(line_text(t, 0), "Q");
  EXPECT_TRUE(invariants_hold(t));
}

TEST(EditorView, ScrollViewClamps) {
  struct Case {
    int lines, top_before, amount, top_after;
  };
  // Sixteen rows are visible, so the top goes no further than lines - 16 and not below 0: 40 lines
  // allow 24, 17 allow 1, 16 allow 0. From 15 by 15 the sum 30 is cut to 24. An amount of 0 still
  // brings a top of 30 back to 24.
  const Case cases[] = {
      {10, 0, 15, 0},   {40, 0, 15, 15},   {40, 15, 15, 24}, {40, 24, 15, 24}, {40, 24, -15, 9},
      {40, 9, -15, 0},  {40, 0, -1, 0},    {40, 3, 200, 24}, {40, 24, -200, 0}, {16, 0, 1, 0},
      {17, 0, 1, 1},    {201, 0, 250, 185}, {40, 30, 0, 24},  // a top left too high by deletion comes back
  };
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    for (const Case& c : cases) {
      make_lines(p, c.lines);
      open_editor_window(p.console);
      p.text.view.view_top = c.top_before;
      scroll_view(p.console, p.text, c.amount);
      EXPECT_EQ(p.text.view.view_top, c.top_after) << c.lines << " lines from " << c.top_before << " by " << c.amount;
      if (c.top_before != c.top_after) {
        EXPECT_EQ(h.row(6, 1, 28), padded("L" + std::to_string(c.top_after)));
        const int last_row_line = c.top_after + 15;
        EXPECT_EQ(h.row(21, 1, 28), last_row_line < c.lines ? padded("L" + std::to_string(last_row_line))
                                                            : std::string(28, ' '));
      }
    }
    full_screen_window(p.console);
  });
  h.run();
}

// The one routine that brings a line into view: for the error line, the
// source line of P and the token of a step translation.
TEST(EditorView, ScrollViewToLineShowsTheLineWithTheLeastMovement) {
  struct Case {
    int lines, top_before, line, top_after;
  };
  const Case cases[] = {
      {40, 0, 10, 0},   {40, 0, 15, 0},  {40, 0, 16, 1},  {40, 0, 39, 24}, {40, 24, 3, 3},
      {40, 24, 24, 24}, {40, 5, -1, 0},  {20, 0, 30, 4},  {201, 0, 200, 185},
      {20, 10, 19, 10},  // a top left too high by deletion still shows the line: no move
  };
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    for (const Case& c : cases) {
      make_lines(p, c.lines);
      open_editor_window(p.console);
      p.text.view.view_top = c.top_before;
      const bool moved = scroll_view_to_line(p.console, p.text, c.line);
      EXPECT_EQ(p.text.view.view_top, c.top_after) << c.lines << " lines from " << c.top_before << " to " << c.line;
      EXPECT_EQ(moved, c.top_before != c.top_after) << c.line;
      if (moved) {
        EXPECT_EQ(h.row(6, 1, 28), padded("L" + std::to_string(c.top_after)));
      }
    }
    full_screen_window(p.console);
  });
  h.run();
}

TEST(EditorView, DrawViewFromBlanksRowsPastTheLastLine) {
  Harness h;
  Program& p = h.program;
  h.script().key(' ').then([&] {
    make_lines(p, 20);
    open_editor_window(p.console);
    p.text.view.view_top = 4;
    // Fills all sixteen rows with L4 to L19, so the second drawing has something to blank.
    draw_view_from(p.console, p.text, 0);
    for (int i = 0; i < 10; ++i) delete_line(p.text, 0);  // the top is now past the bound
    draw_view_from(p.console, p.text, 0);
    EXPECT_EQ(h.row(6, 1, 28), padded("L14"));
    EXPECT_EQ(h.row(11, 1, 28), padded("L19"));
    for (int row = 12; row <= 21; ++row) EXPECT_EQ(h.row(row, 1, 28), std::string(28, ' ')) << row;
    EXPECT_EQ(h.row(12, 29, 29), "║");
    full_screen_window(p.console);
  });
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
