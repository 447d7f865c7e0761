#pragma once
// What Load makes of a typed mask: a file to open, a list to choose from or
// a directory to move to.

#include <memory>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "files/files.h"

namespace zirpo {

enum class LoadOutcome { opened, file_not_found, path_not_found, change_directory, nothing_chosen, other_failure };

struct LoadTarget {
  LoadOutcome outcome = LoadOutcome::nothing_chosen;
  std::string name;  // the opened file's full name, or the directory text
  std::unique_ptr<InputFile> file;
};

// Takes the upper-cased, non-empty load mask.
LoadTarget resolve_load_mask(FileCommandContext& f, std::string mask);

// Changes to a directory text ending in "\", with its messages, and starts
// the mask afresh.
void load_directory_change(FileCommandContext& f, std::string_view directory);

// " ESC: exit Load"
std::string load_prompt();

}  // namespace zirpo
