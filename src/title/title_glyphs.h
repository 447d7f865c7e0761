#pragma once
// The title screen's own character shapes for codes 0xA0-0xC8, and the
// cells of the logo and the picture, both in those shapes and in ordinary
// block characters for a host whose characters cannot be redefined.

#include <array>
#include <cstdint>

#include "console/host.h"

namespace zirpo {

constexpr std::uint8_t kFirstTitleGlyph = 0xA0;  // logo pieces from here
constexpr std::uint8_t kFirstPictureTile = 0xB1;
constexpr int kTitleGlyphCount = 41;             // 0xA0-0xC8
constexpr int kLogoRows = 3, kLogoColumns = 28;
constexpr int kPictureRows = 6, kPictureColumns = 4;

using TitleGlyphTable = std::array<GlyphShape, kTitleGlyphCount>;  // entry k is code 0xA0 + k
using LogoCells = std::array<std::array<std::uint8_t, kLogoColumns>, kLogoRows>;
using PictureCells = std::array<std::array<std::uint8_t, kPictureColumns>, kPictureRows>;

// The shapes for 8-pixel cells (display kinds 0 and 1) and for 10-pixel
// cells (kinds 2 and above); the bits right of the cell are 1.
const TitleGlyphTable& title_glyphs_8();
const TitleGlyphTable& title_glyphs_10();
const TitleGlyphTable& title_glyph_table(int display_kind);

// The logo, ZIRPO, as three rows of 28 codes: with the redefined logo
// pieces, and with block characters and blanks only.
const LogoCells& glyph_logo();
const LogoCells& block_logo();

// The picture in shade and block characters, for a host without the tiles.
const PictureCells& block_picture();

}  // namespace zirpo
