#include <utility>
#include <vector>

#include "editor/editor.h"
#include "machine/engine.h"
#include "machine/run_controls.h"
#include "support/harness.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;

constexpr int op(int code, int address) { return code * 100 + address; }
constexpr int kStop = 100;

// Puts values into memory before the run starts (the first key is the title's).
HeadlessHost& with_memory(Harness& h, Cells cells, std::int32_t a = 0) {
  return h.script().key(' ').then([&h, cells = std::move(cells), a] {
    for (auto [address, value] : cells) h.program.machine.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
    h.program.machine.a = a;
  });
}

// Runs the memory with Run until it stops by itself (within 10000 steps) and
// returns the machine as it is at the end texts.
Machine run_to_end(Cells cells, std::int32_t a = 0) {
  Harness h;
  Machine at_end;
  bool ended = false;
  with_memory(h, std::move(cells), a).type("r").idle(10000).then([&] {
    at_end = h.program.machine;
    ended = h.row(3).starts_with(utf8(engine_texts().ended));
  }).key(key::esc);
  h.run();
  EXPECT_TRUE(ended) << screen_dump(h.screen());
  return at_end;
}

TEST(EngineTexts, EveryPromptIs78Characters) {
  const EngineTexts& t = engine_texts();
  for (const std::string* s : {&t.first_step, &t.next_step, &t.running, &t.paused, &t.resumed})
    EXPECT_EQ(s->size(), 78u) << utf8(*s);
  EXPECT_EQ(utf8(t.next_step), "MELLEMRUM: udfør næste ordre" + std::string(23, ' ') + "ESC: stop maskinkodeprogram");
  EXPECT_EQ(utf8(t.resumed), " MELLEMRUM: pause" + std::string(34, ' ') + "ESC: stop maskinkodeprogram");
}

struct EffectCase {
  const char* what;
  Cells cells;
  std::int32_t a_before;
  std::int32_t a_after;
  int p_after;
  int cell_address = -1;  // a cell to check afterwards, -1 for none
  int cell_value = 0;
};

TEST(Engine, InstructionEffects) {
  const std::vector<EffectCase> cases = {
      {"ADD giving 10005 keeps 5", {{0, op(2, 20)}, {1, op(4, 21)}, {2, kStop}, {20, 9999}, {21, 6}}, 0, 5, 3, -1, 0},
      {"SUB -9999 - 1 gives 0", {{0, op(2, 20)}, {1, op(5, 21)}, {2, kStop}, {20, -9999}, {21, 1}}, 0, 0, 3, -1, 0},
      {"MULT 9999 * 9999 gives 1", {{0, op(2, 20)}, {1, op(6, 20)}, {2, kStop}, {20, 9999}}, 0, 1, 3, -1, 0},
      {"DIV -7 / 2 truncates to -3", {{0, op(2, 20)}, {1, op(7, 21)}, {2, kStop}, {20, -7}, {21, 2}}, 0, -3, 3, -1, 0},
      {"arithmetic is 32-bit before the cut", {{0, op(2, 20)}, {1, op(4, 20)}, {2, kStop}, {20, 32767}}, 0, 5534, 3, -1, 0},
      {"MULT of 16-bit extremes", {{0, op(2, 20)}, {1, op(6, 20)}, {2, kStop}, {20, -32768}}, 0, 1824, 3, -1, 0},
      {"HENT does not normalise", {{0, op(2, 20)}, {1, kStop}, {20, 12345}}, 7, 12345, 2, -1, 0},
      {"HENT of an empty cell, then HNEG jumps", {{0, op(2, 20)}, {1, op(12, 10)}, {2, kStop}, {10, kStop}}, 0, -100, 11, -1, 0},
      {"HNEG does not jump on 0", {{0, op(12, 10)}, {1, kStop}, {10, kStop}}, 0, 0, 2, -1, 0},
      {"HNUL jumps on 0", {{0, op(11, 10)}, {1, kStop}, {10, kStop}}, 0, 0, 11, -1, 0},
      {"HNUL does not jump otherwise", {{0, op(11, 10)}, {1, kStop}, {10, kStop}}, -1, -1, 2, -1, 0},
      {"HOP jumps", {{0, op(10, 7)}, {1, kStop}, {7, kStop}}, 3, 3, 8, -1, 0},
      {"GEM stores A", {{0, op(3, 40)}, {1, kStop}}, -4711, -4711, 2, 40, -4711},
      {"DIV by 0 stops and keeps A", {{0, op(7, 21)}, {1, kStop}, {21, 0}}, 77, 77, 1, -1, 0},
      {"codes outside 1..12 do nothing", {{0, 1350}, {1, -5}, {2, -250}, {3, 0}, {4, kStop}}, 42, 42, 5, -1, 0},
      {"STOP at 5 leaves P at 6", {{5, kStop}}, 0, 0, 6, -1, 0},
      {"P wraps from 99 to 0", {{0, op(11, 98)}, {1, kStop}, {98, op(2, 20)}, {20, 99}}, 0, 99, 2, -1, 0},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Machine m = run_to_end(c.cells, c.a_before);
    EXPECT_EQ(m.a, c.a_after);
    EXPECT_EQ(m.p, c.p_after);
    if (c.cell_address >= 0) {
      EXPECT_EQ(m.cells[static_cast<std::size_t>(c.cell_address)], c.cell_value);
    }
  }
}

TEST(Engine, EndTextsAndOnlyEscLeavesThem) {
  Harness h;
  const std::string end_row = " Maskinkodeprogram afsluttet - Tryk på ESC";
  with_memory(h, {{5, kStop}}).type("r").idle(10000).then([&] {
    EXPECT_ROW(h, 3, 1, end_row);
    EXPECT_EQ(h.attr(1, 3), attr_of(h.program.console.roles.normal));
    EXPECT_EQ(h.attr(32, 3), attr_of(colour::black, colour::light_grey));  // "Tryk på ESC" swapped
    EXPECT_ROW(h, 1, 38, " RUN ");
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  }).type("x ").key(key::enter).ext(scan::f1).ext(scan::f1).then([&] {
    EXPECT_ROW(h, 3, 1, end_row);  // still waiting for Esc
    EXPECT_EQ(h.program.machine.p, 6);
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 3, 1, " Edit ");  // back in the main menu
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Engine, RunOnEmptyMemoryCountsPUntilEsc) {
  Harness h;
  const std::string running = " " + utf8(engine_texts().running);
  with_memory(h, {}).type("r").then([&] {
    EXPECT_ROW(h, 1, 38, " RUN ");
    EXPECT_ROW(h, 24, 1, running);
  }).idle(249).key(key::esc).then([&] {
    // 250 instructions: 249 polls find no key (the first also ran the check above).
    EXPECT_EQ(h.program.machine.p, 50);
    EXPECT_EQ(h.program.machine.a, 0);
    for (std::int16_t v : h.program.machine.cells) EXPECT_EQ(v, kEmptyCell);
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afbrudt - Tryk på en tast");
    EXPECT_EQ(h.attr(30, 3), attr_of(colour::black, colour::light_grey));
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  }).key('x').then([&] {
    EXPECT_ROW(h, 3, 1, " Edit ");  // one key leads back
    EXPECT_EQ(h.program.machine.p, 50);
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Engine, RunPausesResumesAndEndsSilentlyInThePause) {
  Harness h;
  const EngineTexts& t = engine_texts();
  with_memory(h, {}).type("r").idle(9).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.p, 10);
    EXPECT_ROW(h, 1, 34, " RUN - PAUSE ");
    EXPECT_ROW(h, 24, 1, " " + utf8(t.paused));
  }).type("xr").ext(scan::f1).then([&] {
    EXPECT_EQ(h.program.machine.p, 10);  // other keys do not resume
    EXPECT_ROW(h, 1, 34, " RUN - PAUSE ");
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.p, 11);  // one instruction after resuming
    EXPECT_ROW(h, 1, 38, " RUN ");
    EXPECT_ROW(h, 24, 1, " " + utf8(t.resumed));
  }).idle(4).key(' ').key(key::esc).then([&] {
    EXPECT_EQ(h.program.machine.p, 15);
    EXPECT_ROW(h, 3, 1, " Edit ");  // no interrupted texts: straight back
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Engine, RunBeepsAtExtendedKeysAndIgnoresOtherPlainKeys) {
  Harness h;
  with_memory(h, {}).type("r").idle(3).ext(scan::home).idle(3).type("q").idle(3).key(key::esc).then([&] {
    EXPECT_EQ(h.host.bells, 1);
    EXPECT_EQ(h.program.machine.p, 12);
  }).key('x');
  h.run();
}

TEST(Engine, ScreenShowsWhatTheInstructionsDid) {
  Harness h;
  // HENT -32768, UD of -7, GEM into 9, DIV by an empty-looking 0.
  with_memory(h, {{0, op(2, 20)}, {1, op(9, 21)}, {2, op(3, 9)}, {3, op(7, 22)}, {20, -32768}, {21, -7}, {22, 0}})
      .type("r").idle(10000).then([&] {
        EXPECT_ROW(h, 7, 31, "A:│ -32768 │");
        EXPECT_ROW(h, 10, 31, "P:    │  4 │");
        EXPECT_ROW(h, 15, 33, "-7" + std::string(12, ' '));
        EXPECT_ROW(h, 16, 33, "DIVISION MED 0");
        EXPECT_EQ(h.attr(33, 16), attr_of(h.program.console.roles.output));
        EXPECT_ROW(h, 15, 50, "  9:│ -32768 │");
        EXPECT_EQ(h.program.panels.next_output_line, 3);
      }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

// The marker column of the memory panel for addresses 0..31 at panel start 0.
std::string marker_column(const Harness& h) {
  std::string markers;
  for (int a = 0; a < 32; ++a) markers += static_cast<char>(h.screen().at(a < 16 ? 53 : 69, 6 + a % 16).ch);
  return markers;
}

std::string marked_at(int address) {
  std::string markers(32, ':');
  if (address >= 0 && address < 32) markers[static_cast<std::size_t>(address)] = '\x10';
  return markers;
}

TEST(Steprun, CurrentAddressMarkerFollowsP) {
  Harness h;
  with_memory(h, {{0, op(10, 17)}, {17, op(10, 40)}, {40, op(10, 2)}, {2, kStop}}).type("s").then([&] {
    EXPECT_EQ(marker_column(h), marked_at(0));
    EXPECT_EQ(h.attr(53, 6), attr_of(h.program.console.roles.panel));
  }).key(' ').then([&] {
    EXPECT_EQ(marker_column(h), marked_at(17));
  }).key(' ').then([&] {
    EXPECT_EQ(marker_column(h), marked_at(-1));  // 40 is not in view
  }).ext(scan::pgdn).then([&] {
    EXPECT_EQ(h.program.panels.panel_start, 16);
    EXPECT_EQ(h.screen().at(69, 6 + 40 - 32).ch, ':');  // scrolling drew no marker
  }).ext(scan::ctrl_pgup).key(' ').then([&] {
    EXPECT_EQ(h.host.bells, 2);  // the panel keys are not step keys
    EXPECT_EQ(marker_column(h), marked_at(2));
  }).ext(scan::down).then([&] {
    EXPECT_EQ(h.screen().at(53, 6).ch, ':');  // the marker is gone until the next step
  }).ext(scan::up).key(' ').then([&] {
    EXPECT_EQ(marker_column(h), marked_at(-1));  // stopped: no current-address marker
  }).key(key::esc).then([&] {
    EXPECT_EQ(marker_column(h), marked_at(-1));
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, HidingTheHelpBoxRepaintsTheViewWithoutTheSourceLineMarker) {
  Harness h;
  h.script().key(' ').then([&] {
    store_line(h.program.text, 0, cp("BEGIN"));
    h.program.machine.source_line_map[0] = 0;
  }).type("s").ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_EQ(h.screen().at(27, 6).ch, 0x11);
  }).ext(scan::f1).then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_EQ(h.screen().at(27, 6).ch, ' ');  // the repainted view has no marker until the next step
    EXPECT_ROW(h, 6, 1, "BEGIN ");
  }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, HelpBoxStaysUpWhenTheViewScrolls) {
  Harness h;
  h.script().key(' ').then([&] {
    TextBuffer& t = h.program.text;
    for (int line = 0; line < 40; ++line) store_line(t, line, cp("L" + std::to_string(line)));
    t.last_line = 39;
    h.program.machine.source_line_map[1] = 30;
  }).type("s").ext(scan::f1).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 15);
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 1, "L1┌──Instruktioner──┐");  // line 15 under the box
    EXPECT_EQ(h.screen().at(27, 21).ch, 0x11);
  }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

// A small program with its source lines: 0 HENT 10 and 1 ADD 11 from line 1,
// 2 GEM 12 from line 2, 3 STOP from line 4.
void small_program(Harness& h) {
  Machine& m = h.program.machine;
  for (auto [address, value] : Cells{{0, op(2, 10)}, {1, op(4, 11)}, {2, op(3, 12)}, {3, kStop}, {10, 30}, {11, 12}})
    m.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
  m.source_line_map[0] = 1;
  m.source_line_map[1] = 1;
  m.source_line_map[2] = 2;
  m.source_line_map[3] = 4;
  TextBuffer& t = h.program.text;
  for (int line = 0; line <= 5; ++line) store_line(t, line, cp("LINE " + std::to_string(line)));
  t.last_line = 5;
  open_editor_window(h.program.console);
  draw_view_from(h.program.console, h.program.text, 0);
  full_screen_window(h.program.console);
}

// Where the source-line marker stands: the row of the editor view, or 0.
int marker_row(const Harness& h) {
  int found = 0;
  for (int row = 6; row <= 21; ++row) {
    if (h.screen().at(27, row).ch == 0x11) {
      EXPECT_EQ(found, 0) << "two markers";
      found = row;
    }
  }
  return found;
}

TEST(Steprun, StepsThroughAProgramWithTheSourceLineMarker) {
  Harness h;
  const EngineTexts& t = engine_texts();
  h.script().key(' ').then([&] { small_program(h); }).type("s").then([&] {
    EXPECT_ROW(h, 1, 36, " STEPRUN ");
    EXPECT_ROW(h, 24, 1, " " + utf8(t.first_step));
    EXPECT_EQ(marker_row(h), 7);  // line 1
    EXPECT_EQ(h.attr(27, 7), attr_of(h.program.console.roles.panel));
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.a, 30);
    EXPECT_EQ(h.program.machine.p, 1);
    EXPECT_EQ(marker_row(h), 7);
    EXPECT_ROW(h, 24, 1, " " + utf8(t.next_step));
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.a, 42);
    EXPECT_EQ(marker_row(h), 8);  // line 2
    EXPECT_EQ(h.attr(27, 7), attr_of(h.program.console.roles.normal));
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.cells[12], 42);
    EXPECT_EQ(marker_row(h), 10);  // line 4
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.machine.p, 4);
    EXPECT_EQ(marker_row(h), 0);  // stopped: no marker
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet - Tryk på ESC");
  }).key(key::esc).then([&] {
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_ROW(h, 7, 1, "LINE 1 ");
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, EscAtTheFirstPromptExecutesNothing) {
  Harness h;
  h.script().key(' ').then([&] { small_program(h); }).type("s").then([&] {
    EXPECT_EQ(marker_row(h), 7);
  }).type("xq").ext(scan::f1).ext(scan::f1).then([&] {
    EXPECT_EQ(h.host.bells, 0);  // ignored silently before the first step
    EXPECT_EQ(marker_row(h), 0);  // hiding the box repainted the view over the marker
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.program.machine.p, 0);
    EXPECT_EQ(h.program.machine.a, 0);
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_EQ(h.attr(27, 7), attr_of(h.program.console.roles.normal));
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
    EXPECT_ROW(h, 3, 1, " Edit ");
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, OtherKeysBeepTheSemicolonDoesNotAndEscEndsSilently) {
  Harness h;
  h.script().key(' ').then([&] { small_program(h); }).type("s ").type("x;;").key(key::enter).ext(scan::home).then([&] {
    EXPECT_EQ(h.host.bells, 3);
    EXPECT_EQ(h.program.machine.p, 1);  // still waiting after the first step
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.program.machine.p, 1);
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_ROW(h, 3, 1, " Edit ");  // no end texts
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, TheViewFollowsTheSourceLineAndStopsAtTheTextEnd) {
  Harness h;
  h.script().key(' ').then([&] {
    TextBuffer& t = h.program.text;
    for (int line = 0; line < 40; ++line) store_line(t, line, cp("L" + std::to_string(line)));
    t.last_line = 39;
    Machine& m = h.program.machine;
    m.source_line_map[0] = 3;
    m.source_line_map[1] = 30;   // below the view
    m.source_line_map[2] = 100;  // past the end of the text
    m.source_line_map[3] = 2;    // back above the view
  }).type("s").then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 0);
    EXPECT_EQ(marker_row(h), 9);
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 15);
    EXPECT_EQ(marker_row(h), 21);
    EXPECT_ROW(h, 21, 1, "L30 ");
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 24);  // as far as the view goes
    EXPECT_EQ(marker_row(h), 0);
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 2);
    EXPECT_EQ(marker_row(h), 6);
  }).key(key::esc).then([&] { EXPECT_EQ(marker_row(h), 0); });
  EXPECT_EQ(h.run(), -1);
}

// The marker stands in column 27 of the view; a line that reaches that far
// gets its own character back when the marker moves on or the run ends.
TEST(Steprun, RemovingTheSourceLineMarkerRedrawsTheLinesCharacter) {
  Harness h;
  h.script().key(' ').then([&] {
    TextBuffer& t = h.program.text;
    const char* lines[] = {"VAR PÆRE, ÆBLE : INTEGER;", "BEGIN", "PÆRE   :=   ÆBLE   *   1234;", "WRITE(PÆRE)", "END."};
    for (int line = 0; line < 5; ++line) store_line(t, line, cp(lines[line]));
    t.last_line = 4;
    Machine& m = h.program.machine;
    for (auto [address, value] : Cells{{0, op(2, 20)}, {1, op(6, 21)}, {2, op(3, 22)}, {3, op(9, 22)}, {4, kStop}})
      m.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
    for (int address : {0, 1, 2}) m.source_line_map[static_cast<std::size_t>(address)] = 2;
    m.source_line_map[3] = 3;
    m.source_line_map[4] = 4;
    open_editor_window(h.program.console);
    draw_view_from(h.program.console, h.program.text, 0);
    full_screen_window(h.program.console);
  }).type("s").then([&] {
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   ÆBLE   *   123◄;");
    EXPECT_EQ(h.attr(27, 8), attr_of(h.program.console.roles.panel));
  }).type("   ").then([&] {
    EXPECT_EQ(marker_row(h), 9);
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   ÆBLE   *   1234;");
    EXPECT_EQ(h.attr(27, 8), attr_of(h.program.console.roles.normal));
    EXPECT_EQ(h.attr(28, 8), attr_of(h.program.console.roles.normal));
  }).key(key::esc).then([&] {
    EXPECT_EQ(marker_row(h), 0);
    EXPECT_ROW(h, 8, 1, "PÆRE   :=   ÆBLE   *   1234;");
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(Steprun, EndingOnAMarkedLongLineLeavesTheLineWhole) {
  Harness h;
  h.script().key(' ').then([&] {
    store_line(h.program.text, 0, cp("PÆRE   :=   ÆBLE   *   1234;"));
    h.program.machine.source_line_map[0] = 0;
    open_editor_window(h.program.console);
    draw_view_from(h.program.console, h.program.text, 0);
    full_screen_window(h.program.console);
  }).type("s").then([&] {
    EXPECT_ROW(h, 6, 1, "PÆRE   :=   ÆBLE   *   123◄;");
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 6, 1, "PÆRE   :=   ÆBLE   *   1234;");
    EXPECT_EQ(h.attr(27, 6), attr_of(h.program.console.roles.normal));
  });
  EXPECT_EQ(h.run(), -1);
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
  std::string_view name(int) const override { return "?"; }
};

std::string text_of_row(const Console& c, int row) {
  std::string text;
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
  bool key_available() override { return ++tests % 3 == 0; }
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
