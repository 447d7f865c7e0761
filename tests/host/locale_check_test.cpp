/*
 * Runs locale_warning over pairs of locale name and character set and compares the whole text
 * returned, which is empty when there is nothing to warn of.
 */
#include "host/locale_check.h"

#include <gtest/gtest.h>

namespace zirpo {
namespace {

TEST(LocaleWarning, OnlyANamedCharacterSetOtherThanUtf8IsWarnedOf) {
  const struct {
    // With no codeset to go by, the character set is read from the name, after the dot and up to
    // any @: da_DK.ISO-8859-15@euro gives ISO-8859-15.
    const char* name;
    const char* codeset;  // "" when the locale could not be set
    const char* charset_warned;  // nullptr for no warning
  } cases[] = {
      {"", "ANSI_X3.4-1968", nullptr},
      {"C", "ANSI_X3.4-1968", nullptr},
      {"POSIX", "ANSI_X3.4-1968", nullptr},
      {"C.UTF-8", "UTF-8", nullptr},
      {"da_DK.UTF-8", "UTF-8", nullptr},
      {"da_DK.utf8", "", nullptr},
      {"da_DK.UTF_8@euro", "", nullptr},
      {"da_DK", "", nullptr},  // not installed: nothing to go by
      {"da_DK", "ISO-8859-1", "ISO-8859-1"},
      {"da_DK.ISO-8859-1", "ISO-8859-1", "ISO-8859-1"},
      {"da_DK.ISO-8859-1", "", "ISO-8859-1"},
      {"da_DK.ISO-8859-15@euro", "", "ISO-8859-15"},
      {"ru_RU.KOI8-R", "KOI8-R", "KOI8-R"},
      {"x.\x1b[2J", "", "?[2J"},
  };
  for (const auto& c : cases) {
    const std::string warning = locale_warning(c.name, c.codeset);
    if (c.charset_warned == nullptr) {
      EXPECT_EQ(warning, "") << c.name << " " << c.codeset;
    } else {
      // A control character from the name must not reach the terminal: ESC is shown as a question
      // mark.
      EXPECT_EQ(warning, std::string("zirpo: the screen is drawn in UTF-8, not in the locale's ") + c.charset_warned + "\n")
          << c.name << " " << c.codeset;
    }
  }
}

}  // namespace
}  // namespace zirpo
