// "Changed since the last Save or Load": every way of changing the text
// marks it, a successful Save or Load clears the mark, nothing else does.

#include "editor/editor_fixture.h"
#include "files/files.h"

namespace zirpo::testing {
namespace {

bool modified(const Harness& h) { return text_modified(h.program.text); }

// Loads OPG1.ZPA (three lines) from the main menu; the editor is not open.
HeadlessHost& after_load(Harness& h) {
  // The file is added before any key is played. The keys are only queued here, so the load itself
  // happens in h.run(), and callers go on chaining onto the returned script, which belongs to h.
  h.fs.add_file("OPG1.ZPA", "VAR X : INTEGER;\r\nBEGIN\r\nEND.\r\n");
  return h.script().key(' ').type("f").type("l").type("opg1").key(key::enter);
}

TEST(TextModified, StartUpIsUnchangedAndTypingChangesIt) {
  Harness h;
  // Checked twice, at the menu and again with the editor open, since opening it must not count as
  // a change. Ins is pressed twice, so the A is typed in the mode the editor started in.
  h.script().key(' ').then([&] { EXPECT_FALSE(modified(h)); })
      .type("e").then([&] { EXPECT_FALSE(modified(h)); })
      .ext(scan::down).ext(scan::right).ext(scan::end).ext(scan::ins).ext(scan::ins)
      .then([&] { EXPECT_FALSE(modified(h)) << "moving and switching the mode change nothing"; })
      .type("A").then([&] { EXPECT_TRUE(modified(h)); });
  h.run();
}

TEST(TextModified, EveryEditingKeyAfterALoadMarksTheText) {
  struct Case {
    const char* name;
    // Appends the keys of one case to a script that has just opened the editor on the loaded text.
    std::function<void(HeadlessHost&)> keys;
  };
  const std::vector<Case> cases = {
      {"a typed character", [](HeadlessHost& s) { s.type("x"); }},
      {"overwrite", [](HeadlessHost& s) { s.ext(scan::ins).type("x"); }},
      {"Enter splits", [](HeadlessHost& s) { s.key(key::enter); }},
      {"Ctrl-N splits", [](HeadlessHost& s) { s.key(key::ctrl_n); }},
      {"Backspace deletes", [](HeadlessHost& s) { s.ext(scan::end).key(key::backspace); }},
      {"Backspace joins", [](HeadlessHost& s) { s.ext(scan::down).key(key::backspace); }},
      {"Del deletes", [](HeadlessHost& s) { s.ext(scan::del); }},
      {"Del joins", [](HeadlessHost& s) { s.ext(scan::end).ext(scan::del); }},
      {"Ctrl-Y", [](HeadlessHost& s) { s.key(key::ctrl_y); }},
      {"Ctrl-K Y j", [](HeadlessHost& s) { s.key(key::ctrl_k).type("y").type("j"); }},
  };
  for (const Case& c : cases) {
    // A fresh harness for each case, because a mark left by one key would hide another key that
    // fails to set it.
    Harness h;
    HeadlessHost& s = after_load(h).then([&] { EXPECT_FALSE(modified(h)) << c.name; }).type("e");
    c.keys(s);
    s.then([&] { EXPECT_TRUE(modified(h)) << c.name; });
    h.run();
    // The checks sit in script steps, so a run that stopped early would skip them and still pass
    // without this line.
    EXPECT_TRUE(h.script().script_done()) << c.name;
  }
}

TEST(TextModified, RefusedKeysAndAnsweringNoChangeNothing) {
  Harness h;
  // The Backspace from column 2 sets the mark on purpose. The save then clears it, so the last
  // check can only fail through the refused Ctrl-K Y or the Backspace that has nothing before it.
  after_load(h).type("e")
      .key(key::ctrl_k).type("y").type("n")   // delete all? no
      .ext(scan::right).ext(scan::right).key(key::backspace).ext(scan::home)
      .then([&] { EXPECT_TRUE(modified(h)); })  // the Backspace did change it
      .key(key::esc).type("f").type("s").key(key::enter).type("j")  // over OPG1.ZPA
      .then([&] { EXPECT_FALSE(modified(h)); })
      .key(key::esc).type("e").key(key::ctrl_k).type("y").type("n").key(key::backspace)  // at column 0 of line 0
      .then([&] { EXPECT_FALSE(modified(h)); });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(TextModified, SaveClearsItOnlyWhenTheFileWasWritten) {
  Harness h;
  // The failure is switched on and off by script steps, so it covers the first save only.
  h.script().key(' ').type("e").type("X").key(key::esc)
      .then([&] { h.fs.fail_commit = true; })
      .type("f").type("s").type("opg1").key(key::enter)
      .then([&] { EXPECT_TRUE(modified(h)) << "the write failed"; })
      .key(key::esc)
      .then([&] { h.fs.fail_commit = false; })
      .type("s").key(key::enter)
      .then([&] {
        EXPECT_FALSE(modified(h));
        // The line is saved at its full width: X and 27 blanks make 28 cells, then the line end.
        EXPECT_EQ(h.fs.file("C:\\KURSUS\\OPG1.ZPA"), "X" + std::string(27, ' ') + "\r\n");
      });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

TEST(TextModified, LoadClearsItOnlyWhenAFileWasRead) {
  Harness h;
  h.fs.add_file("OPG1.ZPA", "A\r\nB\r\n");
  h.script().key(' ').type("e").type("X").key(key::esc)
      .type("f").type("l").type("nosuch").key(key::enter).key(key::esc).key(key::esc)
      .then([&] { EXPECT_TRUE(modified(h)) << "nothing was read"; })
      .then([&] { h.fs.fail_read_at = 1; })
      .type("l").type("opg1").key(key::enter).key(key::esc)
      .then([&] { EXPECT_TRUE(modified(h)) << "the read failed"; })
      .then([&] { h.fs.fail_read_at = -1; })
      .type("l").type("opg1").key(key::enter)
      .then([&] {
        EXPECT_FALSE(modified(h));
        EXPECT_EQ(line_text(h.program.text, 1), "B");
      });
  h.run();
  EXPECT_TRUE(h.script().script_done());
}

}  // namespace
}  // namespace zirpo::testing
