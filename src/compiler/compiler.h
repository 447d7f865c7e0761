#pragma once
// The compiler's shared state: scanner, error record, symbol tables and the
// step display, and the translation driver.

#include <array>
#include <string>

namespace zirpo {

struct Program;

// A place in the program text: line from 0, column from 1.
struct TextPosition {
  int line = 0;
  int column = 1;
  bool operator==(const TextPosition&) const = default;
};

enum class CompileResult : int { ok = 0, error = 1, aborted = 2 };

struct CompileRecord {
  CompileResult result = CompileResult::ok;
  std::string error_message;          // code page 865, at most 80 characters
  bool error_position_flag = false;   // the editor opens at error_position
  TextPosition error_position;        // the token start of the error
};

struct ScannerState {
  TextPosition scan_position;
  std::string token;  // at most 8 characters, letters in upper case
  TextPosition token_start;
  TextPosition token_end;  // first character after the token; for "." the "." itself
  bool program_end = false;
};

struct Symbol {
  std::string text;  // a name, or a number as read
  int address = 0;
};

constexpr int kMaxVariables = 25;
constexpr int kMaxConstants = 25;

struct Symbols {
  std::array<Symbol, kMaxVariables> variables{};
  int variable_count = 0;
  std::array<Symbol, kMaxConstants> constants{};
  int constant_count = 0;
  int data_bottom = 32;     // lowest cell of the data area
  bool data_moved = false;  // the data area has gone to the top of memory
};

struct StepDisplay {
  TextPosition shown_start;  // the highlighted span; start included, end not
  TextPosition shown_end;
  bool first_prompt = true;
};

struct CompilerState {
  ScannerState scanner;
  CompileRecord record;
  Symbols symbols;
  StepDisplay step;
};

// Translates the text buffer into machine code (Oversætter, StepOversætter
// by the shell's step flag).
void translate(Program& p);

// Redraws the shown token of a step translation, plain or highlighted; does
// nothing while the step flag is clear.
enum class TokenLook : bool { plain = false, highlighted = true };
void draw_shown_token(Program& p, TokenLook look);

}  // namespace zirpo
