/*
 * Builds the menu table and turns keys into a selection in it. Items carry a Command, so other
 * code selects by command and need not know an item's position. menu_key only changes the
 * selection, the current menu and the screen; when it returns true, the caller must carry out the
 * selected item. initialise_menu_table must run first, since until then the menus hold no items.
 */
#include "shell/menus.h"

#include "console/cp865.h"
#include "console/layout.h"
#include "console/keys.h"
#include "shell/program.h"

namespace zirpo {
namespace {

// An item as written in the table below; make_menu converts its text to code page 865.
struct ItemText {
  std::string_view text;  // UTF-8
  int column;
  Command command;
};

// count serves as the next free index while the items are added, so a menu can hold at most the 10
// that its array has room for. The selection stays at its default, the first item.
Menu make_menu(std::string_view title, std::initializer_list<ItemText> items) {
  Menu m;
  m.title = cp(title);
  for (const ItemText& item : items)
    m.items[static_cast<std::size_t>(m.count++)] = {cp(item.text), item.column, item.command};
  return m;
}

// Items are numbered from 1, as selected is, but stored from 0; i must lie in 1..count.
const MenuItem& item(const Menu& m, int i) { return m.items[static_cast<std::size_t>(i - 1)]; }

}  // namespace

Menu& menu(Program& p, MenuId id) { return p.menus.menus[static_cast<std::size_t>(id) - 1]; }
Menu& current_menu(Program& p) { return menu(p, p.shell.current_menu); }

Command selected_command(const Menu& m) { return item(m, m.selected).command; }

// The selection stays as it was when no item carries the command.
void select_command(Menu& m, Command command) {
  for (int i = 1; i <= m.count; ++i)
    if (item(m, i).command == command) m.selected = i;
}

void initialise_menu_table(Program& p) {
  // The order must follow the values of MenuId, because menu() finds a menu by its id minus 1.
  p.menus.menus = {
      make_menu("HOVEDMENU", {{"Edit", 2, Command::edit},
                              {"ZirpoOversætter", 10, Command::translate_menu},
                              {"Run", 29, Command::run},
                              {"Steprun", 36, Command::steprun},
                              {"Nulstil", 46, Command::reset_menu},
                              {"File", 57, Command::file_menu},
                              {"Print", 65, Command::print},
                              {"Afslut", 73, Command::quit}}),
      make_menu("FILE", {{"Load", 2, Command::load},
                         {"Save", 26, Command::save},
                         {"Dir", 51, Command::dir},
                         {"ChangeDir", 71, Command::change_dir}}),
      make_menu("ZIRPOOVERSÆTTER", {{"Oversætter", 2, Command::translate},
                                    {"StepOversætter", 66, Command::step_translate}}),
      make_menu("NULSTIL", {{"Registre", 2, Command::reset_registers},
                            {"SletSkærm", 28, Command::clear_output_screen},
                            {"Lager", 55, Command::clear_memory},
                            {"Alt", 77, Command::reset_all}}),
  };
  p.shell.current_menu = MenuId::main;
}

void draw_menu_bar(Console& c, const Menu& m) {
  show_status(c, m.title);
  // Column 1 is blanked too: Print leaves its text on row 3.
  write_at(c, 1, layout::kMenuBarRow, " ");
  for (int i = 1; i <= m.count; ++i) {
    const MenuItem& it = item(m, i);
    move_cursor(c, it.column, 3);
    if (i == m.selected) inverse_base_colours(c);
    write_text(c, it.text);
    if (i == m.selected) restore_base_colours(c);
    // Blanks up to the next item, and after the last item up to column 79,
    // so that nothing of an earlier, longer menu remains.
    const int next = i < m.count ? item(m, i + 1).column : 80;
    // The converted text has one byte per character, so its size is its width. Edit at column 2 is
    // 4 wide, so columns 6 to 9 are blanked before the item at 10.
    for (int col = it.column + static_cast<int>(it.text.size()); col < next; ++col) write_char(c, ' ');
  }
}

bool menu_key(Program& p, KeyPress press) {
  Menu& m = current_menu(p);
  const std::uint8_t k = press.code;
  if (press.extended) {
    switch (k) {
      case scan::left:
        // The selection wraps round at both ends: left from the first item goes to the last.
        m.selected = m.selected == 1 ? m.count : m.selected - 1;
        draw_menu_bar(p.console, current_menu(p));
        break;
      case scan::right:
        m.selected = m.selected == m.count ? 1 : m.selected + 1;
        draw_menu_bar(p.console, current_menu(p));
        break;
      case scan::f1: ProgramScreen(p).toggle_help(); break;
      default: break;
    }
    return false;
  }
  if (k == key::enter) return true;
  if (k == key::esc) {
    if (p.shell.current_menu == MenuId::main) {
      // In the main menu Esc acts as Enter on Afslut; in a submenu it only goes back, and the main
      // menu keeps its selection.
      select_command(m, Command::quit);
      return true;
    }
    p.shell.current_menu = MenuId::main;
    ProgramScreen(p).clear_message_line();
    draw_menu_bar(p.console, current_menu(p));
    clear_prompt(p.console);
    return false;
  }
  if (k >= 65 && k <= 122) {
    // Brings small letters to the capitals the items begin with: 'r', 114, becomes 'R', 82. The
    // few signs between the two alphabets pass unchanged and match no item.
    const std::uint8_t upper = (k >= 'a' && k <= 'z') ? static_cast<std::uint8_t>(k - 32) : k;
    bool matched = false;
    for (int i = 1; i <= m.count; ++i) {
      if (static_cast<std::uint8_t>(item(m, i).text[0]) == upper) {
        m.selected = i;
        matched = true;
        draw_menu_bar(p.console, current_menu(p));
      }
    }
    // A matching letter both selects the item and carries it out, with no Enter needed; a letter
    // without an item does nothing.
    return matched;
  }
  return false;
}

}  // namespace zirpo
