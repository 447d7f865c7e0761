// Run's drawing of only what changes against the plain drawing: the same
// scenario runs twice, once with each, and the whole screen (every cell and
// attribute) and the cursor must be the same after every instruction and at
// every key.

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "compiler/compiler_fixture.h"
#include "text/text_buffer.h"
#include "machine/engine.h"

namespace zirpo::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;

constexpr int op(int code, int address) { return code * 100 + address; }
constexpr int kStop = 100;

// Instructions run (Run: each followed by a poll that finds no key;
// Steprun: each started by Space).
struct Steps {
  int count;
};
// Keys as the host delivers them.
struct Keys {
  std::vector<HostKey> keys;
};
using Action = std::variant<Steps, Keys>;

HostKey plain(std::uint8_t ch) { return {ch, 0}; }
HostKey extended(std::uint8_t scan) { return {0, scan}; }
Keys typed(std::string_view text) {
  Keys k;
  for (char ch : cp(text)) k.keys.push_back(plain(static_cast<std::uint8_t>(ch)));
  return k;
}

struct Scenario {
  const char* what;
  int display_kind = 0;
  std::function<void(Harness&)> setup;  // at the main menu
  std::function<void(HeadlessHost&)> before;  // from the main menu up to the command, not compared
  char command = 'r';                   // 'r' Run, 's' Steprun
  std::vector<Action> actions;
  std::function<void(const Harness&)> check_end;  // the scenario did what it is for
};

struct Snapshot {
  Screen screen;
  bool operator==(const Snapshot& o) const {
    return screen.cells == o.screen.cells && screen.cursor_column == o.screen.cursor_column &&
           screen.cursor_row == o.screen.cursor_row && screen.cursor_shape == o.screen.cursor_shape;
  }
};

std::string cursor_text(const Screen& s) {
  return "cursor " + std::to_string(s.cursor_column) + "," + std::to_string(s.cursor_row) +
         (s.cursor_shape == CursorShape::hidden ? " hidden" : " shown");
}

// The first cell that differs, for the failure message.
std::string first_difference(const Screen& a, const Screen& b) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kColumns; ++col)
      if (!(a.at(col, row) == b.at(col, row)))
        return "column " + std::to_string(col) + " row " + std::to_string(row) + ": char " +
               std::to_string(a.at(col, row).ch) + " attr " + std::to_string(a.at(col, row).attr) + " vs char " +
               std::to_string(b.at(col, row).ch) + " attr " + std::to_string(b.at(col, row).attr);
  return "the cursor: " + cursor_text(a) + " vs " + cursor_text(b);
}

// Runs the scenario with the drawing given; the screen is taken before every
// poll and every key the run asks for.
std::vector<Snapshot> record(const Scenario& s, PanelDrawing drawing) {
  Harness h(s.display_kind);
  std::vector<Snapshot> shots;
  HeadlessHost& script = h.script();
  script.key(' ').then([&] {
    h.program.panels.drawing = drawing;
    if (s.setup) s.setup(h);
  });
  if (s.before) s.before(script);
  script.key(static_cast<std::uint8_t>(s.command));
  const auto shoot = [&] { script.then([&] { shots.push_back({h.screen()}); }); };
  for (const Action& a : s.actions) {
    if (const auto* steps = std::get_if<Steps>(&a)) {
      for (int i = 0; i < steps->count; ++i) {
        shoot();
        if (s.command == 's') script.key(' ');
        else script.idle(1);
      }
    } else {
      for (HostKey k : std::get<Keys>(a).keys) {
        shoot();
        script.raw(k);
      }
    }
  }
  shoot();
  script.then([&] {
    if (drawing == PanelDrawing::changes_only && s.check_end) s.check_end(h);
  });
  h.run();
  return shots;
}

void expect_same_drawing(const Scenario& s) {
  SCOPED_TRACE(s.what);
  const std::vector<Snapshot> plain_shots = record(s, PanelDrawing::reference);
  const std::vector<Snapshot> fast_shots = record(s, PanelDrawing::changes_only);
  ASSERT_EQ(plain_shots.size(), fast_shots.size());
  ASSERT_GT(plain_shots.size(), 1u);
  for (std::size_t i = 0; i < plain_shots.size(); ++i) {
    if (plain_shots[i] == fast_shots[i]) continue;
    ADD_FAILURE() << "screens differ at snapshot " << i << ", " << first_difference(plain_shots[i].screen, fast_shots[i].screen)
                  << "\nplain:\n"
                  << screen_dump(plain_shots[i].screen) << cursor_text(plain_shots[i].screen) << "\nchanges only:\n"
                  << screen_dump(fast_shots[i].screen) << cursor_text(fast_shots[i].screen);
    return;
  }
}

std::function<void(Harness&)> memory(Cells cells, std::int32_t a = 0) {
  return [cells = std::move(cells), a](Harness& h) {
    for (auto [address, value] : cells) h.program.machine.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
    h.program.machine.a = a;
    h.program.machine_panels.draw_memory_panel();
  };
}

// Every instruction once, jumps out of the visible cells and back, GEM into
// hidden and visible cells (-32768 among them), codes outside the set, IND,
// and DIV by 0 at the end.
const Cells kEveryInstruction = {
    {0, op(2, 40)},  {1, op(4, 41)},  {2, op(3, 50)},  {3, op(5, 42)},  {4, op(6, 43)},  {5, op(7, 44)},
    {6, op(9, 45)},  {7, op(8, 46)},  {8, op(11, 10)}, {9, op(12, 11)}, {10, 0},         {11, 1350},
    {12, -5},        {13, op(3, 20)}, {14, op(10, 60)}, {60, op(2, 47)}, {61, op(11, 63)}, {63, op(5, 41)},
    {64, op(12, 70)}, {70, op(9, 20)}, {71, op(2, 49)}, {72, op(3, 21)}, {73, op(3, 51)}, {74, op(10, 98)},
    {98, op(7, 48)}, {40, 9999},     {41, 6},         {42, 1},         {43, -3},        {44, 2},
    {45, -32768},    {46, 0},         {47, 0},         {48, 0},         {49, -32768},
};
// An empty cell loaded and stored where it shows; after 99 the program
// wraps to 0 and runs on; DIV by 0 ends it.
const Cells kWrapAndDivide = {{0, op(11, 98)}, {98, op(2, 42)}, {99, op(3, 5)}, {1, op(9, 5)}, {2, op(7, 41)}, {41, 0}};

// A countdown from 9 that writes every value (the output screen scrolls),
// then reads a number into 31 (the number line after a full screen).
const Cells kCountdown = {{0, op(2, 30)},  {1, op(9, 30)}, {2, op(5, 29)},  {3, op(3, 30)}, {4, op(12, 6)},
                          {5, op(10, 1)},  {6, op(8, 31)}, {7, op(9, 31)},  {8, kStop},      {29, 1},
                          {30, 9}};

// Five digits in a cell: 10000 as X := 10000 stores it, and its negative,
// GEM into visible cells, then HENT and GEM of the other.
const Cells kFiveDigits = {{0, op(2, 40)}, {1, op(3, 20)}, {2, op(2, 41)}, {3, op(3, 21)}, {4, op(2, 20)},
                           {5, op(3, 22)}, {6, kStop},      {40, 10000},   {41, -10000}};

TEST(RunDrawing, EveryInstructionDrawsAsThePlainDrawing) {
  expect_same_drawing({"five digits", 0, memory(kFiveDigits, 0), nullptr, 'r', {Steps{10}},
                       [](const Harness& h) {
                         EXPECT_ROW(h, 10, 66, " 20:│  10000 │");
                         EXPECT_ROW(h, 11, 66, " 21:│ -10000 │");
                         EXPECT_ROW(h, 12, 66, " 22:│  10000 │");
                       }});
  expect_same_drawing({"every instruction", 0, memory(kEveryInstruction, 0), nullptr, 'r',
                       {Steps{7}, typed("-123"), Keys{{plain(key::enter)}}, Steps{40}},
                       [](const Harness& h) {
                         EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet - Tryk på ESC");
                         EXPECT_EQ(h.program.machine.cells[50], 5);
                       }});
  expect_same_drawing({"every instruction, monochrome", 1, memory(kEveryInstruction, 0), nullptr, 'r',
                       {Steps{7}, typed("12"), Keys{{plain(key::enter)}}, Steps{40}}, nullptr});
  expect_same_drawing({"every instruction, the panel scrolled to 36", 0,
                       [](Harness& h) {
                         h.program.panels.panel_start = 36;
                         memory(kEveryInstruction, 0)(h);
                       },
                       nullptr, 'r', {Steps{7}, typed("77"), Keys{{plain(key::enter)}}, Steps{40}},
                       [](const Harness& h) {
                         EXPECT_ROW(h, 20, 50, " 50:│   0005 │");
                         EXPECT_ROW(h, 21, 50, " 51:│ -32768 │");
                       }});
  expect_same_drawing({"wrap at 99 and DIV by 0", 0, memory(kWrapAndDivide, 0), nullptr, 'r', {Steps{10}},
                       [](const Harness& h) {
                         EXPECT_ROW(h, 11, 50, "  5:│      0 │");
                         EXPECT_ROW(h, 15, 33, "-100 ");
                         EXPECT_ROW(h, 16, 33, "DIVISION MED 0");
                       }});
}

TEST(RunDrawing, OutputScrollingAndInputAfterAFullScreen) {
  expect_same_drawing({"countdown", 0, memory(kCountdown), nullptr, 'r', {Steps{60}, typed("4711"), Keys{{plain(key::enter)}}, Steps{3}},
                       [](const Harness& h) {
                         EXPECT_EQ(h.program.machine.cells[31], 4711);
                         EXPECT_ROW(h, 20, 33, "4711");
                       }});
  expect_same_drawing({"IND given up", 0, memory(kCountdown), nullptr, 'r', {Steps{60}, typed("12"), Keys{{plain(key::esc)}}, Steps{2}},
                       [](const Harness& h) { EXPECT_EQ(h.program.machine.cells[31], 0); }});
}

// The keys that draw over the panels or change them while Run goes on: the
// help box, the instruction view, the memory panel scrolled, a pause, and
// Esc with its interrupted texts.
TEST(RunDrawing, KeysDuringRunRepaintAsThePlainDrawing) {
  expect_same_drawing({"keys while running", 0, memory(kCountdown), nullptr, 'r',
                       {Steps{5}, Keys{{extended(scan::f1)}}, Steps{4}, Keys{{plain(key::tab)}}, Steps{4},
                        Keys{{extended(scan::pgdn)}}, Steps{3}, Keys{{extended(scan::up)}}, Steps{3},
                        Keys{{plain(' '), extended(scan::f1), plain(' ')}}, Steps{3}, Keys{{extended(scan::ctrl_pgup)}},
                        Steps{6}, Keys{{plain(key::esc), extended(scan::f1)}}},
                       [](const Harness& h) {
                         EXPECT_EQ(h.program.machine.p, 5);  // 35 instructions: 0, 1..5 six times, 1..4
                         EXPECT_TRUE(h.program.shell.help_shown);
                         EXPECT_TRUE(h.program.panels.instruction_view);
                         EXPECT_ROW(h, 3, 1, " Edit ");
                       }});
}

// A translated program: its code as mnemonics after Tab, Steprun with the
// source-line marker and the view scrolling.
void translated(Harness& h) {
  std::vector<std::string> lines = {"VAR X, Y : INTEGER;", "BEGIN", "X := 3;"};
  for (int i = 0; i < 20; ++i) lines.push_back("");
  lines.insert(lines.end(), {"WHILE X > 0 DO", "BEGIN", "Y := X * 1000;", "X := X - 1;", "WRITE(Y)", "END",
                             "END."});
  TextBuffer& t = h.program.text;
  const std::vector<std::string> text = buffer_lines(lines);
  for (std::size_t i = 0; i < text.size(); ++i) {
    t.last_line = static_cast<int>(i);
    store_line(t, static_cast<int>(i), text[i]);
    t.records[t.index[i]].length = kLineWidth;
  }
}

// Oversætter from the main menu with no key pressed while it runs, a
// Space for the data move's wait and one for the closing message.
void translate_keys(HeadlessHost& script) {
  script.type("zo").idle(CompilerFixture::kNever).key(' ').idle(CompilerFixture::kNever).key(' ');
}

TEST(RunDrawing, TranslatedProgramInBothViewsAndSteprun) {
  const auto translated_end = [](const Harness& h) {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::ok);
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet - Tryk på ESC");
  };
  expect_same_drawing({"translated program", 0, translated, translate_keys, 'r', {Steps{200}}, translated_end});
  expect_same_drawing({"instruction view", 0, translated, [](HeadlessHost& script) { translate_keys(script); script.key(key::tab); }, 'r', {Steps{200}}, translated_end});
  expect_same_drawing({"Steprun with help", 0, translated, translate_keys, 's',
                       {Steps{4}, Keys{{extended(scan::f1)}}, Steps{12}, Keys{{extended(scan::pgdn), extended(scan::f1)}},
                        Steps{30}, Keys{{plain(key::tab)}}, Steps{200}},
                       translated_end});
}

}  // namespace
}  // namespace zirpo::testing
