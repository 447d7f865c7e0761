// Load name resolution and Load's directory change.

#include "files/load_resolution.h"

#include "console/boxes.h"
#include "files/command_lines.h"
#include "files/dos_names.h"
#include "files/files.h"

namespace zirpo {
namespace {

// Decides what a load mask means and returns it as a LoadTarget. A mask ending in a separator is a
// directory, one without wildcards is opened directly, and one with wildcards lists its matches
// for the picker, whose choice is again a directory or a file. Directory texts carry one extra
// separator at the end, which load_directory_change cuts off before it moves.
bool ends_in_separator(std::string_view text) { return !text.empty() && is_dos_separator(text.back()); }

LoadTarget open_named(FileSystem& fs, std::string name) {
  LoadTarget target;
  OpenedInput opened = fs.open_input(name);
  target.file = std::move(opened.file);
  const OpenOutcome outcome = opened.outcome;
  switch (outcome) {
    case OpenOutcome::opened: target.outcome = LoadOutcome::opened; break;
    case OpenOutcome::file_not_found: target.outcome = LoadOutcome::file_not_found; break;
    case OpenOutcome::path_not_found: target.outcome = LoadOutcome::path_not_found; break;
    case OpenOutcome::other_failure: target.outcome = LoadOutcome::other_failure; break;
  }
  // Keeps the rule that a target holds a file only when its outcome is opened.
  if (target.outcome != LoadOutcome::opened) target.file.reset();
  target.name = std::move(name);
  return target;
}

LoadTarget change_to(std::string directory) {
  LoadTarget target;
  target.outcome = LoadOutcome::change_directory;
  target.name = std::move(directory);
  return target;
}

// Everything up to and including the last "\" (or "/") or ":".
std::string directory_part(std::string_view mask) {
  const std::size_t cut = mask.find_last_of("\\/:");
  // "C:\SUB\*.ZPA" gives "C:\SUB\", "C:*.ZPA" gives "C:", and "*.ZPA" gives an empty text.
  return cut == std::string_view::npos ? std::string() : std::string(mask.substr(0, cut + 1));
}

}  // namespace

LoadTarget resolve_load_mask(FileCommandContext& f, std::string mask) {
  const bool wildcard = has_wildcard(mask);
  // Taken before the mask grows, as the tests below are about what was typed.
  const std::size_t typed_length = mask.size();
  const bool drive_root = typed_length == 3 && mask[1] == ':' && is_dos_separator(mask[2]);
  // "C:" becomes "C:\" and is later cut back to "C:", a change of drive only; "\" becomes "\\" and
  // is cut to the root "\".
  if (mask.back() == ':' || (typed_length == 1 && is_dos_separator(mask[0]))) mask += '\\';
  // The directory change drops one trailing "\", so a root keeps its own.
  if (drive_root) mask += '\\';
  if (ends_in_separator(mask)) return change_to(mask);

  // "OPG1" becomes "OPG1.ZPA" and "*" becomes "*.ZPA"; a directory typed without a final separator
  // is therefore tried as a file.
  const std::string pattern = mask + default_extension(mask);
  if (!wildcard) return open_named(f.fs, pattern);

  const std::vector<std::string> entries = build_entry_list(f.fs, f.files, pattern, ParentEntry::yes);
  set_prompt(f, " ESC: exit");
  if (entries.empty()) {
    message_box_until_escape(f, "", "Ingen filer", escape_line(), "", BoxForm::plain);
    f.screen.remove_message_box();
    return LoadTarget{};
  }
  // Only the title is cut to 50 characters; the list was built from the whole pattern. The box is
  // still up on return, and the callers remove it.
  list_box(f.console, std::string_view(pattern).substr(0, 50));
  const int chosen = file_picker(f.console, entries);
  if (chosen < 0) return LoadTarget{};

  // Whole, however long: a cut name would open another file or none.
  std::string name = directory_part(mask) + entries[static_cast<std::size_t>(chosen)];
  // A chosen entry that ends in a separator is a directory.
  if (ends_in_separator(name)) return change_to(name);
  return open_named(f.fs, name);
}

void load_directory_change(FileCommandContext& f, std::string_view directory) {
  const std::string_view target = directory.substr(0, directory.size() - 1);
  const bool changed = f.fs.change_directory(target);
  if (!changed) {
    clear_prompt(f);
    error_box_until_escape(f, "Kan ikke finde directory");
  } else {
    // Read back from the file system, since the typed text may be relative, such as "SUB".
    f.files.current_directory = f.fs.current_directory();
  }
  f.screen.remove_list_box();
  if (changed) clear_message_line(f);
  input_box(f.console, "Load filnavn:");
  set_prompt(f, load_prompt());
  f.files.load_mask = "*.ZPA";
}

}  // namespace zirpo
