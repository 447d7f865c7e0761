#include <gtest/gtest.h>

#include "files/dos_names.h"
#include "files/files.h"

namespace zirpo {
namespace {

TEST(DefaultExtension, Table) {
  struct Case {
    const char* name;
    const char* ext;
  } cases[] = {
      {"", ""},
      {"OPG1", ".ZPA"},
      {"OPG1.TXT", ""},
      {"OPG1.ZDC", ""},
      {"ABCDEFGH", ".ZPA"},    // eight characters
      {"ABCDEFGHIJ", ""},      // ten characters, no dot
      {"A:", ".ZPA"},          // a drive alone
      {"A:\\KURSUS\\OPG1", ".ZPA"},
      {"KURSUS.D\\OPG1", ".ZPA"},  // a dot in a directory does not count
      {"SUB/OPG1", ".ZPA"},
      {"*", ".ZPA"},
      {".", ""},
      {"..", ""},
      {"C:\\ABCDEFGHI", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(default_extension(c.name), c.ext) << c.name;
}

TEST(CurrentFileName, Table) {
  struct Case {
    const char* target;
    const char* current;
  } cases[] = {
      {"OPG1.ZPA", "OPG1.ZPA"},
      {"OPG1.TXT", "OPG1.TXT"},
      {"OPG1.ZDC", "OPG1"},
      {"opg1.zdc", "opg1"},
      {"A:\\KURSUS\\OPG1.ZPA", "OPG1.ZPA"},
      {"ABCDEFGHIJ", "ABCDEFGH"},         // name part cut to 8
      {"NAVN.LANGEXT", "NAVN.LAN"},       // extension cut to 4 with its dot
      {"A:.ZPA", ".ZPA"},
      {"SUB/FIL.ZPA", "FIL.ZPA"},
      {"EN.TO.TRE", "EN.TO."},           // the name runs to the first dot
  };
  for (const Case& c : cases) EXPECT_EQ(current_file_name_for(c.target), c.current) << c.target;
}

// Load keeps a name that DOS could not have held whole, so that Save writes
// back to the file that was loaded; names DOS could hold follow the cut.
TEST(LoadedFileName, Table) {
  const std::string eighty = std::string(76, 'n') + ".zpa";
  struct Case {
    std::string opened;
    std::string current;
  } cases[] = {
      {"OPG1.ZPA", "OPG1.ZPA"},
      {"opg1.zdc", "opg1"},
      {"ABCDEFGH.ZPA", "ABCDEFGH.ZPA"},             // eight and three: DOS could hold it
      {"SUB\\lang_filnavn_opgave.zpa", "lang_filnavn_opgave.zpa"},
      {"C:\\KURSUS\\NAVN.LANGEXT", "NAVN.LANGEXT"},  // the extension would be cut
      {"langt_navn.zdc", "langt_navn.zdc"},          // kept with its extension: Save writes it back
      {"README", "README"},
      {eighty, eighty},
      {"n" + eighty, "nnnnnnnn.zpa"},                // beyond 80 characters the cut applies
  };
  for (const Case& c : cases) EXPECT_EQ(loaded_file_name_for(c.opened), c.current) << c.opened;
}

TEST(Capitalise, OnlyAsciiLetters) {
  std::string s = "opg1.zpa \x91\x9b\x86";
  capitalise(s);
  EXPECT_EQ(s, "OPG1.ZPA \x91\x9b\x86");
}

TEST(WildcardMatch, Table) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.ZPA", "OPG1.ZPA", true},   {"*.ZPA", "opg1.zpa", true}, {"*.ZPA", "OPG1.ZDC", false},
      {"*.*", "README", true},       {"*.*", "a.b.c", true},      {"OPG?.ZPA", "OPG1.ZPA", true},
      {"OPG?.ZPA", "OPG12.ZPA", false}, {"*", "anything.x", true}, {"O*1*", "OPG1.ZPA", true},
      {"OPG1.ZPA", "opg1.ZPA", true}, {"\x91*", "\x92LG.ZPA", true},  // æ and Æ
      {"*.ZPA", "OPG1.ZPAX", false}, {"*.Z*", "A.ZDC", true},
  };
  for (const Case& c : cases) EXPECT_EQ(wildcard_match(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// The order of every list of names (the picker, Dir, the check's rows):
// without regard to case, the Danish letters after Z in their own order,
// numbers by their value, equal names in one fixed order.
TEST(DosNameOrder, Table) {
  struct Case {
    const char* a;
    const char* b;
  } before[] = {
      {"a.zpa", "B.ZPA"},       {"B.ZPA", "c.zpa"},        {"F7.ZPA", "F16.ZPA"},
      {"e2", "e1000"},          {"E9.ZPA", "e10.zpa"},     {"OPG2B", "OPG10A"},  // numbers by their value
      {"OPG01", "OPG1"},        {"OPG1", "OPG01A"},        // leading zeros: the same number, bytes decide a tie
      {"OPG", "OPG0"},          {"1", "A"},                {"A1B2", "A1B10"},
      {"Anna", "anna"},         {"anna", "Bo"},            {"z", "\x91rlig"},  // æ after z
      {"\x91rlig", "\x9bjvind"}, {"\x9bjvind", "\x86se"},  // æ ø å
      {"99999999999999999999", "100000000000000000000"},  // longer than any integer type
      {"OPG", "OPG.ZPA"},       {"OPG.ZPA", "OPG1.ZPA"},   {"Z.ZPA", "\x92" "BLE.ZPA"},  // Z before Æ
      {"\x92" "BLE", "\x9bL"},     {"\x9dL", "\x86L"},        // Æ Ø Å; ø and å in small letters too
      {"\x86L", "\x8fM"},       {"OPG1.ZPA", "opg1.zpa"},  // equal but for case: capitals first
  };
  for (const Case& c : before) {
    EXPECT_TRUE(dos_name_less(c.a, c.b)) << c.a << " < " << c.b;
    EXPECT_FALSE(dos_name_less(c.b, c.a)) << c.b << " < " << c.a;
  }
  EXPECT_FALSE(dos_name_less("OPG1.ZPA", "OPG1.ZPA"));
}

TEST(DosPath, Parse) {
  DosPath p = parse_dos_path("a:\\KURSUS/SUB\\\\FIL.ZPA");
  EXPECT_EQ(p.drive, 'A');
  EXPECT_TRUE(p.absolute);
  EXPECT_EQ(p.components, (std::vector<std::string>{"KURSUS", "SUB", "FIL.ZPA"}));
  p = parse_dos_path("C:SUB");
  EXPECT_EQ(p.drive, 'C');
  EXPECT_FALSE(p.absolute);
  EXPECT_EQ(p.components, (std::vector<std::string>{"SUB"}));
  p = parse_dos_path("\\");
  EXPECT_TRUE(p.absolute);
  EXPECT_TRUE(p.components.empty());
}

}  // namespace
}  // namespace zirpo
