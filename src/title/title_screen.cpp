#include "title/title_screen.h"

#include "console/cp865.h"
#include "console/key_press.h"
#include "title/title_glyphs.h"

namespace zirpo {
namespace {

// The title's own shapes, or the host's characters when it cannot redefine them.
enum class GlyphMode { own, host };

constexpr int kLogoColumn = 23, kLogoRow = 4;
constexpr int kPictureColumn = 70, kPictureRow = 3;
constexpr int kSubtitleRow = 8;
constexpr int kPromptColumn = 64, kPromptRow = 24;

std::uint8_t title_code(int k) { return static_cast<std::uint8_t>(kFirstTitleGlyph + k); }

void define_title_glyphs(Host& host, const TitleGlyphTable& shapes) {
  for (int k = 0; k < kTitleGlyphCount; ++k) host.define_glyph(title_code(k), shapes[static_cast<std::size_t>(k)]);
}

template <typename Row>
void write_cells(Console& c, int column, int row, const Row& cells) {
  move_cursor(c, column, row);
  for (std::uint8_t ch : cells) write_char(c, ch);
}

void draw_logo(Console& c, const LogoCells& logo) {
  set_foreground(c, colour::light_cyan);
  for (int r = 0; r < kLogoRows; ++r) write_cells(c, kLogoColumn, kLogoRow + r, logo[static_cast<std::size_t>(r)]);
}

void draw_picture(Console& c, GlyphMode mode) {
  set_foreground(c, colour::light_grey);
  for (int i = 0; i < kPictureRows; ++i) {
    std::array<std::uint8_t, kPictureColumns> row{};
    for (int j = 0; j < kPictureColumns; ++j)
      row[static_cast<std::size_t>(j)] = mode == GlyphMode::own
                                             ? static_cast<std::uint8_t>(kFirstPictureTile + kPictureColumns * i + j)
                                             : block_picture()[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    write_cells(c, kPictureColumn, kPictureRow + i, row);
  }
}

// One key, both halves of an extended one, so that nothing is left over
// for the first menu. False when the break combination ended the wait.
bool wait_for_key(Console& c) {
  read_key_press(c);
  return !c.break_exit;
}

}  // namespace

bool show_title_screen(Console& c, Host& host) {
  set_background(c, colour::blue);

  const GlyphMode mode = host.glyphs_redefinable() ? GlyphMode::own : GlyphMode::host;
  TitleGlyphTable saved{};
  if (mode == GlyphMode::own) {
    for (int k = 0; k < kTitleGlyphCount; ++k) saved[static_cast<std::size_t>(k)] = host.read_glyph(title_code(k));
    define_title_glyphs(host, title_glyph_table(host.display_kind()));
  }

  full_screen_window(c);
  clear_window(c);
  draw_logo(c, mode == GlyphMode::own ? glyph_logo() : block_logo());
  move_cursor(c, 1, kSubtitleRow);
  write_text(c, "                     P R O G R A M    M A S K I N E");
  draw_picture(c, mode);
  set_foreground(c, colour::light_cyan);
  write_at(c, kPromptColumn, kPromptRow, cp("TRYK PÅ EN TAST"));

  const bool key_pressed = wait_for_key(c);
  // After the break the screen keeps its "^C"; the character set goes back
  // either way, so that the host is not left with the logo pieces.
  if (key_pressed) clear_window(c);
  if (mode == GlyphMode::own) define_title_glyphs(host, saved);
  return key_pressed;
}

}  // namespace zirpo
