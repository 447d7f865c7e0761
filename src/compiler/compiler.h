#pragma once
// The compiler's shared state (scanner, error record, symbol tables), the
// translation events and the translation itself: a plain function of the
// text buffer, the machine and this state. compile() is in parser.cpp,
// beside the statements it parses.

#include <array>
#include <string>

namespace zirpo {

struct Machine;
struct TextBuffer;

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

struct CompilerState {
  ScannerState scanner;
  CompileRecord record;
  Symbols symbols;
};

// Whether an operand went out with its instruction or waits for a patch.
enum class Operand : bool { given = false, pending = true };

// What a pause between two tokens decided.
enum class TokenWait : bool { go_on = false, stop = true };

// The moments of a translation where the screen shows something or waits.
// Every call comes after the state it reports has been written. The base
// class is the silent listener: no screen, no keys, no pause.
class TranslationListener {
 public:
  virtual ~TranslationListener() = default;
  // Before each token is read: the current token is the one just used.
  virtual void token_starting(const CompilerState&) {}
  // After each token is read, also after an error in that read.
  virtual TokenWait token_read(const CompilerState&) { return TokenWait::go_on; }
  // An instruction placed at the address (the code end mark is still there).
  virtual void instruction_emitted(const Machine&, int, Operand) {}
  // A pending operand filled in.
  virtual void operand_patched(const Machine&, int) {}
  // A variable's name marker placed in its cell; `variable` counts from 1.
  virtual void variable_placed(const Symbols&, int /*variable*/) {}
  // A constant's value placed in its cell.
  virtual void constant_placed(const Machine&, int) {}
  // The data area is about to move to the top of memory.
  virtual void data_moving() {}
  // A cell emptied, filled or corrected by the data move.
  virtual void cell_moved(const Machine&, int) {}
  // The first error of the translation, now in the record.
  virtual void error_raised(const CompileRecord&) {}
  // The statement loop has ended: on the final "." (result ok) or with
  // "Program kan ikke slutte her".
  virtual void program_end_reached(const CompileRecord&) {}
};

// Translates the text into machine code: cells from 0 upward, data from 31
// downward, the source line map and the code end mark; P is 1 after a
// success. The record tells how it went (also kept in state.record).
CompileRecord compile(const TextBuffer& text, Machine& machine, CompilerState& state, TranslationListener& on);

}  // namespace zirpo
