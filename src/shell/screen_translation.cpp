// The translation's screen listener. It shows every cell the compiler
// writes, tells of the data move and waits for a key; StepOversætter
// highlights, before each token is read, the token the parser has just used,
// and waits for Space; Oversætter only pauses when a key is pressed.

#include "shell/screen_translation.h"

#include <cassert>
#include <string>

#include "compiler/scanner.h"
#include "console/boxes.h"
#include "console/cp865.h"
#include "console/keys.h"
#include "console/layout.h"
#include "machine/instruction_help.h"
#include "machine/panels.h"
#include "shell/program.h"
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
bool wait_space_or_escape(Program& p, HelpKey f1) {
  for (;;) {
    ProgramScreen screen(p);
    const KeyPress k = screen.read_key_press();
    if (k.is_scan(scan::f1) && f1 == HelpKey::toggles) screen.toggle_help();
    if (k.code == key::space) return false;
    if (k.code == key::esc) return true;
  }
}

// The token is drawn into the editor area, which the instruction help box
// covers while it is shown: draw the box again over it.
void keep_help_box_on_top(Program& p) {
  if (p.shell.help_shown) show_instruction_help(p.console);
}

}  // namespace

void draw_shown_token(Program& p, TokenLook look) {
  if (!p.shell.step_flag) return;
  Console& c = p.console;
  const StepDisplay& s = p.shell.step;
  open_editor_window(c);
  if (look == TokenLook::highlighted) inverse_base_colours(c);
  // Each character at its own place: lines read from a file may be short,
  // and a long token may start above the view.
  const int top = p.text.view.view_top;
  std::optional<TextPosition> pos = s.shown_start;
  while (pos && before(*pos, s.shown_end)) {
    const int row = pos->line - top;
    if (row >= 0 && row < layout::kViewRows) {
      move_cursor(c, pos->column, row + 1);
      write_char(c, static_cast<std::uint8_t>(character_at(p.text, *pos)));
    }
    pos = text_walk(p.text, *pos);
  }
  restore_base_colours(c);
  full_screen_window(c);
}

namespace {

int slot_column(const Program& p, int address) { return layout::slot_field_column(address - p.panels.panel_start); }
int slot_row(const Program& p, int address) { return layout::slot_row(address - p.panels.panel_start); }

// "(" + the first 6 characters of the variable's name right-aligned in 6 +
// ")" at its slot in the memory panel, when visible.
void show_variable_name(Program& p, const Symbol& v) {
  Console& c = p.console;
  if (!slot_visible(p.panels, v.address)) return;
  const std::string name = v.text.substr(0, 6);
  set_colours(c, c.roles.panel);
  write_at(c, slot_column(p, v.address), slot_row(p, v.address), "(" + std::string(6 - name.size(), ' ') + name + ")");
  restore_base_colours(c);
}

}  // namespace

void ScreenTranslation::token_starting(const CompilerState& s) {
  Program& p = p_;
  if (!p.shell.step_flag) return;
  draw_shown_token(p, TokenLook::plain);
  open_editor_window(p.console);
  scroll_view_to_line(p.console, p.text, s.scanner.token_end.line);
  full_screen_window(p.console);
  p.shell.step.shown_start = s.scanner.token_start;
  p.shell.step.shown_end = s.scanner.token_end;
  draw_shown_token(p, TokenLook::highlighted);
  keep_help_box_on_top(p);
}

TokenWait ScreenTranslation::token_read(const CompilerState&) {
  Program& p = p_;
  if (p.shell.step_flag) {
    StepDisplay& s = p.shell.step;
    assert(first_step_prompt().size() == 78 && next_step_prompt().size() == 78);
    set_prompt(p.console, p.shell.prompt, s.first_prompt ? first_step_prompt() : next_step_prompt());
    s.first_prompt = false;
    const bool stop = wait_space_or_escape(p, HelpKey::toggles);
    if (stop) {
      draw_shown_token(p, TokenLook::plain);
      keep_help_box_on_top(p);
    }
    clear_prompt(p.console);
    return stop ? TokenWait::stop : TokenWait::go_on;
  }
  if (!key_waiting(p.console)) return TokenWait::go_on;
  assert(pause_prompt().size() == 68);
  set_prompt(p.console, p.shell.prompt, pause_prompt());
  const bool stop = wait_space_or_escape(p, HelpKey::ignored);
  clear_prompt(p.console);
  return stop ? TokenWait::stop : TokenWait::go_on;
}

void ScreenTranslation::instruction_emitted(const Machine&, int address, Operand operand) {
  Program& p = p_;
  p.machine_panels.show_cell(address);
  if (operand == Operand::pending && slot_visible(p.panels, address)) {
    restore_base_colours(p.console);
    write_at(p.console, slot_column(p, address) + 5, slot_row(p, address), "??");
  }
}

void ScreenTranslation::operand_patched(const Machine&, int address) { p_.machine_panels.show_cell(address); }
void ScreenTranslation::cell_moved(const Machine&, int address) { p_.machine_panels.show_cell(address); }

void ScreenTranslation::variable_placed(const Symbols& s, int variable) {
  show_variable_name(p_, s.variables[static_cast<std::size_t>(variable - 1)]);
}

// A constant shows its value, even where the instruction view is on.
void ScreenTranslation::constant_placed(const Machine&, int address) {
  Program& p = p_;
  const bool view = p.panels.instruction_view;
  p.panels.instruction_view = false;
  p.machine_panels.show_cell(address);
  p.panels.instruction_view = view;
}

void ScreenTranslation::data_moving() {
  Program& p = p_;
  Console& c = p.console;
  beep(c);
  show_menu_bar_notice(c, " Variable flyttes til bunden af lager - ", cp("Tryk på en tast"));
  ProgramScreen screen(p);
  wait_any_key(c, screen);
  move_cursor(c, 1, layout::kMenuBarRow);
  clear_to_line_end(c);
}

void ScreenTranslation::error_raised(const CompileRecord&) { beep(p_.console); }

void ScreenTranslation::program_end_reached(const CompileRecord& r) {
  Program& p = p_;
  if (r.result == CompileResult::ok && p.shell.step_flag) draw_shown_token(p, TokenLook::plain);
  p.shell.step_flag = false;
  // The step translation is over: nothing is left to highlight again when
  // the step flag is next set (Steprun sets it too).
  p.shell.step.shown_start = p.shell.step.shown_end = TextPosition{};
}

void translate(Program& p) {
  Console& c = p.console;
  p.shell.step.first_prompt = true;
  p.shell.step.shown_start = p.shell.step.shown_end = TextPosition{};
  open_editor_window(c);
  scroll_view(c, p.text, -p.text.view.view_top);
  full_screen_window(c);
  show_status(c, p.shell.step_flag ? cp("STEPOVERSÆTTER") : cp("OVERSÆTTER"));
  if (!p.panels.instruction_view) p.machine_panels.toggle_instruction_view();
  clear_prompt(c);
  ScreenTranslation screen(p);
  compile(p.text, p.machine, p.compiler, screen);
}

}  // namespace zirpo
