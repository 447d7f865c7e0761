/*
 * Runs line_input against a headless host, with the keys and the checks between them scripted
 * before the call, since the call itself consumes them. A run gives back the edited text and how
 * it ended, and the host counts the bells. Checks queued with then() see the screen while the
 * input is still open; what is checked after the run is the state left behind.
 */
#include "console/line_input.h"

#include "support/harness.h"

namespace zirpo::testing {
namespace {

// The field of the file commands, column 6 of row 6, 34 wide, run on a
// text with the keys scripted before the call.
struct Field {
  Harness h;
  Field() {
    start_console(h.program.console, h.host);
    set_base_colours(h.program.console, h.program.console.roles.normal);
  }
  HeadlessHost& keys() { return h.script(); }
  // The text is taken by value and edited in place, so the caller's start text stays as it was for
  // comparison.
  std::string run(std::string text) {
    // The dialog colours last only for the call: afterwards ScreenAndColours finds the normal ones
    // that the constructor set as base.
    set_colours(h.program.console, h.program.console.roles.dialog);
    escaped = line_input(h.program.console, 6, 6, text, 34) == LineEnd::escaped;
    return text;
  }
  bool escaped = false;
};

TEST(LineInput, KeyScripts) {
  struct Case {
    const char* what;
    std::string start;
    std::function<void(HeadlessHost&)> keys;
    // For "ABCD", Left and Backspace take out C, then Left and Del take out B, which leaves "AD".
    std::string result;
    bool escaped;
    // One bell for each refused key: three Danish letters and code 1 make 4.
    int bells;
  } cases[] = {
      {"the first printable key replaces the text", "*.ZPA", [](HeadlessHost& k) { k.type("B"); }, "B", false, 0},
      {"Left ends the fresh state", "*.ZPA", [](HeadlessHost& k) { k.ext(scan::left).type("B"); }, "*.ZPBA", false, 0},
      {"Right at the end keeps it", "*.ZPA", [](HeadlessHost& k) { k.ext(scan::right).type("B"); }, "B", false, 0},
      {"Enter at once", "OPG1", [](HeadlessHost&) {}, "OPG1", false, 0},
      {"Esc puts back the text", "OPG1", [](HeadlessHost& k) { k.type("NYT").ext(scan::left).key(key::backspace).key(key::esc); }, "OPG1", true, 0},
      {"Backspace at position 1 and Del at the end do nothing", "AB",
       [](HeadlessHost& k) { k.ext(scan::del).ext(scan::left).ext(scan::left).key(key::backspace); }, "AB", false, 0},
      {"Backspace and Del in the middle", "ABCD",
       [](HeadlessHost& k) { k.ext(scan::left).key(key::backspace).ext(scan::left).ext(scan::del); }, "AD", false, 0},
      {"Backspace ends the fresh state too", "ABCD", [](HeadlessHost& k) { k.key(key::backspace).type("X"); }, "ABCX", false, 0},
      {"Home, End, Up and Down beep", "AB",
       [](HeadlessHost& k) { k.ext(scan::home).ext(scan::end).ext(scan::up).ext(scan::down); }, "AB", false, 4},
      {"Danish letters and control codes beep", "", [](HeadlessHost& k) { k.type("æøå").key(1).type("a"); }, "a", false, 4},
      {"Del does not end the fresh state", "ABC", [](HeadlessHost& k) { k.ext(scan::left).ext(scan::del).ext(scan::right).type("Z"); }, "ABZ", false, 0},
  };
  for (const Case& c : cases) {
    // A new Field for each case starts the bell count and the key script afresh.
    Field f;
    c.keys(f.keys());
    // Enter ends the input here, so a case's own script leaves it out; an Esc case has already
    // ended itself.
    if (!c.escaped) f.keys().key(key::enter);
    EXPECT_EQ(f.run(c.start), c.result) << c.what;
    EXPECT_EQ(f.escaped, c.escaped) << c.what;
    EXPECT_EQ(f.h.host.bells, c.bells) << c.what;
  }
}

TEST(LineInput, FortyNineCharactersThenBeep) {
  Field f;
  // The 50th character is refused with a bell and the text stays at 49.
  f.keys().type(std::string(49, 'a')).type("b").key(key::enter);
  EXPECT_EQ(f.run(""), std::string(49, 'a'));
  EXPECT_EQ(f.h.host.bells, 1);
}

TEST(LineInput, InsertingIntoAFullTextLosesTheLastCharacter) {
  Field f;
  const std::string start = std::string(40, 'a') + std::string(40, 'b');
  f.keys();
  // From behind character 80, 45 steps left leave 35 characters before the cursor.
  for (int i = 0; i < 45; ++i) f.keys().ext(scan::left);
  f.keys().type("X").key(key::enter);
  const std::string out = f.run(start);
  EXPECT_EQ(out.size(), 80u);
  // 35 + 1 + 5 + 39 = 80: the length holds because the last b drops off.
  EXPECT_EQ(out, std::string(35, 'a') + "X" + std::string(5, 'a') + std::string(39, 'b'));
}

TEST(LineInput, ScreenAndColours) {
  Field f;
  const ColourRoles& r = f.h.program.console.roles;
  // These lambdas run inside f.run below, so what they capture by reference must live until then.
  f.keys().then([&] {
    // The window is 35 columns, 6 to 40: the 34 of the field and one for the cursor behind a full
    // text.
    EXPECT_ROW(f.h, 6, 6, "*.ZPA" + std::string(30, ' '));
    EXPECT_EQ(f.h.attr(6, 6), attr_of(r.highlight));
    EXPECT_EQ(f.h.attr(11, 6), attr_of(r.dialog));  // the empty field
    EXPECT_EQ(f.h.screen().cursor_column, 11);
    EXPECT_EQ(f.h.screen().cursor_shape, CursorShape::block);
  }).type("AB").then([&] {
    EXPECT_ROW(f.h, 6, 6, "AB" + std::string(33, ' '));
    // After the first key the blank behind the text has the highlight foreground on the dialog
    // background, no longer the plain dialog colours.
    EXPECT_EQ(f.h.attr(8, 6), attr_of(r.highlight.fg, r.dialog.bg));
    EXPECT_EQ(f.h.screen().cursor_column, 8);
  }).ext(scan::left).ext(scan::left).ext(scan::del).then([&] {
    // The blank after B shows that the cell B moved out of was cleared.
    EXPECT_ROW(f.h, 6, 6, "B ");
    EXPECT_EQ(f.h.screen().cursor_column, 6);
  }).key(key::enter);
  EXPECT_EQ(f.run("*.ZPA"), "B");
  EXPECT_EQ(window_bounds(f.h.program.console).right, 80);  // the full screen again
  EXPECT_EQ(f.h.program.console.attr, attr_of(r.normal));
}

TEST(LineInput, LongTextScrollsInsideTheField) {
  Field f;
  const std::string row5 = f.h.row(5), row7 = f.h.row(7);
  std::string typed;
  // Neighbouring letters differ, so a view shifted by one column fails the comparison.
  for (int i = 0; i < 40; ++i) typed += static_cast<char>('A' + i % 26);
  f.keys().type(typed).then([&] {
    // 40 characters: the last 34 are shown, the cursor in the field's last column.
    EXPECT_EQ(f.h.row(6, 6, 40), typed.substr(6) + " ");
    EXPECT_EQ(f.h.screen().cursor_column, 40);
    EXPECT_EQ(f.h.row(5), row5);  // the one-row window never scrolled
    EXPECT_EQ(f.h.row(7), row7);
    EXPECT_EQ(f.h.row(6, 41, 80), std::string(40, ' '));
  });
  // One Left for each of the 40 characters brings the cursor exactly to the start.
  for (int i = 0; i < 40; ++i) f.keys().ext(scan::left);
  f.keys().then([&] {
    // Back at the start: the text's beginning shows again.
    EXPECT_EQ(f.h.row(6, 6, 40), typed.substr(0, 35));
    EXPECT_EQ(f.h.screen().cursor_column, 6);
  }).ext(scan::del).then([&] {
    // Deleting the first letter pulls the next hidden one into column 40.
    EXPECT_EQ(f.h.row(6, 6, 40), typed.substr(1, 35));
  }).key(key::enter);
  EXPECT_EQ(f.run(""), typed.substr(1));
}

}  // namespace
}  // namespace zirpo::testing
