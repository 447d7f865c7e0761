// Run and Steprun: fetch, advance, execute and show, one instruction after
// the other. Run tests for a key after every instruction and never waits;
// Steprun waits for Space before every instruction and marks the source line
// of the next one in the editor view.

#include "machine/engine.h"

#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "console/layout.h"
#include "machine/instruction_help.h"
#include "shell/program.h"
#include "text/view.h"

namespace zirpo {
namespace {

constexpr char kSourceMarker[] = "\x11";  // ◄
constexpr int kSourceMarkerColumn = layout::kSourceMarkerColumn;

enum class Mode : bool { run = false, steprun = true };

// Lives while the engine runs.
struct RunState {
  Mode mode = Mode::run;
  bool stop = false;
  int last_marked = -1;       // address whose markers were drawn last
  int source_marker_row = 0;  // screen row of the drawn source-line marker, 0 for none
};

std::string prompt(std::string_view left, int blanks, std::string_view right) {
  return cp(left) + std::string(static_cast<std::size_t>(blanks), ' ') + cp(right);
}

const char* status_text(const RunState& rs) { return rs.mode == Mode::steprun ? "STEPRUN" : "RUN"; }

// --- Source-line marker -------------------------------------------------

void draw_source_marker(Program& p, int row) {
  Console& c = p.console;
  set_colours(c, c.roles.panel);
  write_at(c, kSourceMarkerColumn, row, kSourceMarker);
  restore_base_colours(c);
}

void remove_source_marker(Program& p, RunState& rs) {
  if (rs.source_marker_row == 0) return;
  Console& c = p.console;
  set_colours(c, c.roles.normal);
  write_at(c, kSourceMarkerColumn, rs.source_marker_row, " ");
  restore_base_colours(c);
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
  if (rs.stop || line < 0 || line > p.text.last_line || view_row < 0 || view_row > 15) return;
  rs.source_marker_row = 6 + view_row;
  draw_source_marker(p, rs.source_marker_row);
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

// --- Execution ----------------------------------------------------------

void execute(Program& p, RunState& rs, Instruction ins) {
  Machine& m = p.machine;
  std::int16_t& cell = m.cells[static_cast<std::size_t>(ins.operand)];
  switch (ins.code) {
    case 1: rs.stop = true; break;  // STOP
    case 2:                         // HENT: a 16-bit cell, not normalised
      m.a = cell;
      show_a(p);
      break;
    case 3:  // GEM
      cell = static_cast<std::int16_t>(m.a);
      show_cell(p, ins.operand);
      break;
    case 4:  // ADD
      m.a = normalise(m.a + cell);
      show_a(p);
      break;
    case 5:  // SUB
      m.a = normalise(m.a - cell);
      show_a(p);
      break;
    case 6:  // MULT
      m.a = normalise(m.a * cell);
      show_a(p);
      break;
    case 7:  // DIV, truncating toward zero
      if (cell == 0) {
        put_output_line(p, "DIVISION MED 0");
        rs.stop = true;
      } else {
        m.a = normalise(m.a / cell);
        show_a(p);
      }
      break;
    case 8:  // IND
      read_number_into_cell(p, ins.operand, rs.stop);
      show_cell(p, ins.operand);
      break;
    case 9: output_number(p, cell); break;  // UD
    case 10:                                // HOP
      m.p = static_cast<std::int16_t>(ins.operand);
      show_p(p);
      break;
    case 11:  // HNUL
      if (m.a == 0) {
        m.p = static_cast<std::int16_t>(ins.operand);
        show_p(p);
      }
      break;
    case 12:  // HNEG
      if (m.a < 0) {
        m.p = static_cast<std::int16_t>(ins.operand);
        show_p(p);
      }
      break;
    default: break;  // TOM, empty cells, negative values, codes of 13 and more
  }
}

void draw_markers(Program& p, RunState& rs) {
  if (rs.last_marked >= 0) mark_address(p, rs.last_marked, Marker::plain);
  if (!rs.stop) mark_address(p, p.machine.p, Marker::current);
  if (rs.mode == Mode::steprun) mark_source_line(p, rs);
  rs.last_marked = p.machine.p;
}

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

void run_or_steprun(Program& p) {
  Console& c = p.console;
  Machine& m = p.machine;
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

  while (!rs.stop) {
    const Instruction ins = decode(m.cells[static_cast<std::size_t>(m.p)]);
    m.p = static_cast<std::int16_t>(m.p >= 99 ? 0 : m.p + 1);
    show_p(p);
    execute(p, rs, ins);
    draw_markers(p, rs);

    if (rs.stop) show_end(p, rs);
    else if (rs.mode == Mode::steprun) wait_for_step(p, rs);
    else if (key_waiting(c)) take_run_key(p, rs);
  }
  finish(p, rs);
}

}  // namespace zirpo
