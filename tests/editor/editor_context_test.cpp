// The editor on plain state: a console, a scripted command screen, a text,
// the editor's state and a translation record, with no program around them.
// The editing keys come from the console; the delete-all question and the
// boxes' removals go through the command's screen.

#include <gtest/gtest.h>

#include "compiler/compiler.h"
#include "console/console.h"
#include "console/keys.h"
#include "editor/editor.h"
#include "host/headless_host.h"
#include "support/harness.h"
#include "support/scripted_screen.h"
#include "text/text_buffer.h"

namespace zirpo::testing {
namespace {

struct PlainEditor {
  explicit PlainEditor(std::vector<KeyPress> screen_keys = {})
      : screen(std::move(screen_keys)), context{console, screen, text, editor, record} {
    start_console(console, host);
    clear_text(text);
    store_line(text, 0, "PROGRAM");
    insert_line(text, 1);
    store_line(text, 1, "STOP");
  }
  HeadlessHost host;
  Console console;
  ScriptedScreen screen;
  TextBuffer text;
  EditorState editor;
  CompileRecord record;
  EditorContext context;
};

TEST(EditorOnPlainState, DeleteAllAsksThroughTheScreen) {
  for (const std::uint8_t answer : {std::uint8_t{'n'}, std::uint8_t{'j'}}) {
    PlainEditor e({KeyPress{answer, false}});
    e.host.key(key::ctrl_k).type("y").key(key::esc);
    edit_command(e.context);
    EXPECT_EQ(e.screen.keys_read(), 1u) << answer;
    EXPECT_EQ(e.screen.message_removals, 1) << answer;
    EXPECT_EQ(line_text(e.text, 0).substr(0, 7), answer == 'n' ? "PROGRAM" : "       ") << answer;
    EXPECT_EQ(e.text.last_line, answer == 'n' ? 1 : 0) << answer;
    EXPECT_TRUE(e.host.script_done()) << answer;
  }
}

// The help box is drawn by the editor and removed through the screen, also
// when Esc leaves the editor with the box up.
TEST(EditorOnPlainState, TheHelpBoxGoesThroughTheScreen) {
  PlainEditor e;
  e.host.ext(scan::f1).ext(scan::f1).ext(scan::f1).key(key::esc);
  edit_command(e.context);
  EXPECT_EQ(e.screen.editor_help_removals, 2);
  EXPECT_EQ(e.screen.removals(), 2);
  EXPECT_FALSE(e.editor.editor_help_shown);
}

// After a translation error the cursor starts on its position once.
TEST(EditorOnPlainState, TheErrorPositionIsUsedOnce) {
  PlainEditor e;
  e.record.error_position_flag = true;
  e.record.error_position = TextPosition{1, 3};
  e.host.key(key::esc);
  edit_command(e.context);
  EXPECT_FALSE(e.record.error_position_flag);
  EXPECT_EQ(e.text.view.cursor_line, 1);
  EXPECT_EQ(e.text.view.cursor_column, 2);

  e.host.key(key::esc);
  edit_command(e.context);
  EXPECT_EQ(e.text.view.cursor_line, 0);
  EXPECT_EQ(e.text.view.cursor_column, 0);
}

}  // namespace
}  // namespace zirpo::testing
