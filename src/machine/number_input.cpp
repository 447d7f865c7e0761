// IND: a whole number typed behind ">>" on the next line of the output
// screen, while the message line asks for it.

#include <array>
#include <string_view>

#include "console/boxes.h"
#include "console/console.h"
#include "console/cp865.h"
#include "console/keys.h"
#include "console/layout.h"
#include "console/screen_lines.h"
#include "machine/engine.h"
#include "machine/machine.h"
#include "machine/panels.h"

namespace zirpo {
namespace {

// Holds a sign and four digits, or five digits without a sign, so 12345 can be typed and convert
// still has to check the range.
constexpr int kMaxTyped = 5;
// ">>" at the start of the output screen's next line, the number after it.
constexpr int kPromptColumn = layout::kOutputFirstColumn;
constexpr int kTextColumn = kPromptColumn + 2;

// number_entry never returns waiting, so the caller's loop ends once a number has been begun,
// whatever became of it.
enum class EntryStatus { waiting, accepted, out_of_range, not_a_number, escaped };

struct TypedText {
  std::array<char, kMaxTyped> chars{};
  int length = 0;
  // Points into chars, so it is valid only as long as this object and shows the length at the time
  // of the call.
  std::string_view view() const { return {chars.data(), static_cast<std::size_t>(length)}; }
};

struct Entry {
  EntryStatus status = EntryStatus::waiting;
  int value = 0;
};

bool number_key(std::uint8_t k) { return (k >= '0' && k <= '9') || k == '+' || k == '-'; }

// An optional sign, then one digit or more.
Entry convert(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  // Nothing typed, or a sign alone.
  if (i == text.size()) return {EntryStatus::not_a_number, 0};
  int value = 0;
  for (; i < text.size(); ++i) {
    // number_key lets a sign through at any place, so "1-2" gets this far and is turned down here.
    if (text[i] < '0' || text[i] > '9') return {EntryStatus::not_a_number, 0};
    // At most five characters come in, so the value stays below 100000 and cannot overflow an int.
    value = value * 10 + (text[i] - '0');
  }
  if (negative) value = -value;
  // An out of range value is handed back too, because the caller stores it normalised.
  return {value < -9999 || value > 9999 ? EntryStatus::out_of_range : EntryStatus::accepted, value};
}

// The field editor, started by the key that began the number.
Entry number_entry(Console& c, CommandScreen& screen, std::uint8_t first, int x, int y, TypedText& text) {
  text.chars[0] = static_cast<char>(first);
  text.length = 1;
  write_at(c, x, y, text.view());
  for (;;) {
    const KeyPress k = screen.read_key_press();
    if (k.is(key::esc)) return {EntryStatus::escaped, 0};
    if (k.is(key::enter)) {
      // Enter on a field erased to nothing counts as Esc: the read is given up and the cell keeps
      // its 0.
      if (text.length == 0) return {EntryStatus::escaped, 0};
      return convert(text.view());
    }
    if (!k.extended && number_key(k.code)) {
      if (text.length < kMaxTyped) {
        text.chars[static_cast<std::size_t>(text.length++)] = static_cast<char>(k.code);
        write_char(c, k.code);
      } else {
        beep(c);
      }
    } else if (k.is(key::backspace) || k.is_scan(scan::left)) {
      if (text.length > 0) {
        // The last character stands at x + length - 1, for "123" at x + 2. Writing the blank moves
        // the cursor on, so it is set back for the next character.
        const int column = x + text.length - 1;
        write_at(c, column, y, " ");
        move_cursor(c, column, y);
        --text.length;
      } else {
        beep(c);
      }
    } else {
      beep(c);
    }
  }
}

void write_message(Console& c, std::string_view text) {
  set_colours(c, c.roles.normal);
  move_cursor(c, 1, layout::kMessageRow);
  clear_to_line_end(c);
  write_at(c, 1, layout::kMessageRow, text);
}

const std::string& waiting_message() {
  static const std::string text = cp(" Maskinkoden IND venter på tal (se skærm)");
  return text;
}

const std::string& whole_numbers_message() {
  static const std::string text = cp(" Maskinkoden IND kan kun læse helt tal -9999..9999 ");
  return text;
}

}  // namespace

// The address must be 0..99, as it indexes the cells unchecked. The cell is zeroed before the
// first key, so giving up leaves 0 there.
NumberRead read_number_into_cell(const RunPlace& at, RunScreen& screen, int address) {
  Console& c = at.panels.console;
  PanelState& panels = at.panels.state;
  std::int16_t& cell = at.machine.cells[static_cast<std::size_t>(address)];
  cell = 0;
  TypedText text;

  set_base_colours(c, c.roles.output);
  if (panels.next_output_line > layout::kOutputRows) at.panels.scroll_output_screen();
  const int row = layout::kOutputFirstRow + panels.next_output_line - 1;

  clear_prompt(c);
  write_message(c, waiting_message());
  restore_base_colours(c);
  write_at(c, kPromptColumn, row, ">>");
  show_cursor(c);

  Entry entry;
  while (entry.status == EntryStatus::waiting) {
    const KeyPress k = screen.read_key_press();
    if (k.extended) {
      if (k.code == scan::f1) screen.toggle_help();
      else beep(c);
    } else if (number_key(k.code)) {
      entry = number_entry(c, screen, k.code, kTextColumn, row, text);
      // A sign takes one of the five places, so only 10000..99999 can be out of range; 12345 is
      // stored as 2345, which fits the cell.
      if (entry.status == EntryStatus::accepted) cell = static_cast<std::int16_t>(entry.value);
      else if (entry.status == EntryStatus::out_of_range) cell = static_cast<std::int16_t>(normalise(entry.value));
    } else if (k.code == key::backspace || k.code == key::enter || k.code == key::space) {
      beep(c);
    } else if (k.code == key::esc) {
      entry.status = EntryStatus::escaped;
    } else {
      hide_cursor(c);
      write_message(c, whole_numbers_message());
      wait_after_message(c, screen, Beep::yes);
      screen.clear_message_line();
      restore_base_colours(c);
      move_cursor(c, kTextColumn, row);
      show_cursor(c);
    }
  }
  if (entry.status == EntryStatus::not_a_number) cell = 0;

  screen.clear_message_line();
  hide_cursor(c);

  // The line repeats the characters typed, not the value stored: 12345 gives ">>12345" though the
  // cell holds 2345. As the next output line has not changed since the prompt was drawn, it lands
  // on the same row.
  std::array<char, 2 + kMaxTyped> echo{'>', '>'};
  const std::string_view typed = text.view();
  for (std::size_t i = 0; i < typed.size(); ++i) echo[2 + i] = typed[i];
  at.panels.put_output_line(std::string_view(echo.data(), 2 + typed.size()));

  restore_prompt(c, at.prompt);
  set_base_colours(c, c.roles.panel);
  // Text that is no number, such as "+" alone, still counts as typed, with 0 in the cell.
  return entry.status == EntryStatus::escaped ? NumberRead::given_up : NumberRead::typed;
}

}  // namespace zirpo
