// Ctrl-K Y: the delete-all question in a plain message box.

#include "editor/editor_fixture.h"

namespace zirpo::testing {
namespace {

// The tests read the cursor and mode through this, so they compare what the editor stored and not
// only what the screen shows.
const EditorView& view(const Harness& h) { return h.program.text.view; }

// The calls on the script only queue keys and checks; nothing happens until run(), which is why
// the checks capture by reference and before and bells must live as long as the test.
TEST(EditorDeleteAll, AsksInAPlainMessageBoxAndNKeepsTheText) {
  Harness h;
  Screen before;
  int bells = 0;
  h.script()
      .key(' ')
      .then([&] { load_lines(h, numbered_lines(20)); })
      .type("e")
      .ext(scan::end)
      .then([&] {
        before = h.screen();
        bells = h.host.bells;
      })
      .key(key::ctrl_k)
      .type("y")
      .then([&] {
        EXPECT_ROW(h, 10, 14, "Skal hele teksten i");
        EXPECT_ROW(h, 11, 11, "editoren slettes (j/n)? ");
        EXPECT_ROW(h, 9, 7, "╔══════════════════════════════╗");
        EXPECT_EQ(h.attr(14, 10), attr_of(colour::black, colour::light_grey));
        EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden);
        // The question itself rings once, and the wrong answer further down adds the second bell.
        EXPECT_EQ(h.host.bells, bells + 1);
      })
      .type("x")  // not an answer: beeps and keeps asking
      .then([&] { EXPECT_EQ(h.host.bells, bells + 2); })
      .type("n")
      .then([&] {
        EXPECT_EQ(h.program.text.last_line, 19);
        EXPECT_EQ(text_line(h, 5), "L5");
        EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
        // Comparing all 25 x 80 cells with the picture taken before Ctrl-K proves that the box
        // puts back what it covered, frame included.
        for (int row = 1; row <= 25; ++row)
          for (int col = 1; col <= 80; ++col)
            EXPECT_EQ(h.screen().at(col, row), before.at(col, row)) << "at " << col << "," << row;
      })
      .type("Q")
      .then([&] { EXPECT_EQ(text_line(h, 0), padded("L0Q")); });  // editing goes on where it was
  h.run();
}

// The keys first move every value off its default: PgDn in 40 lines gives view top 15, Down gives
// row 1 and End gives column 3 after "L16". Zeros afterwards therefore come from the clearing,
// while overwrite mode must survive it. Ctrl-Y is accepted as second key in place of a plain y.
TEST(EditorDeleteAll, YesClearsTheTextAndKeepsTheMode) {
  for (const char* answer : {"j", "J", "y", "Y"}) {
    Harness h;
    h.script()
        .key(' ')
        .then([&] { load_lines(h, numbered_lines(40)); })
        .type("e")
        .ext(scan::ins)
        .ext(scan::pgdn)
        .ext(scan::down)
        .ext(scan::end)
        .key(key::ctrl_k)
        .key(key::ctrl_y)
        .type(answer)
        .then([&] {
          EXPECT_EQ(h.program.text.last_line, 0) << answer;
          EXPECT_EQ(text_line(h, 0), padded(""));
          EXPECT_EQ(view(h).view_top, 0);
          EXPECT_EQ(view(h).cursor_line, 0);
          EXPECT_EQ(view(h).cursor_column, 0);
          EXPECT_FALSE(view(h).insert_mode);
          EXPECT_ROW(h, 23, 1, " Linie:  1 Mode: Erstat");
          // All 16 view rows must be blank, with the frame in column 29 still standing.
          for (int row = 6; row <= 21; ++row) EXPECT_ROW(h, row, 1, std::string(28, ' ') + "║");
          EXPECT_EQ(h.screen().cursor_column, 1);
          EXPECT_EQ(h.screen().cursor_row, 6);
        });
    h.run();
  }
}

}  // namespace
}  // namespace zirpo::testing
