// The translation's screen listener. It shows every cell the compiler
// writes, tells of the data move and waits for a key; StepOversætter
// highlights, before each token is read, the token the parser has just used,
// and waits for Space; Oversætter only pauses when a key is pressed.

#include "compiler/translation_screen.h"

#include <cassert>
#include <string>

#include "compiler/scanner.h"
#include "console/boxes.h"
#include "console/cp865.h"
#include "console/keys.h"
#include "console/layout.h"
#include "console/screen_lines.h"
#include "machine/panels.h"
#include "text/text_buffer.h"
#include "text/view.h"

namespace zirpo {
namespace {

const std::string& first_step_prompt() {
  static const std::string text =
      cp("MELLEMRUM: Start oversættelse") + std::string(29, ' ') + cp("ESC: stop oversætter");
  return text;
}

const std::string& next_step_prompt() {
  static const std::string text =
      cp("MELLEMRUM: Fortsæt med næste led") + std::string(26, ' ') + cp("ESC: stop oversætter");
  return text;
}

const std::string& pause_prompt() {
  static const std::string text =
      cp("MELLEMRUM: genoptag oversættelse") + std::string(14, ' ') + cp("ESC: stop oversættelse");
  return text;
}

bool before(TextPosition a, TextPosition b) { return a.line < b.line || (a.line == b.line && a.column < b.column); }

// Whether F1 shows and hides the instruction help box during a wait.
enum class HelpKey : bool { ignored = false, toggles = true };

// Reads keys until Space or Esc; an extended key counts by its second code.
// Returns true for Esc.
bool wait_space_or_escape(RunScreen& screen, HelpKey f1) {
  for (;;) {
    const KeyPress k = screen.read_key_press();
    if (k.is_scan(scan::f1) && f1 == HelpKey::toggles) screen.toggle_help();
    if (k.code == key::space) return false;
    if (k.code == key::esc) return true;
  }
}

// The token is drawn into the editor area, which the instruction help box
// covers while it is shown: draw the box again over it.
void keep_help_box_on_top(RunScreen& screen) { screen.view_redrawn(); }

}  // namespace

void draw_shown_token(const TranslationPlace& at, TokenLook look) {
  if (!at.step.stepping) return;
  Console& c = at.panels.console;
  const StepDisplay& s = at.step;
  open_editor_window(c);
  if (look == TokenLook::highlighted) inverse_base_colours(c);
  // Each character at its own place: lines read from a file may be short,
  // and a long token may start above the view.
  const int top = at.text.view.view_top;
  std::optional<TextPosition> pos = s.shown_start;
  while (pos && before(*pos, s.shown_end)) {
    const int row = pos->line - top;
    if (row >= 0 && row < layout::kViewRows) {
      move_cursor(c, pos->column, row + 1);
      write_char(c, static_cast<std::uint8_t>(character_at(at.text, *pos)));
    }
    pos = text_walk(at.text, *pos);
  }
  restore_base_colours(c);
  full_screen_window(c);
}

namespace {

int slot_column(const PanelState& s, int address) { return layout::slot_field_column(address - s.panel_start); }
int slot_row(const PanelState& s, int address) { return layout::slot_row(address - s.panel_start); }

// "(" + the first 6 characters of the variable's name right-aligned in 6 +
// ")" at its slot in the memory panel, when visible.
void show_variable_name(const TranslationPlace& at, const Symbol& v) {
  Console& c = at.panels.console;
  const PanelState& s = at.panels.state;
  if (!slot_visible(s, v.address)) return;
  const std::string name = v.text.substr(0, 6);
  set_colours(c, c.roles.panel);
  write_at(c, slot_column(s, v.address), slot_row(s, v.address), "(" + std::string(6 - name.size(), ' ') + name + ")");
  restore_base_colours(c);
}

}  // namespace

void ScreenListener::token_starting(const CompilerState& s) {
  if (!at_.step.stepping) return;
  Console& c = at_.panels.console;
  draw_shown_token(at_, TokenLook::plain);
  open_editor_window(c);
  scroll_view_to_line(c, at_.text, s.scanner.token_end.line);
  full_screen_window(c);
  at_.step.shown_start = s.scanner.token_start;
  at_.step.shown_end = s.scanner.token_end;
  draw_shown_token(at_, TokenLook::highlighted);
  keep_help_box_on_top(screen_);
}

TokenWait ScreenListener::token_read(const CompilerState&) {
  Console& c = at_.panels.console;
  if (at_.step.stepping) {
    StepDisplay& s = at_.step;
    assert(first_step_prompt().size() == 78 && next_step_prompt().size() == 78);
    set_prompt(c, at_.prompt, s.first_prompt ? first_step_prompt() : next_step_prompt());
    s.first_prompt = false;
    const bool stop = wait_space_or_escape(screen_, HelpKey::toggles);
    if (stop) {
      draw_shown_token(at_, TokenLook::plain);
      keep_help_box_on_top(screen_);
    }
    clear_prompt(c);
    return stop ? TokenWait::stop : TokenWait::go_on;
  }
  if (!key_waiting(c)) return TokenWait::go_on;
  assert(pause_prompt().size() == 68);
  set_prompt(c, at_.prompt, pause_prompt());
  const bool stop = wait_space_or_escape(screen_, HelpKey::ignored);
  clear_prompt(c);
  return stop ? TokenWait::stop : TokenWait::go_on;
}

void ScreenListener::instruction_emitted(const Machine&, int address, Operand operand) {
  const PanelState& s = at_.panels.state;
  at_.panels.show_cell(address);
  if (operand == Operand::pending && slot_visible(s, address)) {
    restore_base_colours(at_.panels.console);
    write_at(at_.panels.console, slot_column(s, address) + 5, slot_row(s, address), "??");
  }
}

void ScreenListener::operand_patched(const Machine&, int address) { at_.panels.show_cell(address); }
void ScreenListener::cell_moved(const Machine&, int address) { at_.panels.show_cell(address); }

void ScreenListener::variable_placed(const Symbols& s, int variable) {
  show_variable_name(at_, s.variables[static_cast<std::size_t>(variable - 1)]);
}

// A constant shows its value, even where the instruction view is on.
void ScreenListener::constant_placed(const Machine&, int address) {
  PanelState& s = at_.panels.state;
  const bool view = s.instruction_view;
  s.instruction_view = false;
  at_.panels.show_cell(address);
  s.instruction_view = view;
}

void ScreenListener::data_moving() {
  Console& c = at_.panels.console;
  beep(c);
  show_menu_bar_notice(c, " Variable flyttes til bunden af lager - ", cp("Tryk på en tast"));
  wait_any_key(c, screen_);
  move_cursor(c, 1, layout::kMenuBarRow);
  clear_to_line_end(c);
}

void ScreenListener::error_raised(const CompileRecord&) { beep(at_.panels.console); }

void ScreenListener::program_end_reached(const CompileRecord& r) {
  if (r.result == CompileResult::ok && at_.step.stepping) draw_shown_token(at_, TokenLook::plain);
  at_.step.stepping = false;
  // The step translation is over: nothing is left to highlight again when
  // the step display is next stepping (Steprun sets it too).
  at_.step.shown_start = at_.step.shown_end = TextPosition{};
}

void translate_on_screen(const TranslationPlace& at, RunScreen& screen) {
  Console& c = at.panels.console;
  at.step.first_prompt = true;
  at.step.shown_start = at.step.shown_end = TextPosition{};
  open_editor_window(c);
  scroll_view(c, at.text, -at.text.view.view_top);
  full_screen_window(c);
  show_status(c, at.step.stepping ? cp("STEPOVERSÆTTER") : cp("OVERSÆTTER"));
  if (!at.panels.state.instruction_view) at.panels.toggle_instruction_view();
  clear_prompt(c);
  ScreenListener listener(at, screen);
  compile(at.text, at.machine, at.compiler, listener);
}

}  // namespace zirpo
