#pragma once
// Oversætter and StepOversætter on the screen: the translation with the
// screen as its listener. The memory panel fills as cells are written, the
// step display highlights each token and waits, a key pauses Oversætter.
// Like Run and Steprun, it works on the state it shows and changes and
// reaches the shell around it only through a RunScreen: the key reader, the
// instruction help box of F1 and the message line.

#include "compiler/compiler.h"
#include "machine/engine.h"
#include "machine/panels.h"

namespace zirpo {

struct PromptLine;
struct TextBuffer;

// StepOversætter's highlight of the token the parser has just used.
struct StepDisplay {
  bool stepping = false;     // the next translation (or Run) steps
  TextPosition shown_start;  // the highlighted span; start included, end not
  TextPosition shown_end;
  bool first_prompt = true;
};

// What Oversætter and StepOversætter show and change.
struct TranslationPlace {
  MachinePanels panels;  // the console, and the panels of the machine below
  Machine& machine;      // the machine the translation writes into
  TextBuffer& text;      // the program text, and its view that the steps scroll
  PromptLine& prompt;
  CompilerState& compiler;
  StepDisplay& step;
};

// The screen as the translation's listener: what Oversætter and
// StepOversætter show and wait for at each moment of the translation.
class ScreenListener final : public TranslationListener {
 public:
  ScreenListener(const TranslationPlace& at, RunScreen& screen) : at_(at), screen_(screen) {}

  void token_starting(const CompilerState& s) override;
  TokenWait token_read(const CompilerState& s) override;
  void instruction_emitted(const Machine& m, int address, Operand operand) override;
  void operand_patched(const Machine& m, int address) override;
  void variable_placed(const Symbols& s, int variable) override;
  void constant_placed(const Machine& m, int address) override;
  void data_moving() override;
  void cell_moved(const Machine& m, int address) override;
  void error_raised(const CompileRecord& r) override;
  void program_end_reached(const CompileRecord& r) override;

 private:
  const TranslationPlace& at_;
  RunScreen& screen_;
};

// Translates the text buffer into machine code on the screen (Oversætter,
// or StepOversætter while the step display is stepping).
void translate_on_screen(const TranslationPlace& at, RunScreen& screen);

// Redraws the shown token of a step translation, plain or highlighted; does
// nothing while the step display is not stepping.
enum class TokenLook : bool { plain = false, highlighted = true };
void draw_shown_token(const TranslationPlace& at, TokenLook look);

}  // namespace zirpo
