#pragma once
// The screen lines and boxes as the file commands use them: the prompt kept
// in the shell's prompt line, the message line blanked with or without the
// file line, the boxes' waits and removals through the command's screen.

#include <string_view>

#include "console/boxes.h"
#include "files/files.h"

namespace zirpo {

inline void set_prompt(FileCommandContext& f, std::string_view cp865_text) {
  set_prompt(f.console, f.prompt, cp865_text);
}
inline void clear_prompt(FileCommandContext& f) { clear_prompt(f.console); }
void clear_message_line(FileCommandContext& f);

// The box stays up; the caller removes it.
inline void message_box_until_escape(FileCommandContext& f, std::string_view line1, std::string_view line2,
                                     std::string_view line3, std::string_view line4, BoxForm form) {
  message_box_until_escape(f.console, f.screen, line1, line2, line3, line4, form);
}

}  // namespace zirpo
