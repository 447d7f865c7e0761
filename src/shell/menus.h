#pragma once
// The four one-line menus of the menu bar and the keys that move in them.

#include <array>
#include <cstdint>
#include <string>

#include "shell/shell.h"

namespace zirpo {

struct Program;

struct MenuItem {
  std::string text;  // code page 865
  int column = 1;
};

struct Menu {
  std::string title;
  int selected = 1;
  int count = 0;
  std::array<MenuItem, 10> items{};
};

struct MenuTable {
  std::array<Menu, 4> menus{};  // indexed by MenuId - 1
};

Menu& menu(Program& p, MenuId id);
Menu& current_menu(Program& p);

void initialise_menu_table(Program& p);
void draw_menu_bar(Program& p);

// Applies one key (for an extended key its scan code, with extended true).
// Returns true when the selected item is to be carried out now.
bool menu_key(Program& p, std::uint8_t key, bool extended);

}  // namespace zirpo
