// The parser and code generator: recursive descent in one pass, emitting
// each construct the moment it is recognised. Forward jumps go out with a
// pending operand and are patched when their target is known. Every
// procedure returns as soon as the compile result is not 0.

#include "compiler/scanner.h"
#include "compiler/symbols.h"
#include "console/cp865.h"
#include "shell/program.h"
#include "text/view.h"

namespace zirpo {
namespace {

const std::string& token(const Program& p) { return p.compiler.scanner.token; }
bool at(const Program& p, std::string_view t) { return token(p) == t; }

// The cell of the current token as an operand, or -1 after an error.
int operand_cell(Program& p, std::string_view message) {
  if (is_name(token(p))) return variable_cell(p, token(p));
  if (is_number(token(p))) return constant_cell(p, token(p));
  raise_error(p, message);
  return -1;
}

const std::string& name_or_number_expected() {
  static const std::string m = "Navn eller tal forventet";
  return m;
}

// variable-part = "VAR" name { "," name } [ "," ] ":" "INTEGER" ";"
void variable_part(Program& p) {
  if (!at(p, "VAR")) return;
  scan_token(p);
  if (failed(p)) return;
  // At least one name: "VAR :" is no declaration.
  do {
    if (is_name(token(p))) declare_variable(p, token(p));
    else raise_error(p, "Navn forventet");
    if (failed(p)) return;
    scan_token(p);
    if (failed(p)) return;
    if (!at(p, ",") && !at(p, ":")) {
      raise_error(p, ", eller : forventet");
      return;
    }
    if (at(p, ",")) {
      scan_token(p);
      if (failed(p)) return;
    }
  } while (!at(p, ":"));
  scan_token(p);
  if (failed(p)) return;
  if (!at(p, "INTEGER")) {
    raise_error(p, "forkert type (kun INTEGER kan benyttes)");
    return;
  }
  scan_token(p);
  if (failed(p)) return;
  if (!at(p, ";")) {
    raise_error(p, "; forventet");
    return;
  }
  scan_token(p);
}

void statement(Program& p);

// READ reads only into variables.
int read_item_cell(Program& p) {
  if (is_name(token(p))) return variable_cell(p, token(p));
  raise_error(p, cp("Navn på variabel forventet"));
  return -1;
}

// write = "WRITE" "(" operand { "," operand } ")"
// read  = "READ" "(" name { "," name } ")"
// One UD or IND per item, its operand patched once the item is read.
void input_output(Program& p, OpCode code) {
  scan_token(p);
  if (failed(p)) return;
  if (!at(p, "(")) {
    raise_error(p, "( forventet");
    return;
  }
  do {
    const int h = code_end_mark(p);
    emit(p, code, kPendingOperand);
    if (failed(p)) return;
    scan_token(p);
    if (failed(p)) return;
    const int a = code == OpCode::ind ? read_item_cell(p) : operand_cell(p, name_or_number_expected());
    if (failed(p)) return;
    patch(p, h, a);
    scan_token(p);
    if (failed(p)) return;
    if (!at(p, ",") && !at(p, ")")) {
      raise_error(p, ", eller ) forventet");
      return;
    }
  } while (!at(p, ")"));
  scan_token(p);
}

// compound = "BEGIN" statement { ";" statement } "END"
void compound(Program& p) {
  do {
    scan_token(p);
    if (failed(p)) return;
    statement(p);
    if (failed(p)) return;
    if (!at(p, ";") && !at(p, "END")) {
      raise_error(p, cp("Sætningsafslut forventet"));
      return;
    }
  } while (!at(p, "END"));
  scan_token(p);
}

// condition = operand relational-operator operand
// Leaves A = first - second tested by HNEG or HNUL; returns the cell of the
// one jump taken when the relation does not hold, or -1 after an error.
int condition(Program& p) {
  const bool& moved = p.compiler.symbols.data_moved;
  const int l = operand_cell(p, name_or_number_expected());
  if (failed(p)) return -1;
  const bool l_moved = moved;
  scan_token(p);
  if (failed(p)) return -1;
  if (!is_relational_operator(token(p))) {
    raise_error(p, "RelationsOperator forventet");
    return -1;
  }
  const std::string op = token(p);
  scan_token(p);
  if (failed(p)) return -1;
  const int r = operand_cell(p, name_or_number_expected());
  if (failed(p)) return -1;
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
  for (int i = 0; i < 2; ++i) {
    emit(p, steps[i], now(operands[i], operands_moved[i]));
    if (failed(p)) return -1;
  }
  int false_jump;
  if (skip_then_hop) {
    // The test jumps over the HOP when the relation holds.
    emit(p, test, code_end_mark(p) + 2);
    if (failed(p)) return -1;
    false_jump = code_end_mark(p);
    emit(p, OpCode::hop, kPendingOperand);
  } else {
    false_jump = code_end_mark(p);
    emit(p, test, kPendingOperand);
  }
  if (failed(p)) return -1;
  scan_token(p);
  return false_jump;
}

// while = "WHILE" condition "DO" statement
void while_statement(Program& p) {
  scan_token(p);
  if (failed(p)) return;
  const int start = code_end_mark(p);
  const int f = condition(p);
  if (failed(p)) return;
  if (!at(p, "DO")) {
    raise_error(p, "DO forventet");
    return;
  }
  scan_token(p);
  if (failed(p)) return;
  statement(p);
  if (failed(p)) return;
  emit(p, OpCode::hop, start);
  if (failed(p)) return;
  patch(p, f, code_end_mark(p));
}

// if = "IF" condition "THEN" statement [ "ELSE" statement ]
void if_statement(Program& p) {
  scan_token(p);
  if (failed(p)) return;
  const int f = condition(p);
  if (failed(p)) return;
  if (!at(p, "THEN")) {
    raise_error(p, "THEN forventet");
    return;
  }
  scan_token(p);
  if (failed(p)) return;
  statement(p);
  if (failed(p)) return;
  const int h = code_end_mark(p);
  const bool has_else = at(p, "ELSE");
  if (has_else) {
    emit(p, OpCode::hop, kPendingOperand);
    if (failed(p)) return;
  }
  patch(p, f, code_end_mark(p));
  if (has_else) {
    scan_token(p);
    if (failed(p)) return;
    statement(p);
    if (failed(p)) return;
    patch(p, h, code_end_mark(p));
  } else if (!at(p, ";") && !at(p, "END")) {
    raise_error(p, "; eller END forventet");
  }
}

bool ends_simple_statement(const Program& p) { return at(p, ";") || at(p, "END") || at(p, "ELSE"); }

OpCode arithmetic_code(std::string_view op) {
  if (op == "+") return OpCode::add;
  if (op == "-") return OpCode::sub;
  if (op == "*") return OpCode::mult;
  return OpCode::div;
}

// assignment = name ":=" operand [ arithmetic-operator operand ]
// lone-name  = name
void assignment(Program& p) {
  const std::string target = token(p);
  scan_token(p);
  if (failed(p)) return;
  if (!at(p, ":=")) {
    if (!ends_simple_statement(p)) raise_error(p, ":= forventet");
    return;
  }
  scan_token(p);
  if (failed(p)) return;
  const int a = operand_cell(p, name_or_number_expected());
  if (failed(p)) return;
  emit(p, OpCode::hent, a);
  if (failed(p)) return;
  scan_token(p);
  if (failed(p)) return;
  if (is_arithmetic_operator(token(p))) {
    const int h = code_end_mark(p);
    emit(p, arithmetic_code(token(p)), kPendingOperand);
    if (failed(p)) return;
    scan_token(p);
    if (failed(p)) return;
    const int b = operand_cell(p, name_or_number_expected());
    if (failed(p)) return;
    patch(p, h, b);
    scan_token(p);
    if (failed(p)) return;
  } else if (!ends_simple_statement(p)) {
    raise_error(p, "aritmetrisk operator forventet");
    return;
  }
  // An undeclared target is found only here, at the token after the expression.
  const int x = variable_cell(p, target);
  if (failed(p)) return;
  emit(p, OpCode::gem, x);
}

// statement = empty | write | read | compound | while | if | assignment | lone-name
void statement(Program& p) {
  if (failed(p)) return;
  if (at(p, "WRITE")) input_output(p, OpCode::ud);
  else if (at(p, "READ")) input_output(p, OpCode::ind);
  else if (at(p, "BEGIN")) compound(p);
  else if (at(p, "WHILE")) while_statement(p);
  else if (at(p, "IF")) if_statement(p);
  else if (is_name(token(p))) assignment(p);
  else if (!at(p, ";") && !at(p, ".") && !at(p, "END")) raise_error(p, "Syntaks-fejl");
}

// The statement loop also stops on the text's last character, but not on a
// "." there: a loaded file may end in "END." with nothing after it, and that
// "." still ends the program.
bool stops_on_last_character(const Program& p) {
  const TextPosition pos = p.compiler.scanner.scan_position;
  return on_last_character(p.text, pos) && character_at(p.text, pos) != '.';
}

void reset_translation(Program& p) {
  reset_symbols(p);
  p.compiler.record.result = CompileResult::ok;
  reset_scanner(p);
  p.compiler.step.shown_start = TextPosition{};
  p.compiler.step.shown_end = TextPosition{};
}

// program = [ variable-part ] "BEGIN" statement { ( ";" | "END" ) statement } "."
// The main block is no compound statement: its END is only a separator.
void program(Program& p) {
  scan_token(p);
  if (failed(p)) return;
  variable_part(p);
  if (failed(p)) return;
  if (!at(p, "BEGIN")) {
    raise_error(p, "BEGIN forventet");
    return;
  }
  do {
    scan_token(p);
    if (failed(p)) return;
    statement(p);
    if (failed(p)) return;
    if (!at(p, ";") && !at(p, ".") && !at(p, "END")) {
      raise_error(p, cp("Sætningsafslut forventet"));
      return;
    }
  } while (!at(p, ".") && !stops_on_last_character(p));

  if (at(p, ".")) {
    p.machine.p = 1;
    if (p.shell.step_flag) draw_shown_token(p, TokenLook::plain);
  } else {
    raise_error(p, "Program kan ikke slutte her");
  }
  p.shell.step_flag = false;
  // The step translation is over: nothing is left to highlight again when
  // the step flag is next set (Steprun sets it too).
  p.compiler.step.shown_start = p.compiler.step.shown_end = TextPosition{};
}

}  // namespace

void translate(Program& p) {
  Console& c = p.console;
  p.compiler.step.first_prompt = true;
  p.compiler.record.error_position_flag = false;
  open_editor_window(c);
  scroll_view(c, p.text, -p.text.view.view_top);
  full_screen_window(c);
  show_status(p, p.shell.step_flag ? cp("STEPOVERSÆTTER") : cp("OVERSÆTTER"));
  if (!p.panels.instruction_view) toggle_instruction_view(p);
  reset_translation(p);
  clear_prompt(p);
  program(p);
}

}  // namespace zirpo
