// The engine alone: its texts, and Run, Steprun and IND through a RunScreen
// whose keys are given, with no program around them.

#include <utility>
#include <vector>

#include "editor/editor.h"
#include "machine/engine.h"
#include "machine/run_controls.h"
#include "support/harness.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

TEST(EngineTexts, EveryPromptIs78Characters) {
  const EngineTexts& t = engine_texts();
  // The texts are held in code page 865, one byte to a character, so size() counts screen columns;
  // in UTF-8 the Danish letters would count double.
  for (const std::string* s : {&t.first_step, &t.next_step, &t.running, &t.paused, &t.resumed})
    EXPECT_EQ(s->size(), 78u) << utf8(*s);
  // 28 + 23 + 27 = 78, and for the resumed text 17 + 34 + 27 = 78, so the ESC half begins at the
  // same column in both.
  EXPECT_EQ(utf8(t.next_step), "MELLEMRUM: udfør næste ordre" + std::string(23, ' ') + "ESC: stop maskinkodeprogram");
  EXPECT_EQ(utf8(t.resumed), " MELLEMRUM: pause" + std::string(34, ' ') + "ESC: stop maskinkodeprogram");
}

}  // namespace
}  // namespace zirpo::testing

namespace zirpo::testing {
namespace {

// The shell around the engine with its key presses given: Run, Steprun and
// IND need no program.
class ScriptedRunScreen final : public RunScreen {
 public:
  explicit ScriptedRunScreen(std::vector<KeyPress> keys) : keys_(std::move(keys)) {}
  KeyPress read_key_press() override {
    if (next_ == keys_.size()) throw ScriptEnd{};
    return keys_[next_++];
  }
  void remove_message_box() override { ++removals; }
  void remove_input_box() override { ++removals; }
  void remove_list_box() override { ++removals; }
  void remove_editor_help() override { ++removals; }
  void toggle_help() override { ++toggles; }
  void view_redrawn() override { ++view_redraws; }
  void clear_message_line() override { ++clears; }
  std::size_t keys_read() const { return next_; }
  int removals = 0, toggles = 0, clears = 0, view_redraws = 0;

 private:
  std::vector<KeyPress> keys_;
  std::size_t next_ = 0;
};

struct NoNames final : VariableNames {
  // A string literal outlives the returned view, and the same name for any address will do, as no
  // test here looks at names.
  std::string_view name(int) const override { return "?"; }
};

std::string text_of_row(const Console& c, int row) {
  std::string text;
  // The row is gathered as code page 865 bytes and converted once. The UTF-8 result can be longer
  // than the row has columns, so callers cut it by the byte length of the text they expect.
  for (int col = 1; col <= Screen::kColumns; ++col) text += static_cast<char>(c.screen.at(col, row).ch);
  return utf8(text);
}

TEST(RunWithoutAProgram, IndUdAndTheEndTextsThroughTheRunScreen) {
  HeadlessHost host;
  host.idle(1 << 30);  // no key arrives while the program runs
  Console c;
  start_console(c, host);
  Machine m;
  initialise_machine(m);
  m.cells[0] = instruction_value(OpCode::ind, 10);
  m.cells[1] = instruction_value(OpCode::ud, 10);
  m.cells[2] = instruction_value(OpCode::hent, 10);
  m.cells[3] = instruction_value(OpCode::stop, 0);
  PanelState panels;
  TextBuffer text;
  PromptLine prompt;
  RunControls controls;
  const NoNames names;
  const KeyPress f1{scan::f1, true};
  // At IND: a letter (the whole-numbers message and its wait, any key), F1,
  // then 42 and Enter; at the end texts F1 and Esc.
  ScriptedRunScreen screen({KeyPress{'x', false}, KeyPress{' ', false}, f1, KeyPress{'4', false},
                            KeyPress{'2', false}, KeyPress{key::enter, false}, f1, KeyPress{key::esc, false}});
  run_or_steprun({{c, m, panels, names}, m, text, prompt, controls}, screen, RunMode::run);

  EXPECT_EQ(screen.keys_read(), 8u);
  EXPECT_EQ(host.polls, 3);  // after each instruction but the STOP
  EXPECT_EQ(screen.toggles, 2);
  EXPECT_EQ(screen.clears, 2);  // after the message's wait and after the number
  EXPECT_EQ(screen.removals, 0);
  EXPECT_EQ(m.cells[10], 42);
  EXPECT_EQ(m.a, 42);
  EXPECT_EQ(m.p, 4);
  EXPECT_EQ(panels.next_output_line, 3);
  EXPECT_EQ(panels.output_lines[0].substr(0, 4), ">>42");
  EXPECT_EQ(panels.output_lines[1].substr(0, 2), "42");
  const std::string ended = " Maskinkodeprogram afsluttet - Tryk på ESC ";
  EXPECT_EQ(text_of_row(c, 3).substr(0, ended.size()), ended);
  EXPECT_NE(text_of_row(c, 1).find(" RUN "), std::string::npos);
}

// A host that, like the browser's, asks for its turn through the key test
// and takes it in take_turn: every third key test is a turn, and a key has
// come during the turn numbered key_at_turn.
class TurnTakingHost final : public HeadlessHost {
 public:
  // True at tests 3, 6, 9 and so on, and it means only that the host wants its turn; whether a key
  // came is told by take_turn.
  bool key_available() override { return ++tests % 3 == 0; }
  // Turns are counted before the comparison, so the first is number 1 and a key_at_turn of -1
  // matches none.
  bool take_turn() override { return ++turns == key_at_turn; }
  int tests = 0, turns = 0, key_at_turn = -1;
};

TEST(RunWithoutAProgram, TheHostsTurnIsNoKeyAndAKeyAfterItIsTaken) {
  struct Case {
    const char* what;
    int key_at_turn;
    std::vector<KeyPress> keys;
    int tests, turns, p, counter, outputs;
    const char* row3;
  };
  const KeyPress five{'5', false}, enter{key::enter, false}, esc{key::esc, false};
  const std::vector<Case> cases = {
      // IND, then five turns of the loop (six instructions, the last five) and STOP.
      {"turns only: the run goes on to its end", -1, {five, enter, esc}, 30, 10, 8, 0, 6,
       " Maskinkodeprogram afsluttet - Tryk på ESC"},
      // The second turn follows the sixth instruction, HNUL, which leaves P at HOP.
      {"a key in the second turn interrupts", 2, {five, enter, esc, KeyPress{'x', false}}, 6, 2, 6, 4, 2,
       " Maskinkodeprogram afbrudt - Tryk på en tast"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TurnTakingHost host;
    host.key_at_turn = k.key_at_turn;
    Console c;
    start_console(c, host);
    Machine m;
    initialise_machine(m);
    const std::vector<std::pair<OpCode, int>> program = {
        {OpCode::ind, 20}, {OpCode::hent, 20}, {OpCode::sub, 21}, {OpCode::gem, 20},
        {OpCode::ud, 20},  {OpCode::hnul, 7},  {OpCode::hop, 1},  {OpCode::stop, 0}};
    for (std::size_t i = 0; i < program.size(); ++i)
      m.cells[i] = instruction_value(program[i].first, program[i].second);
    m.cells[21] = 1;
    PanelState panels;
    TextBuffer text;
    PromptLine prompt;
    RunControls controls;
    const NoNames names;
    ScriptedRunScreen screen(k.keys);
    run_or_steprun({{c, m, panels, names}, m, text, prompt, controls}, screen, RunMode::run);

    EXPECT_EQ(screen.keys_read(), k.keys.size());
    EXPECT_EQ(host.tests, k.tests);
    EXPECT_EQ(host.turns, k.turns);
    EXPECT_EQ(m.p, k.p);
    EXPECT_EQ(m.cells[20], k.counter);
    EXPECT_EQ(panels.next_output_line, 1 + k.outputs);  // the typed number's line and UD's
    EXPECT_EQ(text_of_row(c, 3).substr(0, std::string(k.row3).size()), k.row3);
  }
}

TEST(RunWithoutAProgram, StepRunWaitsForSpaceAndEscStopsIt) {
  HeadlessHost host;
  Console c;
  start_console(c, host);
  Machine m;
  initialise_machine(m);
  m.cells[0] = instruction_value(OpCode::hent, 10);
  m.cells[1] = instruction_value(OpCode::add, 10);
  m.cells[10] = 7;
  PanelState panels;
  TextBuffer text;
  PromptLine prompt;
  RunControls controls;
  const NoNames names;
  // Space starts with HENT, a letter beeps, Esc stops before ADD without
  // the end texts.
  ScriptedRunScreen screen({KeyPress{' ', false}, KeyPress{'q', false}, KeyPress{key::esc, false}});
  run_or_steprun({{c, m, panels, names}, m, text, prompt, controls}, screen, RunMode::steprun);
  EXPECT_EQ(m.a, 7);
  EXPECT_EQ(m.p, 1);
  EXPECT_EQ(host.bells, 1);
  EXPECT_NE(text_of_row(c, 1).find(" STEPRUN "), std::string::npos);
  EXPECT_EQ(screen.keys_read(), 3u);
}

}  // namespace
}  // namespace zirpo::testing
