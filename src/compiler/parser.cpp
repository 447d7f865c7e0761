// The parser and code generator: recursive descent in one pass, emitting
// each construct the moment it is recognised. Forward jumps go out with a
// pending operand and are patched when their target is known. Every
// procedure returns as soon as the compile result is not 0.

#include "compiler/scanner.h"
#include "compiler/symbols.h"
#include "console/cp865.h"

namespace zirpo {
namespace {

const std::string& token(const Translation& t) { return t.state.scanner.token; }
bool at(const Translation& t, std::string_view s) { return token(t) == s; }

// The primitives. Each returns false once the translation has failed, so a
// rule reads `if (!next(t)) return;`.

// Reads the next token.
bool next(Translation& t) {
  scan_token(t);
  return !failed(t);
}

// The current token must be `expected`, else the message is raised.
bool check(Translation& t, std::string_view expected, std::string_view message) {
  if (!at(t, expected)) raise_error(t, message);
  return !failed(t);
}

// As check, then reads the token after it.
bool check_next(Translation& t, std::string_view expected, std::string_view message) {
  return check(t, expected, message) && next(t);
}

// The current token must be one of two, else the message is raised.
bool check_either(Translation& t, std::string_view a, std::string_view b, std::string_view message) {
  if (!at(t, a) && !at(t, b)) raise_error(t, message);
  return !failed(t);
}

// Emits, and tells whether the translation still goes on.
bool emit_ok(Translation& t, OpCode code, int operand) {
  emit(t, code, operand);
  return !failed(t);
}

const std::string kNameOrNumberExpected = "Navn eller tal forventet";

// operand = name | number
// The cell of the current token, or -1 after an error.
int operand_cell(Translation& t) {
  if (is_name(token(t))) return variable_cell(t, token(t));
  if (is_number(token(t))) return constant_cell(t, token(t));
  raise_error(t, kNameOrNumberExpected);
  return -1;
}

// READ reads only into variables.
int read_item_cell(Translation& t) {
  if (is_name(token(t))) return variable_cell(t, token(t));
  raise_error(t, cp("Navn på variabel forventet"));
  return -1;
}

// variable-part = "VAR" name { "," name } [ "," ] ":" "INTEGER" ";"
void variable_part(Translation& t) {
  if (!at(t, "VAR")) return;
  if (!next(t)) return;
  // At least one name: "VAR :" is no declaration.
  do {
    if (is_name(token(t))) declare_variable(t, token(t));
    else raise_error(t, "Navn forventet");
    if (failed(t) || !next(t)) return;
    if (!check_either(t, ",", ":", ", eller : forventet")) return;
    if (at(t, ",") && !next(t)) return;
  } while (!at(t, ":"));
  if (!next(t)) return;
  if (!check_next(t, "INTEGER", "forkert type (kun INTEGER kan benyttes)")) return;
  check_next(t, ";", "; forventet");
}

void statement(Translation& t);

// write = "WRITE" "(" operand { "," operand } ")"
// read  = "READ" "(" name { "," name } ")"
// One UD or IND per item, its operand patched once the item is read.
void input_output(Translation& t, OpCode code) {
  if (!next(t)) return;
  if (!check(t, "(", "( forventet")) return;
  do {
    const int h = code_end_mark(t);
    if (!emit_ok(t, code, kPendingOperand) || !next(t)) return;
    const int a = code == OpCode::ind ? read_item_cell(t) : operand_cell(t);
    if (failed(t)) return;
    patch(t, h, a);
    if (!next(t)) return;
    if (!check_either(t, ",", ")", ", eller ) forventet")) return;
  } while (!at(t, ")"));
  next(t);
}

// compound = "BEGIN" statement { ";" statement } "END"
void compound(Translation& t) {
  do {
    if (!next(t)) return;
    statement(t);
    if (failed(t)) return;
    if (!check_either(t, ";", "END", cp("Sætningsafslut forventet"))) return;
  } while (!at(t, "END"));
  next(t);
}

// condition = operand relational-operator operand
// Leaves A = first - second tested by HNEG or HNUL; returns the cell of the
// one jump taken when the relation does not hold, or -1 after an error.
int condition(Translation& t) {
  const bool& moved = t.state.symbols.data_moved;
  const int l = operand_cell(t);
  if (failed(t)) return -1;
  const bool l_moved = moved;
  if (!next(t)) return -1;
  if (!is_relational_operator(token(t))) {
    raise_error(t, "RelationsOperator forventet");
    return -1;
  }
  const std::string op = token(t);
  if (!next(t)) return -1;
  const int r = operand_cell(t);
  if (failed(t)) return -1;
  const bool r_moved = moved;
  // The operands are taken before their code goes out. Should the data area
  // move in between (by R's new constant or by the HENT itself), the address
  // taken must follow it, or the instruction would read the emptied old cell.
  auto now = [&](int address, bool was_moved) { return moved && !was_moved ? address + kDataMoveDistance : address; };

  // "<" and ">=" test L - R, ">" and "<=" test R - L; "=" and "<>" test zero.
  const bool swapped = op == ">" || op == "<=";
  const OpCode test = (op == "=" || op == "<>") ? OpCode::hnul : OpCode::hneg;
  const bool skip_then_hop = op == "<" || op == ">" || op == "=";
  const OpCode steps[] = {OpCode::hent, OpCode::sub};
  const int operands[] = {swapped ? r : l, swapped ? l : r};
  const bool operands_moved[] = {swapped ? r_moved : l_moved, swapped ? l_moved : r_moved};
  for (int i = 0; i < 2; ++i)
    if (!emit_ok(t, steps[i], now(operands[i], operands_moved[i]))) return -1;
  int false_jump;
  if (skip_then_hop) {
    // The test jumps over the HOP when the relation holds.
    if (!emit_ok(t, test, code_end_mark(t) + 2)) return -1;
    false_jump = code_end_mark(t);
    if (!emit_ok(t, OpCode::hop, kPendingOperand)) return -1;
  } else {
    false_jump = code_end_mark(t);
    if (!emit_ok(t, test, kPendingOperand)) return -1;
  }
  next(t);
  return false_jump;
}

// while = "WHILE" condition "DO" statement
void while_statement(Translation& t) {
  if (!next(t)) return;
  const int start = code_end_mark(t);
  const int f = condition(t);
  if (failed(t)) return;
  if (!check_next(t, "DO", "DO forventet")) return;
  statement(t);
  if (failed(t) || !emit_ok(t, OpCode::hop, start)) return;
  patch(t, f, code_end_mark(t));
}

// if = "IF" condition "THEN" statement [ "ELSE" statement ]
void if_statement(Translation& t) {
  if (!next(t)) return;
  const int f = condition(t);
  if (failed(t)) return;
  if (!check_next(t, "THEN", "THEN forventet")) return;
  statement(t);
  if (failed(t)) return;
  const int h = code_end_mark(t);
  const bool has_else = at(t, "ELSE");
  if (has_else && !emit_ok(t, OpCode::hop, kPendingOperand)) return;
  patch(t, f, code_end_mark(t));
  if (has_else) {
    if (!next(t)) return;
    statement(t);
    if (failed(t)) return;
    patch(t, h, code_end_mark(t));
  } else {
    check_either(t, ";", "END", "; eller END forventet");
  }
}

bool ends_simple_statement(const Translation& t) { return at(t, ";") || at(t, "END") || at(t, "ELSE"); }

OpCode arithmetic_code(std::string_view op) {
  if (op == "+") return OpCode::add;
  if (op == "-") return OpCode::sub;
  if (op == "*") return OpCode::mult;
  return OpCode::div;
}

// assignment = name ":=" operand [ arithmetic-operator operand ]
// lone-name  = name
void assignment(Translation& t) {
  const std::string target = token(t);
  if (!next(t)) return;
  if (!at(t, ":=")) {
    if (!ends_simple_statement(t)) raise_error(t, ":= forventet");
    return;
  }
  if (!next(t)) return;
  const int a = operand_cell(t);
  if (failed(t) || !emit_ok(t, OpCode::hent, a) || !next(t)) return;
  if (is_arithmetic_operator(token(t))) {
    const int h = code_end_mark(t);
    if (!emit_ok(t, arithmetic_code(token(t)), kPendingOperand) || !next(t)) return;
    const int b = operand_cell(t);
    if (failed(t)) return;
    patch(t, h, b);
    if (!next(t)) return;
  } else if (!ends_simple_statement(t)) {
    raise_error(t, "aritmetrisk operator forventet");
    return;
  }
  // An undeclared target is found only here, at the token after the expression.
  const int x = variable_cell(t, target);
  if (failed(t)) return;
  emit(t, OpCode::gem, x);
}

// statement = empty | write | read | compound | while | if | assignment | lone-name
void statement(Translation& t) {
  if (failed(t)) return;
  if (at(t, "WRITE")) input_output(t, OpCode::ud);
  else if (at(t, "READ")) input_output(t, OpCode::ind);
  else if (at(t, "BEGIN")) compound(t);
  else if (at(t, "WHILE")) while_statement(t);
  else if (at(t, "IF")) if_statement(t);
  else if (is_name(token(t))) assignment(t);
  else if (!at(t, ";") && !at(t, ".") && !at(t, "END")) raise_error(t, "Syntaks-fejl");
}

// The statement loop also stops on the text's last character, but not on a
// "." there: a loaded file may end in "END." with nothing after it, and that
// "." still ends the program.
bool stops_on_last_character(const Translation& t) {
  const TextPosition pos = t.state.scanner.scan_position;
  return on_last_character(t.text, pos) && character_at(t.text, pos) != '.';
}

// program = [ variable-part ] "BEGIN" statement { ( ";" | "END" ) statement } "."
// The main block is no compound statement: its END is only a separator.
void program(Translation& t) {
  if (!next(t)) return;
  variable_part(t);
  if (failed(t)) return;
  if (!check(t, "BEGIN", "BEGIN forventet")) return;
  do {
    if (!next(t)) return;
    statement(t);
    if (failed(t)) return;
    if (!at(t, ";") && !at(t, ".") && !at(t, "END")) {
      raise_error(t, cp("Sætningsafslut forventet"));
      return;
    }
  } while (!at(t, ".") && !stops_on_last_character(t));

  if (at(t, ".")) t.machine.p = 1;
  else raise_error(t, "Program kan ikke slutte her");
  t.on.program_end_reached(t.state.record);
}

}  // namespace

CompileRecord compile(const TextBuffer& text, Machine& machine, CompilerState& state, TranslationListener& on) {
  Translation t{text, machine, state, on};
  state.record.error_position_flag = false;
  reset_symbols(t);
  state.record.result = CompileResult::ok;
  reset_scanner(t);
  program(t);
  return state.record;
}

}  // namespace zirpo
