// The scanner. Tokens are read on demand; the end of a line does not end a
// token, so a name in column 28 runs on into the next line.

#include "compiler/scanner.h"

#include <algorithm>
#include <array>

#include "compiler/symbols.h"
#include "console/cp865.h"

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
bool advance(Translation& t) {
  ScannerState& s = t.state.scanner;
  if (auto next = text_walk(t.text, s.scan_position)) {
    s.scan_position = *next;
    return true;
  }
  if (!s.program_end) raise_error(t, "Programafslut forventet");
  return false;
}

char current_char(const Translation& t) { return character_at(t.text, t.state.scanner.scan_position); }

// One of the two-character operators: the first character is the token;
// a following character from `seconds` joins it.
void read_operator(Translation& t, std::string_view seconds) {
  ScannerState& s = t.state.scanner;
  s.token = std::string(1, current_char(t));
  if (!advance(t)) return;
  const char c = current_char(t);
  if (seconds.find(c) == std::string_view::npos) return;
  s.token += c;
  advance(t);
}

void read_word(Translation& t) {
  ScannerState& s = t.state.scanner;
  char c = current_char(t);
  for (;;) {
    if (is_small(c)) {
      s.token += capital_of(c);
    } else if (is_capital(c) || is_digit(c)) {
      s.token += c;
    } else {
      raise_error(t, cp("Ulovligt tegn i navn"));
      return;
    }
    if (s.token.size() > kTokenLength) s.token.resize(kTokenLength);
    if (!advance(t)) return;
    c = current_char(t);
    if (is_terminator(c)) return;
  }
}

void read_token(Translation& t) {
  ScannerState& s = t.state.scanner;
  switch (current_char(t)) {
    case ':': read_operator(t, "="); break;
    case '<': read_operator(t, "=>"); break;
    case '>': read_operator(t, "="); break;
    case '+': case '-': case '*': case '/': case '=': case ';': case ',': case '(': case ')':
      s.token = std::string(1, current_char(t));
      advance(t);
      break;
    case '.':
      // The end of the program: never passed, so nothing after it is read.
      s.token.assign(1, '.');
      s.program_end = true;
      emit(t, OpCode::stop, 0);
      break;
    default: read_word(t); break;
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

void reset_scanner(Translation& t) { t.state.scanner = ScannerState{}; }

void scan_token(Translation& t) {
  if (failed(t)) return;
  ScannerState& s = t.state.scanner;
  t.on.token_starting(t.state);
  s.token.clear();
  bool at_end = false;
  while (current_char(t) == ' ') {
    if (!text_walk(t.text, s.scan_position)) {
      // Blanks to the end: the error stands on the text's last character.
      s.token_start = s.scan_position;
      advance(t);
      at_end = true;
      break;
    }
    advance(t);
  }
  if (!at_end) {
    s.token_start = s.scan_position;
    read_token(t);
  }
  s.token_end = s.scan_position;
  if (t.on.token_read(t.state) == TokenWait::stop) {
    // Esc at a pause: the translation ends, even after an error of this
    // scan, and with the error goes its position: the editor opens as after
    // any other abort.
    CompileRecord& r = t.state.record;
    r.result = CompileResult::aborted;
    r.error_position_flag = false;
    r.error_message = cp("Oversættelse afbrudt");
  }
}

void raise_error(Translation& t, std::string_view message) {
  CompileRecord& r = t.state.record;
  if (r.result != CompileResult::ok) return;
  r.result = CompileResult::error;
  r.error_message = std::string(message.substr(0, kMessageLength));
  r.error_position_flag = true;
  r.error_position = t.state.scanner.token_start;
  t.on.error_raised(r);
}

bool failed(const Translation& t) { return t.state.record.result != CompileResult::ok; }

}  // namespace zirpo
