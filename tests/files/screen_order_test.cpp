// The file commands' screens, step by step: after each key the whole screen
// must be what the commands' own steps give when they are carried out by
// hand, one screen operation after the other, on the screen of the step
// before. Each order of boxes, removals and prompt changes leaves a
// different screen behind, so every cell and colour counts here.

#include <algorithm>
#include <functional>

#include "console/boxes.h"
#include "editor/editor.h"
#include "files/files.h"
#include "machine/panels.h"
#include "shell/menus.h"
#include "support/harness.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

// What as_by_hand puts back before it replays steps: the console, the shell state and the panel
// state, all held by value. The text, the files' state and the fake file system are not part of
// it, so replayed steps see those as they are at the moment of the check.
struct Snapshot {
  Console console;
  ShellState shell;
  PanelState panels;
};

// Copies the three states, so a snapshot stays as it was while the program runs on. The tests take
// one just before the key whose effect they check.
Snapshot take(const Harness& h) { return {h.program.console, h.program.shell, h.program.panels}; }

// Carries out `steps` on the screen of `from` and compares the result with
// the screen the program shows now. The program's own state is put back.
::testing::AssertionResult as_by_hand(Harness& h, const Snapshot& from, const std::function<void(Program&)>& steps) {
  Program& p = h.program;
  // The program is in the middle of a command while this runs, so its present state is saved first
  // and put back once the steps are done. Without that the command would go on from the replayed
  // screen.
  const Snapshot now = take(h);
  p.console = from.console;
  p.shell = from.shell;
  // The panels go back too because some steps move them. After PgDn in Dir the program's
  // panel_start is already 16; scroll_memory_panel by 16 must start from the snapshot's 0, or the
  // replay would end at 32.
  p.panels = from.panels;
  steps(p);
  const Snapshot by_hand = take(h);
  p.console = now.console;
  p.shell = now.shell;
  p.panels = now.panels;

  const Screen& want = by_hand.console.screen;
  const Screen& got = now.console.screen;
  // Every differing cell raises the count, but just the first twelve are described, so that a
  // wholly different screen still gives a readable message. The two dumps at the end show the
  // rest.
  std::string differences;
  int count = 0;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kColumns; ++col)
      if (!(want.at(col, row) == got.at(col, row)) && ++count <= 12)
        differences += "  (" + std::to_string(col) + "," + std::to_string(row) + ") want '" +
                       utf8(std::string(1, static_cast<char>(want.at(col, row).ch))) + "' attr " +
                       std::to_string(want.at(col, row).attr) + ", got '" +
                       utf8(std::string(1, static_cast<char>(got.at(col, row).ch))) + "' attr " +
                       std::to_string(got.at(col, row).attr) + "\n";
  // The shape is checked apart from the cells. A differing shape alone leaves count at 0 but puts
  // text in differences, which is why success asks for both to be empty.
  if (want.cursor_shape != got.cursor_shape) differences += "  cursor shape differs\n";
  if (count == 0 && differences.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells differ\n"
                                       << differences << "by hand:\n"
                                       << screen_dump(want) << "program:\n"
                                       << screen_dump(got);
}

// Queues the keys from the main menu into a FILE command and returns the host, so that a test can
// chain the keys and callbacks that follow. Nothing is read until the test calls run.
HeadlessHost& file_command(Harness& h, const char* letter) { return h.script().key(' ').type("f").type(letter); }

// The line input's opening on a text that fits the field, in the dialog
// colours the commands set first.
void open_field(Program& p, std::string_view text) {
  Console& c = p.console;
  // The field is the single row 6 from column 6 to column 40, 35 cells. It is cleared in the
  // dialog colours before the highlight is set, so only the text itself is highlighted and the
  // cells after it keep the dialog colours.
  set_colours(c, c.roles.dialog);
  set_window(c, 6, 6, 40, 6);
  clear_window(c);
  set_colours(c, c.roles.highlight);
  write_text(c, text);
  show_cursor(c);
}

// The line input's closing and the cursor hidden after it.
void close_field(Program& p) {
  // Undoes what open_field leaves behind: the highlight colours, the one-row window and the
  // visible cursor. Steps that position by screen row, such as the message on row 4, rely on the
  // full window.
  restore_base_colours(p.console);
  full_screen_window(p.console);
  hide_cursor(p.console);
}

void error_box(Program& p, std::string_view line1, std::string_view line2, std::string_view line3,
               std::string_view line4) {
  // line1 goes in without conversion while the other lines pass through cp, so a title has to be
  // plain ASCII; the Danish letters belong in line2 to line4.
  message_box(p, line1, cp(line2), cp(line3), cp(line4), BoxForm::alert);
}

// A picker or listing entry at page position pos, in the current colours.
void draw_entry(Program& p, std::string_view text, int pos) {
  // Three columns 13 apart, filled row by row, with positions relative to the list box's window.
  // Position 4 lands on column 17, row 4; position 32, the last of a page, on column 30, row 13,
  // and its 12 cells end at column 41.
  move_cursor(p.console, (pos % 3) * 13 + 4, pos / 3 + 3);
  write_text(p.console, text, 12);
}

void marker(Program& p, std::string_view utf8_text) {
  // Row 15 is the bottom row of the list box's window, which runs from screen row 7 to 21. Both
  // markers start at the same column, so one overwrites the other when the page changes.
  move_cursor(p.console, 31, 15);
  write_text(p.console, cp(utf8_text));
}

// The leading blank belongs to the expected screen. Save's prompt has none, and the cell
// comparison would show the difference.
const char* const kLoadPrompt = " ESC: exit Load";

void back_to_load_input(Program& p, std::string_view mask) {
  // open_field comes last because the wait for the next key happens in its window, colours and
  // cursor. The mask is whatever the field shows again, either the name typed or *.ZPA.
  input_box(p, "Load filnavn:");
  set_prompt(p, kLoadPrompt);
  open_field(p, mask);
}

// Each case is checked twice: from the filled field to the waiting box, and from the box back to
// the open field. The cases differ in whether the prompt is cleared, which removal is called and
// what the field then holds.
TEST(LoadScreens, OpenFailuresStepByStep) {
  struct Case {
    const char* what;
    const char* typed;
    std::function<void(Harness&)> setup;
    std::function<void(Program&)> box;    // from the closed field to the waiting box
    std::function<void(Program&)> after;  // from the box to the field again
  } cases[] = {
      {"file not found", "nofile", [](Harness&) {},
       [](Program& p) {
         clear_prompt(p);
         error_box(p, " FEJL ", "Fil findes ikke", " Tryk på ESC ", "");
       },
       [](Program& p) {
         // The name comes back in capitals: nofile was typed, NOFILE is shown. The same holds for
         // the other names typed here, while the drive alone comes back as the mask *.ZPA.
         remove_list_box(p);
         back_to_load_input(p, "NOFILE");
       }},
      {"path not found", "nodir\\opg1", [](Harness&) {},
       [](Program& p) { error_box(p, " FEJL ", "Katalogsti findes ikke", " Tryk på ESC ", ""); },
       [](Program& p) {
         // The box for a missing path went up without a clear_prompt before it, unlike the one for
         // a missing file. The way back is the same for both.
         remove_list_box(p);
         back_to_load_input(p, "NODIR\\OPG1");
       }},
      {"other failure", "opg1", [](Harness& h) {
         // The file is there under the name with its default extension, so the open fails for the
         // reason set on the next line and not because the file is missing.
         h.fs.add_file("OPG1.ZPA", "A\r\n");
         h.fs.fail_open = true;
       },
       [](Program& p) {
         clear_prompt(p);
         error_box(p, " FEJL ", "Fejl i filnavn", " Tryk på ESC ", "");
       },
       [](Program& p) {
         // Only the message box goes here. The input box is still on the screen, so the prompt is
         // set and the field reopened without drawing the box again.
         remove_message_box(p);
         set_prompt(p, kLoadPrompt);
         open_field(p, "OPG1");
       }},
      {"a drive that does not exist", "x:", [](Harness&) {},
       [](Program& p) {
         clear_prompt(p);
         error_box(p, " FEJL ", "Kan ikke finde directory", " Tryk på ESC ", "");
       },
       [](Program& p) {
         remove_list_box(p);
         back_to_load_input(p, "*.ZPA");
       }},
      {"a wildcard matching nothing in a root", "*.txt", [](Harness& h) { h.fs.change_directory("\\"); },
       [](Program& p) {
         // The setup moves to the root because a subdirectory's picker also offers the parent
         // entry, as the picker test below shows, and would then have something to list.
         set_prompt(p, " ESC: exit");
         message_box(p, "", "Ingen filer", cp(" Tryk på ESC "), "", BoxForm::plain);
       },
       [](Program& p) {
         remove_message_box(p);
         remove_list_box(p);
         back_to_load_input(p, "*.TXT");
       }},
  };
  for (const Case& t : cases) {
    Harness h;
    t.setup(h);
    // Declared outside the callbacks and caught by reference: one callback fills it and the next
    // one compares with it, all of them during h.run() below.
    Snapshot s;
    file_command(h, "l").type(t.typed).then([&] { s = take(h); }).key(key::enter).then([&] {
      EXPECT_TRUE(as_by_hand(h, s, [&](Program& p) {
        close_field(p);
        t.box(p);
      })) << t.what;
      s = take(h);
    }).key(key::esc).then([&] {
      EXPECT_TRUE(as_by_hand(h, s, t.after)) << t.what;
      // The command is still open after its error box, so the menu has not changed. The last Esc
      // is what leaves the input field.
      EXPECT_EQ(h.program.shell.current_menu, MenuId::file) << t.what;
    }).key(key::esc);
    h.run();
    // The expectations sit in callbacks in the script, so a script left unfinished would mean that
    // some of them did not run.
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

// Load with a picker: a file gone before Enter, and Esc.
TEST(LoadScreens, PickerThenMissingFileOrEsc) {
  // Both runs share the steps up to the picker's last redraw and part there: Esc goes back to the
  // field, Enter tries to open the selected name.
  for (bool esc : {false, true}) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", "A\r\n");
    h.fs.add_file("OPG2.ZPA", "B\r\n");
    Snapshot s;
    file_command(h, "l").then([&] { s = take(h); }).key(key::enter).then([&] {
      EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
        Console& c = p.console;
        close_field(p);
        set_prompt(p, " ESC: exit");
        list_box(p, "*.ZPA");
        set_base_colours(c, c.roles.list);
        // Files come first and the parent entry last, all in the list colours. The selected entry
        // is then drawn a second time over itself in the highlight.
        draw_entry(p, "OPG1.ZPA", 0);
        draw_entry(p, "OPG2.ZPA", 1);
        draw_entry(p, "..\\", 2);
        set_colours(c, c.roles.highlight);
        draw_entry(p, "OPG1.ZPA", 0);
        restore_base_colours(c);
      }));
      s = take(h);
      // The picker has already listed the name, so Enter chooses a file that no longer exists.
      // Removing it earlier would just make the list shorter.
      h.fs.remove("OPG1.ZPA");
    }).key(esc ? key::esc : key::enter).then([&] {
      EXPECT_TRUE(as_by_hand(h, s, [&](Program& p) {
        Console& c = p.console;
        // Any key, Enter and Esc included, first redraws the selected entry plain and then
        // highlighted again, before the picker acts on it.
        draw_entry(p, "OPG1.ZPA", 0);
        set_colours(c, c.roles.highlight);
        draw_entry(p, "OPG1.ZPA", 0);
        restore_base_colours(c);
        restore_base_colours(c);
        if (esc) {
          remove_list_box(p);
          back_to_load_input(p, "*.ZPA");
          return;
        }
        // The list box stays on the screen beneath the error box. It is removed after the Esc that
        // answers the error, in the steps further down.
        clear_prompt(p);
        error_box(p, " FEJL ", "Fil findes ikke", " Tryk på ESC ", "");
      })) << esc;
      s = take(h);
    });
    if (!esc) {
      h.script().key(key::esc).then([&] {
        EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
          remove_list_box(p);
          back_to_load_input(p, "*.ZPA");
        }));
      });
    }
    h.script().key(key::esc);
    h.run();
    EXPECT_TRUE(h.script().script_done()) << esc;
  }
}

TEST(LoadScreens, DirectoryChangeAndASuccessfulLoad) {
  Harness h;
  // The full path puts the file in a subdirectory, so typing the directory with a trailing
  // backslash changes directory, and the plain name typed afterwards is found there.
  h.fs.add_file("C:\\KURSUS\\SUB\\OPG1.ZPA", "BEGIN\r\nEND.\r\n");
  Snapshot s;
  file_command(h, "l").type("sub\\").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\KURSUS\\SUB");
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      close_field(p);
      // A directory alone opens nothing: the command returns to its field with the mask *.ZPA and
      // waits for another name.
      remove_list_box(p);
      clear_message_line(p);
      back_to_load_input(p, "*.ZPA");
    }));
  }).type("opg1").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      Console& c = p.console;
      close_field(p);
      remove_list_box(p);
      remove_input_box(p);
      move_cursor(c, 1, 4);
      clear_to_line_end(c);
      write_text(c, " Loading");
      // The buffer already holds what was read.
      open_editor_window(p.console);
      // p.text is not in the snapshot, so this draws the lines the program has just read, from the
      // first one on.
      draw_view_from(p.console, p.text, 0);
      full_screen_window(c);
      clear_message_line(p);
      remove_input_box(p);
      clear_prompt(p);
      // A successful load leaves the FILE menu. The menu is changed before the bar is drawn, so
      // that the bar is drawn for the new menu.
      p.shell.current_menu = MenuId::main;
      clear_message_line(p);
      draw_menu_bar(p);
    }));
    EXPECT_EQ(h.program.shell.current_menu, MenuId::main);
    EXPECT_EQ(h.program.files.current_file_name, "OPG1.ZPA");
    // In the main menu row 4 is blank; the file line with drive and name belongs to the FILE menu.
    EXPECT_EQ(h.row(4), std::string(80, ' '));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Loading with the reports: from the field to the main menu, box by box.
TEST(LoadScreens, ReportsAfterReading) {
  std::string long_file;
  // 202 lines are two more than the 200 the first report names, and the sixth has 30 characters
  // instead of 3, so this one file gives both reports.
  for (int i = 0; i < 202; ++i) long_file += std::string(i == 5 ? 30 : 3, 'X') + "\r\n";
  struct Case {
    const char* what;
    std::string bytes;
    // The read failure for the fake file system; the case that reads to the end uses -1 for none.
    long fail_read_at;
    std::vector<std::pair<const char*, const char*>> boxes;
    bool loaded;
  } cases[] = {
      {"a read error", "BEGIN\r\nEND.\r\n", 3, {{"Fejl under læsning", "af fil"}}, false},
      {"too long and long lines", long_file, -1,
       {{"Filen er for lang. Alt", "efter linie 200 ignoreret."}, {"Lange linier i filen er", "ikke fuldt indlæst"}},
       true},
  };
  for (const Case& t : cases) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", t.bytes);
    h.fs.fail_read_at = t.fail_read_at;
    Snapshot s;
    file_command(h, "l").type("opg1").then([&] { s = take(h); }).key(key::enter);
    for (std::size_t b = 0; b < t.boxes.size(); ++b) {
      // b is copied because the loop has ended by the time the callback runs. A reference would no
      // longer refer to a living variable.
      h.script().then([&, b] {
        EXPECT_TRUE(as_by_hand(h, s, [&](Program& p) {
          Console& c = p.console;
          // The first box is reached from the filled field and so includes the whole reading; each
          // later box is reached from the one before, with just that box to remove.
          if (b == 0) {
            close_field(p);
            remove_list_box(p);
            remove_input_box(p);
            move_cursor(c, 1, 4);
            clear_to_line_end(c);
            write_text(c, " Loading");
            open_editor_window(p.console);
            draw_view_from(p.console, p.text, 0);
            full_screen_window(c);
            if (t.loaded) clear_message_line(p);
          } else {
            remove_message_box(p);
          }
          clear_prompt(p);
          clear_message_line(p);
          error_box(p, " FEJL ", t.boxes[b].first, t.boxes[b].second, " Tryk på ESC ");
        })) << t.what << " box " << b;
        // The next box, or the closing steps after the loop, start from this screen.
        s = take(h);
      }).key(key::esc);
    }
    h.script().then([&] {
      EXPECT_TRUE(as_by_hand(h, s, [&](Program& p) {
        remove_message_box(p);
        remove_input_box(p);
        if (t.loaded) {
          clear_prompt(p);
          p.shell.current_menu = MenuId::main;
          clear_message_line(p);
        } else {
          // After a read error the program stays in the FILE menu and the file name stays empty; a
          // file loaded with reports still ends in the main menu with its name set.
          set_prompt(p, "ESC: retur til hovedmenu");
        }
        draw_menu_bar(p);
      })) << t.what;
      EXPECT_EQ(h.program.files.current_file_name, t.loaded ? "OPG1.ZPA" : "") << t.what;
    });
    h.run();
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

TEST(SaveScreens, WriteFailure) {
  Harness h;
  // Creating the file succeeds and the first write fails, so the Saving message and its removal
  // are part of the expected steps, unlike in the create failure below.
  h.fs.fail_write_at = 0;
  Snapshot s;
  file_command(h, "s").type("opg1").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      Console& c = p.console;
      close_field(p);
      clear_prompt(p);
      set_base_colours(c, c.roles.normal);
      move_cursor(c, 1, 4);
      clear_to_line_end(c);
      write_text(c, "Saving");
      clear_message_line(p);
      clear_prompt(p);
      // The title has no blank before it here, unlike the other error boxes, and the text line
      // ends in one; both show in the cells.
      error_box(p, "FEJL ", "Fejl under skrivning på fil ", "", " Tryk på ESC ");
    }));
    s = take(h);
  }).key(key::esc).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      remove_message_box(p);
      set_prompt(p, "ESC: exit Save");
      remove_input_box(p);
      set_prompt(p, "ESC: retur til hovedmenu");
      draw_menu_bar(p);
    }));
    // The name is kept although the write failed, and with the extension that was added to it.
    EXPECT_ROW(h, 4, 1, " C:OPG1.ZPA ");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(SaveScreens, OverwriteAnsweredNoThenYes) {
  Harness h;
  h.fs.add_file("OPG1.ZPA", "OLD\r\n");
  Snapshot s;
  // Used for both questions, since the screen must be the same the second time the name is
  // entered.
  auto question = [](Program& p) {
    close_field(p);
    clear_prompt(p);
    message_box(p, "", "Filen eksisterer allerede", " overskrives (j/n)? ", "", BoxForm::plain);
  };
  file_command(h, "s").type("opg1").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, question));
    s = take(h);
  }).type("n").then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      remove_message_box(p);
      set_prompt(p, "ESC: exit Save");
      // Answering n leaves the input box where it is and reopens the field with the name as typed,
      // without the extension, so Enter alone asks again.
      open_field(p, "OPG1");
    }));
    s = take(h);
  }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, question));
    s = take(h);
  }).type("j").then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      Console& c = p.console;
      remove_message_box(p);
      set_prompt(p, "ESC: exit Save");
      set_base_colours(c, c.roles.normal);
      move_cursor(c, 1, 4);
      clear_to_line_end(c);
      write_text(c, "Saving");
      clear_message_line(p);
      remove_input_box(p);
      set_prompt(p, "ESC: retur til hovedmenu");
      draw_menu_bar(p);
    }));
    EXPECT_ROW(h, 4, 1, " C:OPG1.ZPA ");
    // Save stays in the FILE menu, where Load would have gone to the main menu.
    EXPECT_EQ(h.program.shell.current_menu, MenuId::file);
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
  // Nothing was typed into the text, and it is written as one line of 28 blanks with its line end.
  // The old contents are gone.
  EXPECT_EQ(h.fs.file("OPG1.ZPA"), std::string(28, ' ') + "\r\n");
}

TEST(SaveScreens, CreateFailureThenEsc) {
  Harness h;
  h.fs.fail_create = true;
  Snapshot s;
  file_command(h, "s").type("opg1").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      close_field(p);
      // One clear follows the closed field, as in the other Save steps, and the next one comes
      // with the error box, as in the write failure above.
      clear_prompt(p);
      clear_prompt(p);
      error_box(p, " FEJL ", "Fejl ved skrivning på fil", "", " Tryk på ESC ");
    }));
    s = take(h);
  }).key(key::esc).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      remove_message_box(p);
      set_prompt(p, "ESC: exit Save");
      open_field(p, "OPG1");
    }));
    s = take(h);
  }).key(key::esc).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      close_field(p);
      remove_input_box(p);
      set_prompt(p, "ESC: retur til hovedmenu");
      draw_menu_bar(p);
    }));
    // Leaving with Esc redraws no file line: the typed name shows only later.
    EXPECT_EQ(h.program.files.current_file_name, "OPG1");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(DirScreens, NoMatch) {
  Harness h;
  Snapshot s;
  file_command(h, "d").type("*.txt").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      close_field(p);
      set_prompt(p, " ESC: exit");
      message_box(p, "", "Ingen filer", cp(" Tryk på ESC "), "", BoxForm::plain);
    }));
    s = take(h);
  }).key(key::esc).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      // Dir ends after this Esc and does not reopen its field, so the list area and the input box
      // are both removed and the FILE menu's prompt returns.
      full_screen_window(p.console);
      remove_list_box(p);
      remove_input_box(p);
      set_prompt(p, "ESC: retur til hovedmenu");
      draw_menu_bar(p);
    }));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(DirScreens, ThirtyFourNamesPageAndScrollTheMemoryPanel) {
  Harness h;
  std::vector<std::string> names;
  // A page holds 33 names, three columns of eleven rows, so 34 is the smallest number that needs a
  // second page.
  for (int i = 0; i < 34; ++i) {
    names.push_back("F" + std::to_string(i) + ".ZPA");
    h.fs.add_file(names.back(), "");
  }
  std::sort(names.begin(), names.end());  // listed by name: F0, F1, F10, ...
  Snapshot s;
  file_command(h, "d").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [&](Program& p) {
      close_field(p);
      set_prompt(p, " ESC: exit");
      list_box(p, "*.ZPA");
      marker(p, "───── PgDn ");
      for (int i = 0; i < 33; ++i) draw_entry(p, names[static_cast<std::size_t>(i)], i);
    }));
    s = take(h);
  }).ext(scan::pgdn).then([&] {
    // The same PgDn that turns the page also moves the memory panel on by 16, since Dir reads its
    // keys through the reader that scrolls it.
    EXPECT_EQ(h.program.panels.panel_start, 16);
    EXPECT_TRUE(as_by_hand(h, s, [&](Program& p) {
      Console& c = p.console;
      // The panel is scrolled before the list is touched. The list's window and colours are set
      // again afterwards, so the page is drawn in the right place whatever the scroll left behind.
      scroll_memory_panel(p, 16);
      set_window(c, 1, 7, 44, 21);
      set_colours(c, c.roles.list);
      // The inner window covers the eleven entry rows, screen rows 9 to 19, so clearing it spares
      // the frame. The outer window must come back before draw_entry, whose positions count from
      // its corner.
      set_window(c, 4, 9, 41, 19);
      clear_window(c);
      set_window(c, 1, 7, 44, 21);
      draw_entry(p, names[33], 0);
      marker(p, "───── PgUp ");
    }));
    s = take(h);
  }).ext(scan::pgup).then([&] {
    EXPECT_EQ(h.program.panels.panel_start, 0);
    EXPECT_TRUE(as_by_hand(h, s, [&](Program& p) {
      Console& c = p.console;
      scroll_memory_panel(p, -16);
      set_window(c, 1, 7, 44, 21);
      set_colours(c, c.roles.list);
      set_window(c, 4, 9, 41, 19);
      clear_window(c);
      set_window(c, 1, 7, 44, 21);
      for (int i = 0; i < 33; ++i) draw_entry(p, names[static_cast<std::size_t>(i)], i);
      // The first page shows PgDn alone and the last page PgUp alone; with two pages there is no
      // page that needs both.
      marker(p, "───── PgDn ");
    }));
    s = take(h);
  }).key(key::esc).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      full_screen_window(p.console);
      remove_list_box(p);
      remove_input_box(p);
      set_prompt(p, "ESC: retur til hovedmenu");
      draw_menu_bar(p);
    }));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(ChangeDirScreens, FailureThenSuccess) {
  Harness h;
  Snapshot s;
  file_command(h, "c").then([&] {
    // The field opens with the current directory in it, and the first key typed replaces it.
    EXPECT_ROW(h, 6, 6, "C:\\KURSUS ");
  }).type("nix").then([&] { s = take(h); }).key(key::enter).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      close_field(p);
      restore_base_colours(p.console);
      clear_prompt(p);
      error_box(p, " FEJL ", "Kan ikke finde directory", " Tryk på ESC ", "");
    }));
    s = take(h);
  }).key(key::esc).then([&] {
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      remove_message_box(p);
      clear_message_line(p);
      set_prompt(p, " ESC: exit ChangeDir");
      // The text comes back as it was typed, in small letters, where Load and Save show it in
      // capitals.
      open_field(p, "nix");
    }));
  }).type("\\").then([&] { s = take(h); }).key(key::enter).then([&] {
    // The root keeps its backslash, while a subdirectory's path ends without one.
    EXPECT_EQ(h.program.files.current_directory, "C:\\");
    EXPECT_TRUE(as_by_hand(h, s, [](Program& p) {
      close_field(p);
      restore_base_colours(p.console);
      clear_message_line(p);
      remove_input_box(p);
      clear_message_line(p);
      set_prompt(p, "ESC: retur til hovedmenu");
      draw_menu_bar(p);
    }));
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
  // An index is 33 times the page plus 3 times the row plus the column. With 40 entries the second
  // page holds 33 to 39, so three Downs to 9 and PgDn aim at 42 and land on 39. PgUp then gives 6,
  // because it keeps the row and column of 39, not those of 9.
  struct Case {
    const char* what;
    int entries;
    std::function<void(HeadlessHost&)> keys;
    int chosen;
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
         // Twelve Downs are more than the ten it takes to reach index 30 in the last row, so the
         // extra ones must do nothing. Two Rights then reach 32 and the third stays there.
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
    // The picker is called directly and h.run() is not used here, so the console is started by
    // hand.
    start_console(h.program.console, h.host);
    std::vector<std::string> entries;
    for (int i = 0; i < t.entries; ++i) entries.push_back("E" + std::to_string(i));
    t.keys(h.script());
    // The closing Enter ends the picker and returns the index reached. It must be queued before
    // the call, because file_picker reads all its keys before it returns.
    h.script().key(key::enter);
    list_box(h.program, "*");
    EXPECT_EQ(file_picker(h.program, entries), t.chosen) << t.what;
    EXPECT_EQ(h.host.bells, t.bells) << t.what;
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

}  // namespace
}  // namespace zirpo::testing
