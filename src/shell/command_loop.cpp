// Start-up and the command loop: the one loop that reads menu keys and
// carries out every command to completion.

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "machine/engine.h"
#include "machine/source_marker.h"
#include "print/print.h"
#include "shell/program.h"
#include "shell/reset_commands.h"
#include "title/title_screen.h"

namespace zirpo {
namespace {

void draw_main_screen(Program& p) {
  Console& c = p.console;
  set_base_colours(c, c.roles.title);
  write_at(c, 1, 1, " ZIRPO" + std::string(34, ' '));
  write_right_aligned(c, 1, std::string(29, ' ') + cp("OVERSÆTTER "));

  set_base_colours(c, c.roles.panel);
  set_window(c, 30, 6, 80, 21);
  clear_window(c);
  full_screen_window(c);
  show_a(p);
  show_p(p);
  draw_output_screen(p);
  p.panels.panel_start = 0;
  draw_memory_panel(p);
  show_status(p, menu(p, MenuId::main).title);

  set_base_colours(c, c.roles.normal);
  const std::string rule(80, static_cast<char>(0xCD));  // ═
  write_at(c, 1, 5, rule);
  write_at(c, 1, 22, rule);
  write_at(c, 29, 5, "\xCB");   // ╦
  write_at(c, 29, 22, "\xCA");  // ╩
  for (int row = 6; row <= 21; ++row) write_at(c, 29, row, "\xBA");  // ║
}

// Oversætter and StepOversætter, and how their result is shown.
void translate_command(Program& p, bool step) {
  Console& c = p.console;
  p.shell.step_flag = step;
  clear_menu_bar(p);
  translate(p);
  set_name_form(p, true);

  CompileRecord& rec = p.compiler.record;
  Menu& main_menu = menu(p, MenuId::main);
  p.shell.current_menu = MenuId::main;
  switch (rec.result) {
    case CompileResult::error: {
      main_menu.selected = 1;
      clear_prompt(p);
      if (p.shell.help_shown) toggle_help(p);
      show_message(p, rec.error_message + cp("  Tryk på ESC"));
      const int line = rec.error_position.line;
      open_editor_window(p);
      while (line - p.text.view.view_top > 15) scroll_view(p, +1);
      while (line - p.text.view.view_top < 0) scroll_view(p, -1);
      full_screen_window(c);
      const int row = 6 + line - p.text.view.view_top;
      draw_source_marker(c, row);
      show_cursor(c);
      move_cursor(c, rec.error_position.column, row);
      wait_escape(p);
      remove_source_marker(c, p.text, line, row);
      clear_message_line(p);
      break;
    }
    case CompileResult::ok:
      show_message(p, cp("Oversættelse afsluttet uden fejl. Tryk på en tast"));
      wait_any_key(p);
      open_editor_window(p);
      if (p.text.view.view_top != 0) scroll_view(p, -p.text.view.view_top);
      full_screen_window(c);
      main_menu.selected = 3;
      clear_message_line(p);
      clear_prompt(p);
      break;
    case CompileResult::aborted:
      // Never shown as a success: the message stays until a key, and the
      // menu offers the translation again.
      clear_prompt(p);
      show_message(p, rec.error_message);
      wait_after_message(p, Beep::no);
      main_menu.selected = 2;
      break;
  }
}

void run_command(Program& p, bool step) {
  set_name_form(p, false);
  p.shell.step_flag = step;
  p.machine.p = 0;
  show_p(p);
  run_or_steprun(p);
  set_name_form(p, true);
}

// Carries out the selected item of the current menu. Returns true when the
// program is to end.
bool carry_out(Program& p) {
  Menu& m = current_menu(p);
  const std::string ret = cp("ESC: retur til hovedmenu");
  switch (p.shell.current_menu) {
    case MenuId::main:
      switch (m.selected) {
        case 1:
          if (p.shell.help_shown) toggle_help(p);
          run_editor(p);
          m.selected = 2;
          break;
        case 2:
          p.shell.current_menu = MenuId::compiler;
          set_prompt(p, ret);
          break;
        case 3: run_command(p, false); break;
        case 4: run_command(p, true); break;
        case 5:
          p.shell.current_menu = MenuId::reset;
          clear_message_line(p);
          set_prompt(p, ret);
          break;
        case 6:
          if (p.shell.help_shown) toggle_help(p);
          p.shell.current_menu = MenuId::file;
          clear_message_line(p);
          set_prompt(p, ret);
          break;
        case 7: print_command(p); break;
        case 8: return afslut(p);
        default: break;
      }
      break;
    case MenuId::file:
      switch (m.selected) {
        case 1: load_command(p); break;
        case 2: save_command(p); break;
        case 3: dir_command(p); break;
        case 4: change_dir_command(p); break;
        default: break;
      }
      break;
    case MenuId::compiler: translate_command(p, m.selected == 2); break;
    case MenuId::reset:
      switch (m.selected) {
        case 1: registre(p); break;
        case 2: slet_skaerm(p); break;
        case 3: lager(p); break;
        case 4:
          registre(p);
          slet_skaerm(p);
          lager(p);
          break;
        default: break;
      }
      break;
  }
  return false;
}

void command_loop(Program& p) {
  for (;;) {
    draw_menu_bar(p);
    for (;;) {
      std::uint8_t k;
      bool extended = false;
      if (p.compiler.record.result == CompileResult::error) {
        k = key::enter;
        p.compiler.record.result = CompileResult::ok;
      } else {
        k = read_ui_key(p);
        if (k == key::extended) {
          k = read_ui_key(p);
          extended = true;
        }
      }
      if (menu_key(p, k, extended)) break;
    }
    if (carry_out(p)) return;
  }
}

}  // namespace

int run_program(Program& p) {
  Console& c = p.console;
  start_console(c, p.host);
  p.host.startup_request();
  if (!show_title_screen(p)) return 255;

  set_base_colours(c, colour::light_grey, colour::black);
  c.break_checking = false;
  clear_window(c);
  hide_cursor(c);
  write_at(c, 1, 1, cp("ZIRPO start, et øjeblik"));
  p.compiler.record.error_position_flag = false;
  read_start_directory(p);
  c.display_kind = p.host.display_kind();
  c.roles = colour_roles_for(c.display_kind);
  clear_window(c);

  initialise_menu_table(p);
  initialise_machine(p.machine);
  p.shell.help_shown = false;
  p.editor.editor_help_shown = false;
  p.compiler.record.result = CompileResult::ok;
  p.files.current_file_name.clear();
  clear_text(p.text);

  draw_main_screen(p);
  clear_message_line(p);
  command_loop(p);
  return 0;
}

}  // namespace zirpo
