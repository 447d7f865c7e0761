/*
 * Keeps a tree of nodes in memory and answers the file-system interface from it, so that a test
 * can prepare files, run code against them and look at the result. A parsed path goes through
 * walk, which gives a list of stored directory names; find_directory turns that list into a node
 * and child finds the last name in it. Outputs and searches hold such name lists, not node
 * pointers, and look their directory up again when they need it. The objects handed out refer back
 * to the file system for injected failures and counters, so it must outlive them.
 */
#include "support/fake_file_system.h"

#include <algorithm>

#include "files/dos_names.h"

namespace zirpo::testing {
namespace {

using Node = FakeFileSystem::Node;

// An exact spelling wins over a match by DOS rules, so two entries that DOS would take as the same
// name can still be told apart. A null directory gives null, which lets callers pass the result of
// find_directory straight in.
Node* child(Node* dir, std::string_view name) {
  if (!dir) return nullptr;
  for (auto& c : dir->children)
    if (c->name == name) return c.get();
  for (auto& c : dir->children)
    if (same_dos_name(c->name, name)) return c.get();
  return nullptr;
}

// Walks the directory components of a path (all but the last when
// `leave_last`), the way DOS does: "." and ".." lexically, the drive C only.
bool walk(FakeFileSystem& fs, const DosPath& path, std::size_t count, std::vector<std::string>& dir) {
  if (path.drive != 0 && path.drive != 'C') return false;
  dir = path.absolute ? std::vector<std::string>{} : fs.current_;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& c = path.components[i];
    if (c == ".") continue;
    // At the root there is nothing to pop, so ".." stays there. From KURSUS, the components ".."
    // and "A" first empty the list and then give {A}.
    if (c == "..") {
      if (!dir.empty()) dir.pop_back();
      continue;
    }
    Node* node = child(fs.find_directory(dir), c);
    if (!node || !node->directory) return false;
    // Takes the stored spelling, not the caller's, so that current_directory shows names as they
    // were created.
    dir.push_back(node->name);
  }
  return true;
}

class FakeInput : public InputFile {
 public:
  FakeInput(FakeFileSystem& fs, std::string bytes) : fs_(fs), bytes_(std::move(bytes)) {}
  ReadResult read(char* buffer, std::size_t size) override {
    // With fail_read_at 10 and reads of 8 bytes, the first gives 8, the second is cut to 2 and the
    // third reports the failure. A read that ends exactly at the offset still succeeds.
    if (fs_.fail_read_at >= 0 && offset_ + static_cast<long>(size) > fs_.fail_read_at) {
      // Delivers what lies before the bad spot, then fails.
      if (offset_ >= fs_.fail_read_at) return ReadResult{0, true};
      size = static_cast<std::size_t>(fs_.fail_read_at - offset_);
    }
    const std::size_t n = std::min(size, bytes_.size() - static_cast<std::size_t>(offset_));
    std::copy_n(bytes_.data() + offset_, n, buffer);
    offset_ += static_cast<long>(n);
    fs_.bytes_read += static_cast<long>(n);
    return ReadResult{n, false};
  }

 private:
  FakeFileSystem& fs_;
  std::string bytes_;
  long offset_ = 0;
};

// Gathers the written bytes privately; the tree changes only in commit. An output dropped without
// a commit leaves an older file of that name as it was.
class FakeOutput : public OutputFile {
 public:
  FakeOutput(FakeFileSystem& fs, std::vector<std::string> dir, std::string name)
      : fs_(fs), dir_(std::move(dir)), name_(std::move(name)) {}
  bool write(std::string_view bytes) override {
    // The count goes up on a failed write too, so a later write can succeed, without the bytes of
    // the failed one. The default -1 never matches.
    if (writes_++ == fs_.fail_write_at) return false;
    bytes_ += bytes;
    return true;
  }
  bool commit() override {
    if (fs_.fail_commit) return false;
    Node* dir = fs_.find_directory(dir_);
    if (!dir) return false;
    if (Node* existing = child(dir, name_)) {
      existing->bytes = bytes_;
    } else {
      dir->children.push_back(std::make_unique<Node>(Node{name_, false, false, bytes_, {}}));
    }
    ++fs_.commits;
    return true;
  }

 private:
  FakeFileSystem& fs_;
  std::vector<std::string> dir_;
  std::string name_;
  std::string bytes_;
  int writes_ = 0;
};

class FakeSearch : public DirectorySearch {
 public:
  FakeSearch(FakeFileSystem& fs, std::vector<std::string> dir, std::string pattern, bool valid)
      : fs_(fs), dir_(std::move(dir)), pattern_(std::move(pattern)), valid_(valid) {}
  bool next(DirEntry& entry) override {
    if (!valid_) return false;
    // Runs before the lookup, so a change the hook makes to the tree, even removing the directory,
    // is seen by this same step.
    if (fs_.during_search) fs_.during_search();
    Node* dir = fs_.find_directory(dir_);
    if (!dir) return false;  // the directory went away meanwhile
    // A position, unlike an iterator, stays usable when the hook adds entries and the vector moves
    // its storage; entries added at the end are then found too.
    while (index_ < dir->children.size()) {
      const Node& c = *dir->children[index_++];
      if (wildcard_match(pattern_, c.name)) {
        entry = DirEntry{c.name, c.directory};
        return true;
      }
    }
    return false;
  }

 private:
  FakeFileSystem& fs_;
  std::vector<std::string> dir_;
  std::string pattern_;
  bool valid_;
  std::size_t index_ = 0;
};

}  // namespace

FakeFileSystem::FakeFileSystem(std::string_view start_directory) {
  add_directory(start_directory);
  change_directory(start_directory);
}

// An empty list means the root. The pointer belongs to the tree and is good only until that entry
// or one above it is removed.
Node* FakeFileSystem::find_directory(const std::vector<std::string>& components) {
  Node* node = &root_;
  for (const std::string& c : components) {
    node = child(node, c);
    if (!node || !node->directory) return nullptr;
  }
  return node;
}

void FakeFileSystem::add_directory(std::string_view path) {
  const DosPath p = parse_dos_path(path);
  Node* node = p.absolute ? &root_ : find_directory(current_);
  for (const std::string& c : p.components) {
    Node* next = child(node, c);
    if (!next) {
      node->children.push_back(std::make_unique<Node>(Node{c, true, false, {}, {}}));
      next = node->children.back().get();
    }
    node = next;
  }
}

void FakeFileSystem::add_file(std::string_view path, std::string bytes) {
  const DosPath p = parse_dos_path(path);
  const std::size_t cut = path.find_last_of("\\/");
  if (cut != std::string_view::npos) add_directory(path.substr(0, cut + 1));
  std::vector<std::string> dir;
  if (p.components.empty() || !walk(*this, p, p.components.size() - 1, dir)) return;
  Node* parent = find_directory(dir);
  if (Node* existing = child(parent, p.components.back())) {
    existing->bytes = std::move(bytes);
    return;
  }
  parent->children.push_back(std::make_unique<Node>(Node{p.components.back(), false, false, std::move(bytes), {}}));
}

void FakeFileSystem::remove(std::string_view path) {
  const DosPath p = parse_dos_path(path);
  std::vector<std::string> dir;
  if (p.components.empty() || !walk(*this, p, p.components.size() - 1, dir)) return;
  Node* parent = find_directory(dir);
  Node* target = child(parent, p.components.back());
  // Compares by identity, so just the entry that child chose goes, along with everything below it
  // if it is a directory. Without a match target is null and nothing is erased.
  std::erase_if(parent->children, [&](const std::unique_ptr<Node>& c) { return c.get() == target; });
}

void FakeFileSystem::set_read_only(std::string_view path) {
  const DosPath p = parse_dos_path(path);
  std::vector<std::string> dir;
  if (p.components.empty() || !walk(*this, p, p.components.size() - 1, dir)) return;
  if (Node* n = child(find_directory(dir), p.components.back())) n->read_only = true;
}

std::optional<std::string> FakeFileSystem::file(std::string_view path) {
  const DosPath p = parse_dos_path(path);
  std::vector<std::string> dir;
  if (p.components.empty() || !walk(*this, p, p.components.size() - 1, dir)) return std::nullopt;
  Node* n = child(find_directory(dir), p.components.back());
  if (!n || n->directory) return std::nullopt;
  return n->bytes;
}

std::vector<std::string> FakeFileSystem::names(std::string_view directory) {
  const DosPath p = parse_dos_path(directory);
  std::vector<std::string> dir;
  std::vector<std::string> out;
  if (!walk(*this, p, p.components.size(), dir)) return out;
  for (auto& c : find_directory(dir)->children) out.push_back(c->name);
  return out;
}

std::string FakeFileSystem::current_directory() {
  std::string text = "C:";
  for (const std::string& c : current_) text += "\\" + c;
  return current_.empty() ? "C:\\" : text;
}

bool FakeFileSystem::change_directory(std::string_view dos_path) {
  if (dos_path.empty()) return false;
  const DosPath p = parse_dos_path(dos_path);
  std::vector<std::string> dir;
  if (!walk(*this, p, p.components.size(), dir)) return false;
  // Reached only after the whole path resolved, so a failed change leaves the current directory
  // alone.
  current_ = dir;
  return true;
}

OpenedInput FakeFileSystem::open_input(std::string_view dos_name) {
  if (fail_open) return {OpenOutcome::other_failure, nullptr};
  const DosPath p = parse_dos_path(dos_name);
  std::vector<std::string> dir;
  if (p.components.empty()) return {OpenOutcome::other_failure, nullptr};
  // A wrong drive or a missing directory counts as a missing path; a missing last name counts as a
  // missing file.
  if (!walk(*this, p, p.components.size() - 1, dir)) return {OpenOutcome::path_not_found, nullptr};
  Node* n = child(find_directory(dir), p.components.back());
  if (!n) return {OpenOutcome::file_not_found, nullptr};
  if (n->directory) return {OpenOutcome::other_failure, nullptr};
  return {OpenOutcome::opened, std::make_unique<FakeInput>(*this, n->bytes)};
}

std::unique_ptr<OutputFile> FakeFileSystem::create_output(std::string_view dos_name) {
  if (fail_create) return nullptr;
  const DosPath p = parse_dos_path(dos_name);
  std::vector<std::string> dir;
  if (p.components.empty() || has_wildcard(p.components.back()) || !walk(*this, p, p.components.size() - 1, dir))
    return nullptr;
  Node* n = child(find_directory(dir), p.components.back());
  if (n && (n->directory || n->read_only)) return nullptr;
  // An existing entry's spelling is passed on, so commit finds that same entry by exact match and
  // overwrites its contents.
  return std::make_unique<FakeOutput>(*this, dir, n ? n->name : p.components.back());
}

bool FakeFileSystem::exists(std::string_view dos_name) {
  const DosPath p = parse_dos_path(dos_name);
  if (!p.components.empty() && has_wildcard(p.components.back())) {
    DirEntry entry;
    return search(dos_name)->next(entry);
  }
  std::vector<std::string> dir;
  if (p.components.empty() || !walk(*this, p, p.components.size() - 1, dir)) return false;
  return child(find_directory(dir), p.components.back()) != nullptr;
}

std::unique_ptr<DirectorySearch> FakeFileSystem::search(std::string_view dos_pattern) {
  const DosPath p = parse_dos_path(dos_pattern);
  std::vector<std::string> dir;
  const bool valid = !p.components.empty() && walk(*this, p, p.components.size() - 1, dir);
  // Never null: a bad path gives a search that ends at once. The directory is fixed here, so a
  // later change_directory does not move the search.
  return std::make_unique<FakeSearch>(*this, dir, valid ? p.components.back() : "", valid);
}

}  // namespace zirpo::testing
