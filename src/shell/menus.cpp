#include "shell/menus.h"

#include "console/cp865.h"
#include "console/keys.h"
#include "shell/program.h"

namespace zirpo {
namespace {

Menu make_menu(std::string_view title, std::initializer_list<std::pair<std::string_view, int>> items) {
  Menu m;
  m.title = cp(title);
  for (const auto& [text, column] : items) m.items[static_cast<std::size_t>(m.count++)] = {cp(text), column};
  return m;
}

}  // namespace

Menu& menu(Program& p, MenuId id) { return p.menus.menus[static_cast<std::size_t>(id) - 1]; }
Menu& current_menu(Program& p) { return menu(p, p.shell.current_menu); }

void initialise_menu_table(Program& p) {
  p.menus.menus = {
      make_menu("HOVEDMENU", {{"Edit", 2}, {"ZirpoOversætter", 10}, {"Run", 29}, {"Steprun", 36},
                              {"Nulstil", 46}, {"File", 57}, {"Print", 65}, {"Afslut", 73}}),
      make_menu("FILE", {{"Load", 2}, {"Save", 26}, {"Dir", 51}, {"ChangeDir", 71}}),
      make_menu("ZIRPOOVERSÆTTER", {{"Oversætter", 2}, {"StepOversætter", 66}}),
      make_menu("NULSTIL", {{"Registre", 2}, {"SletSkærm", 28}, {"Lager", 55}, {"Alt", 77}}),
  };
  p.shell.current_menu = MenuId::main;
}

void draw_menu_bar(Program& p) {
  Console& c = p.console;
  Menu& m = current_menu(p);
  show_status(p, m.title);
  // Column 1 is blanked too: Print leaves its text on row 3.
  write_at(c, 1, 3, " ");
  for (int i = 1; i <= m.count; ++i) {
    const MenuItem& item = m.items[static_cast<std::size_t>(i - 1)];
    move_cursor(c, item.column, 3);
    if (i == m.selected) inverse_base_colours(c);
    write_text(c, item.text);
    if (i == m.selected) restore_base_colours(c);
    // Blanks up to the next item, and after the last item up to column 79,
    // so that nothing of an earlier, longer menu remains.
    const int next = i < m.count ? m.items[static_cast<std::size_t>(i)].column : 80;
    for (int col = item.column + static_cast<int>(item.text.size()); col < next; ++col) write_char(c, ' ');
  }
}

bool menu_key(Program& p, std::uint8_t k, bool extended) {
  Menu& m = current_menu(p);
  if (extended) {
    switch (k) {
      case scan::left:
        m.selected = m.selected == 1 ? m.count : m.selected - 1;
        draw_menu_bar(p);
        break;
      case scan::right:
        m.selected = m.selected == m.count ? 1 : m.selected + 1;
        draw_menu_bar(p);
        break;
      case scan::f1: toggle_help(p); break;
      default: break;
    }
    return false;
  }
  if (k == key::enter) return true;
  if (k == key::esc) {
    if (p.shell.current_menu == MenuId::main) {
      m.selected = 8;
      return true;
    }
    p.shell.current_menu = MenuId::main;
    clear_message_line(p);
    draw_menu_bar(p);
    clear_prompt(p);
    return false;
  }
  if (k >= 65 && k <= 122) {
    const std::uint8_t upper = (k >= 'a' && k <= 'z') ? static_cast<std::uint8_t>(k - 32) : k;
    bool matched = false;
    for (int i = 1; i <= m.count; ++i) {
      if (static_cast<std::uint8_t>(m.items[static_cast<std::size_t>(i - 1)].text[0]) == upper) {
        m.selected = i;
        matched = true;
        draw_menu_bar(p);
      }
    }
    return matched;
  }
  return false;
}

}  // namespace zirpo
