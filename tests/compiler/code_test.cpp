// Source fragments with their translations worked out by hand from the
// language's rules: result, message, error position, every cell of memory,
// the code end mark and P.

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/compiler_fixture.h"

namespace zirpo::testing {
namespace {

// The operation numbers are written out again here instead of being taken from the compiler, so a
// wrong number in the compiler cannot also slip into the expected values.
int code_of(const std::string& mnemonic) {
  static const std::map<std::string, int> codes{{"STOP", 1}, {"HENT", 2}, {"GEM", 3},  {"ADD", 4},
                                                {"SUB", 5},  {"MULT", 6}, {"DIV", 7},  {"IND", 8},
                                                {"UD", 9},   {"HOP", 10}, {"HNUL", 11}, {"HNEG", 12}};
  // at() throws for a mnemonic that is not in the map, so a slip in a table row fails the test
  // instead of quietly expecting operation 0.
  return codes.at(mnemonic);
}

// "HENT 30, UD 00 x3, STOP" laid down from cell 0; "31:-1 30:5" for data.
std::map<int, int> expected_memory(const std::string& code, const std::string& data) {
  // Only cells named by the two texts get an entry. The tests read a missing entry as a cell that
  // must be empty, so a row has to list everything the translation writes.
  std::map<int, int> cells;
  int address = 0;
  std::stringstream items(code);
  std::string item;
  while (std::getline(items, item, ',')) {
    std::stringstream words(item);
    std::string mnemonic, operand, times;
    words >> mnemonic;
    // A piece with nothing but blanks, as after a trailing comma, takes up no cell.
    if (mnemonic.empty()) continue;
    // A cell holds the operation number times 100 plus the address. HENT 30 is 2 * 100 + 30 = 230,
    // and the example above fills cells 0 to 4 with 230, 900, 900, 900 and 100.
    int value = code_of(mnemonic) * 100;
    // STOP is written without an address, so its cell is exactly 100. Reading an operand for it
    // would hand stoi an empty string, which throws.
    if (mnemonic != "STOP") {
      words >> operand;
      value += std::stoi(operand);
    }
    int count = 1;
    // The repeat count stands after the address with an x in front: for "IND 99 x28" the substr
    // drops the x and 28 equal cells of 899 follow each other.
    if (words >> times) count = std::stoi(times.substr(1));
    for (int i = 0; i < count; ++i) cells[address++] = value;
  }
  // Data entries are placed by their own address and come after the code, so an address named in
  // both texts would end up with the data value.
  std::stringstream entries(data);
  std::string entry;
  while (entries >> entry) {
    const std::size_t colon = entry.find(':');
    // stoi takes the sign along, so "31:-1" puts -1 in cell 31.
    cells[std::stoi(entry.substr(0, colon))] = std::stoi(entry.substr(colon + 1));
  }
  return cells;
}

// Data: every cell from `from` downward holds the next value of `first`,
// `first + step`, ... for `count` cells.
std::string data_run(int from, int first, int step, int count) {
  // data_run(31, -1, -1, 25) gives "31:-1 30:-2" and so on down to "7:-25", the picture of 25
  // declared variables. The blank after the last entry does no harm, since expected_memory reads
  // the entries with >>.
  std::string out;
  for (int i = 0; i < count; ++i) out += std::to_string(from - i) + ":" + std::to_string(first + i * step) + " ";
  return out;
}

// One source text with everything its translation must leave behind. The rows are written as
// aggregates, so the order of the fields matters, and layout comes last because most rows leave it
// at its default.
struct Case {
  const char* name;
  // A line is 28 columns wide and the text runs straight on from column 28 to column 1 of the
  // next. AB in columns 27 and 28 followed by CD on the next line is therefore the single name
  // ABCD. The helper at() puts a token at a given column for such rows.
  std::vector<std::string> lines;
  CompileResult result;
  const char* message;  // UTF-8; "" on success
  // Lines count from 0 and columns from 1, so {1, 26} is column 26 of the second line. The
  // position is that of the token at which the translation gave up, which can lie after the cause:
  // in "BEGIN Y := 5 END." the undeclared Y is reported at column 14, where END starts. A text
  // that runs out is reported at column 28 of its last line. Rows that succeed carry a filler here
  // that is not compared.
  TextPosition position;
  // On an error this is the code laid down so far, unfinished addresses included. WRITE and READ
  // lay their instruction before they look at the item, so WRITE(X) with X undeclared leaves UD
  // 00; a forward jump whose target is not yet known stays HOP 00. A dot lays the STOP even where
  // the surrounding statement then reports a missing END, which is why some error rows end in
  // STOP.
  std::string code;
  // Variables and constants share one area that grows downward from cell 31, in the order they are
  // met. The first variable holds -1, the second -2 and so on; a constant holds its value in 16
  // bits, so 40000 becomes 40000 - 65536 = -25536. A constant used again keeps its cell only when
  // spelled the same: 5 and 05 take two.
  std::string data;
  // The first cell after the code, which equals the number of instructions laid down: 3 for HENT,
  // GEM, STOP, and 0 when the error came before any instruction.
  int code_end;
  // The rows marked loaded use lines that are short in the text itself. There the end of a line
  // also ends a name, so AB and CD on two lines are two names and the missing comma is an error.
  Layout layout = Layout::typed;
};

constexpr CompileResult ok = CompileResult::ok;
constexpr CompileResult error = CompileResult::error;
// Filler for rows that succeed; the test compares positions for errors only.
constexpr TextPosition none{0, 1};

// The names M to Y on the following line make it 25, the most that are accepted. One more, Z,
// starts in column 27 of that line, and there the row for the 26th variable expects its error.
const std::string kVars25a = "VAR A,B,C,D,E,F,G,H,I,J,K,L,";  // 12 names in 28 columns

// A condition subtracts and tests the sign or zero. For <, > and = a jump leads into the body and
// a HOP after it leads past, four cells in all; > swaps the operands, so X > 0 loads 0 and
// subtracts X. For <>, <= and >= the opposite test jumps past the body directly, which takes three
// cells. In "every relation" the first test is cells 0 to 3 with both jumps to 04, while the <>
// test is cells 12 to 14 with HNUL 15. An assignment takes one operator at most, so A + B * C
// fails at the *.
std::vector<Case> cases() {
  // Code grows upward from cell 0 and data downward from 31. When the two together reach 32 cells
  // the data moves up by 68, to 99 and downward, and the addresses of data in the code already
  // laid down follow: IND 31 becomes IND 99 and a constant in 30 is found in 98. Jump addresses
  // stay as they are. So 25 variables with 6 instructions still fit below, but a seventh starts
  // the move. After it one variable leaves room for 98 instructions; one that lands in cell 98,
  // next to the data, gives "Program for stort".
  return {
      // Scanner: spelling, ends of the text, the text after ".".
      {"capitals", {"BEGIN END."}, ok, "", none, "STOP", "", 1},
      {"small letters", {"begin end."}, ok, "", none, "STOP", "", 1},
      {"mixed letters", {"Begin End."}, ok, "", none, "STOP", "", 1},
      {"empty text", {""}, error, "Programafslut forventet", {0, 28}, "", "", 0},
      {"no dot, blanks after END", {"BEGIN END"}, error, "Programafslut forventet", {0, 28}, "", "", 0},
      {"no dot, END up to column 28", {"BEGIN", at("", 26, "END")}, error, "Programafslut forventet", {1, 26}, "", "", 0},
      {"END ends on the last but one character", {"BEGIN", at("", 25, "END")}, error, "Program kan ikke slutte her",
       {1, 25}, "", "", 0},
      {"; on the last but one character", {"BEGIN", at("X", 27, ";")}, error, "Program kan ikke slutte her", {1, 27}, "",
       "", 0},
      {"END. up to column 28", {"BEGIN", at("", 25, "END.")}, ok, "", none, "STOP", "", 1},
      {"dot in column 27", {"BEGIN", at("", 24, "END.")}, ok, "", none, "STOP", "", 1},
      {"text after the dot is never read", {"BEGIN END.  X_Y @é\t"}, ok, "", none, "STOP", "", 1},
      {"END in column 28, dot in column 1", {at("BEGIN", 26, "END"), ". WRITE(X_) @"}, ok, "", none, "STOP", "", 1},
      {"name across a line end", {at("VAR", 27, "AB"), "CD : INTEGER;", "BEGIN ABCD := 1 END."}, ok, "", none,
       "HENT 30, GEM 31, STOP", "31:-1 30:1", 3},
      {"half of a name across a line end", {at("VAR", 27, "AB"), "CD : INTEGER;", "BEGIN AB := 1 END."}, error,
       "Variabel ikke erklæret", {2, 15}, "HENT 30", "31:-1 30:1", 1},
      {"digit after a name in column 28", {at("VAR", 28, "X"), "1 : INTEGER; BEGIN X1 := 2", "END."}, ok, "", none,
       "HENT 30, GEM 31, STOP", "31:-1 30:2", 3},
      {"keyword across a line end", {at("VAR X : INTEGER;", 26, "BEG"), "IN READ(X) END."}, ok, "", none, "IND 31, STOP",
       "31:-1", 2},
      {"< in column 28 and = in column 1", {at("VAR X : INTEGER; BEGIN IF X", 28, "<"), "= 0 THEN WRITE(X) END."}, ok, "",
       none, "HENT 30, SUB 31, HNEG 04, UD 31, STOP", "31:-1 30:0", 5},
      {"=< is two tokens", {"VAR X : INTEGER;", "BEGIN IF X =< 1 THEN END."}, error, "Navn eller tal forventet", {1, 13},
       "", "31:-1", 0},
      {": = is two tokens", {"VAR X : INTEGER;", "BEGIN X : = 1 END."}, error, ":= forventet", {1, 9}, "", "31:-1", 0},
      {"underscore inside a name", {"VAR X_1 : INTEGER;"}, error, "Ulovligt tegn i navn", {0, 5}, "", "", 0},
      {"illegal character starts a token", {"BEGIN @ END."}, error, "Ulovligt tegn i navn", {0, 7}, "", "", 0},
      {"tab ends no name", {"BEGIN\tEND."}, error, "Ulovligt tegn i navn", {0, 1}, "", "", 0},
      {"accented letter in a name", {"VAR Xé : INTEGER;"}, error, "Ulovligt tegn i navn", {0, 5}, "", "", 0},
      {"illegal character inside a number", {"BEGIN WRITE(12#) END."}, error, "Ulovligt tegn i navn", {0, 13},
       "UD 00", "", 1},
      {"illegal character after the eighth", {"VAR ABCDEFGHI_ : INTEGER;"}, error, "Ulovligt tegn i navn", {0, 5}, "",
       "", 0},
      {"Danish letters, small and capital", {"VAR tæller, ØL, å : INTEGER;", "BEGIN TÆLLER := øl + Å END."}, ok, "",
       none, "HENT 30, ADD 29, GEM 31, STOP", "31:-1 30:-2 29:-3", 4},
      {"digit first is no name", {"BEGIN 2X := 1 END."}, error, "Syntaks-fejl", {0, 7}, "", "", 0},
      {"names significant in 8", {"VAR ABCDEFGHIJ,", "ABCDEFGHXY : INTEGER;"}, error, "Variabel allerede erklæret",
       {1, 1}, "", "31:-1", 0},
      {"same name in small letters", {"VAR X, x : INTEGER;"}, error, "Variabel allerede erklæret", {0, 8}, "", "31:-1",
       0},
      {"number cut to 8 digits", {"BEGIN WRITE(123456789) END."}, ok, "", none, "UD 31, STOP", "31:24910", 2},
      {"numbers kept in 16 bits", {"BEGIN WRITE(40000, 99999,", "40000) END."}, ok, "", none,
       "UD 31, UD 30, UD 31, STOP", "31:-25536 30:-31073", 4},
      {"5 and 05 are two constants", {"VAR X, Y : INTEGER;", "BEGIN X := 5; Y := 05;", "X := 5 END."}, ok, "", none,
       "HENT 29, GEM 31, HENT 28, GEM 30, HENT 29, GEM 31, STOP", "31:-1 30:-2 29:5 28:5", 7},
      {"loaded short lines end their names", {"VAR AB", "CD : INTEGER;"}, error, ", eller : forventet", {1, 1}, "",
       "31:-1", 0, Layout::loaded},
      {"loaded short lines", {"BEGIN", "END."}, ok, "", none, "STOP", "", 1, Layout::loaded},
      {"loaded END without dot", {"BEGIN", "END"}, error, "Programafslut forventet", {1, 28}, "", "", 0, Layout::loaded},

      // Declarations.
      {"THEN, DO and INTEGER as names", {"VAR THEN, DO, INTEGER :", "INTEGER;", "BEGIN IF THEN = DO THEN", "INTEGER := THEN END."},
       ok, "", none, "HENT 31, SUB 30, HNUL 04, HOP 06, HENT 31, GEM 29, STOP", "31:-1 30:-2 29:-3", 7},
      {"reserved word declared", {"VAR X, READ : INTEGER;"}, error, "Navn forventet", {0, 8}, "", "31:-1", 0},
      {"VAR BEGIN", {"VAR BEGIN END."}, error, "Navn forventet", {0, 5}, "", "", 0},
      {"no name before the colon", {"VAR : INTEGER;"}, error, "Navn forventet", {0, 5}, "", "", 0},
      {"other type", {"VAR X : REAL;"}, error, "forkert type (kun INTEGER kan benyttes)", {0, 9}, "", "31:-1", 0},
      {"no semicolon after INTEGER", {"VAR X : INTEGER BEGIN END."}, error, "; forventet", {0, 17}, "", "31:-1", 0},
      {"no comma between names", {"VAR X Y : INTEGER;"}, error, ", eller : forventet", {0, 7}, "", "31:-1", 0},
      {"comma before the colon", {"VAR A, : INTEGER;", "BEGIN END."}, ok, "", none, "STOP", "31:-1", 1},
      {"small type word", {"VAR X : integer;", "begin read(x) end."}, ok, "", none, "IND 31, STOP", "31:-1", 2},
      {"second group", {"VAR A : INTEGER;", "B : INTEGER;"}, error, "BEGIN forventet", {1, 1}, "", "31:-1", 0},
      {"second VAR", {"VAR X : INTEGER;", "VAR Y : INTEGER;"}, error, "BEGIN forventet", {1, 1}, "", "31:-1", 0},
      {"statement without BEGIN", {"VAR X : INTEGER; X := 1 END."}, error, "BEGIN forventet", {0, 18}, "", "31:-1", 0},
      {"END first", {"END."}, error, "BEGIN forventet", {0, 1}, "", "", 0},
      {"semicolon first", {"; BEGIN END."}, error, "BEGIN forventet", {0, 1}, "", "", 0},
      {"25 variables", {kVars25a, "M,N,O,P,Q,R,S,T,U,V,W,X,Y", ": INTEGER;", "BEGIN END."}, ok, "", none, "STOP",
       data_run(31, -1, -1, 25), 1},
      {"26th variable", {kVars25a, "M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z", ": INTEGER;", "BEGIN END."}, error,
       "For mange variabel", {1, 27}, "", data_run(31, -1, -1, 25), 0},

      // Statements.
      {"WRITE without (", {"VAR X : INTEGER;", "BEGIN WRITE X END."}, error, "( forventet", {1, 13}, "", "31:-1", 0},
      {"READ without (", {"BEGIN READ X END."}, error, "( forventet", {0, 12}, "", "", 0},
      {"WRITE of an undeclared name", {"BEGIN WRITE(X) END."}, error, "Variabel ikke erklæret", {0, 13}, "UD 00", "", 1},
      {"WRITE then dot", {"VAR X : INTEGER;", "BEGIN WRITE(X)."}, ok, "", none, "UD 31, STOP", "31:-1", 2},
      {"WRITE item then ;", {"VAR X : INTEGER;", "BEGIN WRITE(X; END."}, error, ", eller ) forventet", {1, 14},
       "UD 31", "31:-1", 1},
      {"WRITE of an operator", {"BEGIN WRITE(+) END."}, error, "Navn eller tal forventet", {0, 13}, "UD 00", "", 1},
      {"WRITE()", {"BEGIN WRITE() END."}, error, "Navn eller tal forventet", {0, 13}, "UD 00", "", 1},
      {"WRITE(1 2)", {"BEGIN WRITE(1 2) END."}, error, ", eller ) forventet", {0, 15}, "UD 31", "31:1", 1},
      {"READ of a number", {"BEGIN READ(5) END."}, error, "Navn på variabel forventet", {0, 12}, "IND 00", "", 1},
      {"READ()", {"BEGIN READ() END."}, error, "Navn på variabel forventet", {0, 12}, "IND 00", "", 1},
      {"assignment ends at the dot", {"VAR X : INTEGER;", "BEGIN X := 1."}, error, "aritmetrisk operator forventet",
       {1, 13}, "HENT 30, STOP", "31:-1 30:1", 2},
      {"signed number", {"VAR X : INTEGER;", "BEGIN X := -5 END."}, error, "Navn eller tal forventet", {1, 12}, "",
       "31:-1", 0},
      {"two operands", {"VAR X : INTEGER;", "BEGIN X := 1 2 END."}, error, "aritmetrisk operator forventet", {1, 14},
       "HENT 30", "31:-1 30:1", 1},
      {"undeclared target", {"BEGIN Y := 5 END."}, error, "Variabel ikke erklæret", {0, 14}, "HENT 31", "31:5", 1},
      {"undeclared DO as target", {"BEGIN DO := 1 END."}, error, "Variabel ikke erklæret", {0, 15}, "HENT 31", "31:1",
       1},
      {"lone names", {"BEGIN X; X END."}, ok, "", none, "STOP", "", 1},
      {"lone THEN", {"BEGIN THEN END."}, ok, "", none, "STOP", "", 1},
      {"lone name before ELSE in the block", {"BEGIN X ELSE END."}, error, "Sætningsafslut forventet", {0, 9}, "", "",
       0},
      {"assignment before ELSE in the block", {"VAR X : INTEGER;", "BEGIN X := 1 ELSE END."}, error,
       "Sætningsafslut forventet", {1, 14}, "HENT 30, GEM 31", "31:-1 30:1", 2},
      {"chain in the block", {"VAR A, B, C, X : INTEGER;", "BEGIN X := A + B * C END."}, error,
       "Sætningsafslut forventet", {1, 18}, "HENT 31, ADD 30, GEM 28", "31:-1 30:-2 29:-3 28:-4", 3},
      {"chain in a compound", {"VAR A, B, C, X : INTEGER;", "BEGIN BEGIN X := A + B * C", "END END."}, error,
       "Sætningsafslut forventet", {1, 24}, "HENT 31, ADD 30, GEM 28", "31:-1 30:-2 29:-3 28:-4", 3},
      {"every operator",
       {"VAR X : INTEGER;", "BEGIN X := X / 0;", "X := X - 1; X := X * 1;", "X := 1 + X END."},
       ok, "", none,
       "HENT 31, DIV 30, GEM 31, HENT 31, SUB 29, GEM 31, HENT 31, MULT 29, GEM 31, HENT 29, ADD 31, GEM 31, STOP",
       "31:-1 30:0 29:1", 13},
      {"dot inside a compound", {"VAR X : INTEGER;", "BEGIN BEGIN WRITE(X). END"}, error, "Sætningsafslut forventet",
       {1, 21}, "UD 31, STOP", "31:-1", 2},
      {"empty compounds", {"BEGIN BEGIN END END."}, ok, "", none, "STOP", "", 1},
      {"empty statements", {"BEGIN ; ; END END."}, ok, "", none, "STOP", "", 1},
      {"VAR as a statement", {"BEGIN VAR END."}, error, "Syntaks-fejl", {0, 7}, "", "", 0},
      {":= as a statement", {"BEGIN := END."}, error, "Syntaks-fejl", {0, 7}, "", "", 0},
      {"number as a statement", {"BEGIN 5 END."}, error, "Syntaks-fejl", {0, 7}, "", "", 0},

      // Conditions, IF and WHILE.
      {"condition on THEN", {"BEGIN IF THEN END."}, error, "Variabel ikke erklæret", {0, 10}, "", "", 0},
      {"bracket as first operand", {"VAR X : INTEGER;", "BEGIN IF ( X < 1 ) THEN END."}, error,
       "Navn eller tal forventet", {1, 10}, "", "31:-1", 0},
      {"no relational operator", {"VAR X : INTEGER;", "BEGIN IF X 1 THEN END."}, error, "RelationsOperator forventet",
       {1, 12}, "", "31:-1", 0},
      {"THEN as second operand", {"VAR X : INTEGER;", "BEGIN IF X < THEN END."}, error, "Variabel ikke erklæret",
       {1, 14}, "", "31:-1", 0},
      {"; as second operand", {"VAR X : INTEGER;", "BEGIN IF X < ; END."}, error, "Navn eller tal forventet", {1, 14},
       "", "31:-1", 0},
      {"IF without THEN", {"VAR X : INTEGER;", "BEGIN IF X = 1 DO END."}, error, "THEN forventet", {1, 16},
       "HENT 31, SUB 30, HNUL 04, HOP 00", "31:-1 30:1", 4},
      {"WHILE without DO", {"VAR X : INTEGER;", "BEGIN WHILE X > 0 THEN END."}, error, "DO forventet", {1, 19},
       "HENT 30, SUB 31, HNEG 04, HOP 00", "31:-1 30:0", 4},
      {"IF ending at the dot", {"VAR X, Y : INTEGER;", "BEGIN IF X = Y THEN", "WRITE(X)."}, error,
       "; eller END forventet", {2, 9}, "HENT 31, SUB 30, HNUL 04, HOP 06, UD 31, STOP", "31:-1 30:-2", 6},
      {"IF with a compound ending at the dot", {"VAR X, Y : INTEGER;", "BEGIN IF X = Y THEN BEGIN", "WRITE(X) END."},
       error, "; eller END forventet", {2, 13}, "HENT 31, SUB 30, HNUL 04, HOP 06, UD 31, STOP", "31:-1 30:-2", 6},
      {"ELSE after a compound",
       {"VAR X, Y : INTEGER;", "BEGIN IF X > 0 THEN BEGIN", "WRITE(X) END ELSE WRITE(Y)", "END."}, ok, "", none,
       "HENT 29, SUB 31, HNEG 04, HOP 06, UD 31, HOP 07, UD 30, STOP", "31:-1 30:-2 29:0", 8},
      {"ELSE belongs to the inner IF",
       {"VAR X : INTEGER;", "BEGIN IF X = 1 THEN", "IF X = 2 THEN WRITE(X)", "ELSE READ(X) END."}, ok, "", none,
       "HENT 31, SUB 30, HNUL 04, HOP 11, HENT 31, SUB 29, HNUL 08, HOP 10, UD 31, HOP 11, IND 31, STOP",
       "31:-1 30:1 29:2", 12},
      {"empty THEN part before ELSE", {"VAR X : INTEGER;", "BEGIN IF X = 1 THEN ELSE", "WRITE(X) END."}, error,
       "Syntaks-fejl", {1, 21}, "HENT 31, SUB 30, HNUL 04, HOP 00", "31:-1 30:1", 4},
      {"lone name as THEN part", {"VAR X : INTEGER;", "BEGIN IF X = 1 THEN X ELSE", "WRITE(X) END."}, ok, "", none,
       "HENT 31, SUB 30, HNUL 04, HOP 05, HOP 06, UD 31, STOP", "31:-1 30:1", 7},
      {"nested compounds in a loop",
       {"VAR X : INTEGER;", "BEGIN WHILE X < 5 DO BEGIN", "BEGIN READ(X) END;", "WRITE(X) END END."}, ok, "", none,
       "HENT 31, SUB 30, HNEG 04, HOP 07, IND 31, UD 31, HOP 00, STOP", "31:-1 30:5", 8},
      {"DO as a variable", {"VAR DO : INTEGER;", "BEGIN WHILE DO < 1 DO", "DO := DO + 1 END."}, ok, "", none,
       "HENT 31, SUB 30, HNEG 04, HOP 08, HENT 31, ADD 30, GEM 31, HOP 00, STOP", "31:-1 30:1", 9},
      {"every relation",
       {"VAR X, Y : INTEGER;", "BEGIN IF X < Y THEN;", "IF X > Y THEN;", "IF X = Y THEN;", "IF X <> Y THEN;",
        "IF X <= Y THEN;", "IF X >= Y THEN", "END."},
       ok, "", none,
       "HENT 31, SUB 30, HNEG 04, HOP 04, HENT 30, SUB 31, HNEG 08, HOP 08, HENT 31, SUB 30, HNUL 12, HOP 12, "
       "HENT 31, SUB 30, HNUL 15, HENT 30, SUB 31, HNEG 18, HENT 31, SUB 30, HNEG 21, STOP",
       "31:-1 30:-2", 22},

      {"ELSE after a loop body belongs to the IF",
       {"VAR X : INTEGER;", "BEGIN IF X = 1 THEN WHILE", "X < 2 DO X ELSE WRITE(X)", "END."}, ok, "", none,
       "HENT 31, SUB 30, HNUL 04, HOP 10, HENT 31, SUB 29, HNEG 08, HOP 09, HOP 04, HOP 11, UD 31, STOP",
       "31:-1 30:1 29:2", 12},
      {"ELSE after a loop in the block", {"VAR X : INTEGER;", "BEGIN WHILE X < 1 DO X := 1", "ELSE END."}, error,
       "Sætningsafslut forventet", {2, 1}, "HENT 31, SUB 30, HNEG 04, HOP 07, HENT 30, GEM 31, HOP 00", "31:-1 30:1",
       7},
      {"READ item missing after a comma", {"VAR X : INTEGER;", "BEGIN READ(X,) END."}, error,
       "Navn på variabel forventet", {1, 14}, "IND 31, IND 00", "31:-1", 2},
      {"WRITE of names and numbers", {"VAR X : INTEGER;", "BEGIN WRITE(X,5,X) END."}, ok, "", none,
       "UD 31, UD 30, UD 31, STOP", "31:-1 30:5", 4},
      {"<> across a line end", {at("VAR X : INTEGER; BEGIN IF X", 28, "<"), "> 0 THEN END."}, ok, "", none,
       "HENT 31, SUB 30, HNUL 03, STOP", "31:-1 30:0", 4},
      {">= across a line end", {at("VAR X : INTEGER; BEGIN IF X", 28, ">"), "= 0 THEN END."}, ok, "", none,
       "HENT 31, SUB 30, HNEG 03, STOP", "31:-1 30:0", 4},
      {":= across a line end", {at("VAR X : INTEGER; BEGIN X", 28, ":"), "= 3 END."}, ok, "", none,
       "HENT 30, GEM 31, STOP", "31:-1 30:3", 3},
      {"> = is two tokens", {"VAR X : INTEGER;", "BEGIN IF X > = 1 THEN END."}, error, "Navn eller tal forventet",
       {1, 14}, "", "31:-1", 0},
      {"second semicolon after the declarations", {"VAR X : INTEGER;;", "BEGIN END."}, error, "BEGIN forventet",
       {0, 17}, "", "31:-1", 0},
      // Code and data meeting.
      {"25 variables and 6 code cells", {kVars25a, "M,N,O,P,Q,R,S,T,U,V,W,X,Y", ": INTEGER;", "BEGIN READ(A,A,A,A,A) END."},
       ok, "", none, "IND 31 x5, STOP", data_run(31, -1, -1, 25), 6},
      {"the STOP is the 32nd cell",
       {kVars25a, "M,N,O,P,Q,R,S,T,U,V,W,X,Y", ": INTEGER;", "BEGIN READ(A,A,A,A,A,A) END."}, ok, "", none,
       "IND 99 x6, STOP", data_run(99, -1, -1, 25), 7},
      {"a constant is the 32nd cell",
       {kVars25a, "M,N,O,P,Q,R,S,T,U,V,W,X", ": INTEGER;", "BEGIN READ(A,A,A,A,A,A);", "WRITE(7) END."}, ok, "",
       none, "IND 99 x6, UD 75, STOP", data_run(99, -1, -1, 24) + "75:7", 8},
      {"an IND is the 32nd cell", joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 3), {"READ(X) END."}}), ok,
       "", none, "IND 99 x31, STOP", "99:-1", 32},
      {"a moved constant and relocation",
       joined({{"VAR X : INTEGER;", "BEGIN X := 7;"}, repeated(kRead10, 2), {"READ(X,X,X,X,X,X,X,X)", "END."}}), ok,
       "", none, "HENT 98, GEM 99, IND 99 x28, STOP", "98:7 99:-1", 31},
      {"HNEG of a condition starts the move",
       joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 2),
               {"READ(X,X,X,X,X,X,X,X);", "IF X < X THEN WRITE(X)", "END."}}),
       ok, "", none, "IND 99 x28, HENT 99, SUB 99, HNEG 32, HOP 33, UD 99, STOP", "99:-1", 34},
      {"constant of a condition starts the move",
       joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 3), {"IF X < 5 THEN WRITE(X)", "END."}}), ok, "",
       none, "IND 99 x30, HENT 99, SUB 98, HNEG 34, HOP 35, UD 99, STOP", "99:-1 98:5", 36},
      {"97 code cells after the move",
       joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 9), {"READ(X,X,X,X,X,X,X) END."}}), ok, "", none,
       "IND 99 x97, STOP", "99:-1", 98},
      {"the STOP in the last free cell",
       joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 9), {"READ(X,X,X,X,X,X,X,X) END."}}), error,
       "Program for stort", {11, 26}, "IND 99 x98, STOP", "99:-1", 99},
      {"an IND in the last free cell",
       joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 9), {"READ(X,X,X,X,X,X,X,X,X) END."}}), error,
       "Program for stort", {11, 21}, "IND 99 x98, IND 00", "99:-1", 99},
      {"25 constants",
       {"BEGIN WRITE(1,2,3,4,5,6,7,8,", "9,10,11,12,13,14,15,16,17,", "18,19,20,21,22,23,24,25)", "END."}, ok, "",
       none, "UD 99, UD 98, UD 97, UD 96, UD 95, UD 94, UD 93, UD 92, UD 91, UD 90, UD 89, UD 88, UD 87, UD 86, "
             "UD 85, UD 84, UD 83, UD 82, UD 81, UD 80, UD 79, UD 78, UD 77, UD 76, UD 75, STOP",
       data_run(99, 1, 1, 25), 26},
      {"26th constant",
       {"BEGIN WRITE(1,2,3,4,5,6,7,8,", "9,10,11,12,13,14,15,16,17,", "18,19,20,21,22,23,24,25,26)", "END."}, error,
       "For mange talkonstanter", {2, 25},
       "UD 99, UD 98, UD 97, UD 96, UD 95, UD 94, UD 93, UD 92, UD 91, UD 90, UD 89, UD 88, UD 87, UD 86, "
       "UD 85, UD 84, UD 83, UD 82, UD 81, UD 80, UD 79, UD 78, UD 77, UD 76, UD 75, UD 00",
       data_run(99, 1, 1, 25), 26},
  };
}

// Each row is translated and then compared in full: outcome, memory, end mark, P and beeps. Errors
// are checked as closely as successes, because the half-finished code and data they leave are part
// of what is expected.
TEST(HandDerived, TranslationsOfSourceFragments) {
  for (const Case& c : cases()) {
    // All rows share this one test, so the trace is what names the row in a failure message.
    SCOPED_TRACE(c.name);
    // Columns are counted in characters, not bytes, hence cp(): the æ in tæller takes two bytes in
    // UTF-8 but one column. A line that is too long would shift every position worked out for its
    // row, so this stops the test at once instead of reporting misleading differences.
    for (const std::string& l : c.lines) ASSERT_LE(cp(l).size(), static_cast<std::size_t>(kLineWidth));
    // The fixture is built anew for each row, so no cell, name or beep is left over from the row
    // before.
    CompilerFixture f(c.lines, c.layout);
    f.translate_quietly();
    const CompileRecord& r = f.record();
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(utf8(r.error_message), c.message);
    if (c.result == CompileResult::error) {
      EXPECT_EQ(r.error_position, c.position)
          << "at line " << r.error_position.line << " column " << r.error_position.column;
      // The flag must go with the outcome: set when there is a position to show, clear after a
      // successful translation, whatever the position then holds.
      EXPECT_TRUE(r.error_position_flag);
    } else {
      EXPECT_FALSE(r.error_position_flag);
    }
    const std::map<int, int> expected = expected_memory(c.code, c.data);
    // The whole memory is walked, not just the cells the row lists. An instruction written too
    // far, or data left behind at 31 after the move to 99, shows up as a cell that should have
    // been empty.
    for (int a = 0; a < kCellCount; ++a) {
      const auto it = expected.find(a);
      EXPECT_EQ(f.cell(a), it == expected.end() ? kEmptyCell : it->second) << "cell " << a;
    }
    EXPECT_EQ(f.code_end(), c.code_end);
    // P is 1 after a successful translation and 0 after a failed one.
    EXPECT_EQ(f.h.program.machine.p, c.result == CompileResult::ok ? 1 : 0);
    // One beep for the error, one for the data move.
    EXPECT_EQ(f.beeps(), (c.result == CompileResult::error ? 1 : 0) + (f.symbols().data_moved ? 1 : 0));
    // Moved data starts at cell 99, and the code in these rows reaches cell 98 at the furthest, so
    // cell 99 is filled exactly when the data has moved.
    EXPECT_EQ(f.symbols().data_moved, f.cell(99) != kEmptyCell);
  }
}

// Each instruction remembers the line of the token most recently read when
// it was laid down.
TEST(HandDerived, SourceLineMapOfTheExample) {
  CompilerFixture f({"VAR X, Y : INTEGER;", "BEGIN", "READ(X);", "Y := X * 2;", "WHILE Y > 0 DO", "Y := Y - 1;",
                     "WRITE(Y)", "END."});
  f.translate_quietly();
  // If the translation failed, the comparisons below would only bury the cause, so the test ends
  // here.
  ASSERT_EQ(f.record().result, CompileResult::ok);
  // X and Y take cells 31 and 30, the constants 2, 0 and 1 take 29, 28 and 27. The loop loads 0
  // and subtracts Y: a negative result enters the body at 08, otherwise HOP 12 leaves for the
  // WRITE. HOP 04 at the end of the body returns to the condition.
  const std::map<int, int> expected = expected_memory(
      "IND 31, HENT 31, MULT 29, GEM 30, HENT 28, SUB 30, HNEG 08, HOP 12, HENT 30, SUB 27, GEM 30, HOP 04, UD 30, "
      "STOP",
      "31:-1 30:-2 29:2 28:0 27:1");
  for (int a = 0; a < kCellCount; ++a) {
    const auto it = expected.find(a);
    EXPECT_EQ(f.cell(a), it == expected.end() ? kEmptyCell : it->second) << "cell " << a;
  }
  const std::vector<int> lines{2, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 6, 7};
  for (std::size_t a = 0; a < lines.size(); ++a)
    EXPECT_EQ(f.h.program.machine.source_line_map[a], lines[a]) << "cell " << a;
}

// With the panel at the top of memory only the moved variable is drawn:
// no "??" and no name lands outside the panel's 32 cells.
TEST(HandDerived, OnlyCellsInThePanelAreDrawn) {
  // Three lines of ten READ items and one more make 31 IND instructions; with X that is 32 cells,
  // so the last IND moves X from cell 31 to cell 99.
  CompilerFixture f(joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 3), {"READ(X) END."}}));
  // The panel shows 32 cells, here 68 to 99. X is therefore in its last cell after the move, while
  // the code from cell 0 upward is outside it.
  f.h.program.panels.panel_start = 68;
  f.h.program.panels.instruction_view = true;  // so the translation does not redraw the whole panel
  // This variant of the call draws as it translates; the other tests here use translate_quietly
  // and look at memory alone.
  f.translate_on_screen_quietly();
  ASSERT_EQ(f.record().result, CompileResult::ok);
  EXPECT_ROW(f.h, 21, 71, "(     X)");
  // Every position in rows 5 to 22 and columns 29 to 80 must be blank, except the eight columns 71
  // to 78 of row 21 where the name of X was just checked. A cell outside the panel that was drawn
  // anyway would leave a character somewhere in this area.
  for (int row = 5; row <= 22; ++row)
    for (int col = 29; col <= 80; ++col)
      if (!(row == 21 && col >= 71 && col <= 78)) {
        EXPECT_EQ(f.h.screen().at(col, row).ch, ' ') << "column " << col << " row " << row;
      }
}

}  // namespace
}  // namespace zirpo::testing
