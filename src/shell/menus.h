#pragma once
// The four one-line menus of the menu bar, each item with the command it
// carries out, and the keys that move in them.

#include <array>
#include <string>

#include "console/key_press.h"
#include "shell/shell.h"

namespace zirpo {

struct Program;

// Every command reached through the menus.
enum class Command {
  // HOVEDMENU
  edit, translate_menu, run, steprun, reset_menu, file_menu, print, quit,
  // FILE
  load, save, dir, change_dir,
  // ZIRPOOVERSÆTTER
  translate, step_translate,
  // NULSTIL
  reset_registers, clear_output_screen, clear_memory, reset_all,
};

struct MenuItem {
  std::string text;  // code page 865; its first character is the hot letter
  int column = 1;
  Command command = Command::edit;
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

// The command of the selected item, and the selection of the item that
// carries a command (the menu must hold it).
Command selected_command(const Menu& m);
void select_command(Menu& m, Command command);

void initialise_menu_table(Program& p);
// Draws the menu on the menu bar, its title on the status line.
void draw_menu_bar(Console& c, const Menu& m);

// Applies one key. Returns true when the selected item is to be carried out
// now.
bool menu_key(Program& p, KeyPress press);

}  // namespace zirpo
