/*
 * Turns the display kind into one foreground and background pair per role, which start_console
 * stores for the drawing code to pick from.
 */
#include "console/colours.h"

namespace zirpo {

ColourRoles colour_roles_for(int display_kind) {
  using namespace colour;
  if (display_kind == 0 || display_kind == 2) {
    return {.normal = {light_grey, black},
            .panel = {light_grey, blue},
            .title = {light_grey, red},
            .instruction = {black, light_grey},
            .dialog = {black, light_grey},
            .list = {black, light_grey},
            .highlight = {white, black},
            .alert = {red, light_grey},
            .output = {light_grey, green}};
  }
  // Only light grey and black here, so roles differ by inversion alone: highlight equals normal
  // and stands out only against an inverted area such as the list.
  return {.normal = {light_grey, black},
          .panel = {light_grey, black},
          .title = {black, light_grey},
          .instruction = {black, light_grey},
          .dialog = {black, light_grey},
          .list = {black, light_grey},
          .highlight = {light_grey, black},
          .alert = {black, light_grey},
          .output = {light_grey, black}};
}

}  // namespace zirpo
