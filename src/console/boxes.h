#pragma once
// Framed boxes drawn over the main screen, the clearing of what they
// covered, the key waits and the yes/no question.

#include <string_view>

#include "console/command_screen.h"
#include "console/console.h"

namespace zirpo {

enum class BoxForm : bool { plain = false, alert = true };

void input_box(Console& c, std::string_view cp865_title);
void list_box(Console& c, std::string_view cp865_title);
void message_box(Console& c, std::string_view line1, std::string_view line2,
                 std::string_view line3, std::string_view line4, BoxForm form);

// Nothing is saved under a box. Clearing one blanks the area it covered in
// the colours of the regions under it and draws the divider (and the rule
// the input box lay on) through it again; the regions' contents are then
// repainted by whoever holds them (remove_message_box and the others in
// shell/program_screen.h).
void clear_input_box(Console& c);
void clear_list_box(Console& c);
void clear_message_box(Console& c);

// The waits and the question read their keys through a command's screen,
// which is the key reader of the program's main screen.
void wait_any_key(Console& c, CommandScreen& screen);
void wait_escape(CommandScreen& screen);

// After a text on the message line: " - Tryk på en tast " behind it, the
// beep when asked, and the wait for any key. The caller blanks the line.
enum class Beep : bool { no = false, yes = true };
void wait_after_message(Console& c, CommandScreen& screen, Beep beep);

// A message box answered with Esc: the box, then the wait for Esc. The box
// stays up; the caller removes it, since what lies under it differs.
void message_box_until_escape(Console& c, CommandScreen& screen, std::string_view line1, std::string_view line2,
                              std::string_view line3, std::string_view line4, BoxForm form);
// The line that tells the user to press Esc, code page 865.
std::string_view escape_line();

// The yes/no question: j, J, y, Y or n, N; any other key beeps.
bool ask_yes_no(Console& c, CommandScreen& screen);

}  // namespace zirpo
