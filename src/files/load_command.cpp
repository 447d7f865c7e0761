// Load: a text file into the buffer, with the name resolution, picker and
// directory moves of load_resolution.cpp.

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/line_input.h"
#include "text/view.h"
#include "files/files.h"
#include "files/load_resolution.h"
#include "shell/program.h"

namespace zirpo {
namespace {

void show_load_input(Program& p) {
  input_box(p.console, "Load filnavn:");
  set_prompt(p, load_prompt());
}

// An open that failed: the message, then back to the line input.
void report_open_failure(Program& p, LoadOutcome outcome) {
  switch (outcome) {
    case LoadOutcome::file_not_found:
      clear_prompt(p);
      message_box_until_escape(p, " FEJL ", "Fil findes ikke", escape_line(), "", BoxForm::alert);
      remove_list_box(p);
      show_load_input(p);
      break;
    case LoadOutcome::path_not_found:
      message_box_until_escape(p, " FEJL ", "Katalogsti findes ikke", escape_line(), "", BoxForm::alert);
      remove_list_box(p);
      show_load_input(p);
      break;
    case LoadOutcome::nothing_chosen:
      remove_list_box(p);
      show_load_input(p);
      break;
    default:
      clear_prompt(p);
      message_box_until_escape(p, " FEJL ", "Fejl i filnavn", escape_line(), "", BoxForm::alert);
      remove_message_box(p);
      set_prompt(p, load_prompt());
      break;
  }
}

void report_load_problem(Program& p, std::string_view line2, std::string_view line3) {
  clear_prompt(p);
  clear_message_line(p);
  message_box_until_escape(p, " FEJL ", cp(line2), cp(line3), escape_line(), BoxForm::alert);
  remove_message_box(p);
}

// Reads the opened file into the buffer and reports. True when it went well.
bool read_into_buffer(Program& p, LoadTarget& target) {
  Console& c = p.console;
  remove_list_box(p);
  remove_input_box(p);
  move_cursor(c, 1, 4);
  clear_to_line_end(c);
  write_text(c, " Loading");
  clear_text(p.text);

  const LoadReport report = read_source(p.text, *target.file);
  open_editor_window(p.console);
  draw_view_from(p.console, p.text, 0);
  full_screen_window(c);
  target.file.reset();

  const bool ok = !report.read_failed;
  if (ok) {
    mark_text_unmodified(p.text);  // the text is the file's
    p.files.current_file_name = loaded_file_name_for(target.name);
    p.files.kept_whole_name = p.files.current_file_name == current_file_name_for(target.name)
                                  ? std::string()
                                  : p.files.current_file_name;
    clear_message_line(p);
  } else {
    report_load_problem(p, "Fejl under læsning", "af fil");
  }
  if (ok && report.too_long) report_load_problem(p, "Filen er for lang. Alt", "efter linie 200 ignoreret.");
  if (ok && report.long_lines) report_load_problem(p, "Lange linier i filen er", "ikke fuldt indlæst");
  return ok;
}

// The message box of a failed open, until Esc.
void report_failure_box(Program& p, std::string_view message) {
  clear_prompt(p);
  message_box_until_escape(p, " FEJL ", message, escape_line(), "", BoxForm::alert);
  remove_message_box(p);
}

}  // namespace

void load_named_file(Program& p, std::string name) {
  capitalise(name);
  if (name.empty()) return;
  LoadTarget target = resolve_load_mask(p, name);
  switch (target.outcome) {
    case LoadOutcome::opened:
      read_into_buffer(p, target);
      clear_message_line(p);
      break;
    case LoadOutcome::file_not_found: report_failure_box(p, "Fil findes ikke"); break;
    case LoadOutcome::path_not_found: report_failure_box(p, "Katalogsti findes ikke"); break;
    case LoadOutcome::change_directory:
      // A directory: Load and Save start there.
      if (p.fs.change_directory(std::string_view(target.name).substr(0, target.name.size() - 1)))
        p.files.current_directory = p.fs.current_directory();
      else
        report_failure_box(p, "Kan ikke finde directory");
      break;
    case LoadOutcome::nothing_chosen: break;
    case LoadOutcome::other_failure: report_failure_box(p, "Fejl i filnavn"); break;
  }
  // The picker's list may still be up; the two removals repaint what it covered.
  if (target.outcome != LoadOutcome::opened) {
    remove_list_box(p);
    remove_input_box(p);
  }
  clear_prompt(p);
}

std::string load_prompt() { return " ESC: exit Load"; }

void load_command(Program& p) {
  Console& c = p.console;
  clear_menu_bar(p);
  show_status(p, "LOAD");
  set_prompt(p, load_prompt());
  input_box(p.console, "Load filnavn:");
  p.files.load_mask = "*.ZPA";

  bool loaded = false;
  for (;;) {
    bool escaped = false;
    set_colours(c, c.roles.dialog);
    line_input(p.console, 6, 6, p.files.load_mask, escaped, 34);
    capitalise(p.files.load_mask);
    hide_cursor(c);
    if (escaped || p.files.load_mask.empty()) break;

    LoadTarget target = resolve_load_mask(p, p.files.load_mask);
    if (target.outcome == LoadOutcome::opened) {
      loaded = read_into_buffer(p, target);
      break;
    }
    if (target.outcome == LoadOutcome::change_directory) load_directory_change(p, target.name);
    else report_open_failure(p, target.outcome);
  }

  remove_input_box(p);
  if (loaded) {
    clear_prompt(p);
    p.shell.current_menu = MenuId::main;
    clear_message_line(p);
  } else {
    set_prompt(p, "ESC: retur til hovedmenu");
  }
}

}  // namespace zirpo
