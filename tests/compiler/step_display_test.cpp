// The translation as the user sees it: StepOversætter's prompts and
// highlight, Oversætter's pause, and the error shown beside the text.

#include "compiler/compiler_fixture.h"
#include "compiler/symbols.h"

namespace zirpo::testing {
namespace {

const std::string kFirstPrompt = " MELLEMRUM: Start oversættelse" + std::string(29, ' ') + "ESC: stop oversætter";
const std::string kNextPrompt = " MELLEMRUM: Fortsæt med næste led" + std::string(26, ' ') + "ESC: stop oversætter";
const std::string kPausePrompt = " MELLEMRUM: genoptag oversættelse" + std::string(14, ' ') + "ESC: stop oversættelse";

constexpr std::uint8_t kNormal = attr_of(colour::light_grey, colour::black);
constexpr std::uint8_t kSwapped = attr_of(colour::black, colour::light_grey);

TEST(StepTranslation, PromptsHighlightAndEscape) {
  Harness h;
  load_at_main_menu(h, {"BEGIN", "WRITE(5)", "END."});
  h.script().type("zs").then([&] {
    EXPECT_ROW(h, 24, 1, kFirstPrompt);
    EXPECT_ROW(h, 1, 32, " STEPOVERSÆTTER ");
    EXPECT_EQ(h.attr(1, 6), kNormal);  // nothing highlighted yet
  }).key(' ').then([&] {
    EXPECT_ROW(h, 24, 1, kNextPrompt);
    EXPECT_ROW(h, 6, 1, "BEGIN");
    for (int col = 1; col <= 5; ++col) EXPECT_EQ(h.attr(col, 6), kSwapped) << col;
    EXPECT_EQ(h.attr(6, 6), kNormal);
  }).key(' ').then([&] {
    EXPECT_EQ(h.attr(1, 6), kNormal);  // BEGIN back to plain
    EXPECT_EQ(h.attr(1, 7), kSwapped);  // WRITE
    EXPECT_EQ(h.attr(6, 7), kNormal);
  }).ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.shell.help_shown);
    EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
  }).ext(scan::f1).then([&] {
    // Hiding the box repaints the view and highlights the same token again.
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_ROW(h, 7, 1, "WRITE(5)");
    EXPECT_EQ(h.attr(1, 7), kSwapped);
    EXPECT_EQ(h.attr(1, 6), kNormal);
  }).ext(scan::down).key('x').then([&] {
    EXPECT_ROW(h, 24, 1, kNextPrompt);  // none of these ends the wait
    EXPECT_EQ(h.program.panels.panel_start, 1);
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::aborted);
    EXPECT_ROW(h, 4, 1, " Oversættelse afbrudt  - Tryk på en tast ");
    for (int col = 1; col <= 28; ++col) EXPECT_EQ(h.attr(col, 7), kNormal) << col;
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
    EXPECT_TRUE(h.program.step.stepping);  // stays set after an abort
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(StepTranslation, SuccessLeavesNoHighlightAndClearsTheStepFlag) {
  Harness h;
  load_at_main_menu(h, {"BEGIN END."});
  h.script().type("zs");
  for (int i = 0; i < 3; ++i) h.script().key(' ');  // after BEGIN, END and "."
  h.script().then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::ok);
    EXPECT_ROW(h, 4, 1, " Oversættelse afsluttet uden fejl. Tryk på en tast ");
    for (int col = 1; col <= 28; ++col) EXPECT_EQ(h.attr(col, 6), kNormal) << col;
    EXPECT_FALSE(h.program.step.stepping);
    EXPECT_EQ(h.program.machine.cells[0], 100);
  });
  EXPECT_EQ(h.run(), -1);
}

// The help box shown at a step wait stays whole while the steps go on and
// after Esc: the highlighted token is drawn under it, not over it.
TEST(StepTranslation, TheHelpBoxStaysWholeWhileStepping) {
  Harness h;
  load_at_main_menu(h, {"BEGIN WRITE(5)", "END."});
  h.script().type("zs").key(' ').ext(scan::f1);
  for (int i = 0; i < 3; ++i) {
    h.script().key(' ').then([&] {
      EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
      EXPECT_ROW(h, 8, 3, "│    TOM     0    │");
    });
  }
  h.script().key(key::esc).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::aborted);
    EXPECT_ROW(h, 6, 3, "┌──Instruktioner──┐");
  });
  h.run();
}

// Steprun sets the step flag again; hiding the help box afterwards must not
// bring back a highlight from the finished translation.
TEST(StepTranslation, NoHighlightComesBackAfterSteprun) {
  Harness h;
  load_at_main_menu(h, {"BEGIN", "END."});
  h.script().type("zs");
  for (int i = 0; i < 3; ++i) h.script().key(' ');
  h.script().key(' ');                         // the success message
  h.script().type("s").key(key::esc);           // Steprun, stopped at once
  h.script().ext(scan::f1).ext(scan::f1).then([&] {
    EXPECT_TRUE(h.program.step.stepping);
    for (int row = 6; row <= 7; ++row)
      for (int col = 1; col <= 26; ++col) EXPECT_EQ(h.attr(col, row), kNormal) << col << "," << row;
  });
  EXPECT_EQ(h.run(), -1);
}

TEST(StepTranslation, EscapeAfterAnErrorInTheSameScanAborts) {
  Harness h;
  load_at_main_menu(h, {"BEGIN #"});
  h.script().type("zs").key(' ').then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::error);
  }).key(key::esc).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::aborted);
    EXPECT_EQ(utf8(h.program.compiler.record.error_message), "Oversættelse afbrudt");
  });
  h.run();
}

TEST(StepTranslation, TheViewFollowsTheScannerDown) {
  Harness h;
  std::vector<std::string> lines{"BEGIN"};
  for (int i = 0; i < 20; ++i) lines.push_back("");
  lines.push_back("END.");
  load_at_main_menu(h, lines);
  h.script().type("zs").key(' ').key(' ').then([&] {
    // END on line 21: the view top has moved to 6, so it is on row 21.
    EXPECT_EQ(h.program.text.view.view_top, 6);
    EXPECT_EQ(h.attr(1, 21), kSwapped);
    EXPECT_ROW(h, 21, 1, "END.");
  });
  h.run();
}

TEST(Translation, AKeyPausesOversaetter) {
  Harness h;
  load_at_main_menu(h, {"BEGIN END."});
  h.script().type("zo").key('x').then([&] {
    EXPECT_ROW(h, 24, 1, kPausePrompt);
  }).ext(scan::f1).key(' ').idle(CompilerFixture::kNever).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::ok);
    EXPECT_FALSE(h.program.shell.help_shown);  // F1 does nothing at this pause
    EXPECT_ROW(h, 24, 1, std::string(80, ' '));
  });
  h.run();
}

TEST(Translation, EscapeAtThePauseStops) {
  Harness h;
  load_at_main_menu(h, {"BEGIN END."});
  h.script().type("zo").key(key::esc).idle(CompilerFixture::kNever).then([&] {
    EXPECT_EQ(h.program.compiler.record.result, CompileResult::aborted);
    EXPECT_ROW(h, 4, 1, " Oversættelse afbrudt  - Tryk på en tast ");
  });
  h.run();
}

TEST(Translation, AnErrorIsShownBesideItsLine) {
  Harness h;
  load_at_main_menu(h, {"VAR X : INTEGER;", "BEGIN", "WRITE(Y)", "END."});
  h.script().type("zo").idle(CompilerFixture::kNever).then([&] {
    EXPECT_ROW(h, 4, 1, " Variabel ikke erklæret  Tryk på ESC ");
    EXPECT_ROW(h, 8, 27, "◄");
    EXPECT_EQ(h.screen().cursor_column, 7);
    EXPECT_EQ(h.screen().cursor_row, 8);
    const CompileRecord& r = h.program.compiler.record;
    EXPECT_EQ(r.error_position, (TextPosition{2, 7}));
    EXPECT_TRUE(r.error_position_flag);
  }).key('x').then([&] {
    EXPECT_ROW(h, 8, 27, "◄");  // only Esc ends the wait
  }).key(key::esc).then([&] {
    EXPECT_ROW(h, 8, 27, " ");
    EXPECT_ROW(h, 4, 1, std::string(80, ' '));
    // The editor opens by itself with its cursor on the error.
    EXPECT_ROW(h, 1, 37, " EDIT ");
    EXPECT_EQ(h.screen().cursor_column, 7);
    EXPECT_EQ(h.screen().cursor_row, 8);
    EXPECT_FALSE(h.program.compiler.record.error_position_flag);
  });
  h.run();
}

TEST(Translation, NameDisplayAndPendingOperand) {
  CompilerFixture f({"VAR A, LANGTNAVN : INTEGER;", "BEGIN WHILE A < 1 DO", "A := 1 END."});
  Program& p = f.h.program;
  f.h.script().idle(CompilerFixture::kNever);
  f.translate_on_screen();
  ASSERT_EQ(f.record().result, CompileResult::ok);
  EXPECT_ROW(f.h, 21, 71, "(     A)");
  EXPECT_ROW(f.h, 20, 71, "(LANGTN)");
  EXPECT_EQ(f.h.attr(71, 21), attr_of(p.console.roles.panel));

  // A pending operand shows "??" in the base colours until it is patched.
  const TranslationPlace at = translation_place(p);
  ProgramScreen program_screen(p);
  ScreenListener screen(at, program_screen);
  Translation t{p.text, p.machine, p.compiler, screen};
  const int c = code_end_mark(t);
  emit(t, OpCode::hop, kPendingOperand);
  EXPECT_EQ(f.cell(c), 1000);
  EXPECT_ROW(f.h, 6 + c % 16, c < 16 ? 60 : 76, "??");
  EXPECT_EQ(f.h.attr(c < 16 ? 60 : 76, 6 + c % 16), kNormal);
  patch(t, c, 42);
  EXPECT_EQ(f.cell(c), 1042);
}

}  // namespace
}  // namespace zirpo::testing
