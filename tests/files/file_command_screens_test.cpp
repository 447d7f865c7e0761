// The file commands' screens, step by step: after each key the whole screen
// is compared with the screen written out in screens/ (one file per screen,
// named after its scenario), every character, colour and the cursor. Each
// order of boxes, removals and prompt changes leaves a different screen
// behind: what a removed box leaves (the machine panels and
// the editor view repainted, the rule and the divider drawn again, a box
// under it kept), the prompt and message lines, the file line.
//
// Colour letters (support/golden_screen.h): '.' normal, 'N' swapped/dialog/
// list, 'p' panel, 't' title, 'r' status, 'o' output, 'f' output frame,
// 'a' alert, 'h' highlight, 'w' the empty field, 'g' the file line.

#include <functional>

#include "console/boxes.h"
#include "files/files.h"
#include "shell/menus.h"
#include "support/golden_screen.h"
#include "support/harness.h"

namespace zirpo::testing {
namespace {

// The FILE menu at start-up: nothing loaded, the file line shows the drive.

// The expected screen of that name in screens/ beside this file.
GoldenScreen screen_file(const std::string& name) {
  // The directory comes from this source's own path as the compiler saw it, cut at the last '/',
  // so that path must contain one and must still lead to the sources when the test runs.
  const std::string here(__FILE__);
  return read_golden_screen(here.substr(0, here.rfind('/')) + "/screens/" + name + ".txt");
}

// Only queues keys: Space passes the title, "f" opens the FILE menu, and the letter starts the
// command. Nothing happens until h.run(). The returned host takes the rest of the script, so a
// caller must append its keys in the order the program will read them.
HeadlessHost& file_command(Harness& h, const char* letter) { return h.script().key(' ').type("f").type(letter); }

// A failed open costs two Escs: the first removes the box and brings the name field back, the
// second leaves the field. The cases differ only in the name typed and in how the file system is
// prepared, and all of them stay in the FILE menu.
TEST(LoadScreens, OpenFailuresStepByStep) {
  struct Case {
    const char* what;
    const char* typed;
    // Runs on a new Harness before any key is delivered, so the file system is already in its
    // failing state when the command opens the name.
    std::function<void(Harness&)> setup;
    GoldenScreen box;    // the box that waits for Esc
    GoldenScreen after;  // the field again
  } cases[] = {
      {"file not found", "nofile", [](Harness&) {},
       screen_file("load_open_failures_step_by_step_file_not_found_1"),
       screen_file("load_open_failures_step_by_step_file_not_found_2")},
      {"path not found", "nodir\\opg1", [](Harness&) {},
       screen_file("load_open_failures_step_by_step_path_not_found_1"),
       screen_file("load_open_failures_step_by_step_path_not_found_2")},
      {"other failure", "opg1",
       [](Harness& h) {
         // The file has to exist here. Without it the open would fail as "file not found", and the
         // box for other failures would not be reached.
         h.fs.add_file("OPG1.ZPA", "A\r\n");
         h.fs.fail_open = true;
       },
       screen_file("load_open_failures_step_by_step_other_failure_1"),
       screen_file("load_open_failures_step_by_step_other_failure_2")},
      {"a drive that does not exist", "x:", [](Harness&) {},
       screen_file("load_open_failures_step_by_step_a_drive_that_does_not_exist_1"),
       screen_file("load_open_failures_step_by_step_a_drive_that_does_not_exist_2")},
      {"a wildcard matching nothing in a root", "*.txt", [](Harness& h) { h.fs.change_directory("\\"); },
       screen_file("load_open_failures_step_by_step_a_wildcard_matching_nothing_in_a_root_1"),
       screen_file("load_open_failures_step_by_step_a_wildcard_matching_nothing_in_a_root_2")},
  };
  for (const Case& t : cases) {
    Harness h;
    t.setup(h);
    file_command(h, "l").type(t.typed).key(key::enter).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), t.box)) << t.what;
    }).key(key::esc).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), t.after)) << t.what;
      // A failed load must not fall back to the main menu, as a successful one does.
      EXPECT_EQ(h.program.shell.current_menu, MenuId::file) << t.what;
    }).key(key::esc);
    h.run();
    // The screen checks are steps of the script, so a run that stopped early would skip them
    // without failing. A finished script shows that they were reached.
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

// Load with a picker: a file gone before Enter, and Esc.
TEST(LoadScreens, PickerThenMissingFileOrEsc) {
  const GoldenScreen picker = screen_file("load_picker_then_missing_file_or_esc_picker_1");
  const GoldenScreen missing = screen_file("load_picker_then_missing_file_or_esc_missing_1");
  const GoldenScreen field_again = screen_file("load_picker_then_missing_file_or_esc_field_again_1");
  const GoldenScreen escaped = screen_file("load_picker_then_missing_file_or_esc_escaped_1");
  // Both runs share the picker screen and part at the second key: Enter takes the first name,
  // which is gone by then, while Esc gives the list up.
  for (bool esc : {false, true}) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", "A\r\n");
    h.fs.add_file("OPG2.ZPA", "B\r\n");
    file_command(h, "l").key(key::enter).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), picker));
      // Removed while the list is on the screen. The picker still offers the name, so Enter
      // chooses it and the failure comes from the open that follows.
      h.fs.remove("OPG1.ZPA");
    }).key(esc ? key::esc : key::enter).then([&] {
      EXPECT_TRUE(screen_is(h.screen(), esc ? escaped : missing)) << esc;
    });
    // Only the missing file puts up a box, so only this run needs an extra Esc to get from the box
    // to the field. The Esc queued after this block belongs to both runs.
    if (!esc) {
      h.script().key(key::esc).then([&] { EXPECT_TRUE(screen_is(h.screen(), field_again)); });
    }
    h.script().key(key::esc);
    h.run();
    EXPECT_TRUE(h.script().script_done()) << esc;
  }
}

TEST(LoadScreens, DirectoryChangeAndASuccessfulLoad) {
  Harness h;
  h.fs.add_file("C:\\KURSUS\\SUB\\OPG1.ZPA", "BEGIN\r\nEND.\r\n");
  // The trailing backslash makes the name a directory. The command changes to it from C:\KURSUS
  // and stays in the field, so "opg1" can be typed at once and is found in SUB as OPG1.ZPA.
  file_command(h, "l").type("sub\\").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\KURSUS\\SUB");
    EXPECT_TRUE(screen_is(h.screen(), screen_file("load_directory_change_and_a_successful_load_1")));
  }).type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("load_directory_change_and_a_successful_load_2")));
    EXPECT_EQ(h.program.shell.current_menu, MenuId::main);
    EXPECT_EQ(h.program.files.current_file_name, "OPG1.ZPA");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Loading with the reports: from the field to the main menu, box by box.
TEST(LoadScreens, ReportsAfterReading) {
  std::string long_file;
  // One file that earns both reports: it has 202 lines, and the sixth (i == 5) holds 30
  // characters, two more than the 28 cells of an editor line. The other lines have three
  // characters, so only one is too wide.
  for (int i = 0; i < 202; ++i) long_file += std::string(i == 5 ? 30 : 3, 'X') + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    // Passed on to the file system's fail_read_at. The case that has to be read to its end uses
    // -1.
    long fail_read_at;
    std::vector<GoldenScreen> boxes;  // each waits for Esc
    GoldenScreen end;
    bool loaded;
  } cases[] = {
      {"a read error", "BEGIN\r\nEND.\r\n", 3,
       {screen_file("load_reports_after_reading_a_read_error_1")},
       screen_file("load_reports_after_reading_a_read_error_2"),
       false},
      {"too long and long lines", long_file, -1,
       {screen_file("load_reports_after_reading_too_long_and_long_lines_1"),
        screen_file("load_reports_after_reading_too_long_and_long_lines_2")},
       screen_file("load_reports_after_reading_too_long_and_long_lines_3"),
       true},
  };
  for (const Case& t : cases) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", t.bytes);
    h.fs.fail_read_at = t.fail_read_at;
    file_command(h, "l").type("opg1").key(key::enter);
    // The queued checks run in h.run(), after this loop has ended. They refer to elements of
    // t.boxes, which live as long as the table, so box must stay a reference: a copy made for each
    // turn would be gone by then.
    for (const GoldenScreen& box : t.boxes) {
      h.script().then([&] { EXPECT_TRUE(screen_is(h.screen(), box)) << t.what; }).key(key::esc);
    }
    h.script().then([&] {
      EXPECT_TRUE(screen_is(h.screen(), t.end)) << t.what;
      // After a read error the current file name is still empty. A file that was cut short or had
      // lines too long does count as loaded and gives its name.
      EXPECT_EQ(h.program.files.current_file_name, t.loaded ? "OPG1.ZPA" : "") << t.what;
    });
    h.run();
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

TEST(SaveScreens, WriteFailure) {
  Harness h;
  // The failure is placed at the very start of the writing. The file can still be created, which
  // separates this case from the one that sets fail_create.
  h.fs.fail_write_at = 0;
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_write_failure_1")));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_write_failure_2")));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// "n" returns to the field with the name kept, so Enter alone submits it again and the same
// question comes back. "j" then saves, and the command ends in the FILE menu, where a successful
// Load would have gone on to the main menu.
TEST(SaveScreens, OverwriteAnsweredNoThenYes) {
  Harness h;
  h.fs.add_file("OPG1.ZPA", "OLD\r\n");
  const GoldenScreen question = screen_file("save_overwrite_answered_no_then_yes_question_1");
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), question));
  }).type("n").then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_overwrite_answered_no_then_yes_1")));
  }).key(key::enter).then([&] {
    // The name comes back in capitals, in the field's colours.
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_overwrite_answered_no_then_yes_2")));
  }).type("j").then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_overwrite_answered_no_then_yes_3")));
    EXPECT_EQ(h.program.shell.current_menu, MenuId::file);
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
  // No text was entered, so what is saved is the editor's single empty line, written as its 28
  // blank cells and a line end. "OLD" is gone, which shows that the file was replaced and not
  // added to.
  EXPECT_EQ(h.fs.file("OPG1.ZPA"), std::string(28, ' ') + "\r\n");
}

TEST(SaveScreens, CreateFailureThenEsc) {
  Harness h;
  h.fs.fail_create = true;
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_create_failure_then_esc_1")));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_create_failure_then_esc_2")));
  }).key(key::esc).then([&] {
    // Leaving with Esc redraws no file line: the typed name shows only later.
    EXPECT_TRUE(screen_is(h.screen(), screen_file("save_create_failure_then_esc_3")));
    // The typed name has become the current one although no file was created. It is in capitals
    // and has no extension at this point.
    EXPECT_EQ(h.program.files.current_file_name, "OPG1");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(DirScreens, NoMatch) {
  Harness h;
  file_command(h, "d").type("*.txt").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("dir_no_match_1")));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("dir_no_match_2")));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(DirScreens, ThirtyFourNamesPageAndScrollTheMemoryPanel) {
  Harness h;
  // The files are empty because only their names matter here. 34 of them are more than one page of
  // the listing holds, so PgDn has somewhere to go.
  for (int i = 0; i < 34; ++i) h.fs.add_file("F" + std::to_string(i) + ".ZPA", "");
  const GoldenScreen first_page = screen_file("dir_thirty_four_names_page_and_scroll_the_memory_panel_first_page_1");
  file_command(h, "d").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), first_page));
  }).ext(scan::pgdn).then([&] {
    // PgDn pages the listing and, through the key reader, the memory panel.
    EXPECT_EQ(h.program.panels.panel_start, 16);
    EXPECT_TRUE(screen_is(h.screen(), screen_file("dir_thirty_four_names_page_and_scroll_the_memory_panel_1")));
  }).ext(scan::pgup).then([&] {
    EXPECT_EQ(h.program.panels.panel_start, 0);
    EXPECT_TRUE(screen_is(h.screen(), screen_file("dir_thirty_four_names_page_and_scroll_the_memory_panel_2")));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("dir_thirty_four_names_page_and_scroll_the_memory_panel_3")));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(ChangeDirScreens, FailureThenSuccess) {
  Harness h;
  file_command(h, "c").then([&] {
    EXPECT_ROW(h, 6, 6, "C:\\KURSUS ");
  }).type("nix").key(key::enter).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("change_dir_failure_then_success_1")));
  }).key(key::esc).then([&] {
    EXPECT_TRUE(screen_is(h.screen(), screen_file("change_dir_failure_then_success_2")));
  }).type("\\").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\");
    EXPECT_TRUE(screen_is(h.screen(), screen_file("change_dir_failure_then_success_3")));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

}  // namespace
}  // namespace zirpo::testing

namespace zirpo::testing {
namespace {

// The picker's selection rules, run on a list of n entries with the keys
// scripted before the call: the index it returns, and the bells.
TEST(PickerSelection, MovesAtThePageEdges) {
  // Entries stand three to a row and 33 to a page, so the index is 33 * page + 3 * row + column,
  // counted from 0. With 40 entries, three Downs reach 9, and PgDn aims at 42, which is past the
  // end and becomes 39. PgUp then gives 6, not 9: it keeps the place actually reached, not the one
  // before PgDn.
  struct Case {
    const char* what;
    int entries;
    std::function<void(HeadlessHost&)> keys;
    int chosen;
    // Only keys the picker does not know ring the bell. A move that is blocked at an edge is
    // silent, which is why the edge cases expect 0.
    int bells;
  } cases[] = {
      {"Left and Up at row 1, column 1 do nothing", 8, [](HeadlessHost& k) { k.ext(scan::left).ext(scan::up); }, 0, 0},
      {"Left from column 1 goes to column 3 of the row before", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::left); }, 2, 0},
      {"Right from column 3 goes to column 1 of the next row", 8,
       [](HeadlessHost& k) { k.ext(scan::right).ext(scan::right).ext(scan::right); }, 3, 0},
      {"Right stops at the last column used of the last row", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::right).ext(scan::right); }, 7, 0},
      {"Down stops above a gap in the last row", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::right).ext(scan::right).ext(scan::down); }, 5, 0},
      {"Down into the last row where it holds an entry", 8,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::right).ext(scan::down).ext(scan::down); }, 7, 0},
      {"Right at the end of a full page stays", 33,
       [](HeadlessHost& k) {
         // Ten Downs reach index 30 in the eleventh row, and the last two find no row below. Two
         // Rights then lead to 32, and the third has no next row to wrap to.
         for (int i = 0; i < 12; ++i) k.ext(scan::down);
         k.ext(scan::right).ext(scan::right).ext(scan::right);
       },
       32, 0},
      {"PgDn to a short page below its last row takes its last entry", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::down).ext(scan::down).ext(scan::pgdn); }, 39, 0},
      {"PgDn onto the last row beyond its last column takes its last entry", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::right).ext(scan::right).ext(scan::pgdn); }, 39, 0},
      {"PgDn keeps a selection that holds an entry", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::right).ext(scan::right).ext(scan::pgdn); }, 38, 0},
      {"PgUp keeps the row and column", 40,
       [](HeadlessHost& k) { k.ext(scan::down).ext(scan::down).ext(scan::down).ext(scan::pgdn).ext(scan::pgup); }, 6, 0},
      {"PgDn on the last page and PgUp on the first do nothing", 8,
       [](HeadlessHost& k) { k.ext(scan::right).ext(scan::pgdn).ext(scan::pgup); }, 1, 0},
      {"Letters, Enter's neighbours and Home beep", 8,
       [](HeadlessHost& k) { k.type("K").key(key::tab).ext(scan::home).ext(scan::right); }, 1, 3},
  };
  for (const Case& t : cases) {
    Harness h;
    // No program runs in this test, so the console has to be connected to the scripted host by
    // hand before anything is drawn or read.
    start_console(h.program.console, h.host);
    std::vector<std::string> entries;
    for (int i = 0; i < t.entries; ++i) entries.push_back("E" + std::to_string(i));
    t.keys(h.script());
    // Enter ends the picker and makes it return the selection. It must be queued before the call,
    // because file_picker reads its keys until it has an answer.
    h.script().key(key::enter);
    // The picker is called directly and not through a file command, so the test puts up the list
    // box first.
    list_box(h.program.console, "*");
    EXPECT_EQ(file_picker(h.program.console, entries), t.chosen) << t.what;
    EXPECT_EQ(h.host.bells, t.bells) << t.what;
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

}  // namespace
}  // namespace zirpo::testing
