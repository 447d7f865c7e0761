#pragma once
// Oversætter and StepOversætter on the screen: the translation with the
// screen as its listener. The memory panel fills as cells are written, the
// step display highlights each token and waits, a key pauses Oversætter.

#include "compiler/compiler.h"

namespace zirpo {

struct Program;

// The screen as the translation's listener: what Oversætter and
// StepOversætter show and wait for at each moment of the translation.
class ScreenTranslation : public TranslationListener {
 public:
  explicit ScreenTranslation(Program& p) : p_(p) {}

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
  Program& p_;
};

// Translates the text buffer into machine code (Oversætter, StepOversætter
// by the shell's step flag).
void translate(Program& p);

// Redraws the shown token of a step translation, plain or highlighted; does
// nothing while the step flag is clear.
enum class TokenLook : bool { plain = false, highlighted = true };
void draw_shown_token(Program& p, TokenLook look);

}  // namespace zirpo
