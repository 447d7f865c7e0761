// Run and Steprun: the machine's step, one instruction after the other,
// with a listener that shows its effects. Run tests for a key after every
// instruction and never waits; Steprun waits for Space before every
// instruction and marks the source line of the next one in the editor view.

#include "machine/engine.h"

#include <algorithm>
#include <optional>

#include "console/console.h"
#include "console/cp865.h"
#include "console/keys.h"
#include "console/layout.h"
#include "console/screen_lines.h"
#include "machine/panel_fields.h"
#include "machine/panels.h"
#include "machine/run_controls.h"
#include "machine/source_marker.h"
#include "machine/step.h"
#include "machine/step_log.h"
#include "text/view.h"

namespace zirpo {
namespace {

// Lives while the engine runs.
struct RunState {
  RunMode mode = RunMode::run;
  bool stop = false;
  int last_marked = -1;       // address whose markers were drawn last
  int source_marker_row = 0;  // screen row of the drawn source-line marker, 0 for none
  int source_marker_line = 0;  // the text line it marks
  // Steprun: the steps carried out since the start, and those it can take back.
  long steps_done = 0;
  StepLog log;
};

std::string prompt(std::string_view left, int blanks, std::string_view right) {
  return cp(left) + std::string(static_cast<std::size_t>(blanks), ' ') + cp(right);
}

const char* status_text(const RunState& rs) { return rs.mode == RunMode::steprun ? "STEPRUN" : "RUN"; }

// --- Source-line marker -------------------------------------------------

void remove_source_marker(const RunPlace& at, RunState& rs) {
  if (rs.source_marker_row == 0) return;
  remove_source_marker(at.panels.console, at.text, rs.source_marker_line, rs.source_marker_row);
  rs.source_marker_row = 0;
}

// Scrolls the editor view towards the source line of P and marks it. A line
// past the end of the text (shortened since the translation, or an address
// never translated) gets no marker; the view then stops at the text's end.
void mark_source_line(const RunPlace& at, RunScreen& screen, RunState& rs) {
  Console& c = at.panels.console;
  remove_source_marker(at, rs);
  const int line = at.machine.source_line_map[static_cast<std::size_t>(at.machine.p)];
  const ColourPair base = c.base;
  const EditorView& view = at.text.view;
  open_editor_window(c);
  const bool scrolled = scroll_view_to_line(c, at.text, line);
  full_screen_window(c);
  set_base_colours(c, base);
  // Scrolling repainted the editor area; the help box stays up over it.
  if (scrolled) screen.view_redrawn();
  const int view_row = line - view.view_top;
  if (rs.stop || line < 0 || line > at.text.last_line || view_row < 0 || view_row >= layout::kViewRows) return;
  rs.source_marker_row = layout::kViewFirstRow + view_row;
  rs.source_marker_line = line;
  draw_source_marker(c, rs.source_marker_row);
}

// --- Showing the steps ---------------------------------------------------

// IND through the number input: the number, or nothing when the user gave up.
std::optional<std::int16_t> typed_number(const RunPlace& at, RunScreen& screen, int address) {
  if (read_number_into_cell(at, screen, address) == NumberRead::given_up) return std::nullopt;
  return at.machine.cells[static_cast<std::size_t>(address)];
}

const std::string_view kDivisionByZero = "DIVISION MED 0";

// The plain drawing: every effect shown whole at the moment it happens, by
// the panel operations.
class ReferenceScreen : public MachineListener {
 public:
  ReferenceScreen(const RunPlace& at, RunScreen& screen, RunState& rs) : at_(at), screen_(screen), rs_(rs) {}

  void p_advanced(const Machine&) { at_.panels.show_p(); }
  void a_changed(const Machine&) { at_.panels.show_a(); }
  void cell_written(const Machine&, int address) { at_.panels.show_cell(address); }
  void output(std::int16_t value) { at_.panels.output_number(value); }
  void jumped(const Machine&) { at_.panels.show_p(); }
  void division_by_zero(const Machine&) { at_.panels.put_output_line(kDivisionByZero); }
  std::optional<std::int16_t> input_wanted(const Machine&, int address) { return typed_number(at_, screen_, address); }

  // The markers of the address just executed and of P.
  void after_step() {
    if (rs_.last_marked >= 0) at_.panels.mark_address(rs_.last_marked, Marker::plain);
    if (!rs_.stop) at_.panels.mark_address(at_.machine.p, Marker::current);
    if (rs_.mode == RunMode::steprun) mark_source_line(at_, screen_, rs_);
    rs_.last_marked = at_.machine.p;
  }
  void keys_taken() {}

 private:
  const RunPlace& at_;
  RunScreen& screen_;
  RunState& rs_;
};

// Run's drawing: the screen ends up as the plain drawing leaves it after
// every instruction, but only the cells that show a changed value are
// stored, straight into the screen. P is shown once per instruction (both
// of a jump's Show P give the same cells, and nothing waits between them).
// The labels and frames of A and P are drawn whole at the first Show of
// each and again after anything that may have drawn over them: every key
// taken, which is where boxes, help, scrolling and Tab come from.
class ChangesOnlyScreen : public MachineListener {
 public:
  // Inline where Run's loop makes it, so that the loop keeps its fields in
  // registers.
  [[gnu::always_inline]] ChangesOnlyScreen(const RunPlace& at, RunScreen& screen, RunState& rs)
      : at_(at),
        run_screen_(screen),
        rs_(rs),
        c_(at.panels.console),
        m_(at.machine),
        panels_(at.panels.state),
        screen_(c_.screen),
        fields_(c_.screen, cell_attr(c_, c_.roles.panel)) {}

  void p_advanced(const Machine&) { p_due_ = true; }
  void a_changed(const Machine&) { a_due_ = true; }
  void cell_written(const Machine&, int address) { written_ = address; }
  void output(std::int16_t value) { at_.panels.output_number(value); }
  void jumped(const Machine&) {}
  void division_by_zero(const Machine&) { at_.panels.put_output_line(kDivisionByZero); }
  std::optional<std::int16_t> input_wanted(const Machine&, int address) {
    // The number is typed with P already shown.
    show_p_now();
    const std::optional<std::int16_t> value = typed_number(at_, run_screen_, address);
    keys_taken();
    return value;
  }

  // Inline in Run's loop: it follows every instruction.
  [[gnu::always_inline]] void after_step() {
    if (p_due_) show_p_now();
    if (a_due_) {
      a_due_ = false;
      if (!a_whole_ || !fields_.a(m_.a)) {
        at_.panels.show_a();
        a_whole_ = true;
      }
    }
    if (written_ >= 0) {
      if (!fields_.number_cell(panels_, m_, written_))
        at_.panels.store_cell_field(written_, fields_.attr());
      written_ = -1;
    }
    // The old marker goes unless the new one takes its place.
    if (rs_.last_marked >= 0 && (rs_.last_marked != m_.p || rs_.stop))
      fields_.marker(panels_, rs_.last_marked, Marker::plain);
    if (!rs_.stop) fields_.marker(panels_, m_.p, Marker::current);
    rs_.last_marked = m_.p;
    // Where every panel operation leaves the visible cursor.
    screen_.cursor_column = c_.x;
    screen_.cursor_row = c_.y;
    if (rs_.mode == RunMode::steprun) mark_source_line(at_, run_screen_, rs_);
  }

  void keys_taken() {
    a_whole_ = false;
    p_whole_ = false;
  }

 private:
  void show_p_now() {
    p_due_ = false;
    if (!p_whole_ || !fields_.p(m_.p)) {
      at_.panels.show_p();
      p_whole_ = true;
    }
  }

  const RunPlace& at_;
  RunScreen& run_screen_;
  RunState& rs_;
  Console& c_;
  const Machine& m_;
  PanelState& panels_;
  Screen& screen_;
  PanelFieldStore fields_;
  bool p_due_ = false, a_due_ = false;
  bool p_whole_ = false, a_whole_ = false;  // label and frame stand as drawn
  int written_ = -1;                        // the cell of GEM or IND
};

// --- Keys ---------------------------------------------------------------

// The page's step back, where Steprun has a step to take back.
bool is_step_back(const KeyPress& k, const RunState& rs) {
  return k.is_scan(scan::step_back) && rs.mode == RunMode::steprun && !rs.log.empty();
}

enum class EndChoice : std::uint8_t { leave, step_back };

// The program has ended: the end texts, and only Esc leads back (or, in
// Steprun, the step back to before the last instruction).
EndChoice show_end(const RunPlace& at, RunScreen& screen, const RunState& rs) {
  const EngineTexts& t = engine_texts();
  Console& c = at.panels.console;
  clear_menu_bar(c);
  show_status(c, status_text(rs));
  clear_prompt(c);
  show_menu_bar_notice(c, t.ended, t.ended_key);
  at.controls.back_possible = rs.mode == RunMode::steprun && !rs.log.empty();
  for (;;) {
    const KeyPress k = screen.read_key_press();
    if (k.is(key::esc)) return EndChoice::leave;
    if (is_step_back(k, rs)) return EndChoice::step_back;
    if (k.is_scan(scan::f1)) screen.toggle_help();
  }
}

enum class StepChoice : std::uint8_t { next, step_back, stop };

// Steprun waits for a step: Space goes on, Esc ends without a message, the
// step back takes the last instruction back. Before the first instruction
// every other key is ignored; between steps it sounds the bell, but for the
// plain semicolon.
StepChoice wait_for_step(const RunPlace& at, RunScreen& screen, const RunState& rs) {
  at.controls.back_possible = !rs.log.empty();
  for (;;) {
    const KeyPress k = screen.read_key_press();
    if (k.is(key::space)) return StepChoice::next;
    if (k.is(key::esc)) return StepChoice::stop;
    if (is_step_back(k, rs)) return StepChoice::step_back;
    if (k.is_scan(scan::f1)) screen.toggle_help();
    else if (rs.steps_done > 0 && !k.is(';') && !k.is_scan(scan::step_back)) beep(at.panels.console);
  }
}

void pause_run(const RunPlace& at, RunScreen& screen, RunState& rs) {
  const EngineTexts& t = engine_texts();
  Console& c = at.panels.console;
  clear_menu_bar(c);
  show_status(c, "RUN - PAUSE");
  set_prompt(c, at.prompt, t.paused);
  for (;;) {
    const KeyPress k = screen.read_key_press();
    if (k.is_scan(scan::f1)) screen.toggle_help();
    if (k.is(key::esc)) {
      rs.stop = true;
      return;
    }
    if (k.is(key::space)) break;
  }
  show_status(c, "RUN");
  set_prompt(c, at.prompt, t.resumed);
}

void interrupt_run(const RunPlace& at, RunScreen& screen, RunState& rs) {
  const EngineTexts& t = engine_texts();
  rs.stop = true;
  clear_prompt(at.panels.console);
  show_menu_bar_notice(at.panels.console, t.interrupted, t.interrupted_key);
  if (screen.read_key_press().is_scan(scan::f1)) screen.toggle_help();
}

// Run: a key that arrived while the program ran.
void take_run_key(const RunPlace& at, RunScreen& screen, RunState& rs) {
  const KeyPress k = screen.read_key_press();
  if (k.extended) {
    if (k.code == scan::f1) screen.toggle_help();
    else beep(at.panels.console);
    return;
  }
  if (k.code == key::space) pause_run(at, screen, rs);
  else if (k.code == key::esc) interrupt_run(at, screen, rs);
}

// --- Start and finish ---------------------------------------------------

// Steprun before the first instruction. Returns false after Esc.
bool wait_for_first_step(const RunPlace& at, RunScreen& screen, RunState& rs) {
  const EngineTexts& t = engine_texts();
  set_prompt(at.panels.console, at.prompt, t.first_step);
  at.panels.mark_address(at.machine.p, Marker::current);
  mark_source_line(at, screen, rs);
  rs.last_marked = at.machine.p;
  if (wait_for_step(at, screen, rs) != StepChoice::next) return false;
  set_prompt(at.panels.console, at.prompt, t.next_step);
  return true;
}

void finish(const RunPlace& at, RunState& rs) {
  Console& c = at.panels.console;
  at.controls.back_possible = false;
  at.controls.stop_reached = -1;
  clear_prompt(c);
  if (rs.last_marked >= 0) at.panels.mark_address(rs.last_marked, Marker::plain);
  set_base_colours(c, c.roles.normal);
  remove_source_marker(at, rs);
}

}  // namespace

const EngineTexts& engine_texts() {
  static const EngineTexts texts{
      prompt("MELLEMRUM: start maskinkodeprogram", 20, "ESC: retur til hovedmenu"),
      prompt("MELLEMRUM: udfør næste ordre", 23, "ESC: stop maskinkodeprogram"),
      prompt("MELLEMRUM: pause", 35, "ESC: stop maskinkodeprogram"),
      prompt(" MELLEMRUM: genoptag run", 27, "ESC: stop maskinkodeprogram"),
      prompt(" MELLEMRUM: pause", 34, "ESC: stop maskinkodeprogram"),
      cp(" Maskinkodeprogram afsluttet - "),
      cp("Tryk på ESC"),
      cp(" Maskinkodeprogram afbrudt - "),
      cp("Tryk på en tast"),
  };
  return texts;
}

namespace {

// --- Steprun's step back -------------------------------------------------

// Steprun's listener: the display's, with what each instruction changes
// noted in the log before it changes.
template <class Display>
struct LoggedSteps : MachineListener {
  Display& display;
  StepLog& log;
  const PanelState& panels;
  const Screen& screen;

  void p_advanced(const Machine& m) { display.p_advanced(m); }
  void a_changed(const Machine& m) { display.a_changed(m); }
  void cell_to_be_written(const Machine& m, int address) {
    log.cell_to_be_written(m, address);
    if (!slot_visible(panels, address)) return;
    StepRecord& r = log.newest();
    const int slot = address - panels.panel_start;
    r.shown_panel_start = panels.panel_start;
    const Cell* field = &screen.at(layout::slot_field_column(slot), layout::slot_row(slot));
    std::copy(field, field + r.shown_field.size(), r.shown_field.begin());
  }
  void cell_written(const Machine& m, int address) { display.cell_written(m, address); }
  void output(std::int16_t value) {
    log.output_to_be_put(panels);
    display.output(value);
  }
  void jumped(const Machine& m) { display.jumped(m); }
  void division_by_zero(const Machine& m) {
    log.output_to_be_put(panels);
    display.division_by_zero(m);
  }
  std::optional<std::int16_t> input_wanted(const Machine& m, int address) {
    log.output_to_be_put(panels);  // the echo line of the number input
    return display.input_wanted(m, address);
  }
};

// The editor view back at the top it had before the step.
void scroll_view_back(const RunPlace& at, RunScreen& screen, int view_top) {
  Console& c = at.panels.console;
  const int delta = view_top - at.text.view.view_top;
  if (delta == 0) return;
  const ColourPair base = c.base;
  open_editor_window(c);
  scroll_view(c, at.text, delta);
  full_screen_window(c);
  set_base_colours(c, base);
  screen.view_redrawn();
}

// The written cell's field as the memory panel showed it before the step,
// when the panel has not scrolled since; otherwise drawn afresh.
void show_cell_as_it_was(const RunPlace& at, const StepRecord& r) {
  const PanelState& s = at.panels.state;
  if (r.shown_panel_start != s.panel_start || !slot_visible(s, r.cell)) {
    at.panels.show_cell(r.cell);
    return;
  }
  const int slot = r.cell - s.panel_start;
  Cell* field = &at.panels.console.screen.at(layout::slot_field_column(slot), layout::slot_row(slot));
  std::copy(r.shown_field.begin(), r.shown_field.end(), field);
}

// Takes the last instruction back: A, P, the cell and the output screen as
// they were, drawn so, the markers on that instruction again, and the
// prompt (and, after the end texts, the menu bar) of the wait before it.
void take_step_back(const RunPlace& at, RunScreen& screen, RunState& rs) {
  Console& c = at.panels.console;
  const EngineTexts& t = engine_texts();
  const StepRecord r = rs.log.take_back(at.machine, at.panels.state);
  --rs.steps_done;
  if (rs.stop) {
    rs.stop = false;
    clear_menu_bar(c);
    show_status(c, status_text(rs));
  }
  set_prompt(c, at.prompt, rs.steps_done == 0 ? t.first_step : t.next_step);
  at.panels.show_a();
  at.panels.show_p();
  if (r.cell >= 0) show_cell_as_it_was(at, r);
  if (r.output) at.panels.draw_output_screen();
  remove_source_marker(at, rs);
  scroll_view_back(at, screen, r.view_top);
  if (rs.last_marked >= 0) at.panels.mark_address(rs.last_marked, Marker::plain);
  at.panels.mark_address(at.machine.p, Marker::current);
  mark_source_line(at, screen, rs);
  rs.last_marked = at.machine.p;
}

// Steprun between steps, the steps back included. Sets the stop flag on Esc.
void wait_in_steprun(const RunPlace& at, RunScreen& screen, RunState& rs) {
  for (;;) {
    const StepChoice choice = wait_for_step(at, screen, rs);
    if (choice == StepChoice::step_back) {
      take_step_back(at, screen, rs);
      continue;
    }
    at.controls.back_possible = false;
    if (choice == StepChoice::stop) rs.stop = true;
    else if (rs.steps_done == 0) set_prompt(at.panels.console, at.prompt, engine_texts().next_step);
    return;
  }
}

// --- Run's stops and speed -----------------------------------------------

// Run has reached a stop: paused as Space pauses, the page told which.
void pause_at_stop(const RunPlace& at, RunScreen& screen, RunState& rs) {
  at.controls.stop_reached = at.machine.p;
  pause_run(at, screen, rs);
  at.controls.stop_reached = -1;
}

// Run between instructions: a stop, the pace below full speed, a key.
template <class Display>
void between_run_steps(const RunPlace& at, RunScreen& screen, RunState& rs, Display& display) {
  Console& c = at.panels.console;
  const RunControls& controls = at.controls;
  if (controls.stops[static_cast<std::size_t>(at.machine.p)]) {
    pause_at_stop(at, screen, rs);
    display.keys_taken();
  } else if (controls.speed != kFullSpeed ? key_waiting_paced(c, 1000.0 / controls.speed) : key_waiting(c)) {
    take_run_key(at, screen, rs);
    display.keys_taken();
  }
}

// Where the host suspends the whole program while it waits (the browser's,
// through ASYNCIFY), every function on the way to a wait is prepared for
// being suspended, at a cost in every instruction it runs. There Run's
// instructions that never wait go through a loop of their own, kept out of
// line, away from that preparation; elsewhere Run's loop is the one below.
#if defined(ZIRPO_HOST_SUSPENDS)

enum class QuietEnd : std::uint8_t {
  stopped,     // the program has stopped
  key_test,    // the key test said true
  next_waits,  // the next instruction is IND, which waits for a number
  at_stop,     // P has reached a stop
};

// The display's listener for the steps that cannot wait: everything but
// the number input of IND, before which run_quietly stops.
template <class Display>
struct QuietSteps : MachineListener {
  Display& display;

  void p_advanced(const Machine& m) { display.p_advanced(m); }
  void a_changed(const Machine& m) { display.a_changed(m); }
  void cell_written(const Machine& m, int address) { display.cell_written(m, address); }
  void output(std::int16_t value) { display.output(value); }
  void jumped(const Machine& m) { display.jumped(m); }
  void division_by_zero(const Machine& m) { display.division_by_zero(m); }
};

// Run's instructions at full speed as long as none of them waits: nothing
// in here asks for a key or gives the host its turn.
template <class Display>
[[gnu::noinline]] QuietEnd run_quietly(const RunPlace& at, RunState& rs, Display& display) {
  Console& c = at.panels.console;
  Machine& m = at.machine;
  const RunControls& controls = at.controls;
  QuietSteps<Display> listener{{}, display};
  for (;;) {
    if (decode(m.cells[static_cast<std::size_t>(m.p)]).code == static_cast<int>(OpCode::ind))
      return QuietEnd::next_waits;
    if (step(m, listener) != StepOutcome::running) rs.stop = true;
    display.after_step();
    if (rs.stop) return QuietEnd::stopped;
    if (controls.stops[static_cast<std::size_t>(m.p)]) return QuietEnd::at_stop;
    if (key_test_due(c)) return QuietEnd::key_test;
  }
}

#endif

// Steprun's instruction, noted in the log before it is carried out.
template <class Display>
StepOutcome logged_step(const RunPlace& at, RunState& rs, Display& display) {
  rs.log.begin_step(at.machine, at.text.view.view_top);
  ++rs.steps_done;
  LoggedSteps<Display> logged{{}, display, rs.log, at.panels.state, at.panels.console.screen};
  return step(at.machine, logged);
}

// How the loop goes on after an instruction: Steprun's wait; Run looking
// at the controls (a stop or a speed below full); or Run with no controls
// in use, which is Run's own loop with nothing added to it.
enum class Loop : std::uint8_t { steprun, run_watched, run_plain };

template <class Display, Loop kLoop>
void run_steps(const RunPlace& at, RunScreen& screen, RunState& rs) {
  Console& c = at.panels.console;
  Machine& m = at.machine;
  Display display(at, screen, rs);
  while (!rs.stop) {
#if defined(ZIRPO_HOST_SUSPENDS)
    if (kLoop != Loop::steprun && at.controls.speed == kFullSpeed) {
      const QuietEnd end = run_quietly(at, rs, display);
      if (end == QuietEnd::stopped) {
        show_end(at, screen, rs);
        continue;
      }
      if (end == QuietEnd::at_stop) {
        pause_at_stop(at, screen, rs);
        display.keys_taken();
        continue;
      }
      if (end == QuietEnd::key_test) {
        if (key_waiting_after_turn(c)) {
          take_run_key(at, screen, rs);
          display.keys_taken();
        }
        continue;
      }
    }
    // One step that may wait: Steprun's, Run's below full speed, or Run's IND.
#endif
    if constexpr (kLoop == Loop::steprun) {
      if (logged_step(at, rs, display) != StepOutcome::running) rs.stop = true;
    } else {
      if (step(m, display) != StepOutcome::running) rs.stop = true;
    }
    display.after_step();

    if (rs.stop) {
      const EndChoice end = show_end(at, screen, rs);
      if constexpr (kLoop == Loop::steprun) {
        if (end == EndChoice::step_back) {
          take_step_back(at, screen, rs);
          wait_in_steprun(at, screen, rs);
          display.keys_taken();
        }
      }
    } else if constexpr (kLoop == Loop::steprun) {
      wait_in_steprun(at, screen, rs);
      display.keys_taken();
    } else if constexpr (kLoop == Loop::run_watched) {
      between_run_steps(at, screen, rs, display);
    } else if (key_waiting(c)) {
      take_run_key(at, screen, rs);
      display.keys_taken();
    }
  }
}

// Whether Run must look at the controls after every instruction. In the
// browser the page may set a stop or a speed at any time while Run runs.
bool controls_in_use(const RunControls& controls) {
#if defined(ZIRPO_HOST_SUSPENDS)
  (void)controls;
  return true;
#else
  return controls.speed != kFullSpeed || std::find(controls.stops.begin(), controls.stops.end(), true) != controls.stops.end();
#endif
}

template <class Display>
void run_with(const RunPlace& at, RunScreen& screen, RunState& rs) {
  if (rs.mode == RunMode::steprun) run_steps<Display, Loop::steprun>(at, screen, rs);
  else if (controls_in_use(at.controls)) run_steps<Display, Loop::run_watched>(at, screen, rs);
  else run_steps<Display, Loop::run_plain>(at, screen, rs);
}

}  // namespace

void run_or_steprun(const RunPlace& at, RunScreen& screen, RunMode mode) {
  Console& c = at.panels.console;
  RunState rs;
  rs.mode = mode;

  clear_menu_bar(c);
  show_status(c, status_text(rs));
  if (rs.mode == RunMode::steprun) {
    if (!wait_for_first_step(at, screen, rs)) {
      finish(at, rs);
      return;
    }
  } else {
    set_prompt(c, at.prompt, engine_texts().running);
  }
  set_base_colours(c, c.roles.panel);

  if (at.panels.state.drawing == PanelDrawing::reference) run_with<ReferenceScreen>(at, screen, rs);
  else run_with<ChangesOnlyScreen>(at, screen, rs);
  finish(at, rs);
}

}  // namespace zirpo
