#pragma once
// What a hang-up (the terminal window closed), a termination (the session
// ended) or an interrupt or quit sent from outside keeps: the program text, when it has changed since the last Save or
// Load, in the source file format, in a new file that overwrites nothing:
// <current file name>.SAV (ZIRPO.SAV without one), then .SAV.1, .SAV.2 ...,
// in the program's current directory, or under $XDG_STATE_HOME/zirpo (or
// ~/.local/state/zirpo) when that directory cannot take it.
//
// The signal handler may allocate nothing, so everything it needs is kept
// ready in fixed buffers: the text itself lives in the program's buffer, the
// places are brought up to date before every key wait.

#include <string>
#include <string_view>

namespace zirpo {

struct TextBuffer;

// The text to keep; null for none. The state directory is read from the
// environment here, once.
void watch_text_for_hangup(const TextBuffer* text);

// The program's current directory (a host path) and current file name (code
// page 865, empty for none). Cheap when neither has changed.
void set_hangup_save_place(std::string_view directory, std::string_view current_file_name);

// The file name for a current file name: its last component, without the
// blanks around it, as UTF-8, followed by ".SAV"; "ZIRPO.SAV" for none.
std::string hangup_save_name(std::string_view current_file_name);

// For the signal handler: writes the file when the text has changed and
// returns the line to show on the ordinary screen (where the text went, or
// that it could not be kept, the place's control characters shown
// visibly); an empty view when there was nothing to keep.
// Only open(), write(), fsync(), close(), unlink() and mkdir() are used.
std::string_view save_text_on_hangup();

}  // namespace zirpo
