#pragma once
// DOS name rules shared by every file system: splitting a path, comparing
// names without regard to case and matching wildcards. Pure functions on
// code page 865 text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zirpo {

struct DosPath {
  char drive = 0;         // upper-case drive letter, 0 when none was given
  bool absolute = false;  // starts at the drive's root
  std::vector<std::string> components;  // empty components dropped
};

bool is_dos_separator(char ch);  // "\" or "/"
DosPath parse_dos_path(std::string_view text);

// Code page 865 letters (ASCII and the Nordic and other accented pairs) in
// one case.
std::uint8_t dos_upper(std::uint8_t ch);
std::string dos_upper(std::string_view text);
bool same_dos_name(std::string_view a, std::string_view b);

// The order of names in every list ZIRPO shows: without regard to case, with
// the Danish letters Æ, Ø and Å after Z in that order, and a run of digits
// as its number ("E2" before "E10"); names equal but for case or leading
// zeros in the order of their bytes, so that the order is total.
// dos_name_compare gives -1, 0 or 1.
int dos_name_compare(std::string_view a, std::string_view b);
bool dos_name_less(std::string_view a, std::string_view b);

bool has_wildcard(std::string_view text);
// * matches any run of characters, ? exactly one, without regard to case; a
// pattern ending in ".*" also matches names without a dot, so "*.*" matches
// every name.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace zirpo
