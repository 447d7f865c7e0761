#pragma once
// Colour numbers of the PC text palette and the nine colour roles.

#include <cstdint>

namespace zirpo {

namespace colour {
constexpr std::uint8_t black = 0, blue = 1, green = 2, cyan = 3, red = 4, magenta = 5, brown = 6,
                       light_grey = 7, dark_grey = 8, light_blue = 9, light_green = 10,
                       light_cyan = 11, light_red = 12, light_magenta = 13, yellow = 14,
                       white = 15;
}

struct ColourPair {
  std::uint8_t fg = colour::light_grey;
  std::uint8_t bg = colour::black;
};

struct ColourRoles {
  ColourPair normal, panel, title, instruction, dialog, list, highlight, alert, output;
};

// Display kinds 0 and 2 take the colour scheme, every other the monochrome one.
ColourRoles colour_roles_for(int display_kind);

}  // namespace zirpo
