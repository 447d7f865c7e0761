/*
 * Takes the locale name that decides the character set and turns a set other than UTF-8 into one
 * warning line; an empty string from either function means there is nothing to use or to say.
 */
#include "host/locale_check.h"

#include <cstdlib>

namespace zirpo {
namespace {

// "UTF-8", "utf8" and "UTF_8" are the same name.
bool is_utf8(std::string_view charset) {
  std::string folded;
  for (char ch : charset) {
    if (ch == '-' || ch == '_') continue;
    folded += ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
  }
  return folded == "utf8";
}

}  // namespace

std::string character_set_locale_from_environment() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"})
    if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') return value;
  return {};
}

std::string locale_warning(std::string_view locale_name, std::string_view codeset) {
  if (locale_name.empty() || locale_name == "C" || locale_name == "POSIX") return {};
  std::string_view charset = codeset;
  if (charset.empty()) {
    const std::size_t dot = locale_name.find('.');
    if (dot == std::string_view::npos) return {};  // not installed, and no name to go by
    charset = locale_name.substr(dot + 1);
    // For "da_DK.ISO-8859-1@euro" the cut at the dot leaves "ISO-8859-1@euro", and this one leaves
    // "ISO-8859-1". Without an '@', find gives npos and substr keeps the whole text.
    charset = charset.substr(0, charset.find('@'));
  }
  if (charset.empty() || is_utf8(charset)) return {};
  std::string shown;
  for (char ch : charset) shown += ch >= 0x20 && ch < 0x7F ? ch : '?';  // from the environment, shown safely
  if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
  return "zirpo: the screen is drawn in UTF-8, not in the locale's " + shown + "\n";
}

}  // namespace zirpo
