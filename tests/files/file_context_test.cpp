// The file commands on plain state: a console, a scripted command screen, a
// fake file system, the files' state and a text, with no program around
// them. The line input and the picker read the console's keys; the waits,
// the question and the box removals go through the command's screen.

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/keys.h"
#include "files/files.h"
#include "host/headless_host.h"
#include "support/fake_file_system.h"
#include "support/harness.h"
#include "support/scripted_screen.h"
#include "text/text_buffer.h"

namespace zirpo::testing {
namespace {

struct PlainFiles {
  explicit PlainFiles(std::vector<KeyPress> screen_keys = {}, FileLine line = FileLine::shown)
      : screen(std::move(screen_keys)), context{console, screen, prompt, fs, files, text, line} {
    start_console(console, host);
    read_start_directory(files, fs);
    clear_text(text);
    store_line(text, 0, "PROGRAM");
  }
  HeadlessHost host;
  Console console;
  ScriptedScreen screen;
  PromptLine prompt;
  FakeFileSystem fs{"C:\\KURSUS"};
  FilesState files;
  TextBuffer text;
  FileCommandContext context;
};

TEST(FileCommandsOnPlainState, SaveWritesTheTextAndShowsTheFileLine) {
  PlainFiles f;
  mark_text_modified(f.text);
  f.host.type("prog").key(key::enter);
  save_command(f.context);
  EXPECT_EQ(f.fs.file("C:\\KURSUS\\PROG.ZPA"), "PROGRAM\r\n");
  EXPECT_EQ(f.files.current_file_name, "PROG.ZPA");
  EXPECT_FALSE(text_modified(f.text));
  EXPECT_EQ(f.screen.input_removals, 1);
  EXPECT_EQ(f.screen.removals(), 1);
  EXPECT_EQ(f.prompt.remembered, "ESC: retur til hovedmenu");
  EXPECT_TRUE(row_starts_with(f.console.screen, 4, 1, " C:PROG.ZPA "));

  // Outside the FILE menu the message line is only blanked.
  PlainFiles plain({}, FileLine::hidden);
  plain.host.type("prog").key(key::enter);
  save_command(plain.context);
  EXPECT_TRUE(row_starts_with(plain.console.screen, 4, 1, std::string(80, ' ')));
}

// The question over an existing file is asked through the command's screen
// and its box removed there; "n" keeps the old file and the field stays.
TEST(FileCommandsOnPlainState, SaveAsksThroughTheScreenBeforeReplacing) {
  for (const std::uint8_t answer : {std::uint8_t{'n'}, std::uint8_t{'j'}}) {
    PlainFiles f({KeyPress{'x', false}, KeyPress{answer, false}});
    f.fs.add_file("C:\\KURSUS\\PROG.ZPA", "OLD\r\n");
    f.host.type("PROG").key(key::enter);
    if (answer == 'n') f.host.key(key::esc);
    save_command(f.context);
    EXPECT_EQ(f.fs.file("C:\\KURSUS\\PROG.ZPA"), answer == 'n' ? "OLD\r\n" : "PROGRAM\r\n") << answer;
    EXPECT_EQ(f.screen.keys_read(), 2u) << answer;
    EXPECT_EQ(f.screen.message_removals, 1) << answer;
    EXPECT_EQ(f.screen.input_removals, 1) << answer;
    EXPECT_EQ(f.host.bells, 2) << answer;  // the box's and the 'x'
    EXPECT_TRUE(f.host.script_done()) << answer;
  }
}

TEST(FileCommandsOnPlainState, LoadThroughThePickerAndAFailedOpen) {
  {
    PlainFiles f;
    f.fs.add_file("C:\\KURSUS\\A.ZPA", "A\r\n");
    f.fs.add_file("C:\\KURSUS\\B.ZPA", "B1\r\nB2\r\n");
    f.host.type("*").key(key::enter).ext(scan::right).key(key::enter);
    EXPECT_TRUE(load_command(f.context));
    EXPECT_EQ(line_text(f.text, 0).substr(0, 2), "B1");
    EXPECT_EQ(f.text.last_line, 1);
    EXPECT_FALSE(text_modified(f.text));
    EXPECT_EQ(f.files.current_file_name, "B.ZPA");
    EXPECT_GE(f.screen.list_removals, 1);
    EXPECT_GE(f.screen.input_removals, 1);
    EXPECT_EQ(f.screen.message_removals, 0);
    EXPECT_TRUE(row_starts_with(f.console.screen, 4, 1, " C:B.ZPA "));
  }
  {
    // The failure box waits for Esc through the screen; the text stays.
    PlainFiles f({KeyPress{key::esc, false}});
    f.host.type("NIX").key(key::enter).key(key::esc);
    EXPECT_FALSE(load_command(f.context));
    EXPECT_EQ(f.screen.keys_read(), 1u);
    EXPECT_EQ(line_text(f.text, 0).substr(0, 7), "PROGRAM");
    EXPECT_TRUE(f.files.current_file_name.empty());
    EXPECT_TRUE(row_starts_with(f.console.screen, 10, 7, "║        Fil findes ikke"));
    EXPECT_EQ(f.prompt.remembered, "ESC: retur til hovedmenu");
  }
}

// Dir's listing reads its keys through the screen (the key reader scrolls
// the memory panel on the way); ChangeDir moves the current directory.
TEST(FileCommandsOnPlainState, DirListsThroughTheScreenAndChangeDirMoves) {
  PlainFiles f({KeyPress{scan::pgdn, true}, KeyPress{'x', false}, KeyPress{key::enter, false}});
  f.fs.add_file("C:\\KURSUS\\A.ZPA", "");
  f.fs.add_directory("C:\\KURSUS\\SUB");
  f.host.key(key::enter);
  dir_command(f.context);
  EXPECT_EQ(f.screen.keys_read(), 3u);
  EXPECT_EQ(f.host.bells, 1);  // the 'x'; PgDn on the only page does nothing
  EXPECT_EQ(f.screen.list_removals, 1);
  EXPECT_EQ(f.screen.input_removals, 1);

  f.host.type("SUB").key(key::enter);  // the first key typed replaces the field
  change_dir_command(f.context);
  EXPECT_EQ(f.files.current_directory, "C:\\KURSUS\\SUB");
  EXPECT_TRUE(f.host.script_done());
}

}  // namespace
}  // namespace zirpo::testing
