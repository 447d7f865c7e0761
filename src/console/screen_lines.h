#pragma once
// The fixed lines of the main screen: the status line (row 1), the menu bar
// (row 3), the message line (row 4) and the prompt line (row 24). Every
// command writes them through these operations.

#include <string>
#include <string_view>

#include "console/console.h"

namespace zirpo {

// What the prompt line remembers, so that a prompt covered by an input can
// be put back.
struct PromptLine {
  std::string remembered;  // code page 865
};

// The text centred on the status line in white on red; "" leaves it blank.
void show_status(Console& c, std::string_view cp865_text);
// Blanks the menu bar and the status text.
void clear_menu_bar(Console& c);
// A notice at the start of the menu bar row, then what to press in inverse:
// Run's end and interruption, the translation's data move. The caller
// blanks the row (or the menu bar) afterwards.
void show_menu_bar_notice(Console& c, std::string_view cp865_text, std::string_view cp865_key_text);

void set_prompt(Console& c, PromptLine& line, std::string_view cp865_text);
void restore_prompt(Console& c, const PromptLine& line);
void clear_prompt(Console& c);

// The text in inverse on the message line, the cursor after it.
void show_message(Console& c, std::string_view cp865_text);
// Blanks the message line; a file line (the FILE menu's drive and file
// name) is shown at its start.
void clear_message_line(Console& c, std::string_view cp865_file_line = {});

}  // namespace zirpo
