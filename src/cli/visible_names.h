#pragma once
// Names from outside (pupils' file names, folder names, the teacher's case
// names) as the command line prints them: they can neither drive the
// terminal nor become a formula in a spreadsheet.

#include <string>
#include <string_view>

namespace zirpo::cli {

// True when the bytes are well-formed UTF-8 (plain ASCII among them).
bool is_utf8(std::string_view s);

// A text for the terminal: UTF-8 as it is; bytes that are no UTF-8 (a name
// from an old PC's disk) taken as code page 865. Control characters in
// either are shown as escapes (\e, \r, \n, \t, \xNN).
std::string printable_text(std::string_view text);

// One CSV field: a text a spreadsheet would read as a formula (one that
// begins with = + - @, a tab or a CR) gets a ' before it; a field with the
// separator, a quote or a line break is quoted, its quotes doubled.
std::string csv_text_field(std::string_view text, char separator = ',');
// A field of numbers (a minus sign is no formula there): quoted when needed.
std::string csv_field(std::string_view text, char separator = ',');

}  // namespace zirpo::cli
