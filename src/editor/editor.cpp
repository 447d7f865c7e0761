// The editor: a full-screen line editor over the text buffer, 16 lines of
// 28 columns in the editor window. Keys come straight from the console's
// read_key_press, not through the command's screen, so the arrow and page
// keys move the cursor and never the memory panel.

#include <algorithm>
#include <array>

#include "compiler/compiler.h"
#include "console/boxes.h"
#include "console/cp865.h"
#include "console/key_press.h"
#include "console/keys.h"
#include "console/layout.h"
#include "console/screen_lines.h"
#include "editor/editor.h"
#include "editor/editor_help.h"
#include "text/text_buffer.h"
#include "text/view.h"

namespace zirpo {
namespace {

constexpr int kLastViewRow = layout::kViewRows - 1;  // view rows count from 0
constexpr int kInfoRow = 18;  // window row of the editor info line

int cursor_text_line(const TextBuffer& t) { return t.view.view_top + t.view.cursor_line; }

// The cells of logical line n, made 28 long first: Load stores shorter lines,
// and every rule below works on a full row of cells. Whoever asks for them
// changes the line.
std::array<char, kLineWidth>& editable_cells(TextBuffer& t, int n) {
  mark_text_modified(t);
  LineRecord& r = t.records[t.index[static_cast<std::size_t>(n)]];
  r.length = kLineWidth;
  return r.cells;
}

void show_info_line(Console& c, const TextBuffer& t) {
  move_cursor(c, 1, kInfoRow);
  write_text(c, cp(" Linie:"));
  write_number(c, cursor_text_line(t) + 1, 3);
  write_text(c, cp(t.view.insert_mode ? " Mode: Indsæt" : " Mode: Erstat"));
}

void clear_info_line(Console& c) {
  move_cursor(c, 1, kInfoRow);
  clear_to_line_end(c);
}

// The cursor on a text position. After a translation error the command loop
// has scrolled the error line into view, and the view stays as it is; when
// the text or the view has changed since (a Load, a Steprun), the view moves
// just far enough to show the line, so that the cursor is always inside it.
void place_cursor_on(Console& c, TextBuffer& t, TextPosition at) {
  EditorView& v = t.view;
  const int line = std::clamp(at.line, 0, t.last_line);
  scroll_view_to_line(c, t, line);
  v.cursor_line = line - v.view_top;
  v.cursor_column = std::clamp(at.column - 1, 0, kLineWidth);
}

void enter_editor(EditorContext& e) {
  Console& c = e.console;
  clear_menu_bar(c);
  show_status(c, "EDIT");
  inverse_base_colours(c);
  write_at(c, 1, layout::kPromptRow, " ESC: exit Edit         ");
  restore_base_colours(c);
  open_editor_window(c);

  EditorView& v = e.text.view;
  CompileRecord& rec = e.record;
  if (rec.error_position_flag) {
    rec.error_position_flag = false;
    place_cursor_on(c, e.text, rec.error_position);
  } else {
    v.cursor_column = 0;
    v.cursor_line = 0;
  }
  show_info_line(c, e.text);
  show_cursor(c);
}

void leave_editor(EditorContext& e) {
  if (e.editor.editor_help_shown) toggle_editor_help(e.console, e.screen, e.editor);
  hide_cursor(e.console);
  clear_info_line(e.console);
  full_screen_window(e.console);
  clear_prompt(e.console);
}

void type_character(Console& c, TextBuffer& t, std::uint8_t ch) {
  EditorView& v = t.view;
  const int line = cursor_text_line(t);
  if (ch == key::ctrl_z) {
    beep(c);  // a source file ends at this code, so it cannot hold it
  } else if (v.cursor_column == kLineWidth) {
    beep(c);
  } else if (v.insert_mode && line_cell(t, line, kLineWidth) != ' ') {
    beep(c);  // the line is full
  } else {
    auto& cells = editable_cells(t, line);
    const auto at = cells.begin() + v.cursor_column;
    if (v.insert_mode) std::copy_backward(at, cells.end() - 1, cells.end());
    *at = static_cast<char>(ch);
    ++v.cursor_column;
  }
  draw_view_line(c, t, v.cursor_line);
}

// Removes cell `cell` (1..28) of the line; the cells after it move left and
// a blank comes in at cell 28.
void remove_cell(TextBuffer& t, int line, int cell) {
  auto& cells = editable_cells(t, line);
  std::copy(cells.begin() + cell, cells.end(), cells.begin() + cell - 1);
  cells.back() = ' ';
}

// Line `into` := its first `keep` cells, then line `from` from its start,
// cut to 28 cells. What does not fit is lost.
void join_lines(TextBuffer& t, int into, int keep, int from) {
  const std::array<char, kLineWidth> lower = editable_cells(t, from);
  auto& cells = editable_cells(t, into);
  std::copy(lower.begin(), lower.end() - keep, cells.begin() + keep);
}

void backspace(Console& c, TextBuffer& t) {
  EditorView& v = t.view;
  if (v.cursor_column > 0) {
    remove_cell(t, cursor_text_line(t), v.cursor_column);
    --v.cursor_column;
    draw_view_line(c, t, v.cursor_line);
    return;
  }
  if (v.cursor_line == 0 && v.view_top > 0) {
    // Put the cursor back on its own text line: after deletions the view top
    // can lie above its bound, and then the scroll moves it by more than one.
    const int line = cursor_text_line(t);
    scroll_view(c, t, -1);
    v.cursor_line = line - v.view_top;
  }
  if (v.cursor_line == 0) return;
  const int line = cursor_text_line(t);
  const int e = line_end(t, line - 1);
  if (e == kLineWidth) return;  // the previous line's last cell is used
  join_lines(t, line - 1, e, line);
  delete_line(t, line);
  --v.cursor_line;
  v.cursor_column = e;
  draw_view_from(c, t, v.cursor_line);
}

void delete_key(Console& c, TextBuffer& t) {
  EditorView& v = t.view;
  const int line = cursor_text_line(t);
  if (line_end(t, line) > v.cursor_column || v.cursor_column == kLineWidth) {
    if (v.cursor_column < kLineWidth) remove_cell(t, line, v.cursor_column + 1);
    draw_view_line(c, t, v.cursor_line);
    return;
  }
  if (line >= t.last_line) return;
  join_lines(t, line, v.cursor_column, line + 1);
  delete_line(t, line + 1);
  draw_view_from(c, t, v.cursor_line);
}

enum class AfterSplit { next_line, stay };

void split_line(EditorContext& e, AfterSplit after) {
  TextBuffer& t = e.text;
  EditorView& v = t.view;
  if (!v.insert_mode) return;
  const int line = cursor_text_line(t);
  if (!insert_editor_line(e.console, e.screen, t, line + 1)) return;
  auto& upper = editable_cells(t, line);
  auto& lower = editable_cells(t, line + 1);
  std::copy(upper.begin() + v.cursor_column, upper.end(), lower.begin());
  std::fill(upper.begin() + v.cursor_column, upper.end(), ' ');
  draw_view_from(e.console, t, v.cursor_line);
  if (after == AfterSplit::stay) return;
  v.cursor_column = 0;
  if (v.cursor_line < kLastViewRow) ++v.cursor_line;
  else if (line < t.last_line) scroll_view(e.console, t, +1);
}

void delete_current_line(Console& c, TextBuffer& t) {
  EditorView& v = t.view;
  delete_line(t, cursor_text_line(t));
  v.cursor_column = 0;
  draw_view_from(c, t, v.cursor_line);
}

void ask_delete_all(EditorContext& e) {
  Console& c = e.console;
  hide_cursor(c);
  message_box(c, "", cp("Skal hele teksten i"), cp("editoren slettes (j/n)? "), "", BoxForm::plain);
  const bool yes = ask_yes_no(c, e.screen);
  e.screen.remove_message_box();
  open_editor_window(c);
  if (yes) {
    const bool insert_mode = e.text.view.insert_mode;
    clear_text(e.text);
    draw_view_from(c, e.text, 0);
    e.text.view.insert_mode = insert_mode;
  }
  show_cursor(c);
}

// Ctrl-K and its second key. Returns false when that key was Esc, which
// ends the editor.
bool ctrl_k(EditorContext& e) {
  const KeyPress second = read_key_press(e.console);
  const std::uint8_t k2 = second.extended ? key::space : second.code;
  e.console.last_key = k2;
  if (k2 == key::ctrl_y || k2 == 'Y' || k2 == 'y') ask_delete_all(e);
  return k2 != key::esc;
}

void editor_help_key(EditorContext& e) {
  Console& c = e.console;
  const EditorView& v = e.text.view;
  hide_cursor(c);
  toggle_editor_help(c, e.screen, e.editor);
  move_cursor(c, v.cursor_column + 1, v.cursor_line + 1);
  show_cursor(c);
}

void extended_key(EditorContext& e, std::uint8_t scan) {
  Console& c = e.console;
  TextBuffer& t = e.text;
  EditorView& v = t.view;
  switch (scan) {
    case scan::up:
      if (v.cursor_line > 0) --v.cursor_line;
      else scroll_view(c, t, -1);
      break;
    case scan::down:
      if (cursor_text_line(t) < t.last_line) {
        if (v.cursor_line < kLastViewRow) ++v.cursor_line;
        else scroll_view(c, t, +1);
      }
      break;
    case scan::left:
      if (v.cursor_column > 0) --v.cursor_column;
      break;
    case scan::right:
      if (v.cursor_column < kLineWidth) ++v.cursor_column;
      break;
    case scan::home: v.cursor_column = 0; break;
    case scan::end: v.cursor_column = line_end(t, cursor_text_line(t)); break;
    case scan::pgup: scroll_view(c, t, -15); break;
    case scan::pgdn: scroll_view(c, t, +15); break;
    case scan::ctrl_pgup:
      scroll_view(c, t, -200);
      v.cursor_column = 0;
      v.cursor_line = 0;
      break;
    case scan::ctrl_pgdn:
      scroll_view(c, t, +200);
      v.cursor_line = std::min(kLastViewRow, t.last_line);
      v.cursor_column = line_end(t, cursor_text_line(t));
      break;
    case scan::ins: v.insert_mode = !v.insert_mode; break;
    case scan::del: delete_key(c, t); break;
    case scan::f1: editor_help_key(e); break;
    default: break;  // other extended keys mean nothing here
  }
}

// Acts on one ordinary key. Returns false when the editor is to end.
bool ordinary_key(EditorContext& e, std::uint8_t k) {
  switch (k) {
    case key::esc: return false;
    case key::backspace: backspace(e.console, e.text); break;
    case key::enter: split_line(e, AfterSplit::next_line); break;
    case key::ctrl_n: split_line(e, AfterSplit::stay); break;
    case key::ctrl_y: delete_current_line(e.console, e.text); break;
    case key::ctrl_k: return ctrl_k(e);
    default: type_character(e.console, e.text, k); break;  // Tab and the other control codes too
  }
  return true;
}

}  // namespace

bool insert_editor_line(Console& c, CommandScreen& screen, TextBuffer& t, int position) {
  if (insert_line(t, position)) return true;
  message_box_until_escape(c, screen, "", cp("Ikke plads til flere"), cp("linier i editoren"), escape_line(),
                           BoxForm::plain);
  screen.remove_message_box();
  open_editor_window(c);
  return false;
}

void edit_command(EditorContext& e) {
  Console& c = e.console;
  enter_editor(e);
  for (bool editing = true; editing;) {
    const EditorView& v = e.text.view;
    move_cursor(c, v.cursor_column + 1, v.cursor_line + 1);
    const KeyPress k = read_key_press(c);
    if (k.extended) {
      extended_key(e, k.code);
      editing = k.code != key::esc;  // the scan code is the last key, and 27 ends the loop
    } else {
      editing = ordinary_key(e, k.code);
    }
    show_info_line(c, e.text);
  }
  leave_editor(e);
}

}  // namespace zirpo
