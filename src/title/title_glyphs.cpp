/*
 * Turns the dot drawings of the logo and the robot into character cells and glyph shapes, all of
 * it during compilation. The logo is cut into cells of 4 by 8 dots; a cell that a block character
 * can show takes that character, and the others become numbered pieces. Those pieces and the
 * picture tiles are then widened into one glyph table for each cell width. A second logo and
 * picture are translated directly from block character drawings. The functions at the end return
 * references to these constants.
 */
#include "title/title_glyphs.h"

#include <string_view>

namespace zirpo {
namespace {

// The art is drawn at four dots across and eight down per character cell;
// a dot becomes 2 x 2 pixels of an 8-pixel cell, and 2 or 3 pixels across
// of a 10-pixel cell. '#' is ink.
constexpr int kDotsAcross = 4, kDotsDown = 8;

using LetterArt = std::array<std::string_view, kLogoRows * kDotsDown>;

constexpr LetterArt kLetterZ = {
    "################", "################", "################", "################",
    "...........#####", "..........####..", ".........####...", "........####....",
    ".......####.....", "......####......", ".....####.......", "....####........",
    "...####.........", "..####..........", ".####...........", "####............",
    "####............", "####............", "####............", "####............",
    "################", "################", "################", "################"};

constexpr LetterArt kLetterI = {
    "################", "################", "################", "################",
    "....########....", "....########....", "....########....", "....########....",
    "....########....", "....########....", "....########....", "....########....",
    "....########....", "....########....", "....########....", "....########....",
    "....########....", "....########....", "....########....", "....########....",
    "################", "################", "################", "################"};

// The upper 12 dot rows are the same as those of P, so the two letters share the piece for the
// upper right corner.
constexpr LetterArt kLetterR = {
    "#############...", "##############..", "###############.", "################",
    "####........####", "####........####", "####........####", "####........####",
    "################", "###############.", "##############..", "#############...",
    "####.....####...", "####......####..", "####.......####.", "####........####",
    "####........####", "####........####", "####........####", "####........####",
    "####........####", "####........####", "####........####", "####........####"};

constexpr LetterArt kLetterP = {
    "#############...", "##############..", "###############.", "################",
    "####........####", "####........####", "####........####", "####........####",
    "################", "###############.", "##############..", "#############...",
    "####............", "####............", "####............", "####............",
    "####............", "####............", "####............", "####............",
    "####............", "####............", "####............", "####............"};

// The upper right corner cell matches that of R and P dot for dot and adds no piece; the other
// three corners need one each.
constexpr LetterArt kLetterO = {
    "...##########...", "..############..", ".##############.", "################",
    "####........####", "####........####", "####........####", "####........####",
    "####........####", "####........####", "####........####", "####........####",
    "####........####", "####........####", "####........####", "####........####",
    "####........####", "####........####", "####........####", "####........####",
    "################", ".##############.", "..############..", "...##########..."};

// In the order of the word; logo_dot picks the letter by its place here.
constexpr std::array<const LetterArt*, 5> kLetters = {&kLetterZ, &kLetterI, &kLetterR, &kLetterP,
                                                      &kLetterO};
constexpr int kLetterDots = 16, kGapDots = 8;  // a letter is four cells wide, two blank cells apart

// The picture: a robot, the machine that carries out the program.
constexpr std::array<std::string_view, kPictureRows * kDotsDown> kPictureArt = {
    "................", ".......##.......", "......####......", "......####......",
    ".......##.......", ".......##.......", ".......##.......", "..############..",
    ".##############.", ".##############.", ".###..####..###.", ".###..####..###.",
    ".##############.", ".##############.", ".####......####.", ".##############.",
    ".##############.", "..############..", "......####......", "......####......",
    "..############..", ".##############.", "################", "##.##########.##",
    "##.###....###.##", "##.###.#..###.##", "##.###..#.###.##", "##.###....###.##",
    "##.##########.##", "##.##########.##", "##.##.#.#.###.##", "##.##########.##",
    "##.##########.##", "##.##########.##", "##..########..##", "....########....",
    "....###..###....", "....###..###....", "....###..###....", "....###..###....",
    "....###..###....", "....###..###....", "....###..###....", "....###..###....",
    "...####..####...", "..#####..#####..", "..#####..#####..", "................"};

// Takes x from 0 to 111 and y from 0 to 23. Each letter with its gap is 24 dots wide, so x = 50 is
// dot 2 of letter 2, the R. Five letters and four gaps make 112 dots, exactly the 28 columns, so
// letter never passes 4.
constexpr bool logo_dot(int x, int y) {
  const int letter = x / (kLetterDots + kGapDots);
  const int within = x % (kLetterDots + kGapDots);
  return within < kLetterDots && (*kLetters[static_cast<std::size_t>(letter)])[static_cast<std::size_t>(y)]
                                             [static_cast<std::size_t>(within)] == '#';
}

// Takes x from 0 to 15 and y from 0 to 47; the picture has no gaps to skip.
constexpr bool picture_dot(int x, int y) {
  return kPictureArt[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#';
}

// One character cell of art: eight rows of four dots, bit 3 leftmost.
struct CellArt {
  std::array<std::uint8_t, kDotsDown> rows{};
  // Lets build_logo recognise a cell it has already made a piece for.
  constexpr bool operator==(const CellArt&) const = default;
};

// Dot is logo_dot or picture_dot, asked in dots of the whole drawing, while column and row count
// cells. A dot row "#..#" becomes 8 + 1 = 9.
template <typename Dot>
constexpr CellArt cell_art(Dot dot, int column, int row) {
  CellArt a;
  for (int y = 0; y < kDotsDown; ++y)
    for (int x = 0; x < kDotsAcross; ++x)
      if (dot(column * kDotsAcross + x, row * kDotsDown + y))
        a.rows[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(8 >> x);
  return a;
}

// Whether the four dot rows from first_row all equal dots: 0xF for full, 0 for empty.
constexpr bool half_is(const CellArt& a, int first_row, std::uint8_t dots) {
  for (int y = first_row; y < first_row + kDotsDown / 2; ++y)
    if (a.rows[static_cast<std::size_t>(y)] != dots) return false;
  return true;
}

// Character codes of code page 865. 0xB1 and 0xB2 are also picture tiles in the glyph tables, so
// the block picture needs the ordinary characters in place.
constexpr std::uint8_t kFullBlock = 0xDB, kLowerHalf = 0xDC, kLeftHalf = 0xDD, kRightHalf = 0xDE,
                       kUpperHalf = 0xDF, kLightShade = 0xB0, kMediumShade = 0xB1,
                       kDarkShade = 0xB2;

// A cell that an ordinary block character shows exactly, or 0.
constexpr std::uint8_t block_character(const CellArt& a) {
  // Only the upper and lower halves are tested. The first cell of Z has four full rows over four
  // empty ones and becomes the upper half block, while a slanted edge matches nothing and gives 0.
  // A blank cell gives a space, which leaves 0 free to mean that a piece is needed.
  const bool top_full = half_is(a, 0, 0xF), top_empty = half_is(a, 0, 0);
  const bool bottom_full = half_is(a, kDotsDown / 2, 0xF), bottom_empty = half_is(a, kDotsDown / 2, 0);
  if (top_empty && bottom_empty) return ' ';
  if (top_full && bottom_full) return kFullBlock;
  if (top_full && bottom_empty) return kUpperHalf;
  if (top_empty && bottom_full) return kLowerHalf;
  return 0;
}

// The logo with its pieces: every cell that no block character shows gets
// a logo glyph of its own, shared by identical cells.
constexpr int kLogoPieceCodes = 14;  // 0xA0-0xAD
struct LogoBuild {
  LogoCells cells{};
  std::array<CellArt, kLogoPieceCodes> pieces{};
  int piece_count = 0;
};

constexpr LogoBuild build_logo() {
  LogoBuild b;
  for (int row = 0; row < kLogoRows; ++row) {
    for (int column = 0; column < kLogoColumns; ++column) {
      const CellArt a = cell_art(logo_dot, column, row);
      std::uint8_t code = block_character(a);
      if (code == 0) {
        // Looks for an identical piece before adding one, so pieces are numbered in the order they
        // first appear. In the top row the two slanted cells of Z become 0xA0 and 0xA1 and the
        // corner of R becomes 0xA2, which P and O then find again.
        int k = 0;
        while (k < b.piece_count && !(b.pieces[static_cast<std::size_t>(k)] == a)) ++k;
        if (k == b.piece_count) {
          // Too many pieces: the count of 15 makes the static_assert below fail, and the check
          // comes before the write that would pass the end of pieces.
          if (k == kLogoPieceCodes) return LogoBuild{.piece_count = kLogoPieceCodes + 1};
          b.pieces[static_cast<std::size_t>(k)] = a;
          ++b.piece_count;
        }
        code = static_cast<std::uint8_t>(kFirstTitleGlyph + k);
      }
      b.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = code;
    }
  }
  return b;
}

// The letters as drawn take 12 pieces, codes 0xA0-0xAB, so a changed letter may add two more.
constexpr LogoBuild kLogo = build_logo();
static_assert(kLogo.piece_count <= kLogoPieceCodes, "the logo needs more pieces than it has codes");

// A cell of art as a glyph shape: each dot row becomes two pixel rows; the
// pixels right of the cell are 1, as the host expects.
constexpr GlyphShape shape_of(const CellArt& a, int cell_width) {
  // The dots must fill the cell exactly: 2 + 3 + 3 + 2 is 10 pixels. Any width other than 8 gets
  // this split.
  const std::array<int, kDotsAcross> widths =
      cell_width == 8 ? std::array<int, kDotsAcross>{2, 2, 2, 2} : std::array<int, kDotsAcross>{2, 3, 3, 2};
  GlyphShape s{};
  for (int y = 0; y < kDotsDown; ++y) {
    unsigned word = 0;
    // The leftmost pixel is the top bit of the word.
    int bit = 15;
    for (int x = 0; x < kDotsAcross; ++x) {
      const bool ink = (a.rows[static_cast<std::size_t>(y)] & (8 >> x)) != 0;
      for (int w = 0; w < widths[static_cast<std::size_t>(x)]; ++w, --bit)
        if (ink) word |= 1u << bit;
    }
    // After the last dot, bit is 7 for an 8-pixel cell and 5 for a 10-pixel one, so the low 8 or 6
    // bits are set. The dot row "#..#" gives 0xC3FF at width 8 and 0xC0FF at width 10.
    word |= (1u << (bit + 1)) - 1;  // below the cell
    s[static_cast<std::size_t>(2 * y)] = s[static_cast<std::size_t>(2 * y + 1)] = static_cast<std::uint16_t>(word);
  }
  return s;
}

constexpr TitleGlyphTable build_table(int cell_width) {
  TitleGlyphTable t{};
  const CellArt blank{};
  // Gives every code a proper blank first. The codes between the last logo piece and the first
  // tile keep it, and a zeroed entry would lack the 1 bits right of the cell.
  for (int k = 0; k < kTitleGlyphCount; ++k) t[static_cast<std::size_t>(k)] = shape_of(blank, cell_width);
  for (int k = 0; k < kLogo.piece_count; ++k)
    t[static_cast<std::size_t>(k)] = shape_of(kLogo.pieces[static_cast<std::size_t>(k)], cell_width);
  // The tiles run row by row from entry 17, code 0xB1, and the last of the 24 fills entry 40, the
  // end of the table.
  for (int i = 0; i < kPictureRows; ++i)
    for (int j = 0; j < kPictureColumns; ++j)
      t[static_cast<std::size_t>(kFirstPictureTile - kFirstTitleGlyph + kPictureColumns * i + j)] =
          shape_of(cell_art(picture_dot, j, i), cell_width);
  return t;
}

constexpr TitleGlyphTable kGlyphs8 = build_table(8);
constexpr TitleGlyphTable kGlyphs10 = build_table(10);

// The same logo in block characters: '#' full, '^' upper half, '_' lower half.
constexpr std::array<std::string_view, kLogoRows> kBlockLogoArt = {
    "^^^#  ^##^  #^^_  #^^_  _^^_",
    " _^    ##   #__^  #__^  #  #",
    "#___  _##_  # ^_  #     ^__^"};

// The robot in block and shade characters; '[' and ']' are the left and
// right half blocks, '1' to '3' the light to dark shades.
constexpr std::array<std::string_view, kPictureRows> kBlockPictureArt = {
    " ][ ",
    "_##_",
    "#22#",
    "_##_",
    "#33#",
    " [] "};

// Any other character, the space included, becomes a blank.
constexpr std::uint8_t block_code(char c) {
  switch (c) {
    case '#': return kFullBlock;
    case '^': return kUpperHalf;
    case '_': return kLowerHalf;
    case '[': return kLeftHalf;
    case ']': return kRightHalf;
    case '1': return kLightShade;
    case '2': return kMediumShade;
    case '3': return kDarkShade;
    default: return ' ';
  }
}

// The size of the result decides how much is read, so the drawing needs at least as many rows,
// each at least as wide. Cells must be named by the caller, as it cannot be deduced from the
// drawing.
template <typename Cells, typename Art>
constexpr Cells cells_of(const Art& art) {
  Cells cells{};
  for (std::size_t r = 0; r < cells.size(); ++r)
    for (std::size_t c = 0; c < cells[r].size(); ++c) cells[r][c] = block_code(art[r][c]);
  return cells;
}

constexpr LogoCells kBlockLogo = cells_of<LogoCells>(kBlockLogoArt);
constexpr PictureCells kBlockPicture = cells_of<PictureCells>(kBlockPictureArt);

}  // namespace

const TitleGlyphTable& title_glyphs_8() { return kGlyphs8; }
const TitleGlyphTable& title_glyphs_10() { return kGlyphs10; }

// A negative kind also gets the 8-pixel shapes.
const TitleGlyphTable& title_glyph_table(int display_kind) {
  return display_kind >= 2 ? kGlyphs10 : kGlyphs8;
}

// These codes show the logo only while the host has the title glyphs loaded; block_logo does
// without them.
const LogoCells& glyph_logo() { return kLogo.cells; }
const LogoCells& block_logo() { return kBlockLogo; }
const PictureCells& block_picture() { return kBlockPicture; }

}  // namespace zirpo
