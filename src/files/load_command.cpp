// Load: a text file into the buffer, with the name resolution, picker and
// directory moves of load_resolution.cpp.

#include <algorithm>

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/layout.h"
#include "console/line_input.h"
#include "files/command_lines.h"
#include "files/files.h"
#include "files/load_resolution.h"
#include "text/view.h"

namespace zirpo {
namespace {

// Carries out Load's dialog and the two ways to fill the buffer without it: a name given at
// start-up and bytes already in memory. A typed or given name goes through resolve_load_mask,
// whose outcome decides whether a file is read, the directory changes or a message is shown. Both
// kinds of reading empty the buffer, run read_source, redraw the view, and then settle the current
// file name and the modified mark. The dialog repeats until a file was opened or the user leaves
// it.
void show_load_input(FileCommandContext& f) {
  input_box(f.console, "Load filnavn:");
  set_prompt(f, load_prompt());
}

// An open that failed: the message, then back to the line input.
void report_open_failure(FileCommandContext& f, LoadOutcome outcome) {
  // load_command takes opened and change_directory itself, so default stands for other_failure.
  // nothing_chosen has no message: the user left the picker with Esc or has already seen the box
  // for an empty list. The mask is not touched, so the next line input offers the typed text
  // again.
  switch (outcome) {
    case LoadOutcome::file_not_found:
      clear_prompt(f);
      error_box_until_escape(f, "Fil findes ikke");
      f.screen.remove_list_box();
      show_load_input(f);
      break;
    case LoadOutcome::path_not_found:
      error_box_until_escape(f, "Katalogsti findes ikke");
      f.screen.remove_list_box();
      show_load_input(f);
      break;
    case LoadOutcome::nothing_chosen:
      f.screen.remove_list_box();
      show_load_input(f);
      break;
    default:
      clear_prompt(f);
      error_box_until_escape(f, "Fejl i filnavn");
      f.screen.remove_message_box();
      set_prompt(f, load_prompt());
      break;
  }
}

// The box is gone again on return, so two reports can follow each other.
void report_load_problem(FileCommandContext& f, std::string_view line2, std::string_view line3) {
  clear_prompt(f);
  clear_message_line(f);
  message_box_until_escape(f, " FEJL ", cp(line2), cp(line3), escape_line(), BoxForm::alert);
  f.screen.remove_message_box();
}

// Reads the opened file into the buffer and reports. True when it went well.
bool read_into_buffer(FileCommandContext& f, LoadTarget& target) {
  Console& c = f.console;
  f.screen.remove_list_box();
  f.screen.remove_input_box();
  move_cursor(c, 1, layout::kMessageRow);
  clear_to_line_end(c);
  write_text(c, " Loading");
  // read_source needs an emptied buffer, so the old text is gone even when the read then fails;
  // the current file name changes only after a good read.
  clear_text(f.text);

  const LoadReport report = read_source(f.text, *target.file);
  open_editor_window(f.console);
  draw_view_from(f.console, f.text, 0);
  full_screen_window(c);
  // The file is released before a message box can wait for a key.
  target.file.reset();

  const bool ok = !report.read_failed;
  if (ok) {
    mark_text_unmodified(f.text);  // the text is the file's
    f.files.current_file_name = loaded_file_name_for(target.name);
    // "C:\OPGAVE123.ZPA" loads as "OPGAVE123.ZPA" while the cut gives "OPGAVE12.ZPA"; they differ,
    // so the whole name is remembered and Save can recognise it. For "OPG1.ZPA" both are equal and
    // the field is emptied, which also clears what an earlier Load left.
    f.files.kept_whole_name = f.files.current_file_name == current_file_name_for(target.name)
                                  ? std::string()
                                  : f.files.current_file_name;
    clear_message_line(f);
  } else {
    report_load_problem(f, "Fejl under læsning", "af fil");
  }
  // A file that is too long or has long lines still counts as loaded, and both messages may come,
  // one after the other.
  if (ok && report.too_long) report_load_problem(f, "Filen er for lang. Alt", "efter linie 200 ignoreret.");
  if (ok && report.long_lines) report_load_problem(f, "Lange linier i filen er", "ikke fuldt indlæst");
  return ok;
}

// A file held in memory.
class BytesInputFile : public InputFile {
 public:
  // Only a view is held, so the bytes must outlive this object.
  explicit BytesInputFile(std::string_view bytes) : rest_(bytes) {}
  ReadResult read(char* buffer, std::size_t size) override {
    // Ten bytes read four at a time give 4, 4, 2 and then 0, which read_source's contract takes as
    // the end of the file.
    const std::size_t count = std::min(size, rest_.size());
    rest_.copy(buffer, count);
    rest_.remove_prefix(count);
    return {count, false};
  }

 private:
  std::string_view rest_;
};

// The message box of a failed open, until Esc.
void report_failure_box(FileCommandContext& f, std::string_view message) {
  clear_prompt(f);
  error_box_until_escape(f, message);
  f.screen.remove_message_box();
}

}  // namespace

void load_named_file(FileCommandContext& f, std::string name) {
  capitalise(name);
  // resolve_load_mask looks at the last character of the mask and so must not get an empty one.
  if (name.empty()) return;
  LoadTarget target = resolve_load_mask(f, name);
  switch (target.outcome) {
    case LoadOutcome::opened:
      read_into_buffer(f, target);
      clear_message_line(f);
      break;
    case LoadOutcome::file_not_found: report_failure_box(f, "Fil findes ikke"); break;
    case LoadOutcome::path_not_found: report_failure_box(f, "Katalogsti findes ikke"); break;
    // The last character is a separator to be dropped: "SUB\" becomes "SUB", and a root arrives as
    // "C:\\" and becomes "C:\".
    case LoadOutcome::change_directory:
      // A directory: Load and Save start there.
      if (f.fs.change_directory(std::string_view(target.name).substr(0, target.name.size() - 1)))
        f.files.current_directory = f.fs.current_directory();
      else
        report_failure_box(f, "Kan ikke finde directory");
      break;
    case LoadOutcome::nothing_chosen: break;
    case LoadOutcome::other_failure: report_failure_box(f, "Fejl i filnavn"); break;
  }
  // The picker's list may still be up; the two removals repaint what it covered.
  if (target.outcome != LoadOutcome::opened) {
    f.screen.remove_list_box();
    f.screen.remove_input_box();
  }
  clear_prompt(f);
}

void take_unsaved_text(FileCommandContext& f, std::string_view name, std::string_view cp865_bytes) {
  Console& c = f.console;
  clear_text(f.text);
  BytesInputFile source(cp865_bytes);
  // BytesInputFile reports no failure, so only the two length reports are looked at below.
  const LoadReport report = read_source(f.text, source);
  open_editor_window(c);
  draw_view_from(c, f.text, 0);
  full_screen_window(c);
  mark_text_modified(f.text);
  f.files.current_file_name = loaded_file_name_for(name);
  f.files.kept_whole_name = f.files.current_file_name == current_file_name_for(name) ? std::string()
                                                                                       : f.files.current_file_name;
  clear_message_line(f);
  if (report.too_long) report_load_problem(f, "Filen er for lang. Alt", "efter linie 200 ignoreret.");
  if (report.long_lines) report_load_problem(f, "Lange linier i filen er", "ikke fuldt indlæst");
  clear_prompt(f);
}

std::string load_prompt() { return " ESC: exit Load"; }

bool load_command(FileCommandContext& f) {
  Console& c = f.console;
  open_command_dialog(f, "LOAD", load_prompt(), "Load filnavn:");
  f.files.load_mask = "*.ZPA";

  bool loaded = false;
  for (;;) {
    set_colours(c, c.roles.dialog);
    const bool escaped = line_input(c, layout::kInputFieldColumn, layout::kInputFieldRow, f.files.load_mask, layout::kInputFieldWidth) == LineEnd::escaped;
    capitalise(f.files.load_mask);
    hide_cursor(c);
    // An empty field ends Load just as Esc does.
    if (escaped || f.files.load_mask.empty()) break;

    LoadTarget target = resolve_load_mask(f, f.files.load_mask);
    if (target.outcome == LoadOutcome::opened) {
      // An opened file ends the dialog even if reading it fails; loaded is then false, and the
      // caller is told that nothing was loaded.
      loaded = read_into_buffer(f, target);
      break;
    }
    // Both branches lead to another line input: a directory change starts again with "*.ZPA", a
    // failure keeps the typed mask.
    if (target.outcome == LoadOutcome::change_directory) load_directory_change(f, target.name);
    else report_open_failure(f, target.outcome);
  }

  f.screen.remove_input_box();
  if (loaded) clear_prompt(f);
  else set_prompt(f, "ESC: retur til hovedmenu");
  return loaded;
}

}  // namespace zirpo
