#include "host/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zirpo {
namespace {

struct VisibleCase {
  std::string bytes;
  std::string shown;
};

TEST(VisibleText, ControlCharactersBecomeEscapesAndTheRestStays) {
  const VisibleCase cases[] = {
      {"OPG1.ZPA", "OPG1.ZPA"},
      {"/home/ida/kursus 3", "/home/ida/kursus 3"},
      {"x\x1b]2;PWNED\x07\x1b[31mred.zpa", "x\\e]2;PWNED\\x07\\e[31mred.zpa"},
      {"a\rb\nc\td", "a\\rb\\nc\\td"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7f", "del\\x7f"},
      {"\x1b[2J\x1b[H", "\\e[2J\\e[H"},
      // UTF-8 letters stay; the C1 controls in UTF-8 (CSI is U+009B) do not.
      {"Æblegrød ✓", "Æblegrød ✓"},
      {"csi\xc2\x9b" "31m", "csi\\xc2\\x9b31m"},
      {"\xc2\x80\xc2\x9f\xc2\xa0", "\\xc2\\x80\\xc2\\x9f\xc2\xa0"},
      // The marks that turn the direction of text, which would reorder a row
      // (RLO makes "gpj.exe" look like "exe.jpg"); the letters around them stay.
      {"\xe2\x80\xae" "gpj.zpa", "\\xe2\\x80\\xaegpj.zpa"},
      {"a\xe2\x80\xaa\xe2\x80\xac\xe2\x80\x8e\xe2\x80\x8f", "a\\xe2\\x80\\xaa\\xe2\\x80\\xac\\xe2\\x80\\x8e\\xe2\\x80\\x8f"},
      {"\xe2\x81\xa6x\xe2\x81\xa9\xd8\x9c", "\\xe2\\x81\\xa6x\\xe2\\x81\\xa9\\xd8\\x9c"},
      {"\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa", "\xe2\x80\xa9\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
      // Bytes that are no UTF-8: a lone 0x9B, a cut character, overlong and
      // surrogate forms.
      {"a\x9b" "b", "a\\x9bb"},
      {"\xc3", "\\xc3"},
      {"\xe2\x9c", "\\xe2\\x9c"},
      {"\xc0\x9b", "\\xc0\\x9b"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
  };
  for (const VisibleCase& c : cases) {
    EXPECT_EQ(visible_text(c.bytes), c.shown) << c.shown;
    char buffer[128];
    const std::size_t n = write_visible_text(c.bytes, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n), c.shown);
    EXPECT_EQ(buffer[n], '\0');
  }
}

TEST(VisibleText, AFixedBufferTakesOnlyWholeEscapesAndCharacters) {
  struct Cut {
    std::size_t capacity;
    std::string shown;
  } cuts[] = {
      {1, ""}, {2, "a"}, {3, "a"}, {4, "a\\e"}, {5, "a\\e"}, {6, "a\\eø"}, {9, "a\\eø"}, {10, "a\\eø\\x07"},
  };
  for (const Cut& c : cuts) {
    char buffer[16];
    const std::size_t n = write_visible_text("a\x1b\xc3\xb8\x07", buffer, c.capacity);
    EXPECT_EQ(std::string(buffer, n), c.shown) << c.capacity;
    EXPECT_EQ(buffer[n], '\0');
  }
}

}  // namespace
}  // namespace zirpo
