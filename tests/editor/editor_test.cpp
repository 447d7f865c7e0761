// The editor driven by key scripts: the first key goes to the title screen,
// "e" opens the editor from the main menu.

#include "editor/editor_fixture.h"

namespace zirpo::testing {
namespace {

const std::string kInsertInfo = " Linie:  1 Mode: Indsæt";
// One cell short of a full line, so joining it to any text of two or more cells loses some digits.
const std::string kDigits27 = "123456789012345678901234567";

// The host is returned so that a test can go on adding keys and checks to the same script.
HeadlessHost& open_editor(Harness& h) { return h.script().key(' ').type("e"); }

HeadlessHost& open_editor_with(Harness& h, std::vector<std::string> lines) {
  // The lines are copied into the check, because it runs inside run(), long after this function
  // has returned.
  return h.script().key(' ').then([&h, lines] { load_lines(h, lines); }).type("e");
}

const EditorView& view(const Harness& h) { return h.program.text.view; }

TEST(EditorEntry, StatusPromptInfoLineAndCursor) {
  Harness h;
  open_editor(h).then([&] {
    // Sixteen blanks from column 21 put the title at column 37, where the next line looks for its
    // colour.
    EXPECT_ROW(h, 1, 21, std::string(16, ' ') + " EDIT " + std::string(18, ' '));
    EXPECT_EQ(h.attr(37, 1), attr_of(colour::white, colour::red));
    EXPECT_ROW(h, 3, 1, std::string(80, ' '));
    // The prompt is 24 cells wide, so column 24 has its colour and column 25 does not.
    EXPECT_ROW(h, 24, 1, " ESC: exit Edit         ");
    EXPECT_EQ(h.attr(1, 24), attr_of(colour::black, colour::light_grey));
    EXPECT_EQ(h.attr(24, 24), attr_of(colour::black, colour::light_grey));
    EXPECT_EQ(h.attr(25, 24), attr_of(colour::light_grey, colour::black));  // the rest is untouched
    EXPECT_ROW(h, 23, 1, kInsertInfo + std::string(57, ' '));
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::block);
    EXPECT_EQ(h.screen().cursor_column, 1);
    EXPECT_EQ(h.screen().cursor_row, 6);
  });
  h.run();
}

TEST(EditorEntry, StartsOnTheFirstViewRowOfTheViewAsLeft) {
  Harness h;
  open_editor_with(h, numbered_lines(40))
      .ext(scan::pgdn)
      .type("x")
      .key(key::esc)
      .type("e")
      .then([&] {
        EXPECT_EQ(view(h).view_top, 15);
        EXPECT_EQ(view(h).cursor_line, 0);
        EXPECT_EQ(view(h).cursor_column, 0);
        EXPECT_ROW(h, 23, 1, " Linie: 16 Mode: Indsæt");
      });
  h.run();
}

TEST(EditorEntry, OpensAtTheErrorPositionAndClearsTheFlag) {
  Harness h;
  h.script()
      .key(' ')
      .then([&] {
        load_lines(h, numbered_lines(30));
        Program& p = h.program;
        // The scroll draws into the editor window, so that window is made current first and the
        // full screen is put back for the menu.
        open_editor_window(p.console);
        scroll_view(p.console, p.text, 10);
        full_screen_window(p.console);
        p.compiler.record.error_position_flag = true;
        p.compiler.record.error_position = TextPosition{20, 5};
      })
      .type("e")
      .then([&] {
        EXPECT_FALSE(h.program.compiler.record.error_position_flag);
        EXPECT_EQ(view(h).view_top, 10);
        EXPECT_EQ(view(h).cursor_line, 10);
        EXPECT_EQ(view(h).cursor_column, 4);
        EXPECT_EQ(h.screen().cursor_column, 5);
        EXPECT_EQ(h.screen().cursor_row, 16);
        EXPECT_ROW(h, 23, 1, " Linie: 21 Mode: Indsæt");
      })
      .type("Q")
      .then([&] { EXPECT_EQ(text_line(h, 20), padded("L20 Q")); });
  h.run();
}

TEST(EditorLeave, ReturnsToTheMainMenuWithZirpoOversaetterSelected) {
  Harness h;
  open_editor(h).type("abc").key(key::esc).then([&] {
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    // Two colours are checked on row 3: the selected entry at column 10 and an unselected cell at
    // column 2.
    EXPECT_EQ(h.attr(10, 3), attr_of(colour::black, colour::light_grey));  // ZirpoOversætter
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::light_grey, colour::black));
    EXPECT_ROW(h, 23, 1, std::string(80, ' '));
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
    EXPECT_EQ(h.attr(1, 24), attr_of(colour::light_grey, colour::black));
    EXPECT_EQ(h.screen().cursor_shape, CursorShape::hidden);
    EXPECT_ROW(h, 6, 1, "abc");  // the view stays
    EXPECT_EQ(h.program.console.last_key, key::esc);
  });
  h.run();
}

// The mode is kept with the view and not reset on entry, so one more Ins after reopening brings
// insert mode back.
TEST(EditorLeave, InsertModeSurvivesToTheNextUse) {
  Harness h;
  open_editor(h).ext(scan::ins).then([&] { EXPECT_ROW(h, 23, 1, " Linie:  1 Mode: Erstat"); })
      .key(key::esc)
      .type("e")
      .then([&] {
        EXPECT_FALSE(view(h).insert_mode);
        EXPECT_ROW(h, 23, 1, " Linie:  1 Mode: Erstat");
      })
      .ext(scan::ins)
      .then([&] { EXPECT_ROW(h, 23, 1, kInsertInfo); });
  h.run();
}

TEST(EditorTyping, AOnAnEmptyLine) {
  Harness h;
  open_editor(h).type("A").then([&] {
    EXPECT_EQ(text_line(h, 0), padded("A"));
    // The stored column counts from 0 and the screen from 1, so column 1 shows as screen column 2.
    EXPECT_EQ(view(h).cursor_column, 1);
    EXPECT_ROW(h, 6, 1, padded("A") + "║");
    EXPECT_EQ(h.screen().cursor_column, 2);
    EXPECT_EQ(h.screen().cursor_row, 6);
    EXPECT_EQ(h.attr(1, 6), attr_of(colour::light_grey, colour::black));
  });
  h.run();
}

// After x the cursor stands before A. In overwrite mode y and z then replace A and B, and C stays
// where it was.
TEST(EditorTyping, InsertShiftsAndOverwriteReplaces) {
  Harness h;
  open_editor(h)
      .type("ABC")
      .ext(scan::home)
      .type("x")
      .then([&] { EXPECT_EQ(text_line(h, 0), padded("xABC")); })
      .ext(scan::ins)
      .type("yz")
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("xyzC"));
        EXPECT_EQ(view(h).cursor_column, 3);
        EXPECT_ROW(h, 6, 1, "xyzC ");
      });
  h.run();
}

// Filling the line makes no sound; the next three keys are refused. The first stands at column 28,
// and the other two would push the used cell 28 out of the line, a blank as much as a letter.
TEST(EditorTyping, FullLineBeepsInInsertModeAndIsOverwritten) {
  Harness h;
  const std::string full(28, 'x');
  int bells = 0;
  open_editor(h)
      .type(full)
      .then([&] {
        EXPECT_EQ(view(h).cursor_column, 28);
        bells = h.host.bells;
      })
      .type("Q")  // at column 28
      .ext(scan::home)
      .type("Q")  // cell 28 is used
      .ext(scan::right)
      .key(key::space)
      .then([&] {
        EXPECT_EQ(h.host.bells, bells + 3);
        EXPECT_EQ(text_line(h, 0), full);
        EXPECT_EQ(view(h).cursor_column, 1);
      })
      .ext(scan::ins)
      .type("Q")
      .then([&] {
        // Overwrite mode needs no free cell, so the full line accepts Q at column 1 without a
        // bell.
        EXPECT_EQ(text_line(h, 0), "x" + std::string("Q") + std::string(26, 'x'));
        EXPECT_EQ(h.host.bells, bells + 3);
      })
      .ext(scan::end)
      .type("Z")
      .then([&] {
        // Column 28 has no cell to replace, so this is refused in overwrite mode too.
        EXPECT_EQ(h.host.bells, bells + 4);  // overwrite at column 28
        EXPECT_EQ(view(h).cursor_column, 28);
        EXPECT_EQ(text_line(h, 0).back(), 'x');
      });
  h.run();
}

TEST(EditorTyping, ControlCodesAndHighCodesAreCharacters) {
  Harness h;
  int bells = 0;
  open_editor(h)
      .key(key::tab)
      .type("æøåÆØÅ")
      .then([&] {
        // The tab is kept as one code in one cell and is not expanded to blanks.
        EXPECT_EQ(line_cell(h.program.text, 0, 1), '\t');
        EXPECT_EQ(h.screen().at(1, 6).ch, key::tab);  // drawn as its glyph
        // Compared in the stored form, where a Danish letter takes one cell like any other
        // character.
        EXPECT_EQ(line_text(h.program.text, 0), cp(padded("\tæøåÆØÅ")));
        EXPECT_ROW(h, 6, 2, "æøåÆØÅ");
        EXPECT_EQ(static_cast<std::uint8_t>(line_cell(h.program.text, 0, 2)), 0x91);  // æ
        bells = h.host.bells;
      })
      .ext(scan::home)
      .key(key::bell)
      .then([&] {
        EXPECT_EQ(line_cell(h.program.text, 0, 1), '\a');
        EXPECT_EQ(h.host.bells, bells + 1);  // the line is drawn, and the code rings
        EXPECT_EQ(view(h).cursor_column, 1);
      })
      .ext(scan::end)
      .type("!")
      .then([&] {
        // The bell code now stands in cell 1 with the tab in cell 2. The screen row still begins
        // with the tab's glyph, because ringing does not move the drawing on.
        EXPECT_EQ(h.host.bells, bells + 2);  // every drawing of the line rings again
        // The bell takes no cell: the rest of the line is drawn one to the left.
        EXPECT_ROW(h, 6, 1, "\u25CBæøåÆØÅ!");
      });
  h.run();
}

// Ctrl-Z ends a file when it is read, so the editor never stores it: the
// lines after it would be lost at the next Load.
TEST(EditorTyping, CtrlZIsRefusedWithTheBellInBothModes) {
  Harness h;
  int bells = 0;
  open_editor(h)
      .type("BEGIN")
      .then([&] { bells = h.host.bells; })
      .key(key::ctrl_z)
      .then([&] {
        // One bell, and neither the cursor nor the text moves: the key is refused before anything
        // is stored.
        EXPECT_EQ(h.host.bells, bells + 1);
        EXPECT_EQ(view(h).cursor_column, 5);
        EXPECT_EQ(text_line(h, 0), padded("BEGIN"));
        EXPECT_ROW(h, 6, 1, padded("BEGIN") + "║");
      })
      .type(" X")
      .key(key::enter)
      .type("END.")
      .ext(scan::home)
      .ext(scan::ins)
      .key(key::ctrl_z)
      .then([&] {
        EXPECT_EQ(h.host.bells, bells + 2);
        EXPECT_EQ(view(h).cursor_column, 0);
        EXPECT_EQ(text_line(h, 1), padded("END."));
      })
      .key(key::esc)
      .type("f").type("s").type("opg1").key(key::enter)
      .then([&] {
        // The saved lines are the proof that no Ctrl-Z got into the text. They are written with
        // their blanks, 28 cells and a line end each.
        EXPECT_EQ(h.fs.file("C:\\KURSUS\\OPG1.ZPA"), padded("BEGIN X") + "\r\n" + padded("END.") + "\r\n");
      });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Right may pass the text into the blanks, but 30 presses still stop at 28. Enter there splits off
// an empty tail, so the first line stays whole and a blank one follows.
TEST(EditorCursor, RightStopsAtTheLastCellWhereDelDoesNothingAndEnterAddsALine) {
  Harness h;
  open_editor(h).type("AB").ext(scan::home);
  for (int i = 0; i < 30; ++i) h.script().ext(scan::right);
  h.script()
      .then([&] { EXPECT_EQ(view(h).cursor_column, 28); })
      .ext(scan::del)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("AB"));
        EXPECT_EQ(h.program.text.last_line, 0);
      })
      .key(key::enter)
      .then([&] {
        EXPECT_EQ(h.program.text.last_line, 1);
        EXPECT_EQ(text_line(h, 0), padded("AB"));
        EXPECT_EQ(text_line(h, 1), padded(""));
        EXPECT_EQ(view(h).cursor_line, 1);
        EXPECT_EQ(view(h).cursor_column, 0);
      });
  h.run();
}

// End goes to the column after the last non-blank cell: 0 on the blank line, 2 after "AB" and 28
// when cell 28 is used. Three Left keys from column 2 show that the cursor stops at 0 and does not
// go to the line above.
TEST(EditorCursor, LeftHomeAndEnd) {
  Harness h;
  open_editor_with(h, {"", "AB", std::string(27, ' ') + "X"})
      .ext(scan::end)
      .then([&] { EXPECT_EQ(view(h).cursor_column, 0); })  // blank line
      .ext(scan::down)
      .ext(scan::end)
      .then([&] { EXPECT_EQ(view(h).cursor_column, 2); })
      .ext(scan::left)
      .ext(scan::left)
      .ext(scan::left)
      .then([&] { EXPECT_EQ(view(h).cursor_column, 0); })
      .ext(scan::down)
      .ext(scan::end)
      .then([&] {
        EXPECT_EQ(view(h).cursor_column, 28);  // cell 28 used
        EXPECT_EQ(view(h).cursor_line, 2);
      })
      .ext(scan::home)
      .then([&] { EXPECT_EQ(view(h).cursor_column, 0); });
  h.run();
}

TEST(EditorCursor, UpAndDownStopAtTheEndsOfTheText) {
  Harness h;
  open_editor_with(h, {"a", "b", "c"})
      .ext(scan::up)
      .then([&] {
        EXPECT_EQ(view(h).cursor_line, 0);
        EXPECT_EQ(view(h).view_top, 0);
      })
      .ext(scan::down)
      .ext(scan::down)
      .ext(scan::down)
      .ext(scan::down)
      .then([&] {
        EXPECT_EQ(view(h).cursor_line, 2);
        EXPECT_ROW(h, 23, 1, " Linie:  3");
      });
  h.run();
}

// Del at column 1 takes b, under the cursor, while Backspace from the end takes d, before it. The
// loaded line had four cells; a changed line is stored with all 28.
TEST(EditorDelete, DelAndBackspaceWithinALine) {
  Harness h;
  open_editor_with(h, {"abcd"})
      .ext(scan::right)
      .ext(scan::del)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("acd"));  // padded before the change
        EXPECT_EQ(view(h).cursor_column, 1);
        EXPECT_ROW(h, 6, 1, padded("acd"));
      })
      .ext(scan::end)
      .key(key::backspace)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("ac"));
        EXPECT_EQ(view(h).cursor_column, 2);
      });
  h.run();
}

TEST(EditorDelete, DelJoinsTheNextLineAndLosesWhatPassesCell28) {
  Harness h;
  open_editor_with(h, {"abc", kDigits27, "z"})
      .ext(scan::end)
      .ext(scan::del)
      .then([&] {
        // 3 + 27 = 30 cells, so the last two digits are lost.
        EXPECT_EQ(text_line(h, 0), "abc" + kDigits27.substr(0, 25));
        // The line that moved up is not rewritten and keeps its loaded length of one.
        EXPECT_EQ(text_line(h, 1), "z");
        EXPECT_EQ(h.program.text.last_line, 1);
        EXPECT_EQ(view(h).cursor_column, 3);
        EXPECT_ROW(h, 6, 1, "abc" + kDigits27.substr(0, 25) + "║");
        EXPECT_ROW(h, 7, 1, padded("z"));
        // Three lines became two, so the third view row must be cleared.
        EXPECT_ROW(h, 8, 1, padded(""));
      });
  h.run();
}

// Four Right keys put the cursor two cells after "ab", and the join takes place there, not at the
// end of the text.
TEST(EditorDelete, DelPastTheLineEndKeepsTheBlanksBeforeTheJoinedText) {
  Harness h;
  open_editor_with(h, {"ab", "cd", "ef"})
      .ext(scan::right)
      .ext(scan::right)
      .ext(scan::right)
      .ext(scan::right)
      .ext(scan::del)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("ab  cd"));
        EXPECT_EQ(text_line(h, 1), "ef");
      });
  h.run();
}

// There is no next line to join. The lines also keep their short loaded lengths, so nothing was
// stored again.
TEST(EditorDelete, DelAtTheEndOfTheLastLineDoesNothing) {
  Harness h;
  open_editor_with(h, {"abc", "de"}).ext(scan::down).ext(scan::end).ext(scan::del).then([&] {
    EXPECT_EQ(text_line(h, 0), "abc");
    EXPECT_EQ(text_line(h, 1), "de");
    EXPECT_EQ(h.program.text.last_line, 1);
  });
  h.run();
}

// The text ends up as after Del at the end of the first line. The cursor comes from below and
// lands at the join, row 0 and column 3.
TEST(EditorDelete, BackspaceJoinsToThePreviousLine) {
  Harness h;
  open_editor_with(h, {"abc", kDigits27, "z"})
      .ext(scan::down)
      .key(key::backspace)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), "abc" + kDigits27.substr(0, 25));
        EXPECT_EQ(text_line(h, 1), "z");
        EXPECT_EQ(h.program.text.last_line, 1);
        EXPECT_EQ(view(h).cursor_line, 0);
        EXPECT_EQ(view(h).cursor_column, 3);
        EXPECT_ROW(h, 7, 1, padded("z"));
      });
  h.run();
}

// The first Backspace has no line above it. The second has one, but all its 28 cells are used, so
// the join is refused and the cursor stays on its own line.
TEST(EditorDelete, BackspaceJoinsNothingOntoAFullLineOrAboveLineZero) {
  Harness h;
  const std::string full(28, 'x');
  open_editor_with(h, {full, "b"})
      .key(key::backspace)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), full);
        EXPECT_EQ(view(h).cursor_column, 0);
      })
      .ext(scan::down)
      .key(key::backspace)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), full);
        EXPECT_EQ(text_line(h, 1), "b");
        EXPECT_EQ(h.program.text.last_line, 1);
        EXPECT_EQ(view(h).cursor_line, 1);
        EXPECT_EQ(view(h).cursor_column, 0);
      });
  h.run();
}

TEST(EditorDelete, JoiningTheLastLineUpLeavesItBlank) {
  // delete_line only blanks the last line, so the line count stays.
  Harness h;
  open_editor_with(h, {"ab", "cd"}).ext(scan::down).key(key::backspace).then([&] {
    EXPECT_EQ(text_line(h, 0), padded("abcd"));
    EXPECT_EQ(text_line(h, 1), padded(""));
    EXPECT_EQ(h.program.text.last_line, 1);
  });
  h.run();
}

TEST(EditorDelete, BackspaceOnViewRowZeroScrollsUpFirst) {
  Harness h;
  open_editor_with(h, numbered_lines(30));
  // Fifteen Down keys reach the last row and five more scroll to view top 5; fifteen Up keys then
  // reach row 0 without scrolling.
  for (int i = 0; i < 20; ++i) h.script().ext(scan::down);
  for (int i = 0; i < 15; ++i) h.script().ext(scan::up);
  h.script()
      .then([&] {
        EXPECT_EQ(view(h).view_top, 5);
        EXPECT_EQ(view(h).cursor_line, 0);
      })
      .key(key::backspace)
      .then([&] {
        // The scroll by one puts L5 on row 1, and the join brings the cursor back to row 0, after
        // "L4".
        EXPECT_EQ(view(h).view_top, 4);
        EXPECT_EQ(view(h).cursor_line, 0);
        EXPECT_EQ(view(h).cursor_column, 2);
        EXPECT_EQ(text_line(h, 4), padded("L4L5"));
        EXPECT_EQ(text_line(h, 5), "L6");
        EXPECT_EQ(h.program.text.last_line, 28);
        EXPECT_ROW(h, 6, 1, padded("L4L5"));
        EXPECT_ROW(h, 7, 1, padded("L6"));
      });
  h.run();
}

TEST(EditorDelete, BackspaceKeepsItsLineWhenTheViewTopIsAboveItsBound) {
  // Deleting lines at the view top leaves it above last line - 15; the
  // scroll then moves it further than one line, and the join must still
  // take the cursor's own line.
  Harness h;
  open_editor_with(h, numbered_lines(40)).ext(scan::pgdn).ext(scan::pgdn);
  for (int i = 0; i < 15; ++i) h.script().key(key::ctrl_y);
  h.script()
      .then([&] {
        EXPECT_EQ(view(h).view_top, 24);
        EXPECT_EQ(h.program.text.last_line, 24);
        EXPECT_EQ(text_line(h, 24), "L39");
      })
      .key(key::backspace)
      .then([&] {
        EXPECT_EQ(view(h).view_top, 9);
        EXPECT_EQ(text_line(h, 23), padded("L23L39"));
        // A line just below the new view top, which must not be mistaken for the cursor's line.
        EXPECT_EQ(text_line(h, 10), "L10");
        EXPECT_EQ(view(h).cursor_line, 14);
        EXPECT_EQ(view(h).cursor_column, 3);
        EXPECT_ROW(h, 20, 1, padded("L23L39"));
      });
  h.run();
}

// Both halves are stored again at full width, while "next" merely moves down and keeps its loaded
// length.
TEST(EditorSplit, EnterSplitsAndMovesToTheNewLine) {
  Harness h;
  open_editor_with(h, {"HELLO", "next"})
      .ext(scan::right)
      .ext(scan::right)
      .key(key::enter)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("HE"));
        EXPECT_EQ(text_line(h, 1), padded("LLO"));
        EXPECT_EQ(text_line(h, 2), "next");
        EXPECT_EQ(h.program.text.last_line, 2);
        EXPECT_EQ(view(h).cursor_line, 1);
        EXPECT_EQ(view(h).cursor_column, 0);
        EXPECT_ROW(h, 7, 1, padded("LLO"));
        EXPECT_ROW(h, 8, 1, padded("next"));
      });
  h.run();
}

// The split is the same as with Enter, but the cursor stays at the end of the first half.
TEST(EditorSplit, CtrlNSplitsAndStays) {
  Harness h;
  open_editor_with(h, {"HELLO"}).ext(scan::right).ext(scan::right).key(key::ctrl_n).then([&] {
    EXPECT_EQ(text_line(h, 0), padded("HE"));
    EXPECT_EQ(text_line(h, 1), padded("LLO"));
    EXPECT_EQ(view(h).cursor_line, 0);
    EXPECT_EQ(view(h).cursor_column, 2);
  });
  h.run();
}

// Both split keys are ignored in overwrite mode: no line is added and the cursor does not move.
TEST(EditorSplit, OverwriteModeDoesNotSplit) {
  Harness h;
  open_editor_with(h, {"HELLO"}).ext(scan::ins).ext(scan::right).key(key::enter).key(key::ctrl_n).then([&] {
    EXPECT_EQ(h.program.text.last_line, 0);
    EXPECT_EQ(text_line(h, 0), "HELLO");
    EXPECT_EQ(view(h).cursor_column, 1);
  });
  h.run();
}

TEST(EditorSplit, EnterOnTheLastViewRowScrolls) {
  Harness h;
  open_editor_with(h, numbered_lines(20));
  for (int i = 0; i < 15; ++i) h.script().ext(scan::down);
  h.script().key(key::enter).then([&] {
    EXPECT_EQ(view(h).view_top, 1);
    EXPECT_EQ(view(h).cursor_line, 15);
    EXPECT_EQ(text_line(h, 15), padded(""));
    EXPECT_EQ(text_line(h, 16), padded("L15"));
    EXPECT_ROW(h, 21, 1, padded("L15"));
    EXPECT_ROW(h, 6, 1, padded("L1"));
    EXPECT_ROW(h, 23, 1, " Linie: 17");
  });
  h.run();
}

TEST(EditorSplit, AFullBufferRefusesAndEditingGoesOn) {
  Harness h;
  open_editor_with(h, numbered_lines(201))
      .key(key::enter)
      .key(key::esc)  // ends the wait of the buffer-full message
      .then([&] {
        EXPECT_EQ(h.program.text.last_line, 200);
        EXPECT_EQ(text_line(h, 0), "L0");
        EXPECT_EQ(text_line(h, 1), "L1");
        EXPECT_ROW(h, 1, 37, " EDIT ");
      })
      .type("Q")
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("QL0"));
        EXPECT_ROW(h, 6, 1, padded("QL0"));  // the editor window is current again
      });
  h.run();
}

// Ten lines fit in the 16 view rows, so there is nothing to scroll, and the page keys do not move
// the cursor row instead.
TEST(EditorScroll, PageKeysOnAShortTextDoNothing) {
  Harness h;
  open_editor_with(h, numbered_lines(10)).ext(scan::down).ext(scan::pgdn).ext(scan::pgup).then([&] {
    EXPECT_EQ(view(h).view_top, 0);
    EXPECT_EQ(view(h).cursor_line, 1);
  });
  h.run();
}

// The view top goes 0, 15, 24, 24 and 9. The second step is cut short because L39 must stay on the
// last row, 39 - 15 = 24. PgUp counts back from there, so it does not return to 15.
TEST(EditorScroll, PgDnAndPgUpMoveByFifteenWithinTheText) {
  Harness h;
  open_editor_with(h, numbered_lines(40))
      .ext(scan::down)
      .ext(scan::pgdn)
      .then([&] {
        EXPECT_EQ(view(h).view_top, 15);
        EXPECT_EQ(view(h).cursor_line, 1);
        EXPECT_ROW(h, 6, 1, padded("L15"));
        EXPECT_ROW(h, 23, 1, " Linie: 17");
      })
      .ext(scan::pgdn)
      .then([&] { EXPECT_EQ(view(h).view_top, 24); })
      .ext(scan::pgdn)
      .then([&] {
        EXPECT_EQ(view(h).view_top, 24);
        EXPECT_ROW(h, 21, 1, padded("L39"));
      })
      .ext(scan::pgup)
      .then([&] { EXPECT_EQ(view(h).view_top, 9); });
  h.run();
}

TEST(EditorScroll, CtrlPgDnAndCtrlPgUpGoToTheEndsOfTheText) {
  Harness h;
  open_editor_with(h, numbered_lines(40))
      .ext(scan::ctrl_pgdn)
      .then([&] {
        EXPECT_EQ(view(h).view_top, 24);
        EXPECT_EQ(view(h).cursor_line, 15);
        // The line is chosen before the column, which is the end of the new line and not of the
        // old one.
        EXPECT_EQ(view(h).cursor_column, 3);  // after "L39"
        EXPECT_EQ(h.screen().cursor_column, 4);
        EXPECT_EQ(h.screen().cursor_row, 21);
        EXPECT_ROW(h, 23, 1, " Linie: 40");
      })
      .ext(scan::ctrl_pgup)
      .then([&] {
        EXPECT_EQ(view(h).view_top, 0);
        EXPECT_EQ(view(h).cursor_line, 0);
        EXPECT_EQ(view(h).cursor_column, 0);
        EXPECT_ROW(h, 6, 1, padded("L0"));
      });
  h.run();
}

// With two lines the cursor goes to row 1, the last line, and not to the bottom row of the view.
TEST(EditorScroll, CtrlPgDnOnAShortTextGoesToItsLastLine) {
  Harness h;
  open_editor_with(h, {"a", "bcd"}).ext(scan::ctrl_pgdn).then([&] {
    EXPECT_EQ(view(h).view_top, 0);
    EXPECT_EQ(view(h).cursor_line, 1);
    EXPECT_EQ(view(h).cursor_column, 3);
  });
  h.run();
}

// The cursor moves within the view first and scrolls at its edge. Of 17 Down keys, 15 move and two
// scroll, giving view top 2. Of 16 Up keys, 15 move and one scrolls, giving 1.
TEST(EditorScroll, DownAndUpScrollAtTheEdgesOfTheView) {
  Harness h;
  open_editor_with(h, numbered_lines(20));
  for (int i = 0; i < 17; ++i) h.script().ext(scan::down);
  h.script().then([&] {
    EXPECT_EQ(view(h).view_top, 2);
    EXPECT_EQ(view(h).cursor_line, 15);
    EXPECT_ROW(h, 6, 1, padded("L2"));
  });
  for (int i = 0; i < 16; ++i) h.script().ext(scan::up);
  h.script().then([&] {
    EXPECT_EQ(view(h).view_top, 1);
    EXPECT_EQ(view(h).cursor_line, 0);
  });
  h.run();
}

// The first Ctrl-Y removes a line with one below it, so "c" moves up under the cursor, which goes
// to column 0. The second meets the last line, which is blanked, and both the count and the cursor
// row stay.
TEST(EditorLines, CtrlYRemovesALineOrBlanksTheLast) {
  Harness h;
  open_editor_with(h, {"a", "bcd", "c"})
      .ext(scan::down)
      .ext(scan::end)
      .key(key::ctrl_y)
      .then([&] {
        EXPECT_EQ(h.program.text.last_line, 1);
        EXPECT_EQ(text_line(h, 1), "c");
        EXPECT_EQ(view(h).cursor_column, 0);
        EXPECT_ROW(h, 7, 1, padded("c"));
        EXPECT_ROW(h, 8, 1, padded(""));
      })
      .key(key::ctrl_y)
      .then([&] {
        EXPECT_EQ(h.program.text.last_line, 1);  // the last line is blanked
        EXPECT_EQ(text_line(h, 1), padded(""));
        EXPECT_EQ(view(h).cursor_line, 1);
      });
  h.run();
}

// The text keeps at least one line, so last_line stays 0 and does not become -1.
TEST(EditorLines, CtrlYOnTheOnlyLineBlanksIt) {
  Harness h;
  open_editor(h).type("abc").key(key::ctrl_y).then([&] {
    EXPECT_EQ(h.program.text.last_line, 0);
    EXPECT_EQ(text_line(h, 0), padded(""));
    EXPECT_EQ(view(h).cursor_column, 0);
    EXPECT_ROW(h, 6, 1, padded(""));
  });
  h.run();
}

// Ctrl-K takes the next key whatever it is: j is not typed and F1 does not open the help box. The
// d afterwards is typed as usual, directly after "abc".
TEST(EditorCtrlK, OtherSecondKeysDoNothing) {
  Harness h;
  open_editor(h)
      .type("abc")
      .key(key::ctrl_k)
      .type("j")
      .key(key::ctrl_k)
      .ext(scan::f1)
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("abc"));
        EXPECT_FALSE(h.program.editor.editor_help_shown);
        EXPECT_EQ(h.program.console.last_key, key::space);  // an extended second key counts as a blank
      })
      .type("d")
      .then([&] { EXPECT_EQ(text_line(h, 0), padded("abcd")); });
  h.run();
}

// The Esc is taken by Ctrl-K, yet it still ends the editor, and the text stays as typed.
TEST(EditorCtrlK, EscAsTheSecondKeyLeavesTheEditor) {
  Harness h;
  open_editor(h).type("abc").key(key::ctrl_k).key(key::esc).then([&] {
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_ROW(h, 23, 1, std::string(80, ' '));
    EXPECT_EQ(text_line(h, 0), padded("abc"));
  });
  h.run();
}

// These scan codes must change nothing: no text, no cursor move, no bell, and the editor stays
// open.
TEST(EditorKeys, UnboundExtendedKeysAreIgnored) {
  Harness h;
  int bells = 0;
  open_editor(h)
      .type("ab")
      .then([&] { bells = h.host.bells; })
      .ext(60)   // F2
      .ext(119)  // Ctrl-Home
      .then([&] {
        EXPECT_EQ(text_line(h, 0), padded("ab"));
        EXPECT_EQ(view(h).cursor_column, 2);
        EXPECT_EQ(h.host.bells, bells);
        EXPECT_ROW(h, 1, 37, " EDIT ");
      });
  h.run();
}

TEST(EditorKeys, AnExtendedKeyWithScanCode27EndsTheEditorLikeEsc) {
  // The loop ends on the last key 27, and an extended key's last key is its
  // scan code (Alt-] on the keyboard).
  Harness h;
  open_editor(h).type("ab").ext(27).then([&] {
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_ROW(h, 23, 1, std::string(80, ' '));
    EXPECT_EQ(text_line(h, 0), padded("ab"));
  });
  h.run();
}

// The keys are tried on a text long enough to scroll, so the view moves while the panel's start,
// mode and drawn row 7 stay as they were.
TEST(EditorKeys, ArrowKeysAndTabLeaveTheMemoryPanelAlone) {
  Harness h;
  open_editor_with(h, numbered_lines(40))
      .ext(scan::pgdn)
      .ext(scan::down)
      .ext(scan::ctrl_pgdn)
      .key(key::tab)
      .then([&] {
        EXPECT_EQ(h.program.panels.panel_start, 0);
        EXPECT_FALSE(h.program.panels.instruction_view);  // Tab is typed, not a panel key
        EXPECT_ROW(h, 7, 50, "  1:│      0 │");
      });
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
