// Where the editor opens after a translation: on the error for a real error,
// as after any other use for an aborted translation, and never outside the
// text window.

#include "editor/editor_fixture.h"
#include "support/random_key_host.h"

namespace zirpo::testing {
namespace {

const EditorView& view(const Harness& h) { return h.program.text.view; }

// The cursor is on a view row, and the screen's cursor stands on that row.
::testing::AssertionResult cursor_in_window(const Harness& h) {
  const EditorView& v = view(h);
  if (v.cursor_line < 0 || v.cursor_line > 15)
    return ::testing::AssertionFailure() << "cursor line " << v.cursor_line << "\n" << screen_dump(h.screen());
  if (h.screen().cursor_row != 6 + v.cursor_line || h.screen().cursor_column != v.cursor_column + 1)
    return ::testing::AssertionFailure() << "screen cursor at " << h.screen().cursor_column << ","
                                         << h.screen().cursor_row << "\n" << screen_dump(h.screen());
  return ::testing::AssertionSuccess();
}

// Blank lines, then Esc at StepOversætter's first wait: the first scan has
// already found the text's end ("Program kan ikke slutte her" at the last
// line's last cell), and the Esc overrules it.
TEST(EditorAfterAbort, EscAtTheFirstStepWaitOverBlankLines) {
  for (int enters : {20, 59}) {
    Harness h;
    HeadlessHost& s = h.script().key(' ').type("E");
    for (int i = 0; i < enters; ++i) s.key(key::enter);
    s.key(key::esc).type("Z").type("S")
        .then([&] { EXPECT_ROW(h, 24, 1, " MELLEMRUM: Start oversættelse"); })
        .key(key::esc)
        .then([&] {
          EXPECT_ROW(h, 4, 1, " Oversættelse afbrudt");
          EXPECT_FALSE(h.program.compiler.record.error_position_flag);
        })
        .key(' ')
        .type("E")
        .then([&] {
          EXPECT_EQ(view(h).view_top, 0) << enters;
          EXPECT_EQ(view(h).cursor_line, 0) << enters;
          EXPECT_EQ(view(h).cursor_column, 0) << enters;
          EXPECT_TRUE(cursor_in_window(h)) << enters;
          EXPECT_ROW(h, 23, 1, " Linie:  1 Mode: Indsæt");
        })
        .type("Q")
        .then([&] {
          EXPECT_EQ(text_line(h, 0), padded("Q")) << enters;
          EXPECT_ROW(h, 6, 1, padded("Q") + "║");
          EXPECT_ROW(h, 23, 1, " Linie:  1 Mode: Indsæt");
          EXPECT_TRUE(cursor_in_window(h)) << enters;
        });
    h.run();
    EXPECT_TRUE(h.script().script_done()) << enters;
  }
}

// A real error still opens the editor on it, below the first screenful too.
TEST(EditorAfterError, OpensOnTheErrorBelowTheFirstScreenful) {
  Harness h;
  std::vector<std::string> lines(30, "");
  lines[0] = "VAR X : INTEGER;";
  lines[1] = "BEGIN";
  lines[25] = "   X := Y";
  lines[26] = "END.";
  h.script().key(' ').then([&] { load_lines(h, lines); })
      .type("Z").type("O")
      .idle(1 << 30)  // no key during the translation
      .then([&] { EXPECT_NE(h.row(4).find("Tryk på ESC"), std::string::npos) << screen_dump(h.screen()); })
      .key(key::esc)  // into the editor, on the error
      .then([&] {
        EXPECT_EQ(view(h).view_top, 10);
        EXPECT_EQ(view(h).cursor_line, 15);
        const TextPosition e = h.program.compiler.record.error_position;
        EXPECT_EQ(e.line, 25);
        EXPECT_EQ(view(h).cursor_column, e.column - 1);
        EXPECT_TRUE(cursor_in_window(h));
        EXPECT_ROW(h, 23, 1, " Linie: 26 Mode: Indsæt");
      });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// An error position left from before the text or the view changed: the view
// moves just far enough to show the line, within the text.
TEST(EditorAfterError, AnErrorPositionOutsideTheViewIsBroughtIntoIt) {
  struct Case {
    int lines, view_top;
    TextPosition error;
    int want_top, want_row, want_column;
  } cases[] = {
      {40, 0, {30, 5}, 15, 15, 4},   // below the view
      {40, 24, {3, 1}, 3, 0, 0},     // above it
      {40, 10, {12, 28}, 10, 2, 27}, // in view: as the command loop left it
      {3, 0, {60, 5}, 0, 2, 4},      // past the text's end (another text loaded since)
  };
  for (const Case& c : cases) {
    Harness h;
    h.script().key(' ').then([&] {
      load_lines(h, numbered_lines(c.lines));
      Program& p = h.program;
      open_editor_window(p.console);
      scroll_view(p.console, p.text, c.view_top);
      full_screen_window(p.console);
      p.compiler.record.error_position_flag = true;
      p.compiler.record.error_position = c.error;
    }).type("e").then([&] {
      EXPECT_EQ(view(h).view_top, c.want_top) << c.error.line;
      EXPECT_EQ(view(h).cursor_line, c.want_row) << c.error.line;
      EXPECT_EQ(view(h).cursor_column, c.want_column) << c.error.line;
      EXPECT_TRUE(cursor_in_window(h)) << c.error.line;
      const int line = c.want_top + c.want_row;
      EXPECT_ROW(h, 6 + c.want_row, 1, "L" + std::to_string(line));  // the view shows it
    }).type("#").then([&] {
      const int line = c.want_top + c.want_row;
      EXPECT_EQ(text_line(h, line)[static_cast<std::size_t>(c.want_column)], '#') << c.error.line;
    });
    h.run();
    EXPECT_TRUE(h.script().script_done()) << c.error.line;
  }
}

// What the whole-program fuzzer found: its 25 bytes (the title key, E, 17
// Enters, Esc, Z, S, Esc at the first step wait, Space, E) as the fuzz
// target feeds them, with every invariant checked at each key.
TEST(FuzzFindings, CursorLeftTheWindowAfterAnAbortedStepTranslation) {
  const std::uint8_t input[] = {22, 1, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
                                24, 24, 24, 24, 24, 26, 2,  4,  26, 22, 1};
  static_assert(sizeof input == 25);
  std::size_t pos = 0;
  RandomKeyHost host([&]() -> std::uint8_t { return pos < sizeof input ? input[pos++] : 0; },
                     static_cast<long>(sizeof input));
  FixedFileSystem fs;
  RecordingPrinter printer;
  Program program(host, fs, printer);
  host.set_program(&program);
  try {
    run_program(program);
  } catch (const ScriptEnd&) {
  }
  EXPECT_EQ(host.failure, "") << screen_dump(program.console.screen);
  EXPECT_EQ(host.keys_delivered, 25);
  EXPECT_EQ(program.text.last_line, 17);
  EXPECT_NE(screen_dump(program.console.screen).find(" EDIT "), std::string::npos);
}

}  // namespace
}  // namespace zirpo::testing
