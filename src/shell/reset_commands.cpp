// The NULSTIL commands and Afslut. Lager and Afslut destroy work, so they ask
// first.

#include "shell/reset_commands.h"

#include "console/boxes.h"
#include "console/cp865.h"
#include "console/layout.h"
#include "shell/program.h"

namespace zirpo {

// Clears the registers, the output screen and the memory cells, and ends the program. State is
// changed first and the panels are then drawn from it. The two commands that ask put their
// question through a ProgramScreen, whose box removal repaints what the box covered.
void reset_registers_command(Program& p) {
  p.machine.a = 0;
  p.machine.p = 0;
  p.machine_panels.show_a();
  p.machine_panels.show_p();
}

void clear_output_screen_command(Program& p) {
  for (std::string& line : p.panels.output_lines) line = std::string(layout::kOutputWidth, ' ');
  p.panels.next_output_line = layout::kOutputRows + 1;  // all six blank lines are drawn
  p.machine_panels.draw_output_screen();
  p.panels.next_output_line = 1;
}

void clear_memory_command(Program& p) {
  Console& c = p.console;
  // Kept because the panel colours are set below; restored after either answer.
  const ColourPair base = c.base;
  message_box(c, "", cp("Ønsker du at slette"), cp("maskinkode i lageret? (j/n)"), "", BoxForm::plain);
  ProgramScreen screen(p);
  const bool yes = ask_yes_no(c, screen);
  screen.remove_message_box();
  if (yes) {
    set_base_colours(c, c.roles.panel);
    p.machine.cells.fill(kEmptyCell);
    // Set before the labels are drawn, since slot addresses count from panel_start.
    p.panels.panel_start = 0;
    p.machine_panels.show_address_labels();
  }
  set_base_colours(c, base);
}

// Registers and output are already cleared when the question appears, so answering no saves only
// the memory cells.
void reset_all_command(Program& p) {
  reset_registers_command(p);
  clear_output_screen_command(p);
  clear_memory_command(p);
}

bool quit_command(Program& p) {
  Console& c = p.console;
  clear_menu_bar(c);
  show_status(c, "AFSLUT");
  message_box(c, "", cp("Ønsker du at afslutte"), "ZIRPO? (j/n)", "", BoxForm::plain);
  ProgramScreen screen(p);
  // On no, the menu bar and status line stay as changed above.
  if (!ask_yes_no(c, screen)) {
    screen.remove_message_box();
    return false;
  }
  full_screen_window(c);
  set_base_colours(c, c.roles.normal);
  clear_window(c);
  write_text(c, "ZIRPO afsluttet");
  for (int i = 0; i < 3; ++i) write_line_end(c);
  show_cursor(c);
  p.fs.change_directory(p.files.start_directory);  // a failure here is not reported
  return true;
}

}  // namespace zirpo
