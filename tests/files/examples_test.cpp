// The example programs shipped with the package (examples/), loaded as a
// pupil loads them, translated and run.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/harness.h"

namespace zirpo::testing {
namespace {

std::string example_bytes(const std::string& name) {
  std::ifstream in(std::string(ZIRPO_EXAMPLES_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The six rows of the output screen, right-trimmed.
std::vector<std::string> output_screen(const Harness& h) {
  std::vector<std::string> rows;
  for (int r = 15; r <= 20; ++r) {
    std::string s = h.row(r, 33, 47);
    s.erase(s.find_last_not_of(' ') + 1);
    rows.push_back(s);
  }
  return rows;
}

constexpr int kNever = 1 << 30;  // no key arrives while the program runs on

struct Example {
  const char* file;
  int lines;
  std::vector<const char*> input;      // numbers typed at IND
  std::vector<std::string> output;     // the output screen after the run
};

TEST(Examples, LoadTranslateAndRun) {
  const std::vector<Example> examples = {
      {"NEDTAEL.ZPA", 10, {"3"}, {"5", "4", "3", "2", "1", "0"}},
      {"SUM.ZPA", 6, {"2", "40"}, {">>2", ">>40", "42", "", "", ""}},
      {"STOERST.ZPA", 8, {"4", "9"}, {">>4", ">>9", "9", "", "", ""}},
      {"TABEL.ZPA", 11, {"7"}, {"35", "42", "49", "56", "63", "70"}},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.file);
    const std::string bytes = example_bytes(e.file);
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    Harness h;
    h.fs.add_file(e.file, bytes);
    HeadlessHost& s = h.script().key(' ').type("fl").type(e.file).key(key::enter).then([&] {
      EXPECT_EQ(h.program.text.last_line, e.lines - 1);
      EXPECT_EQ(h.program.files.current_file_name, e.file);
    });
    s.type("zo").idle(kNever).then([&] {
      EXPECT_ROW(h, 4, 1, " Oversættelse afsluttet uden fejl. Tryk på en tast ");
    });
    s.key(' ').type("r");
    for (const char* number : e.input) s.idle(kNever).type(number).key(key::enter);
    s.idle(kNever).then([&] {
      EXPECT_ROW(h, 3, 1, " Maskinkodeprogram afsluttet - Tryk på ESC");
      EXPECT_EQ(output_screen(h), e.output);
    });
    h.run();
  }
}

// The countdown of the README's tour makes exactly the code its screen shows.
TEST(Examples, CountdownMakesTheTourCode) {
  Harness h;
  h.fs.add_file("NEDTAEL.ZPA", example_bytes("NEDTAEL.ZPA"));
  h.script().key(' ').type("fl").type("nedtael").key(key::enter).type("zo").idle(kNever).then([&] {
    const std::vector<int> code = {831, 231, 629, 330, 228, 530, 1208, 1013, 230, 527, 330, 930, 1004, 100};
    for (std::size_t a = 0; a < code.size(); ++a) EXPECT_EQ(h.program.machine.cells[a], code[a]) << a;
    EXPECT_EQ(h.program.machine.cells[27], 1);
    EXPECT_EQ(h.program.machine.cells[29], 2);
  });
  h.run();
}

// The first lesson's program with a mistake: the missing ";" is reported at
// the next line, and Esc opens the editor there.
TEST(Examples, ErrorProgramStopsAtTheMissingSemicolon) {
  Harness h;
  h.fs.add_file("FEJL.ZPA", example_bytes("FEJL.ZPA"));
  h.script().key(' ').type("fl").type("fejl").key(key::enter).type("zo").idle(kNever).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::error);
    EXPECT_EQ(h.program.compiler.record.error_position.line, 3);
    EXPECT_ROW(h, 4, 1, " Sætningsafslut forventet  Tryk på ESC");
    EXPECT_EQ(h.screen().at(27, 9).ch, 17);  // ◄ beside "Y := X + 1;"
  });
  h.run();
}

}  // namespace
}  // namespace zirpo::testing
