/*
 * Tests the title screen, both on its own and at the start of a whole program. TitleFixture starts
 * a console and calls the screen directly; a callback queued before the key looks at the cells
 * during the wait, and GlyphLogHost keeps the glyph reads and definitions in order. The tests with
 * a Harness run the program instead, to see which keys get through to the main menu and what a
 * break does during the title and after it.
 */
#include "title/title_screen.h"

#include <set>
#include <vector>

#include "support/harness.h"
#include "title/title_glyphs.h"

namespace zirpo::testing {
namespace {

constexpr std::uint8_t kOnBlue = attr_of(colour::light_cyan, colour::blue);
constexpr std::uint8_t kGreyOnBlue = attr_of(colour::light_grey, colour::blue);

// A headless host that keeps every glyph request in order.
class GlyphLogHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  struct Request {
    enum class Kind { read, define } kind;
    std::uint8_t code;
    GlyphShape shape;
  };
  GlyphShape read_glyph(std::uint8_t code) override {
    requests.push_back({Request::Kind::read, code, {}});
    return HeadlessHost::read_glyph(code);
  }
  void define_glyph(std::uint8_t code, const GlyphShape& shape) override {
    requests.push_back({Request::Kind::define, code, shape});
    HeadlessHost::define_glyph(code, shape);
  }
  std::vector<Request> requests;
};

// The title screen on its own, on a freshly started console.
struct TitleFixture {
  explicit TitleFixture(int display_kind = 0, bool redefinable = false) : host(display_kind) {
    host.redefinable_glyphs = redefinable;
    start_console(program.console, host);
  }
  bool show() { return show_title_screen(program.console, program.host); }
  const Screen& screen() const { return program.console.screen; }

  // Members are built in the order they stand in, so program has to come after the host, file
  // system and printer it is made from.
  GlyphLogHost host;
  FixedFileSystem fs;
  RecordingPrinter printer;
  Program program{host, fs, printer};
};

// A new host has had nothing defined, so it returns the shapes a restore has to bring back.
GlyphShape rom_shape(std::uint8_t code) { return HeadlessHost().read_glyph(code); }

bool is_block_or_shade(std::uint8_t ch) { return ch == ' ' || (ch >= 0xB0 && ch <= 0xB2) || (ch >= 0xDB && ch <= 0xDF); }

TEST(TitleScreen, TextsPositionsAndColoursWithOrdinaryCharacters) {
  TitleFixture t;
  // Queued ahead of the key, so the checks run while the title screen is still up and waiting for
  // it.
  t.host.then([&] {
    const Screen& s = t.screen();
    // ZIRPO in full, upper and lower half blocks.
    EXPECT_EQ(row_text(s, 4, 23, 50), "▀▀▀█  ▀██▀  █▀▀▄  █▀▀▄  ▄▀▀▄");
    EXPECT_EQ(row_text(s, 5, 23, 50), " ▄▀    ██   █▄▄▀  █▄▄▀  █  █");
    EXPECT_EQ(row_text(s, 6, 23, 50), "█▄▄▄  ▄██▄  █ ▀▄  █     ▀▄▄▀");
    for (int row = 4; row <= 6; ++row) {
      EXPECT_EQ(row_text(s, row, 1, 22), std::string(22, ' '));
      EXPECT_EQ(row_text(s, row, 51, 69), std::string(19, ' '));
      for (int col = 23; col <= 50; ++col) EXPECT_EQ(s.at(col, row).attr, kOnBlue) << col << "," << row;
    }
    // Stops at column 69 because the picture begins at 70: 21 blanks, 30 characters of text and 18
    // blanks.
    EXPECT_EQ(row_text(s, 8, 1, 69), "                     P R O G R A M    M A S K I N E" + std::string(18, ' '));
    EXPECT_EQ(s.at(22, 8).attr, kOnBlue);
    EXPECT_EQ(s.at(51, 8).attr, kOnBlue);
    EXPECT_EQ(row_text(s, 24), std::string(63, ' ') + "TRYK PÅ EN TAST  ");
    for (int col = 64; col <= 78; ++col) EXPECT_EQ(s.at(col, 24).attr, kOnBlue);

    // The picture: block and shade characters in light grey, ink in every row.
    for (int row = 3; row <= 8; ++row) {
      bool ink = false;
      for (int col = 70; col <= 73; ++col) {
        EXPECT_TRUE(is_block_or_shade(s.at(col, row).ch)) << col << "," << row;
        EXPECT_EQ(s.at(col, row).attr, kGreyOnBlue);
        ink = ink || s.at(col, row).ch != ' ';
      }
      EXPECT_TRUE(ink) << "picture row " << row;
    }
    // Everything else is blank on blue.
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kColumns; ++col) EXPECT_EQ(s.at(col, row).attr >> 4, colour::blue);
    EXPECT_EQ(row_text(s, 1), std::string(80, ' '));
    EXPECT_EQ(row_text(s, 7, 1, 69), std::string(69, ' '));
    EXPECT_EQ(row_text(s, 25), std::string(80, ' '));
  });
  t.host.key(' ');
  EXPECT_TRUE(t.show());
  EXPECT_TRUE(t.host.requests.empty());  // a host without its own glyphs is never asked
  EXPECT_TRUE(t.host.script_done());
}

TEST(TitleScreen, LeavesTheScreenClearedOnBlue) {
  TitleFixture t(0, true);
  t.host.key('x');
  EXPECT_TRUE(t.show());
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kColumns; ++col) {
      EXPECT_EQ(t.screen().at(col, row).ch, ' ');
      EXPECT_EQ(t.screen().at(col, row).attr >> 4, colour::blue);
    }
  EXPECT_EQ(t.program.console.x, 1);
  EXPECT_EQ(t.program.console.y, 1);
}

TEST(TitleScreen, OwnGlyphsAreSavedDefinedAndRestored) {
  struct Case {
    int display_kind;
    const TitleGlyphTable& table;
  };
  for (const Case& k : {Case{0, title_glyphs_8()}, Case{1, title_glyphs_8()}, Case{2, title_glyphs_10()},
                        Case{3, title_glyphs_10()}, Case{7, title_glyphs_10()}}) {
    SCOPED_TRACE(k.display_kind);
    TitleFixture t(k.display_kind, true);
    const auto read_request = GlyphLogHost::Request::Kind::read;
    const auto define = GlyphLogHost::Request::Kind::define;
    t.host.then([&] {
      // While the screen waits: every code read first, then defined from the table in increasing order.
      const auto& req = t.host.requests;
      ASSERT_EQ(req.size(), 2u * kTitleGlyphCount);
      // The order of the reads is left open; the set shows that no code is read twice and that
      // they run from 0xA0 to 0xC8. The definitions further down must come in rising order, entry
      // i going to code 0xA0 + i.
      std::set<int> read;
      for (int i = 0; i < kTitleGlyphCount; ++i) {
        EXPECT_EQ(req[static_cast<std::size_t>(i)].kind, read_request);
        read.insert(req[static_cast<std::size_t>(i)].code);
      }
      EXPECT_EQ(read.size(), static_cast<std::size_t>(kTitleGlyphCount));
      EXPECT_EQ(*read.begin(), 0xA0);
      EXPECT_EQ(*read.rbegin(), 0xC8);
      for (int i = 0; i < kTitleGlyphCount; ++i) {
        const auto& r = req[static_cast<std::size_t>(kTitleGlyphCount + i)];
        EXPECT_EQ(r.kind, define);
        EXPECT_EQ(r.code, 0xA0 + i);
        EXPECT_EQ(r.shape, k.table[static_cast<std::size_t>(i)]) << "code " << 0xA0 + i;
      }
      // The logo is drawn with its pieces, the picture with its tiles.
      const Screen& s = t.screen();
      // Blocks and blanks alone would pass the test in the loop, so at least one of the logo's own
      // pieces has to turn up as well.
      bool pieces = false;
      for (int row = 4; row <= 6; ++row)
        for (int col = 23; col <= 50; ++col) {
          const std::uint8_t ch = s.at(col, row).ch;
          EXPECT_TRUE(ch == ' ' || ch == 0xDB || ch == 0xDC || ch == 0xDF || (ch >= 0xA0 && ch <= 0xAD))
              << col << "," << row;
          pieces = pieces || (ch >= 0xA0 && ch <= 0xAD);
        }
      EXPECT_TRUE(pieces);
      // Tiles are numbered row by row from 0xB1: (70,3) holds 0xB1, (70,4) holds 0xB5 and (73,8)
      // holds 0xB1 + 20 + 3 = 0xC8, the last redefined code.
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(s.at(70 + j, 3 + i).ch, 0xB1 + 4 * i + j);
      EXPECT_EQ(row_text(s, 24, 64, 78), "TRYK PÅ EN TAST");
    });
    t.host.key(key::enter);
    EXPECT_TRUE(t.show());

    // A third batch has come since the key, made up of definitions only. Comparing the host's
    // glyphs afterwards shows that they put the old shapes back.
    ASSERT_EQ(t.host.requests.size(), 3u * kTitleGlyphCount);
    for (std::size_t i = 2 * kTitleGlyphCount; i < t.host.requests.size(); ++i)
      EXPECT_EQ(t.host.requests[i].kind, define);
    for (int code = 0xA0; code <= 0xC8; ++code)
      EXPECT_EQ(t.host.glyphs.at(static_cast<std::uint8_t>(code)), rom_shape(static_cast<std::uint8_t>(code)))
          << "code " << code;
  }
}

TEST(TitleGlyphs, ShapesFillTheirCellsOnlyAndTheTwoSizesDiffer) {
  struct Case {
    const TitleGlyphTable& table;
    std::uint16_t below_cell;
  };
  // The values in a shape have 16 bits, and the mask names the low ones that must be set: eight
  // for the first table, six for the second. That leaves the upper 8 or 10 bits for the drawing.
  for (const Case& k : {Case{title_glyphs_8(), 0x00FF}, Case{title_glyphs_10(), 0x003F}}) {
    for (const GlyphShape& shape : k.table)
      for (std::uint16_t row : shape) EXPECT_EQ(row & k.below_cell, k.below_cell);
  }
  EXPECT_NE(title_glyphs_8(), title_glyphs_10());
  EXPECT_EQ(&title_glyph_table(0), &title_glyphs_8());
  EXPECT_EQ(&title_glyph_table(1), &title_glyphs_8());
  EXPECT_EQ(&title_glyph_table(2), &title_glyphs_10());
  EXPECT_EQ(&title_glyph_table(3), &title_glyphs_10());
  // The robot's head and body tiles are not blank.
  const GlyphShape blank8 = [] {
    GlyphShape s{};
    s.fill(0x00FF);
    return s;
  }();
  // Tile codes become table positions by taking off 0xA0: 0xB6 gives entry 22 and 0xBF entry 31.
  for (int tile : {0xB1 + 4 * 1 + 1, 0xB1 + 4 * 3 + 2}) EXPECT_NE(title_glyphs_8()[static_cast<std::size_t>(tile - 0xA0)], blank8);
}

TEST(TitleScreen, ExtendedKeyIsReadWhole) {
  // The loop variable shares its name with the namespace; scan::right below still works because a
  // name before :: is looked up among namespaces and types, not variables.
  for (std::uint8_t scan : {scan::down, scan::f1, scan::pgdn}) {
    SCOPED_TRACE(static_cast<int>(scan));
    Harness h;
    h.script().ext(scan).then([&] {
      EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));  // Edit still selected
      EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    }).ext(scan::right).then([&] {
      EXPECT_EQ(h.attr(10, 3), attr_of(colour::black, colour::light_grey));  // the first menu key acts
      EXPECT_EQ(h.attr(2, 3), attr_of(colour::light_grey, colour::black));
    });
    // A result of -1 means the script ran out while the program was still running, as it must here
    // because no key leaves the menu.
    EXPECT_EQ(h.run(), -1);
  }
}

bool screen_shows(const Screen& s, std::string_view utf8_text) {
  return screen_dump(s).find(utf8_text) != std::string::npos;
}

TEST(TitleScreen, BreakDuringTheWaitEndsTheProgram) {
  for (bool redefinable : {false, true}) {
    SCOPED_TRACE(redefinable);
    Harness h;
    h.host.redefinable_glyphs = redefinable;
    // A key with both parts zero is the break. The blank after it must stay unread, which is what
    // script_done checks below.
    h.script().raw(HostKey{0, 0}).key(' ');
    EXPECT_EQ(h.run(), 255);
    EXPECT_TRUE(screen_shows(h.screen(), "^C")) << screen_dump(h.screen());
    EXPECT_FALSE(screen_shows(h.screen(), "ZIRPO start"));
    EXPECT_FALSE(h.host.script_done());  // nothing after the break was read
    // A break must restore the old shapes just as an ordinary key does. The second condition skips
    // the loop for the host without redefinable glyphs.
    for (int code = 0xA0; code <= 0xC8 && redefinable; ++code)
      EXPECT_EQ(h.host.glyphs.at(static_cast<std::uint8_t>(code)), rom_shape(static_cast<std::uint8_t>(code)));
  }
}

TEST(TitleScreen, BreakAfterTheTitleIsAnIgnoredKey) {
  Harness h;
  // The blank ends the title, so the same break now reaches the menu, where it must change neither
  // the selection nor the rows checked here.
  h.script().key(' ').raw(HostKey{0, 0}).then([&] {
    EXPECT_FALSE(screen_shows(h.screen(), "^C"));
    EXPECT_EQ(h.attr(2, 3), attr_of(colour::black, colour::light_grey));
    EXPECT_ROW(h, 1, 35, " HOVEDMENU ");
    EXPECT_ROW(h, 4, 1, std::string(80, ' '));
  }).ext(scan::right).then([&] { EXPECT_EQ(h.attr(10, 3), attr_of(colour::black, colour::light_grey)); });
  EXPECT_EQ(h.run(), -1);
  EXPECT_FALSE(h.program.console.break_exit);
}

}  // namespace
}  // namespace zirpo::testing
