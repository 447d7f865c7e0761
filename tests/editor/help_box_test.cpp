// The two help boxes: the editor help box of F1 inside the editor, and the
// instruction help box of F1 in the menus. Nothing is saved under either;
// removing them must leave the screen exactly as it was.

#include "editor/editor_fixture.h"

namespace zirpo::testing {
namespace {

const char* const kEditorHelp[] = {
    "┌───────── Editor hjælp ─────────┐",
    "│                                │",
    "│ Home/End:       liniestart/slut│",
    "│ Ctrl-PgUp/PgDn: tekststart/slut│",
    "│ Ctrl-n:         indsæt linie   │",
    "│ Ctrl-y:         slet linie     │",
    "│ Ctrl-k y:       slet al tekst  │",
    "│                                │",
    "└──────── F1: slet hjælp ────────┘",
};

// Rows whose cells differ between two screens, as a readable list.
std::string differing_rows(const Screen& a, const Screen& b) {
  std::string rows;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kColumns; ++col)
      if (!(a.at(col, row) == b.at(col, row))) {
        rows += std::to_string(row) + " (from column " + std::to_string(col) + ") ";
        break;
      }
  return rows;
}

// A machine worth repainting: cells in both panel columns under the box,
// a moved panel, and output lines.
void fill_machine(Harness& h) {
  Program& p = h.program;
  for (int a = 0; a < 100; ++a) p.machine.cells[static_cast<std::size_t>(a)] = static_cast<std::int16_t>(a * 7 - 50);
  p.panels.panel_start = 4;
  p.machine_panels.draw_memory_panel();
  for (int i = 1; i <= 6; ++i) p.machine_panels.put_output_line("UD " + std::to_string(i));
}

TEST(EditorHelp, F1DrawsTheBoxAndKeepsEditing) {
  Harness h;
  h.script().key(' ').type("e").type("ab").ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.editor.editor_help_shown);
    for (int i = 0; i < 9; ++i) {
      EXPECT_ROW(h, 17 + i, 46, kEditorHelp[i]);
      EXPECT_EQ(h.attr(46, 17 + i), attr_of(colour::black, colour::light_grey));
      EXPECT_EQ(h.attr(79, 17 + i), attr_of(colour::black, colour::light_grey));
    }
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 3);
    EXPECT_EQ(h.screen().cursor_row, 6);
  }).type("c").then([&] {
    EXPECT_ROW(h, 6, 1, padded("abc"));  // the editor window is current again
    EXPECT_ROW(h, 23, 1, " Linie:  1 Mode: Indsæt");
  });
  h.run();
}

TEST(EditorHelp, SecondF1LeavesTheScreenAsItWas) {
  Harness h;
  Screen before;
  h.script()
      .key(' ')
      .then([&] { fill_machine(h); })
      .type("e")
      .type("abc")
      .then([&] { before = h.screen(); })
      .ext(scan::f1)
      .ext(scan::f1)
      .then([&] {
        EXPECT_FALSE(h.program.editor.editor_help_shown);
        EXPECT_EQ(differing_rows(before, h.screen()), "") << screen_dump(h.screen());
      });
  h.run();
}

TEST(EditorHelp, LeavingTheEditorRemovesTheBox) {
  Harness h;
  Screen before;
  h.script()
      .key(' ')
      .then([&] { fill_machine(h); })
      .then([&] { before = h.screen(); })
      .type("e")
      .ext(scan::f1)
      .key(key::esc)
      .then([&] {
        EXPECT_FALSE(h.program.editor.editor_help_shown);
        for (int row = 17; row <= 25; ++row)
          for (int col = 46; col <= 80; ++col)
            EXPECT_EQ(h.screen().at(col, row), before.at(col, row)) << "at " << col << "," << row;
      })
      .type("e")
      .then([&] { EXPECT_FALSE(h.program.editor.editor_help_shown); });  // not up again
  h.run();
}

TEST(InstructionHelp, SecondF1InTheMainMenuLeavesTheScreenAsItWas) {
  Harness h;
  Screen before;
  h.script()
      .key(' ')
      .then([&] {
        fill_machine(h);
        load_lines(h, numbered_lines(20));
        before = h.screen();
      })
      .ext(scan::f1)
      .then([&] {
        EXPECT_TRUE(h.program.shell.help_shown);
        EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
        EXPECT_ROW(h, 21, 3, "└─ F1:slet hjælp ─┘");
      })
      .ext(scan::f1)
      .then([&] {
        EXPECT_FALSE(h.program.shell.help_shown);
        EXPECT_EQ(differing_rows(before, h.screen()), "") << screen_dump(h.screen());
      });
  h.run();
}

TEST(InstructionHelp, EditHidesItBeforeTheEditorOpens) {
  Harness h;
  h.script().key(' ').then([&] { load_lines(h, {"abc"}); }).ext(scan::f1).type("e").then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 1, padded("abc") + "║");
    EXPECT_ROW(h, 7, 1, std::string(28, ' ') + "║");
  });
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
