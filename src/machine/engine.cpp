// Run and Steprun: the machine's step, one instruction after the other,
// with a listener that shows its effects. Run tests for a key after every
// instruction and never waits; Steprun waits for Space before every
// instruction and marks the source line of the next one in the editor view.

#include "machine/engine.h"

#include <optional>

#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "console/layout.h"
#include "machine/instruction_help.h"
#include "machine/panel_fields.h"
#include "machine/source_marker.h"
#include "machine/step.h"
#include "shell/program.h"
#include "text/view.h"

namespace zirpo {
namespace {

enum class Mode : bool { run = false, steprun = true };

// Lives while the engine runs.
struct RunState {
  Mode mode = Mode::run;
  bool stop = false;
  int last_marked = -1;       // address whose markers were drawn last
  int source_marker_row = 0;  // screen row of the drawn source-line marker, 0 for none
  int source_marker_line = 0;  // the text line it marks
};

std::string prompt(std::string_view left, int blanks, std::string_view right) {
  return cp(left) + std::string(static_cast<std::size_t>(blanks), ' ') + cp(right);
}

const char* status_text(const RunState& rs) { return rs.mode == Mode::steprun ? "STEPRUN" : "RUN"; }

// --- Source-line marker -------------------------------------------------

void remove_source_marker(Program& p, RunState& rs) {
  if (rs.source_marker_row == 0) return;
  remove_source_marker(p.console, p.text, rs.source_marker_line, rs.source_marker_row);
  rs.source_marker_row = 0;
}

// Scrolls the editor view towards the source line of P and marks it. A line
// past the end of the text (shortened since the translation, or an address
// never translated) gets no marker; the view then stops at the text's end.
void mark_source_line(Program& p, RunState& rs) {
  Console& c = p.console;
  remove_source_marker(p, rs);
  const int line = p.machine.source_line_map[static_cast<std::size_t>(p.machine.p)];
  const ColourPair base = c.base;
  const EditorView& view = p.text.view;
  open_editor_window(c);
  const bool scrolled = scroll_view_to_line(c, p.text, line);
  full_screen_window(c);
  set_base_colours(c, base);
  // Scrolling repainted the editor area; the help box stays up over it.
  if (scrolled && p.shell.help_shown) show_instruction_help(c);
  const int view_row = line - view.view_top;
  if (rs.stop || line < 0 || line > p.text.last_line || view_row < 0 || view_row >= layout::kViewRows) return;
  rs.source_marker_row = layout::kViewFirstRow + view_row;
  rs.source_marker_line = line;
  draw_source_marker(c, rs.source_marker_row);
}

// --- Texts on row 3 -----------------------------------------------------

void write_row3_texts(Program& p, const std::string& first, const std::string& second) {
  Console& c = p.console;
  set_colours(c, c.roles.normal);
  write_at(c, 1, 3, first);
  set_colours(c, c.roles.normal.bg, c.roles.normal.fg);
  write_text(c, second);
  restore_base_colours(c);
}

// --- Showing the steps ---------------------------------------------------

// IND through the number input: the number, or nothing when the user gave up.
std::optional<std::int16_t> typed_number(Program& p, int address) {
  bool gave_up = false;
  read_number_into_cell(p, address, gave_up);
  if (gave_up) return std::nullopt;
  return p.machine.cells[static_cast<std::size_t>(address)];
}

const std::string_view kDivisionByZero = "DIVISION MED 0";

// The plain drawing: every effect shown whole at the moment it happens, by
// the panel operations.
class ReferenceScreen : public MachineListener {
 public:
  ReferenceScreen(Program& p, RunState& rs) : p_(p), rs_(rs) {}

  void p_advanced(const Machine&) { show_p(p_); }
  void a_changed(const Machine&) { show_a(p_); }
  void cell_written(const Machine&, int address) { show_cell(p_, address); }
  void output(std::int16_t value) { output_number(p_, value); }
  void jumped(const Machine&) { show_p(p_); }
  void division_by_zero(const Machine&) { put_output_line(p_, kDivisionByZero); }
  std::optional<std::int16_t> input_wanted(const Machine&, int address) { return typed_number(p_, address); }

  // The markers of the address just executed and of P.
  void after_step() {
    if (rs_.last_marked >= 0) mark_address(p_, rs_.last_marked, Marker::plain);
    if (!rs_.stop) mark_address(p_, p_.machine.p, Marker::current);
    if (rs_.mode == Mode::steprun) mark_source_line(p_, rs_);
    rs_.last_marked = p_.machine.p;
  }
  void keys_taken() {}

 private:
  Program& p_;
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
  ChangesOnlyScreen(Program& p, RunState& rs)
      : p_(p), rs_(rs), screen_(p.console.screen), fields_(p.console.screen, cell_attr(p.console, p.console.roles.panel)) {}

  void p_advanced(const Machine&) { p_due_ = true; }
  void a_changed(const Machine&) { a_due_ = true; }
  void cell_written(const Machine&, int address) { written_ = address; }
  void output(std::int16_t value) { output_number(p_, value); }
  void jumped(const Machine&) {}
  void division_by_zero(const Machine&) { put_output_line(p_, kDivisionByZero); }
  std::optional<std::int16_t> input_wanted(const Machine&, int address) {
    // The number is typed with P already shown.
    show_p_now();
    const std::optional<std::int16_t> value = typed_number(p_, address);
    keys_taken();
    return value;
  }

  // Inline in Run's loop: it follows every instruction.
  [[gnu::always_inline]] void after_step() {
    if (p_due_) show_p_now();
    if (a_due_) {
      a_due_ = false;
      if (!a_whole_ || !fields_.a(p_.machine.a)) {
        show_a(p_);
        a_whole_ = true;
      }
    }
    if (written_ >= 0) {
      if (!fields_.number_cell(p_.panels, p_.machine, written_)) store_cell_field(p_, written_, fields_.attr());
      written_ = -1;
    }
    // The old marker goes unless the new one takes its place.
    const Machine& m = p_.machine;
    if (rs_.last_marked >= 0 && (rs_.last_marked != m.p || rs_.stop))
      fields_.marker(p_.panels, rs_.last_marked, Marker::plain);
    if (!rs_.stop) fields_.marker(p_.panels, m.p, Marker::current);
    rs_.last_marked = m.p;
    // Where every panel operation leaves the visible cursor.
    screen_.cursor_column = p_.console.x;
    screen_.cursor_row = p_.console.y;
    if (rs_.mode == Mode::steprun) mark_source_line(p_, rs_);
  }

  void keys_taken() {
    a_whole_ = false;
    p_whole_ = false;
  }

 private:
  void show_p_now() {
    p_due_ = false;
    if (!p_whole_ || !fields_.p(p_.machine.p)) {
      show_p(p_);
      p_whole_ = true;
    }
  }

  Program& p_;
  RunState& rs_;
  Screen& screen_;
  PanelFieldStore fields_;
  bool p_due_ = false, a_due_ = false;
  bool p_whole_ = false, a_whole_ = false;  // label and frame stand as drawn
  int written_ = -1;                        // the cell of GEM or IND
};

// --- Keys ---------------------------------------------------------------

// The program has ended: the end texts, and only Esc leads back.
void show_end(Program& p, RunState& rs) {
  const EngineTexts& t = engine_texts();
  clear_menu_bar(p);
  show_status(p, status_text(rs));
  clear_prompt(p);
  write_row3_texts(p, t.ended, t.ended_key);
  for (;;) {
    const KeyPress k = read_ui_key_press(p);
    if (k.is(key::esc)) return;
    if (k.is_scan(scan::f1)) toggle_help(p);
  }
}

// Steprun between steps: Space goes on, Esc ends without a message.
void wait_for_step(Program& p, RunState& rs) {
  for (;;) {
    const KeyPress k = read_ui_key_press(p);
    if (k.is(key::space)) return;
    if (k.is(key::esc)) {
      rs.stop = true;
      return;
    }
    if (k.is_scan(scan::f1)) toggle_help(p);
    else if (!k.is(';')) beep(p.console);
  }
}

void pause_run(Program& p, RunState& rs) {
  const EngineTexts& t = engine_texts();
  clear_menu_bar(p);
  show_status(p, "RUN - PAUSE");
  set_prompt(p, t.paused);
  for (;;) {
    const KeyPress k = read_ui_key_press(p);
    if (k.is_scan(scan::f1)) toggle_help(p);
    if (k.is(key::esc)) {
      rs.stop = true;
      return;
    }
    if (k.is(key::space)) break;
  }
  show_status(p, "RUN");
  set_prompt(p, t.resumed);
}

void interrupt_run(Program& p, RunState& rs) {
  const EngineTexts& t = engine_texts();
  rs.stop = true;
  clear_prompt(p);
  write_row3_texts(p, t.interrupted, t.interrupted_key);
  if (read_ui_key_press(p).is_scan(scan::f1)) toggle_help(p);
}

// Run: a key that arrived while the program ran.
void take_run_key(Program& p, RunState& rs) {
  const KeyPress k = read_ui_key_press(p);
  if (k.extended) {
    if (k.code == scan::f1) toggle_help(p);
    else beep(p.console);
    return;
  }
  if (k.code == key::space) pause_run(p, rs);
  else if (k.code == key::esc) interrupt_run(p, rs);
}

// --- Start and finish ---------------------------------------------------

// Steprun before the first instruction. Returns false after Esc.
bool wait_for_first_step(Program& p, RunState& rs) {
  const EngineTexts& t = engine_texts();
  set_prompt(p, t.first_step);
  mark_address(p, p.machine.p, Marker::current);
  mark_source_line(p, rs);
  rs.last_marked = p.machine.p;
  for (;;) {
    const KeyPress k = read_ui_key_press(p);
    if (k.is(key::esc)) return false;
    if (k.is(key::space)) break;
    if (k.is_scan(scan::f1)) toggle_help(p);
  }
  set_prompt(p, t.next_step);
  return true;
}

void finish(Program& p, RunState& rs) {
  Console& c = p.console;
  clear_prompt(p);
  if (rs.last_marked >= 0) mark_address(p, rs.last_marked, Marker::plain);
  set_base_colours(c, c.roles.normal);
  remove_source_marker(p, rs);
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

enum class QuietEnd : std::uint8_t {
  stopped,     // the program has stopped
  key_test,    // the key test said true
  next_waits,  // the next instruction is IND, which waits for a number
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

// Where the host suspends the whole program while it waits (the browser's,
// through ASYNCIFY), every function on the way to a wait is prepared for
// being suspended, at a cost in every instruction it runs: there the steps
// that never wait are kept out of line, away from that preparation.
// Elsewhere they belong inline in Run's loop.
#if defined(ZIRPO_HOST_SUSPENDS)
#define ZIRPO_QUIET_STEPS [[gnu::noinline]]
#else
#define ZIRPO_QUIET_STEPS [[gnu::always_inline]] inline
#endif

// Run's instructions as long as none of them waits: nothing in here asks for
// a key or gives the host its turn.
template <class Display>
ZIRPO_QUIET_STEPS QuietEnd run_quietly(Program& p, RunState& rs, Display& screen) {
  Console& c = p.console;
  Machine& m = p.machine;
  QuietSteps<Display> listener{{}, screen};
  for (;;) {
    if (decode(m.cells[static_cast<std::size_t>(m.p)]).code == static_cast<int>(OpCode::ind))
      return QuietEnd::next_waits;
    if (step(m, listener) != StepOutcome::running) rs.stop = true;
    screen.after_step();
    if (rs.stop) return QuietEnd::stopped;
    if (key_test_due(c)) return QuietEnd::key_test;
  }
}

template <class Display>
void run_steps(Program& p, RunState& rs) {
  Console& c = p.console;
  Machine& m = p.machine;
  Display screen(p, rs);
  while (!rs.stop) {
    if (rs.mode == Mode::run) {
      const QuietEnd end = run_quietly(p, rs, screen);
      if (end == QuietEnd::stopped) {
        show_end(p, rs);
        continue;
      }
      if (end == QuietEnd::key_test) {
        if (key_waiting_after_turn(c)) {
          take_run_key(p, rs);
          screen.keys_taken();
        }
        continue;
      }
    }
    // One step that may wait: Steprun's, or Run's IND.
    if (step(m, screen) != StepOutcome::running) rs.stop = true;
    screen.after_step();

    if (rs.stop) {
      show_end(p, rs);
    } else if (rs.mode == Mode::steprun) {
      wait_for_step(p, rs);
      screen.keys_taken();
    } else if (key_waiting(c)) {
      take_run_key(p, rs);
      screen.keys_taken();
    }
  }
}

}  // namespace

void run_or_steprun(Program& p) {
  Console& c = p.console;
  RunState rs;
  rs.mode = p.shell.step_flag ? Mode::steprun : Mode::run;

  clear_menu_bar(p);
  show_status(p, status_text(rs));
  if (rs.mode == Mode::steprun) {
    if (!wait_for_first_step(p, rs)) {
      finish(p, rs);
      return;
    }
  } else {
    set_prompt(p, engine_texts().running);
  }
  set_base_colours(c, c.roles.panel);

  if (p.panels.drawing == PanelDrawing::reference) run_steps<ReferenceScreen>(p, rs);
  else run_steps<ChangesOnlyScreen>(p, rs);
  finish(p, rs);
}

}  // namespace zirpo
