// The scanner. Tokens are read on demand; the end of a line does not end a
// token, so a name in column 28 runs on into the next line.

#include "compiler/scanner.h"

#include <algorithm>
#include <array>

#include "compiler/step_display.h"
#include "compiler/symbols.h"
#include "console/cp865.h"
#include "shell/program.h"

namespace zirpo {
namespace {

constexpr std::size_t kTokenLength = 8;
constexpr std::size_t kMessageLength = 80;

// Code page 865 letters outside A-Z.
constexpr char kCapitalAe = '\x92', kCapitalOe = '\x9D', kCapitalAa = '\x8F';
constexpr char kSmallAe = '\x91', kSmallOe = '\x9B', kSmallAa = '\x86';

// Every line is walked over its 28 cells. A line loaded from a file may be
// shorter, and its missing cells read as blanks, as in a line typed in the
// editor: otherwise "BEGIN" on one short line and "END." on the next would
// read as one name.
int line_length(const TextBuffer&, int) { return kLineWidth; }

bool is_capital(char c) {
  return (c >= 'A' && c <= 'Z') || c == kCapitalAe || c == kCapitalOe || c == kCapitalAa;
}

bool is_small(char c) {
  return (c >= 'a' && c <= 'z') || c == kSmallAe || c == kSmallOe || c == kSmallAa;
}

char capital_of(char c) {
  switch (c) {
    case kSmallAe: return kCapitalAe;
    case kSmallOe: return kCapitalOe;
    case kSmallAa: return kCapitalAa;
    default: return static_cast<char>(c - 'a' + 'A');
  }
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Where a name or number ends.
bool is_terminator(char c) {
  constexpr std::string_view set = " ()*+,-./:;<=>";
  return set.find(c) != std::string_view::npos;
}

// Moves the scan position on. At the end of the text it stays, and without
// a "." read so far that is an error. Returns false at the end.
bool advance(Program& p) {
  ScannerState& s = p.compiler.scanner;
  if (auto next = text_walk(p.text, s.scan_position)) {
    s.scan_position = *next;
    return true;
  }
  if (!s.program_end) raise_error(p, "Programafslut forventet");
  return false;
}

char current_char(const Program& p) { return character_at(p.text, p.compiler.scanner.scan_position); }

// One of the two-character operators: the first character is the token;
// a following character from `seconds` joins it.
void read_operator(Program& p, std::string_view seconds) {
  ScannerState& s = p.compiler.scanner;
  s.token = std::string(1, current_char(p));
  if (!advance(p)) return;
  const char c = current_char(p);
  if (seconds.find(c) == std::string_view::npos) return;
  s.token += c;
  advance(p);
}

void read_word(Program& p) {
  ScannerState& s = p.compiler.scanner;
  char c = current_char(p);
  for (;;) {
    if (is_small(c)) {
      s.token += capital_of(c);
    } else if (is_capital(c) || is_digit(c)) {
      s.token += c;
    } else {
      raise_error(p, cp("Ulovligt tegn i navn"));
      return;
    }
    if (s.token.size() > kTokenLength) s.token.resize(kTokenLength);
    if (!advance(p)) return;
    c = current_char(p);
    if (is_terminator(c)) return;
  }
}

void read_token(Program& p) {
  ScannerState& s = p.compiler.scanner;
  switch (current_char(p)) {
    case ':': read_operator(p, "="); break;
    case '<': read_operator(p, "=>"); break;
    case '>': read_operator(p, "="); break;
    case '+': case '-': case '*': case '/': case '=': case ';': case ',': case '(': case ')':
      s.token = std::string(1, current_char(p));
      advance(p);
      break;
    case '.':
      // The end of the program: never passed, so nothing after it is read.
      s.token.assign(1, '.');
      s.program_end = true;
      emit(p, OpCode::stop, 0);
      break;
    default: read_word(p); break;
  }
}

}  // namespace

std::optional<TextPosition> text_walk(const TextBuffer& t, TextPosition pos) {
  if (pos.column < line_length(t, pos.line)) return TextPosition{pos.line, pos.column + 1};
  if (pos.line != t.last_line) return TextPosition{pos.line + 1, 1};
  return std::nullopt;
}

char character_at(const TextBuffer& t, TextPosition pos) {
  if (pos.column > line_length(t, pos.line)) return ' ';
  return line_cell(t, pos.line, pos.column);
}

bool on_last_character(const TextBuffer& t, TextPosition pos) {
  return pos.line == t.last_line && pos.column >= line_length(t, pos.line);
}

bool is_reserved_word(std::string_view token) {
  constexpr std::array<std::string_view, 8> words{"ELSE", "END", "IF", "WHILE", "BEGIN", "VAR", "WRITE", "READ"};
  return std::find(words.begin(), words.end(), token) != words.end();
}

bool is_name(std::string_view token) {
  if (token.empty() || !is_capital(token[0])) return false;
  for (char c : token.substr(1))
    if (!is_capital(c) && !is_digit(c)) return false;
  return !is_reserved_word(token);
}

bool is_number(std::string_view token) {
  return !token.empty() && std::all_of(token.begin(), token.end(), is_digit);
}

bool is_relational_operator(std::string_view token) {
  return token == "<" || token == ">" || token == "=" || token == ">=" || token == "<=" || token == "<>";
}

bool is_arithmetic_operator(std::string_view token) {
  return token == "-" || token == "+" || token == "*" || token == "/";
}

void reset_scanner(Program& p) { p.compiler.scanner = ScannerState{}; }

void scan_token(Program& p) {
  if (failed(p)) return;
  ScannerState& s = p.compiler.scanner;
  step_highlight(p);
  s.token.clear();
  bool at_end = false;
  while (current_char(p) == ' ') {
    if (!text_walk(p.text, s.scan_position)) {
      // Blanks to the end: the error stands on the text's last character.
      s.token_start = s.scan_position;
      advance(p);
      at_end = true;
      break;
    }
    advance(p);
  }
  if (!at_end) {
    s.token_start = s.scan_position;
    read_token(p);
  }
  s.token_end = s.scan_position;
  step_pause(p);
}

void raise_error(Program& p, std::string_view message) {
  CompileRecord& r = p.compiler.record;
  if (r.result != CompileResult::ok) return;
  beep(p.console);
  r.result = CompileResult::error;
  r.error_message = std::string(message.substr(0, kMessageLength));
  r.error_position_flag = true;
  r.error_position = p.compiler.scanner.token_start;
}

bool failed(const Program& p) { return p.compiler.record.result != CompileResult::ok; }

}  // namespace zirpo
