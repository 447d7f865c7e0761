#pragma once
// Framed boxes drawn over the main screen, their removal (which repaints the
// covered area from the program's state), the key waits and the yes/no
// question.

#include <string_view>

#include "console/command_screen.h"
#include "console/console.h"

namespace zirpo {

struct Program;

enum class BoxForm : bool { plain = false, alert = true };

// Drawing a box needs only the console; removing one repaints the main
// screen under it from the program's state.
void input_box(Console& c, std::string_view cp865_title);
void list_box(Console& c, std::string_view cp865_title);
void message_box(Console& c, std::string_view line1, std::string_view line2,
                 std::string_view line3, std::string_view line4, BoxForm form);
void remove_input_box(Program& p);
void remove_list_box(Program& p);
void remove_message_box(Program& p);

// The waits and the question read their keys through the key reader: the
// program's own (Program&), or a command's screen.
void wait_any_key(Program& p);
void wait_any_key(Console& c, CommandScreen& screen);
void wait_escape(Program& p);
void wait_escape(CommandScreen& screen);

// A message box answered with Esc: the box, then the wait for Esc. The box
// stays up; the caller removes it, since what lies under it differs.
void message_box_until_escape(Program& p, std::string_view line1, std::string_view line2,
                              std::string_view line3, std::string_view line4, BoxForm form);
void message_box_until_escape(Console& c, CommandScreen& screen, std::string_view line1, std::string_view line2,
                              std::string_view line3, std::string_view line4, BoxForm form);
// The line that tells the user to press Esc, code page 865.
std::string_view escape_line();

// The yes/no question: j, J, y, Y or n, N; any other key beeps.
bool ask_yes_no(Program& p);
bool ask_yes_no(Console& c, CommandScreen& screen);

}  // namespace zirpo
