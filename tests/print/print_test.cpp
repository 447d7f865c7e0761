#include <initializer_list>
#include <string>
#include <string_view>

#include "print/print.h"
#include "support/harness.h"

namespace zirpo::testing {
namespace {

const std::string crlf = "\r\n";
const std::string indent(6, ' ');

std::string line_ends(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += crlf;
  return s;
}

// A line as the editor leaves it: 28 characters with trailing blanks.
std::string editor_line(std::string_view utf8_text) {
  std::string s = cp(utf8_text);
  s.resize(kLineWidth, ' ');
  return s;
}

// The program text and file name, set once start-up has cleared them.
void set_program(Harness& h, std::initializer_list<std::string_view> utf8_lines, std::string_view file_name) {
  h.script().then([&h, lines = std::vector<std::string_view>(utf8_lines), file_name] {
    TextBuffer& t = h.program.text;
    int n = 0;
    for (std::string_view l : lines) {
      if (n > 0) insert_line(h.program.text, n);
      store_line(t, n++, editor_line(l));
    }
    h.program.files.current_file_name = cp(file_name);
  });
}

// The listing of the three-line program below, for OPG1.ZPA.
std::string opg1_listing() {
  return crlf + cp("     ZIRPO OVERSÆTTER              OPG1.ZPA") + crlf +
         cp("      ══════════════════════════════════════") + line_ends(4) +
         cp("      VAR A: INTEGER;             ") + crlf + cp("      BEGIN READ(A); WRITE(A)     ") + crlf +
         cp("      END. { Ærø og Åbenrå }      ") + crlf + line_ends(3);
}

void set_opg1(Harness& h) {
  set_program(h, {"VAR A: INTEGER;", "BEGIN READ(A); WRITE(A)", "END. { Ærø og Åbenrå }"}, "OPG1.ZPA");
}

// Units: 0 ready test, 1 header, 2 rule, 3-6 line ends, 7.. text lines.
constexpr int kFirstTextUnit = 7;

TEST(Print, ListingBytesForOpg1) {
  Harness h;
  h.script().key(' ');
  set_opg1(h);
  h.script().type("p").idle(1000);
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.printer.output, opg1_listing());
  // The rule has no line end of its own; each line end is a unit of its own.
  ASSERT_EQ(h.printer.units.size(), 13u);
  EXPECT_EQ(h.printer.units[2], indent + std::string(38, '\xCD'));
  EXPECT_EQ(h.printer.units[3], crlf);
  EXPECT_EQ(h.printer.units[kFirstTextUnit], cp("      VAR A: INTEGER;             \r\n"));
  EXPECT_EQ(h.printer.jobs_ended, 1);
  EXPECT_EQ(h.printer.jobs_abandoned, 0);
}

TEST(Print, HeaderPadsTheFileNameToColumn43) {
  struct Case {
    std::string_view name;
    std::size_t blanks;
  };
  const Case cases[] = {
      {"", 22}, {"OPG1.ZPA", 14}, {"A", 21}, {"ABCDEFGHIJKLMNOPQRSTU", 1}, {"ABCDEFGHIJKLMNOPQRSTUV", 0},
      {"C:\\KURSUS\\OPGAVER\\OPG12.ZPA", 0},
  };
  for (const Case& c : cases) {
    Harness h;
    h.script().key(' ');
    set_program(h, {"BEGIN END."}, c.name);
    h.script().type("p").idle(1000);
    h.run();
    ASSERT_GE(h.printer.units.size(), 2u) << c.name;
    EXPECT_EQ(h.printer.units[1], cp("     ZIRPO OVERSÆTTER") + std::string(c.blanks, ' ') + std::string(c.name) + crlf)
        << "name \"" << c.name << "\"";
  }
}

TEST(Print, FreshBufferPrintsOneBlankLine) {
  Harness h;
  h.script().key(' ').type("p").idle(1000);
  h.run();
  EXPECT_EQ(h.printer.output, crlf + cp("     ZIRPO OVERSÆTTER") + std::string(22, ' ') + crlf + indent +
                                  std::string(38, '\xCD') + line_ends(4) + indent + std::string(28, ' ') + crlf +
                                  line_ends(3));
}

TEST(Print, LinesArePrintedExactlyAsHeld) {
  Harness h;
  h.script().key(' ').then([&] {
    store_line(h.program.text, 0, "A:=1");  // a short record, as Load may leave it
  });
  h.script().type("p").idle(1000);
  h.run();
  ASSERT_EQ(h.printer.units.size(), 11u);
  EXPECT_EQ(h.printer.units[kFirstTextUnit], "      A:=1\r\n");
}

TEST(Print, ScreenWhilePrinting) {
  Harness h;
  h.script().key(' ');
  set_opg1(h);
  // The check runs at the first key test, after the first text line.
  h.script().type("p").then([&] {
    EXPECT_ROW(h, 1, 21, std::string(16, ' ') + " PRINT " + std::string(17, ' '));
    EXPECT_EQ(h.attr(37, 1), attr_of(colour::white, colour::red));
    EXPECT_ROW(h, 3, 1, "Der udskrives på printer" + std::string(56, ' '));
    EXPECT_EQ(h.printer.units.size(), 8u);
  });
  h.script().idle(1000);
  h.run();
  EXPECT_EQ(h.printer.output, opg1_listing());
}

// Back in the main menu the menu bar covers the whole of row 3 again: no
// letter of "Der udskrives på printer" stays in column 1.
TEST(Print, TheMenuBarAfterPrintingLeavesNoTrace) {
  Harness h;
  h.script().key(' ');
  set_opg1(h);
  h.script().type("p").idle(1000).then([&] {
    EXPECT_ROW(h, 3, 1, " Edit    ZirpoOversætter    Run    Steprun   Nulstil    File    Print   Afslut  ");
  });
  h.run();
}

TEST(Print, NotReadyBoxAndAbortPrintsNothing) {
  for (char abort_key : {'a', 'A'}) {
    Harness h;
    h.printer.ready = false;
    h.script().key(' ');
    set_opg1(h);
    h.script().type("p").then([&] {
      EXPECT_ROW(h, 10, 15, "Printer ikke klar");
      EXPECT_ROW(h, 11, 12, "G)entag  eller  A)fbryd");
      EXPECT_ROW(h, 9, 7, "╔══════════════════════════════╗");
      EXPECT_EQ(h.attr(15, 10), attr_of(h.program.console.roles.alert));
      // Nothing on row 3 yet: the listing has not begun.
      EXPECT_ROW(h, 3, 1, std::string(80, ' '));
      EXPECT_ROW(h, 1, 37, " PRINT ");
    });
    h.script().key(static_cast<std::uint8_t>(abort_key)).then([&] {
      EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
      EXPECT_ROW(h, 10, 1, std::string(28, ' ') + "║");  // the box is gone
    });
    EXPECT_EQ(h.run(), -1);
    EXPECT_EQ(h.printer.writes, 1) << abort_key;
    EXPECT_EQ(h.printer.output, "");
    EXPECT_EQ(h.printer.jobs_ended, 0);
    EXPECT_EQ(h.printer.jobs_abandoned, 1);
  }
}

TEST(Print, ReadyTestRepeatsUntilThePrinterTakesIt) {
  Harness h;
  h.printer.refuse_first = 3;
  h.script().key(' ');
  set_opg1(h);
  // Any key but A retries; an extended key counts as retry, its scan code
  // read with it.
  h.script().type("p").key('g').ext(scan::f1).then([&] {
    EXPECT_EQ(h.printer.writes, 3);
    EXPECT_ROW(h, 10, 15, "Printer ikke klar");
  });
  h.script().key(key::esc).idle(1000);
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.printer.writes, 4 + 12);
  EXPECT_EQ(h.printer.output, opg1_listing());  // the ready line end reached the printer once
  EXPECT_FALSE(h.program.shell.help_shown);
}

TEST(Print, FailureInTheMiddleRetriesThatUnit) {
  // Each kind of unit: the header, the rule, a line end, a text line, a
  // closing line end.
  for (int unit : {1, 2, 4, kFirstTextUnit + 1, 11}) {
    Harness h;
    h.printer.fail_at_unit = unit;
    h.printer.fail_times = 2;
    h.script().key(' ');
    set_opg1(h);
    // Keys only when the box asks: the key test after each text line sees none.
    h.script().type("p").idle(3).key('g').then([&] { EXPECT_ROW(h, 10, 15, "Printer ikke klar"); });
    h.script().key('G').idle(1000);
    h.run();
    EXPECT_EQ(h.printer.output, opg1_listing()) << "unit " << unit;
    EXPECT_EQ(h.printer.writes, 13 + 2);
    EXPECT_EQ(h.printer.jobs_ended, 1);
  }
}

TEST(Print, AbortInTheMiddleSendsNothingMore) {
  for (int unit : {1, 2, 4, kFirstTextUnit + 1, 11}) {
    Harness h;
    h.printer.fail_at_unit = unit;
    h.printer.fail_times = 100;
    h.script().key(' ');
    set_opg1(h);
    h.script().type("p").then([&] { EXPECT_ROW(h, 3, 1, "Der udskrives på printer"); });
    h.script().idle(3).key('a').idle(1000);
    h.run();
    std::string expected;
    const std::string full = opg1_listing();
    ASSERT_EQ(h.printer.units.size(), static_cast<std::size_t>(unit)) << "unit " << unit;
    for (const std::string& u : h.printer.units) expected += u;
    EXPECT_EQ(full.substr(0, expected.size()), expected);
    EXPECT_EQ(h.printer.writes, unit + 1);
    EXPECT_EQ(h.printer.jobs_ended, 0);
    EXPECT_EQ(h.printer.jobs_abandoned, 1);
  }
}

TEST(Print, EscAnsweredNoGoesOn) {
  Harness h;
  h.script().key(' ');
  set_opg1(h);
  // No key after the first line; Esc after the second.
  h.script().type("p").idle(1).key(key::esc).then([&] {
    EXPECT_ROW(h, 10, 13, "Ønskes printeroutput");
    EXPECT_ROW(h, 11, 16, "stoppet (j/n)?");
    EXPECT_EQ(h.attr(13, 10), attr_of(h.program.console.roles.dialog.fg, h.program.console.roles.alert.bg));
    EXPECT_EQ(h.printer.units.size(), static_cast<std::size_t>(kFirstTextUnit + 2));
  });
  h.script().key('x').key('n').then([&] {
    EXPECT_ROW(h, 10, 1, std::string(28, ' ') + "║");
    EXPECT_EQ(h.host.bells, 2);  // the box's beep, then 'x'
  });
  h.script().idle(1000);
  h.run();
  EXPECT_EQ(h.printer.output, opg1_listing());
}

// The terminal host looks at the keyboard only at every 32nd key test
// during Run; the key test after each printed line must not depend on that.
TEST(Print, EscIsSeenAfterTheLineWhenTheHostThinsItsPolls) {
  Harness h;
  h.host.poll_stride = 32;
  h.script().key(' ');
  set_program(h, {"BEGIN", "A:=1;", "A:=2;", "A:=3;", "A:=4;", "A:=5;", "END."}, "OPG1.ZPA");
  h.script().type("p").idle(1).key(key::esc).then([&] {
    EXPECT_ROW(h, 10, 13, "Ønskes printeroutput");
    EXPECT_ROW(h, 11, 16, "stoppet (j/n)?");
    EXPECT_EQ(h.printer.units.size(), static_cast<std::size_t>(kFirstTextUnit + 2));
  });
  h.script().key('j').idle(1000).then([&] { EXPECT_ROW(h, 1, 35, " HOVEDMENU "); });
  h.run();
  EXPECT_EQ(h.printer.units.size(), static_cast<std::size_t>(kFirstTextUnit + 2 + 3));
  EXPECT_EQ(h.printer.jobs_ended, 1);
}

TEST(Print, EscAnsweredYesStopsTheTextButEndsTheListing) {
  for (char yes : {'j', 'J', 'y', 'Y'}) {
    Harness h;
    h.script().key(' ');
    set_opg1(h);
    h.script().type("p").idle(1).key(key::esc).key(static_cast<std::uint8_t>(yes)).idle(1000);
    h.run();
    const std::string full = opg1_listing();
    const std::string third_line = cp("      END. { Ærø og Åbenrå }      ") + crlf;
    const std::size_t at = full.find(third_line);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(h.printer.output, full.substr(0, at) + line_ends(3)) << yes;
    EXPECT_EQ(h.printer.jobs_ended, 1);
  }
}

TEST(Print, OtherKeysWhilePrintingAreSwallowed) {
  Harness h;
  h.script().key(' ');
  set_opg1(h);
  // 'e' would open the editor and F1 the help box if they reached the menu.
  h.script().type("p").key('e').ext(scan::f1).then([&] {
    EXPECT_EQ(h.printer.units.size(), static_cast<std::size_t>(kFirstTextUnit + 3));
  });
  h.script().idle(1000).then([&] {
    EXPECT_FALSE(h.program.shell.help_shown);
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_EQ(h.attr(65, 3), attr_of(colour::black, colour::light_grey));  // Print still selected
  });
  h.run();
  EXPECT_EQ(h.printer.output, opg1_listing());
}

TEST(Print, EachCommandIsOneJob) {
  Harness h;
  h.script().key(' ');
  set_opg1(h);
  h.script().type("p").idle(100).type("p").idle(100);
  h.run();
  EXPECT_EQ(h.printer.output, opg1_listing() + opg1_listing());
  EXPECT_EQ(h.printer.jobs_ended, 2);
}

}  // namespace
}  // namespace zirpo::testing
