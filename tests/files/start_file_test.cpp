// A file named on the command line: loaded after the title screen, as Load
// loads a typed name, with Load's messages.

#include "support/harness.h"

#include "files/files.h"

namespace zirpo::testing {
namespace {

// The scripts here never quit the program, so a run ends with ScriptEnd thrown out of run_program.
// That becomes -1, which the tests expect.
int run_with_start_file(Harness& h, std::string_view name) {
  try {
    return run_program(h.program, cp(name));
  } catch (const ScriptEnd&) {
    return -1;
  }
}

TEST(StartFile, LoadedAfterTheTitleAndShownOnTheFileLine) {
  struct Case {
    const char* name;  // as given on the command line
    // The letters a to z come out as capitals while æ stays as it is: tæller is shown as TæLLER.
    const char* shown;
  } cases[] = {
      {"opg1.zpa", " C:OPG1.ZPA "},
      {"opg1", " C:OPG1.ZPA "},                // the default extension, as Load adds it
      {"../KURSUS/Opg1.ZPA", " C:OPG1.ZPA "},  // a path, in any case
      {"/KURSUS/SUB/tæller.zpa", " C:TæLLER.ZPA "},
  };
  for (const Case& c : cases) {
    Harness h;
    h.fs.add_file("C:\\KURSUS\\OPG1.ZPA", "BEGIN\r\nWRITE(1)\r\nEND.\r\n");
    h.fs.add_directory("C:\\KURSUS\\SUB");
    h.fs.add_file(cp("C:\\KURSUS\\SUB\\tæller.zpa"), cp("VAR TÆLLER : INTEGER;\r\nBEGIN END.\r\n"));
    // The steps are only queued here and run inside run_with_start_file below. They capture by
    // reference, so the harness and the case must live until that call returns.
    h.script().key(' ').then([&] {
      EXPECT_ROW(h, 1, 35, " HOVEDMENU ") << c.name;
      // The two files differ in their first line, so this row tells which one the name led to.
      EXPECT_ROW(h, 6, 1, std::string(c.name).find("SUB") != std::string::npos ? "VAR TÆLLER : INTEGER;" : "BEGIN   ");
      // The file line is still blank at the main menu; the name appears on it once f has been
      // pressed.
      EXPECT_ROW(h, 4, 1, std::string(80, ' '));
    }).type("f").then([&] {
      EXPECT_ROW(h, 4, 1, c.shown);
    });
    EXPECT_EQ(run_with_start_file(h, c.name), -1);
    // Checked besides the -1, because an expectation inside a step that never ran could not fail.
    EXPECT_TRUE(h.script().script_done()) << c.name;
  }
}

// A file in another folder: ZIRPO starts in that folder, so Save (with its
// question, as for any file that exists) writes back to the file.
TEST(StartFile, StartsInTheFilesFolderSoSaveWritesBack) {
  struct Case {
    const char* name;
    const char* folder;  // the current directory after start-up
  } cases[] = {
      {"SUB/tæller.zpa", "C:\\KURSUS\\SUB"},
      {"sub\\tæller", "C:\\KURSUS\\SUB"},  // the default extension, any case
      {"/KURSUS/SUB/tæller.zpa", "C:\\KURSUS\\SUB"},
      {"../KURSUS/SUB/tæller.zpa", "C:\\KURSUS\\SUB"},
  };
  for (const Case& c : cases) {
    Harness h;
    const std::string file = cp("C:\\KURSUS\\SUB\\tæller.zpa");
    h.fs.add_directory("C:\\KURSUS\\SUB");
    h.fs.add_file(file, cp("VAR TÆLLER : INTEGER;\r\nBEGIN END.\r\n"));
    h.script().key(' ').then([&] {
      EXPECT_EQ(h.program.files.current_directory, c.folder) << c.name;
      EXPECT_EQ(h.program.files.current_file_name, cp("TæLLER.ZPA")) << c.name;
      // Changes the file behind the program's back. The old text can then be there at the end only
      // if Save wrote it, not because the file was left alone.
      h.fs.add_file(file, "changed on the disk meanwhile");
    }).type("fs").key(key::enter).then([&] {
      // Enter accepts the name offered, and since the file exists the question comes up; j then
      // answers yes.
      EXPECT_TRUE(h.row(10).find("Filen eksisterer allerede") != std::string::npos) << screen_dump(h.screen());
    }).type("j").then([&] {
      EXPECT_EQ(h.fs.file(file), cp("VAR TÆLLER : INTEGER;\r\nBEGIN END.\r\n")) << c.name;
      // The file was given by a path from C:\KURSUS, so a Save that went by the name alone in that
      // folder would show up here as a second entry.
      EXPECT_EQ(h.fs.names("C:\\KURSUS"), (std::vector<std::string>{"SUB"})) << "nothing new where ZIRPO was started";
    });
    EXPECT_EQ(run_with_start_file(h, c.name), -1);
    EXPECT_TRUE(h.script().script_done()) << c.name;
  }
}

TEST(StartFile, LoadsMessagesForAMissingOrDamagedFile) {
  {
    Harness h;
    h.script().key(' ').then([&] {
      EXPECT_TRUE(h.row(9).find(" FEJL ") != std::string::npos) << screen_dump(h.screen());
      EXPECT_TRUE(h.row(10).find("Fil findes ikke") != std::string::npos) << screen_dump(h.screen());
    }).key(key::esc).then([&] {
      EXPECT_ROW(h, 3, 1, " Edit ");
      EXPECT_ROW(h, 6, 1, std::string(28, ' ') + "║");
      // A file that was not found leaves no name behind, so the editor is as empty as without a
      // start file.
      EXPECT_TRUE(h.program.files.current_file_name.empty());
    });
    EXPECT_EQ(run_with_start_file(h, "findes.zpa"), -1);
    EXPECT_TRUE(h.script().script_done());
  }
  {
    Harness h;
    h.fs.add_file("C:\\KURSUS\\LANG.ZPA", "BEGIN WRITE(1234567890123456789012345) END.\r\n");
    h.script().key(' ').then([&] {
      EXPECT_TRUE(h.row(10).find("Lange linier i filen er") != std::string::npos) << screen_dump(h.screen());
    }).key(key::esc).then([&] {
      // BEGIN WRITE( takes 12 columns, which leaves 16 of the 25 digits before the border in
      // column 29.
      EXPECT_ROW(h, 6, 1, "BEGIN WRITE(1234567890123456║");
      // Unlike the missing file, this one was loaded, though cut, so its name is kept.
      EXPECT_EQ(h.program.files.current_file_name, "LANG.ZPA");
    });
    EXPECT_EQ(run_with_start_file(h, "lang.zpa"), -1);
    EXPECT_TRUE(h.script().script_done());
  }
}

int run_with_start_text(Harness& h, std::string_view name, std::string_view bytes) {
  const StartText text{name, bytes};
  try {
    // The file name argument is empty, so the text is the only thing to start with. It is passed
    // by address and lives in this frame, which outlasts the run.
    return run_program(h.program, {}, &text);
  } catch (const ScriptEnd&) {
    return -1;
  }
}

// A program from a shared link: in the editor as Load would read it, under
// its name, but unsaved; Save asks before it replaces a file of that name.
TEST(StartText, IsUnsavedTextUnderItsNameAndSaveAsksBeforeReplacing) {
  Harness h;
  // Same name but other contents, so the rows checked below can only come from the text handed
  // over, and a replaced file would be noticed.
  h.fs.add_file("C:\\KURSUS\\OPG1.ZPA", "GAMMEL\r\n");
  h.script().key(' ').then([&] {
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_ROW(h, 6, 1, "VAR ÆBLE : INTEGER;");
    EXPECT_ROW(h, 7, 1, "BEGIN END.");
    EXPECT_ROW(h, 4, 1, std::string(80, ' '));
    // Marked as modified before a single key has reached the editor: that is what makes the text
    // count as unsaved.
    EXPECT_TRUE(text_modified(h.program.text));
    EXPECT_EQ(h.program.files.current_file_name, "OPG1.ZPA");
  }).type("fs").key(key::enter).then([&] {
    EXPECT_TRUE(h.row(10).find("Filen eksisterer allerede") != std::string::npos) << screen_dump(h.screen());
  }).type("n").key(key::esc).then([&] {
    // After n and Esc the file on disk is untouched, and the text must still be marked as
    // modified, since nothing was saved.
    EXPECT_EQ(*h.fs.file("C:\\KURSUS\\OPG1.ZPA"), "GAMMEL\r\n");
    EXPECT_TRUE(text_modified(h.program.text));
  });
  EXPECT_EQ(run_with_start_text(h, "OPG1.ZPA", cp("VAR ÆBLE : INTEGER;\r\nBEGIN END.\r\n")), -1);
  EXPECT_TRUE(h.script().script_done());
}

TEST(StartText, GivesLoadsMessagesForLongLinesAndTooManyLines) {
  struct Case {
    std::string bytes;
    const char* message;
  } cases[] = {
      {"BEGIN WRITE(1234567890123456789012345) END.\r\n", "Lange linier i filen er"},
      {[] {
         std::string many;
         // 202 lines are one more than the 201 the buffer takes, the smallest number that brings
         // the message.
         for (int i = 0; i < 202; ++i) many += "X\r\n";
         return many;
       }(),
       "Filen er for lang. Alt"},
  };
  for (const Case& c : cases) {
    Harness h;
    h.script().key(' ').then([&] {
      EXPECT_TRUE(h.row(10).find(c.message) != std::string::npos) << screen_dump(h.screen());
    }).key(key::esc).then([&] {
      EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
      // Both messages are only notices: once dismissed, the shortened text stays in the editor,
      // unsaved and under its name.
      EXPECT_TRUE(text_modified(h.program.text));
      EXPECT_EQ(h.program.files.current_file_name, "DELT.ZPA");
    });
    EXPECT_EQ(run_with_start_text(h, "DELT.ZPA", c.bytes), -1) << c.message;
    EXPECT_TRUE(h.script().script_done()) << c.message;
  }
}

}  // namespace
}  // namespace zirpo::testing
