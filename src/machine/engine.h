#pragma once
// The execution engine: Run and Steprun, and the number input of IND. They
// work on the state they show and change, and reach the shell around them
// only through a RunScreen: the key reader, the instruction help box of F1
// and the message line. IND's number input is in number_input.cpp.

#include <cstdint>
#include <string>

#include "console/command_screen.h"
#include "machine/panels.h"

namespace zirpo {

struct PromptLine;
struct RunControls;
struct TextBuffer;

// What Run and Steprun show and change.
struct RunPlace {
  MachinePanels panels;  // the console, and the panels of the machine below
  Machine& machine;      // the machine the panels show, which the run changes
  TextBuffer& text;      // Steprun scrolls the editor view to the source line
  PromptLine& prompt;
  RunControls& controls;  // speed, stops and the step back, from around the screen
};

// The main screen around the machine as the engine needs it, beyond the
// key reader of CommandScreen.
class RunScreen : public CommandScreen {
 public:
  // F1: shows the instruction help box, or removes it.
  virtual void toggle_help() = 0;
  // The editor view was drawn again: the help box comes back over it when
  // it is up.
  virtual void view_redrawn() = 0;
  // Blanks the message line as the current menu shows it.
  virtual void clear_message_line() = 0;
};

// Run or Steprun, as the mode says. Returns when the run is over, with A,
// P, the cells and the output screen as the program left them.
enum class RunMode : bool { run = false, steprun = true };
void run_or_steprun(const RunPlace& at, RunScreen& screen, RunMode mode);

// IND: reads a number from the keyboard into the cell at address (the caller
// redraws the cell), or the user gives up with Esc.
enum class NumberRead : bool { typed = false, given_up = true };
[[nodiscard]] NumberRead read_number_into_cell(const RunPlace& at, RunScreen& screen, int address);

// The prompt and end texts of the engine, code page 865, built once.
struct EngineTexts {
  std::string first_step;   // Steprun, before the first step
  std::string next_step;    // Steprun, between steps
  std::string running;      // Run, at the start
  std::string paused;       // Run, paused
  std::string resumed;      // Run, after a pause
  std::string ended;        // first part of the end texts
  std::string ended_key;    // second part
  std::string interrupted;  // first part after Esc while running
  std::string interrupted_key;
};
const EngineTexts& engine_texts();

}  // namespace zirpo
