// Start-up and the command loop: the one loop that reads menu keys and
// carries out every command to completion.

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/keys.h"
#include "console/layout.h"
#include "editor/editor.h"
#include "machine/engine.h"
#include "machine/source_marker.h"
#include "print/print.h"
#include "shell/command_contexts.h"
#include "shell/program.h"
#include "shell/program_screen.h"
#include "shell/reset_commands.h"
#include "text/view.h"
#include "title/title_screen.h"

namespace zirpo {
namespace {

// Oversætter or StepOversætter, Run or Steprun.
enum class StepMode : bool { whole = false, step = true };

// Paints the whole screen except the menu bar and the message line, which command_loop and
// clear_message_line fill in afterwards. It reads the colour roles and the menu table, so both
// must be set up first.
void draw_main_screen(Program& p) {
  Console& c = p.console;
  set_base_colours(c, c.roles.title);
  // The two halves meet in the middle: 6 + 34 characters from the left and 29 + 11 up to the right
  // edge make 80 columns.
  write_at(c, 1, layout::kStatusRow, " ZIRPO" + std::string(34, ' '));
  write_right_aligned(c, 1, std::string(29, ' ') + cp("OVERSÆTTER "));

  set_base_colours(c, c.roles.panel);
  // The window confines the clearing to the machine's side of the screen; the full window is
  // restored before anything else is drawn.
  set_window(c, layout::kMachineFirstColumn, layout::kViewFirstRow, layout::kScreenColumns, layout::kViewLastRow);
  clear_window(c);
  full_screen_window(c);
  p.machine_panels.show_a();
  p.machine_panels.show_p();
  p.machine_panels.draw_output_screen();
  // Set before the memory panel is drawn, so that the panel begins at cell 0.
  p.panels.panel_start = 0;
  p.machine_panels.draw_memory_panel();
  show_status(c, menu(p, MenuId::main).title);

  set_base_colours(c, c.roles.normal);
  const std::string rule(layout::kScreenColumns, static_cast<char>(0xCD));  // ═
  write_at(c, 1, layout::kTopRuleRow, rule);
  write_at(c, 1, layout::kBottomRuleRow, rule);
  // The joints replace one character of each rule, so they must be written after the rules.
  write_at(c, layout::kDividerColumn, layout::kTopRuleRow, "\xCB");     // ╦
  write_at(c, layout::kDividerColumn, layout::kBottomRuleRow, "\xCA");  // ╩
  for (int row = layout::kViewFirstRow; row <= layout::kViewLastRow; ++row)
    write_at(c, layout::kDividerColumn, row, "\xBA");  // ║
}

// Oversætter and StepOversætter, and how their result is shown.
void translate_command(Program& p, StepMode mode) {
  Console& c = p.console;
  ProgramScreen screen(p);
  // Set before the translation starts, since the translation is handed p.step and must find the
  // right mode there.
  p.step.stepping = mode == StepMode::step;
  clear_menu_bar(c);
  translate_on_screen(translation_place(p), screen);
  p.machine_panels.set_name_form(NameForm::names);

  CompileRecord& rec = p.compiler.record;
  Menu& main_menu = menu(p, MenuId::main);
  // Whatever the result, the user lands in the main menu; the cases below only choose which item
  // is selected there: Edit after an error, Run after success, the translation menu after an
  // abort.
  p.shell.current_menu = MenuId::main;
  switch (rec.result) {
    case CompileResult::error: {
      // rec.result stays at error when this function returns. command_loop takes that as an Enter
      // on the item selected here, so the editor opens straight after Esc without another key.
      select_command(main_menu, Command::edit);
      clear_prompt(c);
      if (p.shell.help_shown) screen.toggle_help();
      show_message(c, rec.error_message + cp("  Tryk på ESC"));
      const int line = rec.error_position.line;
      open_editor_window(c);
      scroll_view_to_line(c, p.text, line);
      full_screen_window(c);
      const int row = layout::kViewFirstRow + line - p.text.view.view_top;
      draw_source_marker(c, row);
      show_cursor(c);
      move_cursor(c, rec.error_position.column, row);
      wait_escape(screen);
      // Needs the same line and row as the drawing did, so nothing may scroll the view while the
      // marker is up.
      remove_source_marker(c, p.text, line, row);
      screen.clear_message_line();
      break;
    }
    case CompileResult::ok:
      show_message(c, cp("Oversættelse afsluttet uden fejl. Tryk på en tast"));
      wait_any_key(c, screen);
      open_editor_window(c);
      // Scrolls back by exactly the distance from the top: a view_top of 12 gives -12. At 0 there
      // is nothing to move.
      if (p.text.view.view_top != 0) scroll_view(c, p.text, -p.text.view.view_top);
      full_screen_window(c);
      select_command(main_menu, Command::run);
      screen.clear_message_line();
      clear_prompt(c);
      break;
    case CompileResult::aborted:
      // Never shown as a success: the message stays until a key, and the
      // menu offers the translation again.
      clear_prompt(c);
      show_message(c, rec.error_message);
      wait_after_message(c, screen, Beep::no);
      screen.clear_message_line();
      select_command(main_menu, Command::translate_menu);
      break;
  }
}

void run_command(Program& p, StepMode mode) {
  p.machine_panels.set_name_form(NameForm::numbers);
  // The step display follows: F1 then redraws no token of a translation.
  p.step.stepping = mode == StepMode::step;
  // Each run starts at cell 0. A and the cells are not cleared here, so a program meets whatever
  // the last run or translation left in them.
  p.machine.p = 0;
  p.machine_panels.show_p();
  ProgramScreen screen(p);
  run_or_steprun(run_place(p), screen, mode == StepMode::step ? RunMode::steprun : RunMode::run);
  p.machine_panels.set_name_form(NameForm::names);
}

// HOVEDMENU's items that open a submenu. ZirpoOversætter leaves the message
// line as it is; the others clear it (in FILE it then shows the file line).
void open_menu(Program& p, MenuId id) {
  // Must be set before the message line is cleared, because the current menu decides what that
  // line then shows.
  p.shell.current_menu = id;
  if (id != MenuId::compiler) ProgramScreen(p).clear_message_line();
  set_prompt(p.console, p.shell.prompt, cp("ESC: retur til hovedmenu"));
}

// Carries out the selected item of the current menu. Returns true when the
// program is to end.
bool carry_out(Program& p) {
  // Refers to the menu that was current on entry, also after a command has changed current_menu.
  Menu& m = current_menu(p);
  ProgramScreen screen(p);
  // Built before the switch, while current_menu still tells whether the command came from the FILE
  // menu.
  FileCommandContext files = file_command_context(p, screen);
  switch (selected_command(m)) {
    case Command::edit: {
      if (p.shell.help_shown) screen.toggle_help();
      EditorContext editor = editor_context(p, screen);
      edit_command(editor);
      // Moves the selection on to the translation, the usual next step, so that Enter alone leads
      // there.
      select_command(m, Command::translate_menu);
      break;
    }
    case Command::translate_menu: open_menu(p, MenuId::compiler); break;
    case Command::run: run_command(p, StepMode::whole); break;
    case Command::steprun: run_command(p, StepMode::step); break;
    case Command::reset_menu: open_menu(p, MenuId::reset); break;
    case Command::file_menu:
      if (p.shell.help_shown) screen.toggle_help();
      open_menu(p, MenuId::file);
      break;
    case Command::print: print_command(print_context(p, screen)); break;
    // The one case that can end the program; every other case falls through to the false below.
    case Command::quit: return quit_command(p);
    case Command::load:
      // Only a successful load goes back to the main menu. After a failure the FILE menu stays, as
      // it does after Save, Dir and ChangeDir.
      if (load_command(files)) {
        p.shell.current_menu = MenuId::main;
        screen.clear_message_line();
      }
      break;
    case Command::save: save_command(files); break;
    case Command::dir: dir_command(files); break;
    case Command::change_dir: change_dir_command(files); break;
    case Command::translate: translate_command(p, StepMode::whole); break;
    case Command::step_translate: translate_command(p, StepMode::step); break;
    case Command::reset_registers: reset_registers_command(p); break;
    case Command::clear_output_screen: clear_output_screen_command(p); break;
    case Command::clear_memory: clear_memory_command(p); break;
    case Command::reset_all: reset_all_command(p); break;
  }
  return false;
}

// The outer loop redraws the menu bar and carries out one command per round; the inner loop feeds
// keys to menu_key until it asks for the selected item to be carried out.
void command_loop(Program& p) {
  for (;;) {
    draw_menu_bar(p.console, current_menu(p));
    for (;;) {
      KeyPress k{key::enter, false};
      // After a failed translation the Enter that k starts with is used in place of a key press.
      // Setting the result to ok makes this happen once; otherwise the loop would reopen the
      // editor each time it was left.
      if (p.compiler.record.result == CompileResult::error) {
        p.compiler.record.result = CompileResult::ok;
      } else {
        k = ProgramScreen(p).read_key_press();
      }
      if (menu_key(p, k)) break;
    }
    if (carry_out(p)) return;
  }
}

}  // namespace

// Sets up the console, shows the title, brings every part of the program to its starting state,
// draws the screen, loads a start text if there is one, and then stays in the command loop.
// Returns 255 when the title screen reports false, else 0 once the loop ends.
int run_program(Program& p, std::string_view start_file, const StartText* start_text) {
  Console& c = p.console;
  start_console(c, p.host);
  p.host.startup_request();
  if (!show_title_screen(c, p.host)) return 255;

  set_base_colours(c, colour::light_grey, colour::black);
  c.break_checking = false;
  clear_window(c);
  hide_cursor(c);
  write_at(c, 1, 1, cp("ZIRPO start, et øjeblik"));
  p.compiler.record.error_position_flag = false;
  // The folder is entered before the start directory is read, so that the directory read is the
  // one holding the start file. The returned name is what is loaded further down.
  const std::string start_name = enter_folder_of(p.fs, start_file);
  read_start_directory(p.files, p.fs);
  c.display_kind = p.host.display_kind();
  // The roles must be known before draw_main_screen, which takes its colours from them.
  c.roles = colour_roles_for(c.display_kind);
  clear_window(c);

  // Also makes the main menu current, which the drawing, the message line and the file context
  // below rely on.
  initialise_menu_table(p);
  initialise_machine(p.machine);
  p.shell.help_shown = false;
  p.editor.editor_help_shown = false;
  p.compiler.record.result = CompileResult::ok;
  p.files.current_file_name.clear();
  p.files.kept_whole_name.clear();
  clear_text(p.text);
  mark_text_unmodified(p.text);  // nothing typed yet

  draw_main_screen(p);
  ProgramScreen(p).clear_message_line();
  // A named file takes precedence over start_text; with neither, the program starts with the empty
  // text. Loading waits until the main screen is drawn, since file commands work on that screen.
  if (!start_file.empty()) {
    ProgramScreen screen(p);
    FileCommandContext files = file_command_context(p, screen);
    load_named_file(files, start_name);
  } else if (start_text != nullptr) {
    ProgramScreen screen(p);
    FileCommandContext files = file_command_context(p, screen);
    take_unsaved_text(files, start_text->name, start_text->bytes);
  }
  command_loop(p);
  return 0;
}

}  // namespace zirpo
