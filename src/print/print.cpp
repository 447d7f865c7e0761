// Print: the listing of the text buffer, unit by unit, every unit checked
// at once; a printer that is not ready offers retry or abort.

#include "print/print.h"

#include <string>

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/layout.h"
#include "console/keys.h"
#include "console/screen_lines.h"
#include "text/text_buffer.h"

namespace zirpo {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kTitleField = 22;  // the name ends in column 43 when it fits

enum class Outcome { done, aborted };

// The printer check: nothing to do when the operation succeeded, else the
// user chooses between retry and abort.
enum class Check { success, retry, abort };

Check printer_check(const PrintContext& j, bool succeeded) {
  if (succeeded) return Check::success;
  message_box(j.console, "", cp("Printer ikke klar"), cp("G)entag  eller  A)fbryd"), "", BoxForm::alert);
  const KeyPress k = j.screen.read_key_press();  // an extended key means retry
  const Check choice = (k.is('A') || k.is('a')) ? Check::abort : Check::retry;
  j.screen.remove_message_box();
  return choice;
}

// Sends one unit until the printer takes it or the user aborts.
Outcome send_unit(const PrintContext& j, std::string_view cp865_bytes) {
  for (;;) {
    switch (printer_check(j, j.printer.write(cp865_bytes))) {
      case Check::success: return Outcome::done;
      case Check::abort: return Outcome::aborted;
      case Check::retry: break;
    }
  }
}

Outcome send_line_ends(const PrintContext& j, int count) {
  for (int i = 0; i < count; ++i)
    if (send_unit(j, kLineEnd) == Outcome::aborted) return Outcome::aborted;
  return Outcome::done;
}

// A key pressed while the text lines go out: Esc offers to stop, every
// other key is dropped. True when the user wants to stop. A slow printer
// leaves long gaps between these tests and may then take the rest of the
// listing at once, so each test asks the keyboard itself.
bool stop_requested(const PrintContext& j) {
  if (!key_waiting_now(j.console)) return false;
  if (!j.screen.read_key_press().is(key::esc)) return false;
  message_box(j.console, "", cp("Ønskes printeroutput"), cp("stoppet (j/n)?"), "", BoxForm::plain);
  const bool stop = ask_yes_no(j.console, j.screen);
  j.screen.remove_message_box();
  return stop;
}

std::string header_line(const PrintContext& j) {
  const std::string_view name = j.file_name;
  std::string line = cp("     ZIRPO OVERSÆTTER");
  if (name.size() < kTitleField) line.append(kTitleField - name.size(), ' ');
  line += name;
  line += kLineEnd;
  return line;
}

Outcome send_listing(const PrintContext& j) {
  if (send_unit(j, header_line(j)) == Outcome::aborted) return Outcome::aborted;
  const std::string rule = std::string(6, ' ') + std::string(38, '\xCD');  // ═
  if (send_unit(j, rule) == Outcome::aborted) return Outcome::aborted;
  if (send_line_ends(j, 4) == Outcome::aborted) return Outcome::aborted;

  for (int line = 0; line <= j.text.last_line; ++line) {
    const std::string text = std::string(6, ' ') + line_text(j.text, line) + std::string(kLineEnd);
    if (send_unit(j, text) == Outcome::aborted) return Outcome::aborted;
    if (stop_requested(j)) break;
  }
  return send_line_ends(j, 3);
}

// Hands the job over; a spooler that refuses it gets the same check.
Outcome finish_job(const PrintContext& j) {
  for (;;) {
    switch (printer_check(j, j.printer.end_job())) {
      case Check::success: return Outcome::done;
      case Check::abort: return Outcome::aborted;
      case Check::retry: break;
    }
  }
}

}  // namespace

void print_command(const PrintContext& j) {
  Console& c = j.console;
  clear_menu_bar(c);
  show_status(c, "PRINT");
  move_cursor(c, 1, layout::kMenuBarRow);

  // The ready test: one line end, until the printer takes it.
  if (send_unit(j, kLineEnd) == Outcome::aborted) {
    j.printer.abandon_job();
    return;
  }
  write_at(c, 1, layout::kMenuBarRow, cp("Der udskrives på printer"));
  if (send_listing(j) == Outcome::aborted || finish_job(j) == Outcome::aborted) j.printer.abandon_job();
}

}  // namespace zirpo
