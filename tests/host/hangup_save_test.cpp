// The rescue file's name and the line that says where it went, called as
// the signal handler calls them.

#include "host/hangup_save.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "console/cp865.h"
#include "text/text_buffer.h"

namespace zirpo {
namespace {

namespace fsys = std::filesystem;

fsys::path temporary_directory() {
  char pattern[] = "/tmp/zirpo-rescue-XXXXXX";
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
  // Failure gives an empty path, which callers assert on, as ASSERT macros cannot be used in a
  // function that returns a value.
  if (::mkdtemp(pattern) == nullptr) return {};
  return pattern;
}

// A set, because directory iteration comes in no fixed order.
std::set<std::string> names_in(const fsys::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fsys::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// A changed text watched for the handler, in the place given.
struct Rescue {
  Rescue(const fsys::path& dir, std::string_view current_file_name) {
    store_line(text, 0, cp("BEGIN END."));
    mark_text_modified(text);
    // Registers the address of a member, so the object must not be copied, and the destructor
    // withdraws the address before text is destroyed.
    watch_text_for_hangup(&text);
    set_hangup_save_place(dir.string(), current_file_name);
  }
  ~Rescue() { watch_text_for_hangup(nullptr); }
  Rescue(const Rescue&) = delete;
  Rescue& operator=(const Rescue&) = delete;
  TextBuffer text;
};

TEST(RescueFile, TheFirstFreeNumberAfterTheNamesTaken) {
  struct NameCase {
    std::string current_file_name;
    std::vector<std::string> existing;
    std::string expected;
  } cases[] = {
      {"", {}, "ZIRPO.SAV"},
      {"", {"ZIRPO.SAV"}, "ZIRPO.SAV.1"},
      {"", {"ZIRPO.SAV", "ZIRPO.SAV.1"}, "ZIRPO.SAV.2"},
      {"", {"ZIRPO.SAV", "ZIRPO.SAV.2"}, "ZIRPO.SAV.1"},
      {"OPG1.ZPA", {"OPG1.ZPA.SAV"}, "OPG1.ZPA.SAV.1"},
      {"OPG1.ZPA", {"ZIRPO.SAV"}, "OPG1.ZPA.SAV"},
  };
  for (const NameCase& c : cases) {
    const fsys::path dir = temporary_directory();
    ASSERT_FALSE(dir.empty());
    for (const std::string& name : c.existing) std::ofstream(dir / name) << "old";
    Rescue rescue(dir, c.current_file_name);
    const std::string said(save_text_on_hangup());
    EXPECT_EQ(said, "ZIRPO: Programteksten er gemt i " + (dir / c.expected).string() + "\r\n");
    // The names already there plus exactly one: a second rescue file or a leftover would fail the
    // comparison.
    std::set<std::string> expected_names(c.existing.begin(), c.existing.end());
    expected_names.insert(c.expected);
    EXPECT_EQ(names_in(dir), expected_names) << c.expected;
    for (const std::string& name : c.existing) {
      std::ifstream in(dir / name);
      // A number that is taken is passed over, never overwritten. A gap is filled: with .SAV and
      // .SAV.2 present the new file is .SAV.1.
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old") << name;
    }
    fsys::remove_all(dir);
  }
}

TEST(RescueFile, TheFolderIsShownWithItsControlCharactersVisible) {
  const fsys::path base = temporary_directory();
  ASSERT_FALSE(base.empty());
  const fsys::path dir = base / "x\x1b]2;PWNED\x07\x1b[2J\r\nkursus\xc2\x9b";
  ASSERT_TRUE(fsys::create_directory(dir));
  Rescue rescue(dir, "OPG1.ZPA");
  const std::string said(save_text_on_hangup());
  // Only the message is escaped: ESC becomes \e, BEL \x07, and the two bytes of U+009B are written
  // in hex. The closing CR LF is real.
  EXPECT_EQ(said, "ZIRPO: Programteksten er gemt i " + base.string() +
                      "/x\\e]2;PWNED\\x07\\e[2J\\r\\nkursus\\xc2\\x9b/OPG1.ZPA.SAV\r\n");
  // The file itself goes into the folder under its unaltered name.
  EXPECT_TRUE(fsys::exists(dir / "OPG1.ZPA.SAV"));
  fsys::remove_all(base);
}

}  // namespace
}  // namespace zirpo
