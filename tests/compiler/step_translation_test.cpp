// StepOversætter and Oversætter worked out by hand: the token highlighted
// at each wait, the view that follows it, Esc and F1 at the waits, the pause
// for a key.

#include <optional>
#include <string>
#include <vector>

#include "compiler/compiler_fixture.h"

namespace zirpo::testing {
namespace {

constexpr std::uint8_t kPlain = attr_of(colour::light_grey, colour::black);
constexpr std::uint8_t kInverse = attr_of(colour::black, colour::light_grey);
const std::string kStart = " MELLEMRUM: Start oversættelse" + std::string(29, ' ') + "ESC: stop oversætter";
const std::string kNext = " MELLEMRUM: Fortsæt med næste led" + std::string(26, ' ') + "ESC: stop oversætter";

// The text as typed, put in once the main menu is up.
void type_text(Harness& h, const std::vector<std::string>& lines) {
  h.script().key(' ').then([&h, lines] {
    TextBuffer& t = h.program.text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      t.last_line = static_cast<int>(i);
      store_line(t, static_cast<int>(i), cp(lines[i]));
      t.records[t.index[i]].length = kLineWidth;
    }
  });
}

struct Span {
  int row, first, last;  // screen row, columns
};

// Exactly the cells of the spans in the editor area are drawn swapped.
void expect_highlight(const Harness& h, const std::vector<Span>& spans) {
  for (int row = 6; row <= 21; ++row)
    for (int col = 1; col <= 28; ++col) {
      bool in = false;
      for (const Span& s : spans) in = in || (row == s.row && col >= s.first && col <= s.last);
      EXPECT_EQ(h.attr(col, row), in ? kInverse : kPlain) << "column " << col << " row " << row;
    }
}

void expect_highlight(const Harness& h, std::optional<Span> span) {
  expect_highlight(h, span ? std::vector<Span>{*span} : std::vector<Span>{});
}

// At each wait the token the parser has just used is highlighted; the
// memory beside it holds what that token caused.
TEST(HandDerivedSteps, TheTokenShownAtEachWait) {
  Harness h;
  type_text(h, {"VAR X : INTEGER;", "BEGIN IF X < 1 THEN", at("", 26, "END"), "."});
  const std::vector<std::optional<Span>> shown{
      std::nullopt,  Span{6, 1, 3},  Span{6, 5, 5},   Span{6, 7, 7},   Span{6, 9, 15},  Span{6, 16, 16}, Span{7, 1, 5},
      Span{7, 7, 8}, Span{7, 10, 10}, Span{7, 12, 12}, Span{7, 14, 14}, Span{7, 16, 19}, Span{8, 26, 28}};
  h.script().type("zs");
  for (std::size_t i = 0; i < shown.size(); ++i) {
    h.script().then([&h, &shown, i] {
      SCOPED_TRACE("wait " + std::to_string(i + 1));
      EXPECT_ROW(h, 24, 1, i == 0 ? kStart : kNext);
      expect_highlight(h, shown[i]);
      if (i == 2) {
        EXPECT_ROW(h, 21, 71, "(     X)");
        EXPECT_EQ(h.attr(71, 21), attr_of(h.program.console.roles.panel));
      }
      if (i == 10 || i == 11) {  // the false jump of the condition waits for its target
        EXPECT_ROW(h, 9, 60, "??");
        EXPECT_EQ(h.attr(60, 9), kPlain);
        EXPECT_EQ(h.attr(61, 9), kPlain);
      }
      if (i == 12) {
        EXPECT_ROW(h, 9, 55, "HOP   4");
        EXPECT_EQ(h.attr(60, 9), attr_of(h.program.console.roles.panel));
        EXPECT_EQ(h.program.machine.cells[4], 100);
      }
    });
    h.script().key(' ');
  }
  h.script().then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::ok);
    EXPECT_ROW(h, 4, 1, " Oversættelse afsluttet uden fejl. Tryk på en tast ");
    expect_highlight(h, std::nullopt);
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  });
  EXPECT_EQ(h.run(), -1);
}

// Esc at a step wait aborts there and leaves nothing highlighted; an
// extended key whose second code is 27 does the same.
TEST(HandDerivedSteps, EscapeAtEveryKindOfStepWait) {
  for (int waits = 1; waits <= 4; ++waits)
    for (bool extended : {false, true}) {
      SCOPED_TRACE(std::to_string(waits) + (extended ? " extended" : ""));
      Harness h;
      type_text(h, {"BEGIN WRITE(5) END."});
      h.script().type("zs");
      for (int i = 1; i < waits; ++i) h.script().key(' ');
      if (extended) h.script().ext(key::esc);
      else h.script().key(key::esc);
      h.script().then([&] {
        EXPECT_EQ(h.program.compiler.record.result, CompileResult::aborted);
        EXPECT_EQ(utf8(h.program.compiler.record.error_message), "Oversættelse afbrudt");
        expect_highlight(h, std::nullopt);
        EXPECT_EQ(h.program.machine.p, 0);
        // Nothing after the wait is emitted: UD goes out once the wait
        // after reading "(" is over.
        EXPECT_EQ(h.program.machine.cells[0], waits >= 4 ? 900 : kEmptyCell);
      });
      EXPECT_EQ(h.run(), -1);
    }
}

// The data move's wait takes any key, Esc too, and the translation goes on.
TEST(HandDerivedSteps, EscapeAtTheDataMoveWaitGoesOn) {
  Harness h;
  type_text(h, joined({{"VAR X : INTEGER;", "BEGIN"}, repeated(kRead10, 3), {"READ(X) END."}}));
  h.script().type("zo").idle(CompilerFixture::kNever).then([&] {
    EXPECT_ROW(h, 3, 1, " Variable flyttes til bunden af lager - Tryk på en tast");
    EXPECT_EQ(h.attr(40, 3), kPlain);
    EXPECT_EQ(h.attr(41, 3), kInverse);
    EXPECT_EQ(h.attr(55, 3), kInverse);
  }).key(key::esc).idle(CompilerFixture::kNever).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::ok);
    EXPECT_EQ(h.program.machine.cells[99], -1);
    EXPECT_EQ(h.program.machine.cells[31], 100);
  });
  EXPECT_EQ(h.run(), -1);
}

// The view goes down with the scanner, one line at a time, as far as the
// line the scanner stands on; a name across a line end is shown on both.
TEST(HandDerivedSteps, TheViewFollowsANameAcrossALineEnd) {
  Harness h;
  std::vector<std::string> lines{"BEGIN"};
  for (int i = 1; i <= 15; ++i) lines.push_back("");
  lines.push_back(at("", 27, "XY"));
  lines.push_back("Z; END.");
  type_text(h, lines);
  h.script().type("zs").key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 0);
    expect_highlight(h, Span{6, 1, 5});
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 2);
    expect_highlight(h, std::vector<Span>{{20, 27, 28}, {21, 1, 1}});
    EXPECT_ROW(h, 21, 1, "Z; END.");
  }).key(' ').then([&] {
    expect_highlight(h, Span{21, 2, 2});
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.text.view.view_top, 2);
    expect_highlight(h, Span{21, 4, 6});
    EXPECT_EQ(h.program.machine.cells[0], 100);
  }).key(' ').then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::ok);
    expect_highlight(h, std::nullopt);
  });
  EXPECT_EQ(h.run(), -1);
}

// F1 at a step wait shows the help box and keeps waiting; the second F1
// puts the text and its highlight back, and the steps go on from there.
TEST(HandDerivedSteps, HelpAtAStepWait) {
  Harness h;
  type_text(h, {"BEGIN WRITE(5) END."});
  h.script().type("zs").key(' ').key(' ').ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_ROW(h, 24, 1, kNext);
  }).ext(scan::f1).then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 1, "BEGIN WRITE(5) END.");
    expect_highlight(h, Span{6, 7, 11});
  }).key(' ').then([&] {
    expect_highlight(h, Span{6, 12, 12});
  });
  EXPECT_EQ(h.run(), -1);
}

// Oversætter stops only for a key: any key but Space and Esc keeps it
// paused, an extended Space goes on.
TEST(HandDerivedSteps, OversaetterPausesForAKey) {
  const std::string pause = " MELLEMRUM: genoptag oversættelse" + std::string(14, ' ') + "ESC: stop oversættelse";
  Harness h;
  type_text(h, {"VAR X : INTEGER;", "BEGIN READ(X) END."});
  h.script().type("zo").key('q').then([&] {
    EXPECT_ROW(h, 24, 1, pause);
    EXPECT_FALSE(h.program.step.stepping);
  }).key('j').key(key::enter).then([&] {
    EXPECT_ROW(h, 24, 1, pause);
  }).ext(key::space).idle(CompilerFixture::kNever).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::ok);
    EXPECT_ROW(h, 4, 1, " Oversættelse afsluttet uden fejl. Tryk på en tast ");
    EXPECT_EQ(h.program.machine.cells[0], 831);
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  });
  EXPECT_EQ(h.run(), -1);
}

// "Program kan ikke slutte her" ends the steps like a success: the step
// flag is cleared, but the last highlight stays with the error.
TEST(HandDerivedSteps, ProgramCannotEndHereInSteps) {
  Harness h;
  type_text(h, {"BEGIN", at("", 25, "END")});
  h.script().type("zs").key(' ').then([&] {
    expect_highlight(h, Span{6, 1, 5});  // END has been read: the next wait is the last
  }).key(' ').then([&] {
    for (int col = 1; col <= 5; ++col) EXPECT_EQ(h.attr(col, 6), kInverse) << col;
    EXPECT_ROW(h, 7, 27, "◄");
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::error);
    EXPECT_EQ(utf8(h.program.compiler.record.error_message), "Program kan ikke slutte her");
    EXPECT_EQ(h.program.compiler.record.error_position, (TextPosition{1, 25}));
    EXPECT_FALSE(h.program.step.stepping);
  });
  EXPECT_EQ(h.run(), -1);
}

}  // namespace
}  // namespace zirpo::testing
