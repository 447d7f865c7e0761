/*
 * Plays scripted keystrokes through the FILE menu's Save, Load, Dir and ChangeDir commands and
 * compares screen rows, program state and a fake file system with what is expected. A test first
 * fills the file system and sets any fault, then queues keys and checks, and last calls run(),
 * which plays the queue. A check given to then() runs at its place among the keys, so what it
 * captures by reference must live until run() returns. script_done() afterwards shows that the
 * queue was played to its end. The entry list tests call build_entry_list directly, without a
 * script.
 */
#include <functional>

#include "support/harness.h"


#include "files/files.h"

namespace zirpo::testing {
namespace {

// True when the row holds the UTF-8 text anywhere.
::testing::AssertionResult row_has(const Harness& h, int row, std::string_view text) {
  // The result is an AssertionResult and not a bool, so a failing check prints the whole screen
  // with the row and the text that was sought.
  if (h.row(row).find(text) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "row " << row << " lacks \"" << text << "\"\n" << screen_dump(h.screen());
}
// As a macro it reports a failure at the line of the calling test, not inside row_has.
#define EXPECT_ROW_HAS(h, row, text) EXPECT_TRUE(row_has(h, row, text))

// The last line gets its CR LF too: {"A", "B"} gives "A\r\nB\r\n".
std::string crlf_lines(std::initializer_list<std::string> lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// From the main menu into the FILE menu and one of its commands.
HeadlessHost& file_command(Harness& h, const char* letter) { return h.script().key(' ').type("f").type(letter); }

// The typed name goes into capitals and gets .ZPA when it has no extension, so opg1 writes
// OPG1.ZPA. Two cases part the written name from the remembered one: a .ZDC file is written as
// named while the program keeps just OPG1, and the ten letters ABCDEFGHIJ are written in full
// without an extension but remembered as the first eight.
TEST(Save, NameRulesAndTheFileWritten) {
  struct Case {
    const char* typed;
    // Full path under which the file must exist afterwards. A plain name lands in C:\KURSUS, while
    // one with a leading backslash goes to the root.
    const char* file;
    // Expected current_file_name, which has no directory part and may be shorter than the name on
    // disk.
    const char* current;
  } cases[] = {
      {"opg1", "C:\\KURSUS\\OPG1.ZPA", "OPG1.ZPA"},
      {"OPG1.TXT", "C:\\KURSUS\\OPG1.TXT", "OPG1.TXT"},
      {"opg1.zdc", "C:\\KURSUS\\OPG1.ZDC", "OPG1"},
      {"abcdefghij", "C:\\KURSUS\\ABCDEFGHIJ", "ABCDEFGH"},
      {"\\ROD", "C:\\ROD.ZPA", "ROD.ZPA"},
  };
  for (const Case& c : cases) {
    Harness h;
    // The callbacks hold c and h by reference. That works because run() is called inside the same
    // pass of the loop.
    file_command(h, "s").then([&] {
      EXPECT_ROW(h, 1, 37, " SAVE ");
      EXPECT_ROW(h, 24, 1, " ESC: exit Save");
      EXPECT_ROW(h, 5, 16, " Save filnavn: ");
    }).type(c.typed).key(key::enter).then([&] {
      // Nothing was loaded, so the buffer is one line of 28 blanks, and Save writes it with its
      // blanks and a CR LF.
      EXPECT_EQ(h.fs.file(c.file), std::string(28, ' ') + "\r\n") << c.typed;
      EXPECT_EQ(h.program.files.current_file_name, c.current);
      EXPECT_EQ(h.program.shell.current_menu, MenuId::file);
      EXPECT_ROW(h, 24, 1, " ESC: retur til hovedmenu");
    });
    h.run();
    EXPECT_TRUE(h.script().script_done()) << c.typed;
  }
}

TEST(Save, FileLineShowsTheNewNameAndZdcIsOfferedAsZpa) {
  Harness h;
  file_command(h, "s").type("opg1.zdc").key(key::enter).then([&] {
    // After saving as .ZDC the remembered name is the bare OPG1, and the file line adds .ZPA to
    // it. The next Save would thus go to the source name and not over the .ZDC file.
    EXPECT_ROW(h, 4, 1, " C:OPG1.ZPA ");
  }).type("s").then([&] {
    EXPECT_ROW(h, 6, 6, "OPG1 ");  // the next Save offers the current name
  }).key(key::esc);
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Answering n leads back to the name field and j overwrites. After the n, Enter alone submits the
// kept name, which brings the question up a second time for the j.
TEST(Save, OverwriteQuestion) {
  Harness h;
  h.fs.add_file("OPG1.ZPA", "OLD\r\n");
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_ROW_HAS(h, 10, "Filen eksisterer allerede");
    EXPECT_ROW_HAS(h, 11, " overskrives (j/n)? ");
  }).type("n").then([&] {
    EXPECT_ROW(h, 6, 6, "OPG1 ");  // back in the field, name kept
    // The name is remembered before the file is created, still without its extension. The .ZPA
    // shows up in current_file_name once the creation has succeeded.
    EXPECT_EQ(h.program.files.current_file_name, "OPG1");
    EXPECT_ROW(h, 24, 1, " ESC: exit Save");
  }).key(key::enter).type("j").then([&] {
    EXPECT_EQ(h.fs.file("OPG1.ZPA"), std::string(28, ' ') + "\r\n");
  });
  h.run();
  // One name in the directory means that overwriting left no second or temporary file behind.
  EXPECT_EQ(h.fs.names("C:\\KURSUS"), std::vector<std::string>{"OPG1.ZPA"});
}

// When the file cannot be created, Save returns to its name field and not to the menu, so another
// name can be tried. The last ESC then leaves the field.
TEST(Save, CreateFailureAsksAgain) {
  Harness h;
  h.fs.fail_create = true;
  file_command(h, "s").type("opg1").key(key::enter).then([&] {
    EXPECT_ROW_HAS(h, 9, " FEJL ");
    EXPECT_ROW_HAS(h, 10, "Fejl ved skrivning på fil");
    EXPECT_ROW_HAS(h, 12, " Tryk på ESC ");
    // attr takes the column first and then the row, the reverse of EXPECT_ROW. This is column 8 of
    // row 9, on the top edge of the error box.
    EXPECT_EQ(h.attr(8, 9), attr_of(h.program.console.roles.alert));
  }).key('x').key(key::esc).then([&] {
    // The x before the ESC must leave the box standing. Had it closed the box, the ESC would have
    // left Save and this prompt would be gone.
    EXPECT_ROW(h, 24, 1, " ESC: exit Save");
    EXPECT_EQ(h.program.files.current_file_name, "OPG1");  // the typed name stands
  }).key(key::esc);
  h.run();
  EXPECT_TRUE(h.script().script_done());
  EXPECT_FALSE(h.fs.file("OPG1.ZPA"));
}

// Names with an empty name part (a drive, a directory, a bare extension)
// name no file: the create error, and nothing is written anywhere.
TEST(Save, ANameWithoutANamePartIsRefused) {
  for (const char* typed : {"C:", "\\", "/", "sub\\", "C:\\KURSUS\\", ".zpa", "sub\\.txt", "."}) {
    Harness h;
    // SUB exists, so "sub\" and "sub\.txt" are refused for their empty name part and not for a
    // missing directory.
    h.fs.add_directory("SUB");
    file_command(h, "s").type(typed).key(key::enter).then([&] {
      EXPECT_ROW_HAS(h, 9, " FEJL ");
      EXPECT_ROW_HAS(h, 10, "Fejl ved skrivning på fil");
    }).key(key::esc).then([&] {
      EXPECT_ROW(h, 24, 1, " ESC: exit Save");  // back in the field
    }).key(key::esc);
    h.run();
    EXPECT_TRUE(h.script().script_done()) << typed;
    // names() lists directories as well as files, so these three checks together show that neither
    // the root, KURSUS nor SUB gained an entry.
    EXPECT_EQ(h.fs.names("C:\\"), std::vector<std::string>{"KURSUS"}) << typed;
    EXPECT_EQ(h.fs.names("C:\\KURSUS"), std::vector<std::string>{"SUB"}) << typed;
    EXPECT_TRUE(h.fs.names("C:\\KURSUS\\SUB").empty()) << typed;
    EXPECT_EQ(h.fs.commits, 0) << typed;
  }
}

// Blanks around a typed name are not part of it; a name of blanks is none.
TEST(Save, BlanksAroundTheNameAreDropped) {
  Harness h;
  file_command(h, "s").type(" sp ").key(key::enter).then([&] {
    EXPECT_EQ(h.fs.names("C:\\KURSUS"), std::vector<std::string>{"SP.ZPA"});
    EXPECT_EQ(h.program.files.current_file_name, "SP.ZPA");
    EXPECT_ROW(h, 4, 1, " C:SP.ZPA ");
  }).type("s").type("   ").key(key::enter).then([&] {  // the first key replaces the offered name
    EXPECT_ROW(h, 24, 1, " ESC: retur til hovedmenu");  // left as for an empty name
    EXPECT_EQ(h.fs.names("C:\\KURSUS"), std::vector<std::string>{"SP.ZPA"});
    // Still the one commit of SP.ZPA: the name of blanks ended Save without writing.
    EXPECT_EQ(h.fs.commits, 1);
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// The search for an existing file accepts the wildcard, so a match brings the overwrite question
// first. With or without a match the creation then fails, and the file that matched keeps its
// contents.
TEST(Save, AWildcardNameIsSearchedButNeverWritten) {
  for (bool matching : {true, false}) {
    Harness h;
    if (matching) h.fs.add_file("OPG1.ZPA", "OLD\r\n");
    file_command(h, "s").type("*").key(key::enter);
    // The script is built piece by piece: the question and its answer are queued just for the pass
    // where a file matches, and the later steps are appended after them in both passes.
    if (matching) {
      h.script().then([&] {
        EXPECT_ROW_HAS(h, 10, "Filen eksisterer allerede");  // the search found OPG1.ZPA
      }).type("j");
    }
    h.script().then([&] {
      EXPECT_ROW_HAS(h, 10, "Fejl ved skrivning på fil");
    }).key(key::esc).then([&] {
      EXPECT_ROW(h, 24, 1, " ESC: exit Save");
      EXPECT_EQ(h.program.files.current_file_name, "*");
    }).key(key::esc);
    h.run();
    EXPECT_TRUE(h.script().script_done()) << matching;
    EXPECT_EQ(h.fs.names("C:\\KURSUS"), matching ? std::vector<std::string>{"OPG1.ZPA"} : std::vector<std::string>{});
    if (matching) {
      EXPECT_EQ(h.fs.file("OPG1.ZPA"), "OLD\r\n");
    }
  }
}

// The write fails either at the first line or at the final commit. In both cases the old contents
// must survive, which requires that the new text replaces the old file at the commit and not
// before.
TEST(Save, WriteFailureKeepsTheOldFile) {
  for (bool at_commit : {false, true}) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", "OLD\r\n");
    if (at_commit) h.fs.fail_commit = true;
    else h.fs.fail_write_at = 0;  // a full disk on the first line
    file_command(h, "s").type("opg1").key(key::enter).type("j").then([&] {
      EXPECT_ROW_HAS(h, 9, "FEJL ");
      EXPECT_FALSE(row_has(h, 9, " FEJL "));  // this caption has no leading blank
      EXPECT_ROW_HAS(h, 10, "Fejl under skrivning på fil ");
      EXPECT_ROW_HAS(h, 12, " Tryk på ESC ");
    }).key(key::esc).then([&] {
      // Here the creation succeeded, so the name already has its .ZPA, and the ESC leads to the
      // FILE menu. After a failed creation the program goes back to the name field instead.
      EXPECT_EQ(h.program.files.current_file_name, "OPG1.ZPA");
      EXPECT_ROW(h, 24, 1, " ESC: retur til hovedmenu");
    });
    h.run();
    EXPECT_TRUE(h.script().script_done());
    EXPECT_EQ(h.fs.file("OPG1.ZPA"), "OLD\r\n");
    EXPECT_EQ(h.fs.commits, 0);
  }
}

// The overwrite question still comes up for a read-only file. The refusal follows the j, with the
// same message as a failed creation, so two ESCs are needed: one for the box and one for the
// field.
TEST(Save, ReadOnlyFileIsNotReplaced) {
  Harness h;
  h.fs.add_file("OPG1.ZPA", "OLD\r\n");
  h.fs.set_read_only("OPG1.ZPA");
  file_command(h, "s").type("opg1").key(key::enter).type("j").then([&] {
    EXPECT_ROW_HAS(h, 10, "Fejl ved skrivning på fil");
  }).key(key::esc).key(key::esc);
  h.run();
  EXPECT_EQ(h.fs.file("OPG1.ZPA"), "OLD\r\n");
}

TEST(Load, OpensReadsAndMakesTheMainMenuCurrent) {
  Harness h;
  // Stored in lower case and typed without extension: the lookup ignores case and adds .ZPA, and
  // the remembered name is in capitals.
  h.fs.add_file("opg1.zpa", crlf_lines({"VAR X: INTEGER;", "BEGIN", "END."}));
  file_command(h, "l").then([&] {
    EXPECT_ROW(h, 1, 37, " LOAD ");
    EXPECT_ROW(h, 24, 1, "  ESC: exit Load");
    EXPECT_ROW(h, 5, 16, " Load filnavn: ");
    EXPECT_ROW(h, 6, 6, "*.ZPA ");
  }).type("opg1").key(key::enter).then([&] {
    EXPECT_EQ(h.program.text.last_line, 2);
    EXPECT_EQ(line_text(h.program.text, 1), "BEGIN");
    EXPECT_ROW(h, 7, 1, "BEGIN");
    EXPECT_EQ(h.program.files.current_file_name, "OPG1.ZPA");
    EXPECT_EQ(h.program.shell.current_menu, MenuId::main);
    // The file line on row 4 belongs to the FILE menu and is blank once the main menu is current.
    EXPECT_ROW(h, 4, 1, std::string(80, ' '));
  });
  h.run();
}

// A missing file and a missing directory part give different messages, and a drive that does not
// exist counts as a missing directory. In each case the ESC leads back to the field with the typed
// text in it, and the loaded text is unchanged.
TEST(Load, OpenFailures) {
  struct Case {
    const char* typed;
    const char* message;
    // Whether row 24 is blank while the error box is up. It keeps Load's prompt when the directory
    // part is what fails.
    bool prompt_cleared;
  } cases[] = {
      {"nosuch", "Fil findes ikke", true},
      {"nodir\\opg1", "Katalogsti findes ikke", false},
      {"a:opg1", "Katalogsti findes ikke", false},
      {"langtnavn.d", "Fejl i filnavn", true},  // a directory given as a file name
  };
  for (const Case& c : cases) {
    Harness h;
    h.fs.add_directory("LANGTNAVN.D");
    h.fs.add_file("OPG1.ZPA", "X\r\n");
    file_command(h, "l").type(c.typed).key(key::enter).then([&] {
      EXPECT_ROW_HAS(h, 9, " FEJL ");
      EXPECT_ROW_HAS(h, 10, c.message);
      EXPECT_ROW_HAS(h, 11, " Tryk på ESC ");
      if (c.prompt_cleared) EXPECT_ROW(h, 24, 1, std::string(80, ' ')) << c.typed;
      else EXPECT_ROW(h, 24, 1, "  ESC: exit Load") << c.typed;
    }).key(key::esc).then([&] {
      EXPECT_ROW(h, 24, 1, "  ESC: exit Load");
      std::string upper = c.typed;
      capitalise(upper);
      // The text comes back in capitals but without an added extension: nosuch returns as "NOSUCH
      // ", not NOSUCH.ZPA.
      EXPECT_ROW(h, 6, 6, upper + " ");  // the mask keeps the text as typed
    }).key(key::esc).then([&] {
      EXPECT_EQ(h.program.shell.current_menu, MenuId::file);
      EXPECT_EQ(line_text(h.program.text, 0), std::string(28, ' '));  // buffer untouched
    });
    h.run();
    EXPECT_TRUE(h.script().script_done()) << c.typed;
  }
}

// A read error ends the load: the FILE menu stays and no current name is set. The reports about
// too many or too long lines come after a load that counts as done, so the name is set and the
// main menu follows. An empty file loads without a report.
TEST(Load, ReportBoxes) {
  struct Case {
    std::string bytes;
    // -1 means that no read fails.
    long fail_read_at;
    std::vector<std::pair<const char*, const char*>> boxes;
    MenuId menu;
  } cases[] = {
      {"AB\r\nCD\r\n", 5, {{"Fejl under læsning", "af fil"}}, MenuId::file},
      {std::string(202 * 3, 'x'), -1, {}, MenuId::main},  // no CR: one long line
      {std::string(), -1, {}, MenuId::main},
  };
  // 202 lines, one of them long: both reports, in order.
  std::string both;
  // The long line is number 7, well inside the 200 lines that are kept, so it is met although the
  // end of the file is dropped. Both reports are then due, the one on the file's length first.
  for (int i = 0; i < 202; ++i) both += (i == 7 ? std::string(30, 'L') : "X") + "\r\n";
  cases[1] = {both, -1, {{"Filen er for lang. Alt", "efter linie 200 ignoreret."}, {"Lange linier i filen er", "ikke fuldt indlæst"}}, MenuId::main};
  for (const Case& c : cases) {
    Harness h;
    h.fs.add_file("OPG1.ZPA", c.bytes);
    h.fs.fail_read_at = c.fail_read_at;
    file_command(h, "l").type("opg1").key(key::enter);
    for (const auto& [line2, line3] : c.boxes) {
      // The two names are bindings of the loop and gone when the script runs, so the callback
      // takes its own copies of the pointers.
      h.script().then([&, line2 = line2, line3 = line3] {
        EXPECT_ROW_HAS(h, 9, " FEJL ");
        EXPECT_ROW_HAS(h, 10, line2);
        EXPECT_ROW_HAS(h, 11, line3);
        EXPECT_ROW_HAS(h, 12, " Tryk på ESC ");
      }).key('x').key(key::esc);
    }
    h.script().then([&] {
      EXPECT_EQ(h.program.shell.current_menu, c.menu);
      EXPECT_EQ(h.program.files.current_file_name, c.menu == MenuId::main ? "OPG1.ZPA" : "");
    });
    h.run();
    EXPECT_TRUE(h.script().script_done());
  }
}

// Names in the root, which then is current (no parent entry in Load).
void add_root_names(FakeFileSystem& fs, int n) {
  // The file names below are relative, so the directory must change first for them to land in the
  // root.
  fs.change_directory("C:\\");
  // Numbering from 101 keeps three digits, so the order by name is the order of creation. The
  // contents are the number itself, which tells a test which entry was opened: F105.ZPA holds "5".
  for (int i = 1; i <= n; ++i) fs.add_file("F" + std::to_string(100 + i) + ".ZPA", std::to_string(i) + "\r\n");
}

// dir is put straight in front of the name, so it needs its own closing backslash; an empty dir
// means the current directory.
void add_names(FakeFileSystem& fs, const std::string& dir, int n) {
  for (int i = 1; i <= n; ++i) fs.add_file(dir + "F" + std::to_string(100 + i) + ".ZPA", std::to_string(i) + "\r\n");
}

// A page has 11 rows of 3 columns, rows 9 to 19, so 33 names just fill it and the bottom border
// stays plain. A name stands right-aligned in 12 columns with one blank between, which starts the
// columns at 4, 17 and 30.
TEST(Picker, OnePageOfThirtyThreeHasNoMarker) {
  Harness h;
  add_root_names(h.fs, 33);
  file_command(h, "l").key(key::enter).then([&] {
    EXPECT_ROW(h, 7, 20, " *.ZPA ");
    EXPECT_ROW(h, 9, 4, "    F101.ZPA     F102.ZPA     F103.ZPA");
    EXPECT_ROW(h, 19, 4, "    F131.ZPA     F132.ZPA     F133.ZPA");
    EXPECT_ROW(h, 21, 31, "────────────┘");
    EXPECT_EQ(h.attr(4, 9), attr_of(h.program.console.roles.highlight));
    EXPECT_EQ(h.attr(17, 9), attr_of(h.program.console.roles.list));
    EXPECT_ROW(h, 24, 1, "  ESC: exit");
  }).ext(scan::right).ext(scan::down).then([&] {
    EXPECT_EQ(h.attr(4, 9), attr_of(h.program.console.roles.list));
    EXPECT_EQ(h.attr(17, 10), attr_of(h.program.console.roles.highlight));
  }).type("K").then([&] {
    // A plain letter is no movement key, even K, whose code 75 is also the extended code of the
    // Left arrow. The highlight stays and the bell rings once.
    EXPECT_EQ(h.attr(17, 10), attr_of(h.program.console.roles.highlight));
    EXPECT_EQ(h.host.bells, 1);
  }).key(key::enter).then([&] {
    EXPECT_EQ(line_text(h.program.text, 0), "5");  // F105: row 2, column 2
    EXPECT_EQ(h.program.files.current_file_name, "F105.ZPA");
  });
  h.run();
}

// The 34th name is alone on the second page. The highlight, at row 1, column 1 counted from 0, has
// no entry there and falls back to the first place. Right and Down then find nothing to move to,
// so it is still in the first place after PgUp.
TEST(Picker, ThirtyFourNamesPageDownAndUp) {
  Harness h;
  add_root_names(h.fs, 34);
  file_command(h, "l").key(key::enter).then([&] {
    EXPECT_ROW(h, 21, 31, "───── PgDn ");
  }).ext(scan::right).ext(scan::down).ext(scan::pgdn).then([&] {
    EXPECT_ROW(h, 21, 31, "───── PgUp ");
    // The 26 blanks cover the other two columns, 12 + 26 being the list's width of 38, so no names
    // of the first page may remain.
    EXPECT_ROW(h, 9, 4, "    F134.ZPA" + std::string(26, ' '));
    EXPECT_ROW(h, 10, 4, std::string(38, ' '));
    EXPECT_EQ(h.attr(4, 9), attr_of(h.program.console.roles.highlight));  // moved onto the one entry
  }).ext(scan::right).ext(scan::down).ext(scan::pgup).then([&] {
    EXPECT_ROW(h, 21, 31, "───── PgDn ");
    EXPECT_EQ(h.attr(4, 9), attr_of(h.program.console.roles.highlight));  // row 1, column 1: entry 0
    EXPECT_ROW(h, 19, 4, "    F131.ZPA     F132.ZPA     F133.ZPA");
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 6, 6, "*.ZPA ");  // nothing chosen: back to the field
  }).key(key::esc);
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Seventy names make pages of 33, 33 and 4, and just the middle one offers both directions.
TEST(Picker, SeventyNamesThreePages) {
  Harness h;
  add_root_names(h.fs, 70);
  file_command(h, "l").key(key::enter).ext(scan::pgdn).then([&] {
    EXPECT_ROW(h, 21, 31, " PgDn/PgUp ");
  }).ext(scan::pgdn).then([&] {
    EXPECT_ROW(h, 21, 31, "───── PgUp ");
    EXPECT_ROW(h, 9, 4, "    F167.ZPA     F168.ZPA     F169.ZPA");
    EXPECT_ROW(h, 10, 4, "    F170.ZPA     ");
  }).ext(scan::pgdn).ext(scan::pgup).then([&] {
    // PgDn on the last page did nothing, so a single PgUp gives the middle page. Its first entry
    // is number 33 from 0, F134.ZPA, which holds the "34" checked below.
    EXPECT_ROW(h, 21, 31, " PgDn/PgUp ");
  }).key(key::enter).then([&] {
    EXPECT_EQ(line_text(h.program.text, 0), "34");
  });
  h.run();
}

// A host file's name may hold the codes the console's write acts on (bell,
// backspace, line feed, carriage return): in Dir and in the picker, and in
// the file line once such a file is loaded, each shows as its glyph, and
// the box around the names stays whole.
TEST(Picker, ControlCodesInNamesShowAsTheirGlyphs) {
  for (const char* command : {"d", "l"}) {
    Harness h;
    h.fs.change_directory("C:\\");
    // The codes 7, 8, 10 and 13 sort in that order, so the first three names fill row 9 and the
    // one with the carriage return starts row 10.
    for (const char code : {'\a', '\b', '\n', '\r'}) h.fs.add_file(std::string("AB") + code + "C.ZPA", "BEGIN\r\nEND.\r\n");
    file_command(h, command).key(key::enter).then([&] {
      EXPECT_ROW(h, 9, 2, "│     AB•C.ZPA     AB◘C.ZPA     AB◙C.ZPA │") << command;
      EXPECT_ROW(h, 10, 2, "│     AB♪C.ZPA                           │") << command;
      EXPECT_EQ(h.host.bells, 0) << command;
    });
    if (command[0] == 'l') {
      h.script().ext(scan::down).key(key::enter).then([&] {
        // The glyph is for display alone: the remembered name still holds the real carriage
        // return. One Down reached it, as the fourth entry in rows of three.
        EXPECT_EQ(h.program.files.current_file_name, "AB\rC.ZPA");
      }).type("f").then([&] {
        EXPECT_ROW(h, 4, 1, " C:AB♪C.ZPA ");
      });
    } else {
      h.script().key(key::esc).key(key::esc);
    }
    h.run();
  }
}

// With 127 files the list holds the first 126 names, then the parent entry and the overflow mark:
// 128 in all, and F227.ZPA is left out.
TEST(EntryList, OverflowAndParentInASubdirectory) {
  Harness h;
  h.fs.add_directory("SUB");
  add_names(h.fs, "SUB\\", 127);
  h.fs.change_directory("SUB");
  // No run() takes place here, so the program's own directory has to be set by hand to match the
  // file system's.
  h.program.files.current_directory = h.fs.current_directory();
  std::vector<std::string> entries = build_entry_list(h.fs, h.program.files, "*.ZPA", ParentEntry::yes);
  ASSERT_EQ(entries.size(), 128u);
  EXPECT_EQ(entries[125], "F226.ZPA");
  EXPECT_EQ(entries[126], "..\\");
  EXPECT_EQ(entries[127], ">>>>>>");
  // Exactly 126: no overflow; at a root no parent entry.
  h.fs.remove("F227.ZPA");
  EXPECT_EQ(build_entry_list(h.fs, h.program.files, "*.ZPA", ParentEntry::yes).back(), "..\\");
  // Just the program's field changes; the file system stays in SUB, so the relative mask still
  // finds the same 126 files. The parent entry goes because the field names a root.
  h.program.files.current_directory = "C:\\";
  EXPECT_EQ(build_entry_list(h.fs, h.program.files, "*.ZPA", ParentEntry::yes).size(), 126u);
}

// Directories are listed with a closing backslash, which tells them from files. If the searched
// directory vanishes midway, the entries found so far are returned and the search ends.
TEST(EntryList, DirectoriesAndAVanishingDirectory) {
  Harness h;
  h.fs.add_directory("KATALOG12345");
  h.fs.add_file("A.ZPA", "");
  h.fs.add_file("B.ZPA", "");
  EXPECT_EQ(build_entry_list(h.fs, h.program.files, "*.*", ParentEntry::no),
            (std::vector<std::string>{"A.ZPA", "B.ZPA", "KATALOG12345\\"}));
  int steps = 0;
  // The hook runs during the search, and its second call removes KURSUS. The current directory
  // moves to the root first, so the removed one is not in use.
  h.fs.during_search = [&] {
    if (++steps == 2) h.fs.change_directory("\\"), h.fs.remove("C:\\KURSUS");
  };
  EXPECT_EQ(build_entry_list(h.fs, h.program.files, "C:\\KURSUS\\*.*", ParentEntry::no),
            std::vector<std::string>{"KATALOG12345\\"});
}

// Directories and files in one list by name, without regard to case and
// numbers by their value; the
// parent and overflow entries stay at the end. Only the first 126 names in
// that order are listed.
TEST(EntryList, SortedByName) {
  Harness h;
  for (const char* name : {"f7.zpa", "F40.ZPA", "b.zpa", "F16.ZPA", "F31.ZPA"}) h.fs.add_file(name, "");
  h.fs.add_directory("Dir.ZPA");
  h.fs.add_directory("a.zpa");
  h.program.files.current_directory = h.fs.current_directory();
  EXPECT_EQ(build_entry_list(h.fs, h.program.files, "*.ZPA", ParentEntry::yes),
            (std::vector<std::string>{"a.zpa\\", "b.zpa", "Dir.ZPA\\", "f7.zpa", "F16.ZPA", "F31.ZPA", "F40.ZPA",
                                      "..\\"}));

  // The names are added from the highest down, so the order can't come from the order of creation.
  // N1001.ZPA, added last, must be listed and N1127.ZPA left out, which shows that the list is
  // sorted before it is cut to 126.
  Harness many;
  for (int i = 127; i >= 1; --i) many.fs.add_file("C:\\N" + std::to_string(1000 + i) + ".ZPA", "");
  many.program.files.current_directory = "C:\\";
  const std::vector<std::string> entries = build_entry_list(many.fs, many.program.files, "C:\\*.ZPA", ParentEntry::yes);
  ASSERT_EQ(entries.size(), 127u);
  EXPECT_EQ(entries.front(), "N1001.ZPA");
  EXPECT_EQ(entries[125], "N1126.ZPA");
  EXPECT_EQ(entries.back(), ">>>>>>");
}

// Dir lists in the same order.
TEST(Dir, ListsByName) {
  Harness h;
  for (const char* name : {"OPG3.ZPA", "opg1.zpa", "Opg2.zpa"}) h.fs.add_file(name, "");
  file_command(h, "d").key(key::enter).then([&] {
    // Case is ignored in sorting, but the names are shown in the case they are stored in.
    EXPECT_ROW(h, 9, 4, "    opg1.zpa     Opg2.zpa     OPG3.ZPA");
  }).key(key::esc);
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// The overflow mark can be chosen like a name. Opening a file called >>>>>> then fails as for any
// missing file.
TEST(Picker, ChoosingTheOverflowEntryFailsLikeAnyOpen) {
  Harness h;
  add_root_names(h.fs, 127);
  file_command(h, "l").key(key::enter);
  // Three PgDn lead to the fourth page, which starts at entry 99. The mark is entry 126, so 27
  // places on, in the tenth row of the list, which is screen row 18. Nine Downs reach it.
  for (int i = 0; i < 3; ++i) h.script().ext(scan::pgdn);
  for (int i = 0; i < 10; ++i) h.script().ext(scan::down);  // the last Down stops at the last row
  h.script().then([&] {
    EXPECT_ROW(h, 17, 4, "    F224.ZPA     F225.ZPA     F226.ZPA");
    EXPECT_ROW(h, 18, 4, "      >>>>>>     ");
    EXPECT_EQ(h.attr(4, 18), attr_of(h.program.console.roles.highlight));
  }).key(key::enter).then([&] {
    EXPECT_ROW_HAS(h, 10, "Fil findes ikke");
  }).key(key::esc).key(key::esc);
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// A long name loaded from the picker stays the current file name: the file
// line shows it and Save writes back to that file, also the second time.
TEST(Load, ALongNameIsKeptAndSavedBackTo) {
  const std::string name = "lang_filnavn_opgave.zpa";
  Harness h;
  h.fs.add_file(name, "BEGIN\r\n");
  file_command(h, "l").key(key::enter).then([&] {
    // A name of more than 12 characters shows its first 11 and a tilde. The entry itself keeps the
    // full name, as the load below proves.
    EXPECT_ROW(h, 9, 4, "lang_filnav~");
  }).key(key::enter).then([&] {
    EXPECT_EQ(line_text(h.program.text, 0), "BEGIN");
    EXPECT_EQ(h.program.files.current_file_name, name);
  }).type("f").then([&] {
    EXPECT_ROW(h, 4, 1, " C:" + name + " ");
  });
  for (int round = 0; round < 2; ++round) {
    // round is copied because the callback runs after the loop has ended. The first Save offers
    // the name as loaded, the second the capitals that the first one left behind.
    h.script().type("s").then([&, round] {
      EXPECT_ROW(h, 6, 6, round == 0 ? name : "LANG_FILNAVN_OPGAVE.ZPA");
    }).key(key::enter).then([&] {
      EXPECT_ROW_HAS(h, 10, "Filen eksisterer allerede");
    }).type("j").then([&] {
      EXPECT_EQ(h.program.files.current_file_name, "LANG_FILNAVN_OPGAVE.ZPA");
      EXPECT_ROW(h, 4, 1, " C:LANG_FILNAVN_OPGAVE.ZPA ");
    });
  }
  h.run();
  EXPECT_TRUE(h.script().script_done());
  // Saving under the name in capitals hit the same file, which keeps its spelling on disk, and
  // made no second one.
  EXPECT_EQ(h.fs.names("C:\\KURSUS"), std::vector<std::string>{name});
  EXPECT_EQ(h.fs.file(name), "BEGIN\r\n");
  EXPECT_EQ(h.fs.commits, 2);
}

// A name typed for Save follows the cut even after a long name was loaded.
TEST(Load, ATypedNameAfterALongOneFollowsTheCut) {
  Harness h;
  h.fs.add_file("lang_filnavn_opgave.zpa", "A\r\n");
  file_command(h, "l").key(key::enter).key(key::enter).type("f").type("s").type("lang_filnavn_ny.zpa");
  h.script().key(key::enter).then([&] {
    // The remembered name is cut to eight characters plus the extension, while the file on disk
    // gets the full typed name. The exception for a loaded long name ends as soon as another name
    // is typed.
    EXPECT_EQ(h.program.files.current_file_name, "LANG_FIL.ZPA");
    EXPECT_TRUE(h.fs.file("LANG_FILNAVN_NY.ZPA"));
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Names longer than the picker's 55 characters still open when chosen.
TEST(Load, NamesBeyondTheListWidthOpenWhenPicked) {
  // These names have 74 and 94 characters. Both files open, but the shorter name is remembered
  // whole while the longer is cut to eight characters and its extension.
  const std::string longest = std::string(70, 'x') + ".zpa";
  const std::string beyond = std::string(90, 'y') + ".zpa";
  for (const std::string& name : {longest, beyond}) {
    Harness h;
    h.fs.add_directory("SUB");
    h.fs.add_file("SUB\\" + name, "INDE\r\n");
    file_command(h, "l").type("sub\\*").key(key::enter).then([&] {
      EXPECT_ROW(h, 9, 4, name.substr(0, 11) + "~");
    }).key(key::enter).then([&] {
      EXPECT_EQ(line_text(h.program.text, 0), "INDE") << name;
      EXPECT_EQ(h.program.files.current_file_name, name == longest ? name : "yyyyyyyy.zpa");
      EXPECT_EQ(h.program.shell.current_menu, MenuId::main);
    });
    h.run();
    EXPECT_TRUE(h.script().script_done());
  }
}

// A long current file name on the file line stays within row 4.
TEST(Load, TheFileLineKeepsToItsRow) {
  const std::string name = std::string(76, 'f') + ".zpa";
  Harness h;
  h.fs.add_file(name, "A\r\n");
  file_command(h, "l").key(key::enter).key(key::enter).type("f").then([&] {
    // The blank, the C: and 77 characters of the name fill the 80 columns, so the end of the name
    // is dropped and does not wrap onto the border in row 5.
    EXPECT_EQ(h.row(4), " C:" + name.substr(0, 77));
    EXPECT_ROW(h, 5, 1, "═════");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Text ending in a backslash or a colon changes the directory instead of opening a file, and Load
// goes on with *.ZPA in its field. C: alone leaves the directory as it is, and a missing drive
// gives an error without moving.
TEST(Load, DirectoryChanges) {
  Harness h;
  h.fs.add_directory("SUB");
  h.fs.add_file("SUB\\INDE.ZPA", "INDE\r\n");
  file_command(h, "l").type("sub\\").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\KURSUS\\SUB");
    EXPECT_ROW(h, 6, 6, "*.ZPA ");
    EXPECT_ROW(h, 24, 1, "  ESC: exit Load");
  }).type("..\\").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\KURSUS");
  }).type("\\").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\");
  }).type("C:").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\");
  }).type("a:").key(key::enter).then([&] {
    EXPECT_ROW_HAS(h, 9, " FEJL ");
    EXPECT_ROW_HAS(h, 10, "Kan ikke finde directory");
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\");
    EXPECT_ROW(h, 6, 6, "*.ZPA ");
  }).type("C:\\KURSUS\\SUB\\*").key(key::enter).then([&] {
    EXPECT_ROW(h, 9, 4, "    INDE.ZPA");
  }).key(key::enter).then([&] {
    EXPECT_EQ(line_text(h.program.text, 0), "INDE");
    EXPECT_EQ(h.program.files.current_directory, "C:\\");  // loading elsewhere leaves it
  });
  h.run();
}

TEST(Load, PickerParentEntryMovesUp) {
  Harness h;
  file_command(h, "l").key(key::enter).then([&] {
    EXPECT_ROW(h, 9, 4, "         ..\\");  // no files: only the parent entry
  }).key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\");
  }).key(key::enter).then([&] {
    // The root holds no .ZPA file and has no parent, so the list would be empty and a message
    // comes in its place.
    EXPECT_ROW_HAS(h, 10, "Ingen filer");
  }).key(key::esc).key(key::esc);
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// Dir uses the picker's pages but highlights no entry. Both ESC and Enter close the list, and the
// FILE menu follows at once, where Load's picker would go back to the name field.
TEST(Dir, ListingAndItsTitle) {
  Harness h;
  add_names(h.fs, "", 40);
  h.fs.add_file("GAMMEL.ZDC", "");
  file_command(h, "d").then([&] {
    EXPECT_ROW(h, 1, 38, " DIR ");
    EXPECT_ROW(h, 24, 1, "  ESC: exit Dir");
    EXPECT_ROW(h, 5, 18, " Filmaske: ");
  }).type("*").key(key::enter).then([&] {
    EXPECT_ROW(h, 7, 22, " * ");
    EXPECT_ROW(h, 9, 4, "    F101.ZPA");
    EXPECT_EQ(h.attr(4, 9), attr_of(h.program.console.roles.list));  // no highlight
    EXPECT_ROW(h, 21, 31, "───── PgDn ");
  }).ext(scan::pgdn).then([&] {
    EXPECT_ROW(h, 9, 4, "    F134.ZPA");
    EXPECT_ROW(h, 21, 31, "───── PgUp ");
  }).type("q").then([&] { EXPECT_EQ(h.host.bells, 1); }).key(key::esc).then([&] {
    EXPECT_ROW(h, 24, 1, " ESC: retur til hovedmenu");
  }).type("d").type("c:").key(key::enter).then([&] {
    EXPECT_ROW(h, 9, 4, "  GAMMEL.ZDC");  // C: lists C:*.ZDC
  }).key(key::enter).type("d").type("a:").key(key::enter).then([&] {
    // A drive that does not exist is reported as having no files, not as a missing directory as in
    // Load.
    EXPECT_ROW_HAS(h, 10, "Ingen filer");
  }).key(key::esc);
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

// The field starts with the current directory. After a failure the typed text is offered again in
// its own case, and a success stores the path in capitals. start_directory keeps its first value
// throughout.
TEST(ChangeDir, SuccessAndFailure) {
  Harness h;
  h.fs.add_directory("C:\\ANDEN");
  file_command(h, "c").then([&] {
    EXPECT_ROW(h, 1, 35, " ChangeDir ");
    EXPECT_ROW(h, 6, 6, "C:\\KURSUS ");
  }).type("\\findes\\ikke").key(key::enter).then([&] {
    EXPECT_ROW_HAS(h, 10, "Kan ikke finde directory");
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 6, 6, "\\findes\\ikke ");  // the text as typed
    EXPECT_ROW(h, 24, 1, "  ESC: exit ChangeDir");
  }).key(key::esc).type("c").type("c:\\anden").key(key::enter).then([&] {
    EXPECT_EQ(h.program.files.current_directory, "C:\\ANDEN");
    EXPECT_ROW(h, 4, 1, " C:");
    EXPECT_ROW(h, 24, 1, " ESC: retur til hovedmenu");
  });
  h.run();
  EXPECT_TRUE(h.script().script_done());
  EXPECT_EQ(h.program.files.start_directory, "C:\\KURSUS");
}

}  // namespace
}  // namespace zirpo::testing

namespace zirpo::testing {
namespace {

// The error box of a failed choice in the picker comes up over the list as it
// stood: outside the box's rows 9-12, columns 6-39, every cell is as before,
// except row 24, which is blank in `normal` when the prompt was cleared.
::testing::AssertionResult only_the_box_came(const Harness& h, const Screen& before, bool prompt_cleared) {
  const Screen& now = h.screen();
  const std::uint8_t normal = attr_of(h.program.console.roles.normal);
  std::string differences;
  int count = 0;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kColumns; ++col) {
      if (row >= 9 && row <= 12 && col >= 6 && col <= 39) continue;
      const Cell want = row == 24 && prompt_cleared ? Cell{' ', normal} : before.at(col, row);
      // The count goes up for each differing cell, but just the first eight are described, which
      // keeps the message readable when the whole screen differs.
      if (!(now.at(col, row) == want) && ++count <= 8)
        differences += "  (" + std::to_string(col) + "," + std::to_string(row) + ") want '" +
                       utf8(std::string(1, static_cast<char>(want.ch))) + "', got '" +
                       utf8(std::string(1, static_cast<char>(now.at(col, row).ch))) + "'\n";
    }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " cells outside the box changed\n"
                                       << differences << "before:\n"
                                       << screen_dump(before) << "now:\n"
                                       << screen_dump(now);
}

// Each case makes the chosen entry fail after the list was drawn, either by removing something
// behind the program's back or by an entry that can't be opened. The screen is copied just before
// Enter and compared while the box is up.
TEST(Picker, AFailedChoiceChangesOnlyTheBoxAndThePrompt) {
  struct Case {
    const char* what;
    // Runs before the script is built and sets up the files the list will show.
    std::function<void(Harness&)> setup;
    std::function<void(HeadlessHost&)> to_entry;  // from Load's field to the entry, Enter not yet pressed
    std::function<void(Harness&)> meanwhile;      // what happens before Enter
    const char* message;
    bool prompt_cleared;
  } cases[] = {
      {"a file deleted meanwhile",
       [](Harness& h) {
         h.fs.add_file("A.ZPA", "A\r\n");
         h.fs.add_file("B.ZPA", "B\r\n");
       },
       [](HeadlessHost& k) { k.key(key::enter); }, [](Harness& h) { h.fs.remove("A.ZPA"); }, "Fil findes ikke",
       true},
      {"a directory deleted meanwhile", [](Harness& h) { h.fs.add_directory("SUB"); },
       [](HeadlessHost& k) { k.type("*.*").key(key::enter); }, [](Harness& h) { h.fs.remove("SUB"); },
       "Kan ikke finde directory", true},
      {"a file that cannot be opened",
       [](Harness& h) {
         h.fs.add_file("A.ZPA", "A\r\n");
         // The file exists and is listed, so this is another failure than a missing file and has
         // its own message.
         h.fs.fail_open = true;
       },
       [](HeadlessHost& k) { k.key(key::enter); }, [](Harness&) {}, "Fejl i filnavn", true},
      {"the overflow entry", [](Harness& h) { add_root_names(h.fs, 127); },
       [](HeadlessHost& k) {
         k.key(key::enter);
         for (int i = 0; i < 3; ++i) k.ext(scan::pgdn);
         for (int i = 0; i < 10; ++i) k.ext(scan::down);
       },
       [](Harness&) {}, "Fil findes ikke", true},
      // Without a Clear prompt: the prompt line stays too.
      {"a directory of the mask deleted meanwhile", [](Harness& h) { h.fs.add_file("SUB\\A.ZPA", "A\r\n"); },
       [](HeadlessHost& k) { k.type("sub\\*").key(key::enter); }, [](Harness& h) { h.fs.remove("SUB"); },
       "Katalogsti findes ikke", false},
  };
  for (const Case& t : cases) {
    Harness h;
    t.setup(h);
    // Declared outside the callbacks because one fills it during the run and the next compares
    // against it.
    Screen before;
    file_command(h, "l");
    t.to_entry(h.script());
    h.script().then([&] {
      // The change comes before the copy, so the copy also shows that the list on screen does not
      // react to it.
      t.meanwhile(h);
      before = h.screen();
    }).key(key::enter).then([&] {
      EXPECT_ROW_HAS(h, 9, " FEJL ");
      EXPECT_ROW_HAS(h, 10, t.message);
      EXPECT_TRUE(only_the_box_came(h, before, t.prompt_cleared)) << t.what;
    }).key(key::esc).then([&] {
      // The ESC closes the box and leads back to Load's field, not to the list, so one more ESC
      // leaves Load.
      EXPECT_ROW(h, 24, 1, "  ESC: exit Load");
    }).key(key::esc);
    h.run();
    EXPECT_TRUE(h.script().script_done()) << t.what;
  }
}

}  // namespace
}  // namespace zirpo::testing
