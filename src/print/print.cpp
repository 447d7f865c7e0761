// Print: the listing of the text buffer, unit by unit, every unit checked
// at once; a printer that is not ready offers retry or abort.

#include "print/print.h"

#include <string>

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/key_reader.h"
#include "console/keys.h"
#include "shell/program.h"

namespace zirpo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kTitleField = 22;  // the name ends in column 43 when it fits

enum class Outcome { done, aborted };

// The printer check: nothing to do when the operation succeeded, else the
// user chooses between retry and abort.
enum class Check { success, retry, abort };

Check printer_check(Program& p, bool succeeded) {
  if (succeeded) return Check::success;
  message_box(p, "", cp("Printer ikke klar"), cp("G)entag  eller  A)fbryd"), "", BoxForm::alert);
  const KeyPress k = read_ui_key_press(p);  // an extended key means retry
  const Check choice = (k.is('A') || k.is('a')) ? Check::abort : Check::retry;
  remove_message_box(p);
  return choice;
}

// Sends one unit until the printer takes it or the user aborts.
Outcome send_unit(Program& p, std::string_view cp865_bytes) {
  for (;;) {
    switch (printer_check(p, p.printer.write(cp865_bytes))) {
      case Check::success: return Outcome::done;
      case Check::abort: return Outcome::aborted;
      case Check::retry: break;
    }
  }
}

Outcome send_line_ends(Program& p, int count) {
  for (int i = 0; i < count; ++i)
    if (send_unit(p, kLineEnd) == Outcome::aborted) return Outcome::aborted;
  return Outcome::done;
}

// A key pressed while the text lines go out: Esc offers to stop, every
// other key is dropped. True when the user wants to stop. A slow printer
// leaves long gaps between these tests and may then take the rest of the
// listing at once, so each test asks the keyboard itself.
bool stop_requested(Program& p) {
  if (!key_waiting_now(p.console)) return false;
  if (!read_ui_key_press(p).is(key::esc)) return false;
  message_box(p, "", cp("Ønskes printeroutput"), cp("stoppet (j/n)?"), "", BoxForm::plain);
  const bool stop = ask_yes_no(p);
  remove_message_box(p);
  return stop;
}

std::string header_line(const Program& p) {
  const std::string& name = p.files.current_file_name;
  std::string line = cp("     ZIRPO OVERSÆTTER");
  if (name.size() < kTitleField) line.append(kTitleField - name.size(), ' ');
  line += name;
  line += kLineEnd;
  return line;
}

Outcome send_listing(Program& p) {
  if (send_unit(p, header_line(p)) == Outcome::aborted) return Outcome::aborted;
  const std::string rule = std::string(6, ' ') + std::string(38, '\xCD');  // ═
  if (send_unit(p, rule) == Outcome::aborted) return Outcome::aborted;
  if (send_line_ends(p, 4) == Outcome::aborted) return Outcome::aborted;

  for (int line = 0; line <= p.text.last_line; ++line) {
    const std::string text = std::string(6, ' ') + line_text(p.text, line) + std::string(kLineEnd);
    if (send_unit(p, text) == Outcome::aborted) return Outcome::aborted;
    if (stop_requested(p)) break;
  }
  return send_line_ends(p, 3);
}

// Hands the job over; a spooler that refuses it gets the same check.
Outcome finish_job(Program& p) {
  for (;;) {
    switch (printer_check(p, p.printer.end_job())) {
      case Check::success: return Outcome::done;
      case Check::abort: return Outcome::aborted;
      case Check::retry: break;
    }
  }
}

}  // namespace

void print_command(Program& p) {
  Console& c = p.console;
  clear_menu_bar(p);
  show_status(p, "PRINT");
  move_cursor(c, 1, 3);

  // The ready test: one line end, until the printer takes it.
  if (send_unit(p, kLineEnd) == Outcome::aborted) {
    p.printer.abandon_job();
    return;
  }
  write_at(c, 1, 3, cp("Der udskrives på printer"));
  if (send_listing(p) == Outcome::aborted || finish_job(p) == Outcome::aborted) p.printer.abandon_job();
}

}  // namespace zirpo
