#pragma once
// The screen is drawn in UTF-8 whatever the locale says. A locale that
// names another character set (da_DK.ISO-8859-1) most likely belongs to a
// terminal that shows UTF-8 wrongly, so the user is told before the screen
// starts. The C and POSIX locales say nothing about the terminal (ssh
// sessions often carry them to terminals that are UTF-8 all the same) and
// get no warning.

#include <string>
#include <string_view>

namespace zirpo {

// The locale name that decides the character set: LC_ALL, else LC_CTYPE,
// else LANG, the first that is set and not empty; "" for none.
std::string character_set_locale_from_environment();

// The warning line (with its line end) for a locale, or "" for none.
// codeset is what the C library reports for the locale once set, or ""
// when it could not be set (not installed); the name's own ".charset" part
// decides then.
std::string locale_warning(std::string_view locale_name, std::string_view codeset);

}  // namespace zirpo
