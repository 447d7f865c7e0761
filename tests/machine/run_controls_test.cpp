// Run and Steprun with the controls around the screen: the step back in
// Steprun (the screen as it was, cell for cell), Run's speed below full
// speed, and Run's stops at addresses.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor.h"
#include "machine/engine.h"
#include "machine/panels.h"
#include "machine/run_controls.h"
#include "support/harness.h"
#include "text/text_buffer.h"
#include "text/view.h"

namespace zirpo::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;

constexpr int op(OpCode code, int address) { return instruction_value(code, address); }
constexpr int kStop = op(OpCode::stop, 0);

// The memory, 40 text lines (the view scrolls) and the source line of each
// address, put in before the run starts; `output_lines` numbers already on
// the output screen.
void load(Harness& h, const Cells& cells, const std::vector<int>& lines, int output_lines = 0) {
  Program& p = h.program;
  for (auto [address, value] : cells) p.machine.cells[static_cast<std::size_t>(address)] = static_cast<std::int16_t>(value);
  for (std::size_t a = 0; a < lines.size(); ++a) p.machine.source_line_map[a] = static_cast<std::int16_t>(lines[a]);
  for (int line = 0; line < 40; ++line) store_line(p.text, line, cp("LINE " + std::to_string(line)));
  p.text.last_line = 39;
  for (int i = 0; i < output_lines; ++i) p.machine_panels.output_number(100 + i);
  // Drawn with the names as after a translation: Run switches them off
  // without a redraw, so a variable's cell keeps its name until written.
  p.panels.name_form = true;
  p.machine_panels.draw_memory_panel();
  open_editor_window(p.console);
  draw_view_from(p.console, p.text, 0);
  full_screen_window(p.console);
}

::testing::AssertionResult same_screen(const Screen& got, const Screen& want) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (!(got.at(column, row) == want.at(column, row)))
        return ::testing::AssertionFailure() << "first difference at column " << column << ", row " << row << "\ngot:\n"
                                             << screen_dump(got) << "\nwanted:\n" << screen_dump(want);
  return ::testing::AssertionSuccess();
}

struct Snapshot {
  Screen screen;
  Machine machine;
};

// Every instruction kind in Steprun, with IND, a scrolling output screen
// and a view that scrolls: after each step, the step back gives the screen
// of before the step, cell for cell, and Space then gives the screen of
// after it again (IND asks again for its number).
TEST(StepBack, EveryInstructionTakenBackAndDoneAgain) {
  const Cells program = {
      {0, op(OpCode::ind, 30)}, {1, op(OpCode::hent, 30)}, {2, op(OpCode::add, 31)},  {3, op(OpCode::sub, 32)},
      {4, op(OpCode::mult, 33)}, {5, op(OpCode::div, 34)}, {6, op(OpCode::gem, 35)},  {7, op(OpCode::ud, 35)},
      {8, op(OpCode::hnul, 20)}, {9, op(OpCode::hneg, 20)}, {10, op(OpCode::hop, 12)}, {12, 0},
      {13, op(OpCode::hnul, 15)}, {15, kStop},
      {30, -1}, {31, 7}, {32, 2}, {33, 3}, {34, 4}};
  // Line 30 makes the view scroll down, line 2 back up.
  const std::vector<int> lines = {1, 2, 2, 3, 30, 31, 32, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  Harness h;
  std::vector<Snapshot> before, after;
  auto snap = [&h](std::vector<Snapshot>& into) {
    return [&h, &into] { into.push_back({h.screen(), h.program.machine}); };
  };
  HeadlessHost& s = h.script();
  s.key(' ').then([&] { load(h, program, lines, 6); }).type("s");
  // A run of 15 instructions up to STOP (an empty cell among them); IND is
  // the first and asks for "5".
  const int steps = 15;
  for (int i = 0; i < steps; ++i) {
    s.then(snap(before)).key(' ');
    if (i == 0) s.type("5").key(key::enter);
    s.then(snap(after)).ext(scan::step_back).then([&, i] {
      SCOPED_TRACE("step " + std::to_string(i) + " taken back");
      EXPECT_TRUE(same_screen(h.screen(), before[static_cast<std::size_t>(i)].screen));
      EXPECT_EQ(h.program.machine.p, before[static_cast<std::size_t>(i)].machine.p);
      EXPECT_EQ(h.program.machine.a, before[static_cast<std::size_t>(i)].machine.a);
      EXPECT_EQ(h.program.machine.cells, before[static_cast<std::size_t>(i)].machine.cells);
    }).key(' ');
    if (i == 0) {
      s.then([&] {
        EXPECT_ROW(h, 4, 1, " Maskinkoden IND venter på tal (se skærm)");  // asks again
        EXPECT_EQ(h.program.machine.cells[30], 0);
      }).type("5").key(key::enter);
    }
    s.then([&, i] {
      SCOPED_TRACE("step " + std::to_string(i) + " done again");
      EXPECT_TRUE(same_screen(h.screen(), after[static_cast<std::size_t>(i)].screen));
    });
  }
  s.then([&] {
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet - Tryk på ESC");
    EXPECT_EQ(h.program.machine.cells[35], 7);  // ((5 + 7 - 2) * 3) / 4
  });
  // After the end, steps back all the way to the start, then Esc.
  for (int i = steps - 1; i >= 0; --i) {
    s.ext(scan::step_back).then([&, i] {
      SCOPED_TRACE("back to before step " + std::to_string(i));
      EXPECT_TRUE(same_screen(h.screen(), before[static_cast<std::size_t>(i)].screen));
      EXPECT_TRUE(h.program.run_controls.back_possible == (i > 0));
    });
  }
  s.ext(scan::step_back).then([&] {
    EXPECT_EQ(h.host.bells, 0);  // nothing to take back before the first step: ignored
    EXPECT_TRUE(same_screen(h.screen(), before[0].screen));
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 3, 1, " Edit ");
    EXPECT_FALSE(h.program.run_controls.back_possible);
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(StepBack, TakesBackADivisionByZeroAndEscInIndAndMeansNothingInRun) {
  Harness h;
  h.script().key(' ').then([&] {
    load(h, {{0, op(OpCode::div, 20)}, {1, op(OpCode::ind, 21)}, {2, kStop}, {20, 0}, {21, 9}}, {0, 1, 2});
  }).type("s").key(' ').then([&] {
    EXPECT_ROW(h, 15, 33, "DIVISION MED 0");
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet");
  }).ext(scan::step_back).then([&] {
    EXPECT_ROW(h, 15, 33, "              ");
    EXPECT_ROW(h, 24, 1, " " + utf8(engine_texts().first_step));
    EXPECT_EQ(h.program.machine.p, 0);
    h.program.machine.cells[20] = 1;  // so that the division goes on this time
  }).key(' ').key(' ').key(key::esc).then([&] {
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet");  // Esc in IND ended the run
    EXPECT_EQ(h.program.machine.cells[21], 0);
  }).ext(scan::step_back).then([&] {
    EXPECT_EQ(h.program.machine.cells[21], 9);
    EXPECT_EQ(h.program.machine.p, 1);
    EXPECT_ROW(h, 15, 33, "              ");  // the echo line is gone
    EXPECT_ROW(h, 24, 1, " " + utf8(engine_texts().next_step));
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 3, 1, " Edit ");
  }).type("r").idle(5).ext(scan::step_back).key(key::esc).then([&] {
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet");  // Run: the key meant nothing
    EXPECT_EQ(h.host.bells, 1);                             // an extended key in Run sounds the bell
  }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

// Below full speed every instruction of Run waits its share of a second;
// the keys work during the waits as in Run.
TEST(RunSpeed, EachInstructionWaitsItsShareAndSpacePauses) {
  for (int speed : {100, 20, 5, 2, 1}) {
    SCOPED_TRACE(speed);
    Harness h;
    h.program.run_controls.speed = speed;
    h.script().key(' ').type("r").idle(9).then([&] {
      EXPECT_EQ(h.host.paced_waits, 10);
      EXPECT_DOUBLE_EQ(h.host.paced_ms, 10 * 1000.0 / speed);
      EXPECT_EQ(h.program.machine.p, 10);
    }).key(' ').then([&] {
      EXPECT_ROW(h, 1, 34, " RUN - PAUSE ");
      EXPECT_EQ(h.program.machine.p, 10);  // Space was there at the tenth wait
    }).key(' ').idle(4).key(key::esc).then([&] {
      EXPECT_EQ(h.program.machine.p, 15);
      EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afbrudt - Tryk på en tast");
    }).key(' ');
    EXPECT_EQ(h.run(), -1);
  }
  Harness full;  // full speed never waits
  full.script().key(' ').type("r").idle(50).key(key::esc).key(' ');
  full.run();
  EXPECT_EQ(full.host.paced_waits, 0);
}

// A stop pauses Run as Space does, each time P reaches it; Space goes on,
// and the controls say which stop while it is paused.
TEST(RunStops, RunPausesWhenPReachesAStop) {
  Harness h;
  h.program.run_controls.stops[3] = true;
  const std::string paused_prompt = " " + utf8(engine_texts().paused);
  h.script().key(' ').then([&] {
    // A loop over 1..4: A counts up from -3 until HNUL leaves at 0.
    load(h, {{0, op(OpCode::hent, 20)}, {1, op(OpCode::add, 21)}, {2, op(OpCode::hnul, 6)}, {3, op(OpCode::gem, 22)},
             {4, op(OpCode::hop, 1)}, {6, kStop}, {20, -3}, {21, 1}}, {});
  }).type("r").idle(100).then([&] {  // the pause's key wait ends the idling
    EXPECT_ROW(h, 1, 34, " RUN - PAUSE ");
    EXPECT_ROW(h, 24, 1, paused_prompt);
    EXPECT_EQ(h.program.machine.p, 3);
    EXPECT_EQ(h.program.machine.a, -2);
    EXPECT_EQ(h.program.run_controls.stop_reached, 3);
    EXPECT_EQ(h.screen().at(53, 9).ch, 0x10);  // the current-address marker stands at the stop
  }).key(' ').idle(100).then([&] {
    EXPECT_EQ(h.program.machine.p, 3);  // the second time round
    EXPECT_EQ(h.program.machine.cells[22], -2);
    EXPECT_EQ(h.program.machine.a, -1);
    EXPECT_EQ(h.program.run_controls.stop_reached, 3);
  }).key(' ').idle(100).then([&] {
    EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet");  // A reached 0: no third time
    EXPECT_EQ(h.program.run_controls.stop_reached, -1);
  }).key(key::esc).type("s").key(' ').key(' ').key(' ').key(' ').then([&] {
    EXPECT_EQ(h.program.machine.p, 4);  // Steprun steps over stops
    EXPECT_ROW(h, 1, 36, " STEPRUN ");
  }).key(key::esc);
  EXPECT_EQ(h.run(), -1);
}

}  // namespace
}  // namespace zirpo::testing
