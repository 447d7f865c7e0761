// Print from the menu worked out by hand: a ready printer, one that is not
// ready, one that fails in the middle, Esc while printing; the whole screen
// after each key.

#include "shell/main_screen_expected.h"

namespace zirpo::testing {
namespace {

// The line ends every listing opens with, then the header and the rule. With no file name the
// header is 5 + 16 + 22 = 43 columns. The text is UTF-8 here; cp() turns it into the printer's
// bytes when it is compared.
const std::string kListingStart = "\r\n     ZIRPO OVERSÆTTER" + std::string(22, ' ') + "\r\n      " + repeat("═", 38) +
                                  "\r\n\r\n\r\n\r\n";

// Cuts or pads to 28 and indents by six, so BEGIN gets 23 trailing blanks. resize counts UTF-8
// bytes before cp() runs, so a line with Æ would come out one column short.
std::string listing_line(const std::string& text) {
  std::string t = text;
  t.resize(28, ' ');
  return "      " + t + "\r\n";
}

TEST(HandDerivedShell, PrintWithAReadyPrinter) {
  Harness h;
  type_program(h, {"BEGIN", "END."});
  h.script().type("p").idle(100000).then([&] {
    // Print is the seventh item of the menu bar and stays selected after the listing.
    Expected e = main_screen(1, 7);
    editor_view(e, {"BEGIN", "END."});
    EXPECT_SCREEN(h, e);
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.printer.output, cp(kListingStart + listing_line("BEGIN") + listing_line("END.") + "\r\n\r\n\r\n"));
}

// The ready test is the first write, so a refusal there leaves the output empty. The Down key does
// two things: it scrolls the panel and counts as a retry, which brings up the box again.
TEST(HandDerivedShell, PrinterNotReadyRetryThenAbort) {
  Harness h;
  h.printer.ready = false;
  auto box = [&] {
    Expected e = main_screen();
    status(e, "PRINT");
    e.fill(1, 80, 3, kNormal);
    message_box(e, kAlert, {"", "Printer ikke klar", "G)entag  eller  A)fbryd", ""});
    EXPECT_SCREEN(h, e);
  };
  h.script().key(' ').type("p").then(box).ext(scan::down).then([&] {
    // The extended key is retry; the scroll happened on the way.
    Expected e = main_screen(1, 1, [] { MachineLook m; m.panel_start = 1; return m; }());
    status(e, "PRINT");
    e.fill(1, 80, 3, kNormal);
    message_box(e, kAlert, {"", "Printer ikke klar", "G)entag  eller  A)fbryd", ""});
    EXPECT_SCREEN(h, e);
  });
  h.script().key('a').then([&] {
    // The scroll made while the box was open outlives the abort.
    MachineLook m;
    m.panel_start = 1;
    EXPECT_SCREEN(h, main_screen(1, 7, m));
  });
  EXPECT_EQ(h.run(), -1);
  EXPECT_EQ(h.printer.output, "");
  // One beep for each of the two boxes.
  EXPECT_EQ(h.host.bells, 2);
}

TEST(HandDerivedShell, PrinterFailsInTheMiddle) {
  for (char answer : {' ', 'A'}) {
    SCOPED_TRACE(answer);
    Harness h;
    h.printer.fail_at_unit = 3;  // the first line end after the rule
    h.printer.fail_times = 1;
    type_program(h, {"BEGIN", "END."});
    h.script().type("p").then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, {"BEGIN", "END."});
      status(e, "PRINT");
      e.fill(1, 80, 3, kNormal).put(1, 3, "Der udskrives på printer", kNormal);
      message_box(e, kAlert, {"", "Printer ikke klar", "G)entag  eller  A)fbryd", ""});
      EXPECT_SCREEN(h, e);
    });
    // Both answers end on the same screen; only the printer's output tells a retry from an abort.
    h.script().key(static_cast<std::uint8_t>(answer)).idle(100000).then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, {"BEGIN", "END."});
      EXPECT_SCREEN(h, e);
    });
    EXPECT_EQ(h.run(), -1);
    const std::string full = cp(kListingStart + listing_line("BEGIN") + listing_line("END.") + "\r\n\r\n\r\n");
    // Four line ends of two bytes follow the rule, hence 8. The length is taken after cp(), since
    // ═ is three bytes in UTF-8 but one in the listing.
    if (answer == ' ') EXPECT_EQ(h.printer.output, full);
    else EXPECT_EQ(h.printer.output, full.substr(0, cp(kListingStart).size() - 8));  // up to the rule
  }
}

TEST(HandDerivedShell, EscDuringPrinting) {
  for (char answer : {'n', 'j'}) {
    SCOPED_TRACE(answer);
    Harness h;
    type_program(h, kProgram);
    // One key is taken after each text line: q is swallowed after the first, and Esc opens the box
    // after the second.
    h.script().type("p").key('q').key(key::esc).then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, kProgram);
      status(e, "PRINT");
      e.fill(1, 80, 3, kNormal).put(1, 3, "Der udskrives på printer", kNormal);
      message_box(e, kDialog, {"", "Ønskes printeroutput", "stoppet (j/n)?", ""});
      EXPECT_SCREEN(h, e);
    });
    h.script().key(static_cast<std::uint8_t>(answer)).idle(100000).then([&] {
      Expected e = main_screen(1, 7);
      editor_view(e, kProgram);
      EXPECT_SCREEN(h, e);
    });
    EXPECT_EQ(h.run(), -1);
    std::string body;
    for (std::size_t i = 0; i < kProgram.size(); ++i)
      if (answer == 'n' || i < 2) body += listing_line(kProgram[i]);
    // Stopping with j still sends the three closing line ends, unlike A in the printer box.
    EXPECT_EQ(h.printer.output, cp(kListingStart + body + "\r\n\r\n\r\n"));
  }
}

}  // namespace
}  // namespace zirpo::testing
