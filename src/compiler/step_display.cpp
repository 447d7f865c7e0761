// The step display. StepOversætter highlights, before each token is read,
// the token the parser has just used, and waits for Space; Oversætter only
// pauses when a key is pressed.

#include "compiler/step_display.h"

#include <cassert>
#include <string>

#include "compiler/scanner.h"
#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "machine/instruction_help.h"
#include "shell/program.h"
#include "text/view.h"

namespace zirpo {
namespace {

constexpr int kViewRows = 16;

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

void abort_translation(Program& p) {
  p.compiler.record.result = CompileResult::aborted;
  p.compiler.record.error_message = cp("Oversættelse afbrudt");
}

// Reads keys until Space or Esc; an extended key counts by its second code.
// Returns true for Esc.
bool wait_space_or_escape(Program& p, bool f1_toggles_help) {
  for (;;) {
    const KeyPress k = read_ui_key_press(p);
    if (k.is_scan(scan::f1) && f1_toggles_help) toggle_help(p);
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
  const StepDisplay& s = p.compiler.step;
  open_editor_window(c);
  if (look == TokenLook::highlighted) inverse_base_colours(c);
  // Each character at its own place: lines read from a file may be short,
  // and a long token may start above the view.
  const int top = p.text.view.view_top;
  std::optional<TextPosition> pos = s.shown_start;
  while (pos && before(*pos, s.shown_end)) {
    const int row = pos->line - top;
    if (row >= 0 && row < kViewRows) {
      move_cursor(c, pos->column, row + 1);
      write_char(c, static_cast<std::uint8_t>(character_at(p.text, *pos)));
    }
    pos = text_walk(p.text, *pos);
  }
  restore_base_colours(c);
  full_screen_window(c);
}

void step_highlight(Program& p) {
  if (!p.shell.step_flag) return;
  draw_shown_token(p, TokenLook::plain);
  open_editor_window(p.console);
  scroll_view_to_line(p.console, p.text, p.compiler.scanner.token_end.line);
  full_screen_window(p.console);
  p.compiler.step.shown_start = p.compiler.scanner.token_start;
  p.compiler.step.shown_end = p.compiler.scanner.token_end;
  draw_shown_token(p, TokenLook::highlighted);
  keep_help_box_on_top(p);
}

void step_pause(Program& p) {
  if (p.shell.step_flag) {
    StepDisplay& s = p.compiler.step;
    assert(first_step_prompt().size() == 78 && next_step_prompt().size() == 78);
    set_prompt(p, s.first_prompt ? first_step_prompt() : next_step_prompt());
    s.first_prompt = false;
    if (wait_space_or_escape(p, true)) {
      abort_translation(p);
      draw_shown_token(p, TokenLook::plain);
      keep_help_box_on_top(p);
    }
    clear_prompt(p);
    return;
  }
  if (!key_waiting(p.console)) return;
  assert(pause_prompt().size() == 68);
  set_prompt(p, pause_prompt());
  if (wait_space_or_escape(p, false)) abort_translation(p);
  clear_prompt(p);
}

}  // namespace zirpo
