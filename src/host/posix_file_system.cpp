#include "host/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/cp865.h"
#include "files/dos_names.h"

namespace zirpo {
namespace {

enum class Walk { ok, missing, denied };

// A component's host name: the one already on disk if any matches without
// regard to case (an exact match first), else the name as typed.
Walk look_up(const std::string& directory, const std::string& component, std::string& host_name) {
  const std::string typed = utf8(component);
  struct stat st {};
  if (::lstat((directory + "/" + typed).c_str(), &st) == 0) {
    host_name = typed;
    return Walk::ok;
  }
  DIR* dir = ::opendir(directory.empty() ? "/" : directory.c_str());
  if (!dir) return errno == EACCES ? Walk::denied : Walk::missing;
  Walk result = Walk::missing;
  while (dirent* d = ::readdir(dir)) {
    if (same_dos_name(cp(d->d_name), component)) {
      host_name = d->d_name;
      result = Walk::ok;
      break;
    }
  }
  ::closedir(dir);
  if (result == Walk::missing) host_name = typed;
  return result;
}

bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.empty() ? "/" : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parent_of(const std::string& path) {
  const std::size_t cut = path.find_last_of('/');
  return cut == std::string::npos ? std::string(".") : path.substr(0, cut);
}

class PosixInputFile : public InputFile {
 public:
  explicit PosixInputFile(int fd) : fd_(fd) {}
  ~PosixInputFile() override { ::close(fd_); }
  ReadResult read(char* buffer, std::size_t size) override {
    for (;;) {
      const ssize_t n = ::read(fd_, buffer, size);
      if (n >= 0) return ReadResult{static_cast<std::size_t>(n), false};
      if (errno != EINTR) return ReadResult{0, true};
    }
  }

 private:
  int fd_;
};

// Writes a temporary file beside the target and renames it over the target
// only when everything was written, flushed and closed.
class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string temporary, std::string target)
      : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
  }
  bool write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  bool commit() override {
    if (fd_ < 0 || committed_) return false;
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed || ::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
    committed_ = true;
    if (int dir = ::open(parent_of(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
    return true;
  }

 private:
  int fd_;
  std::string temporary_, target_;
  bool committed_ = false;
};

class PosixSearch : public DirectorySearch {
 public:
  PosixSearch(DIR* dir, std::string pattern) : dir_(dir), pattern_(std::move(pattern)) {}
  ~PosixSearch() override {
    if (dir_) ::closedir(dir_);
  }
  bool next(DirEntry& entry) override {
    if (!dir_) return false;
    while (dirent* d = ::readdir(dir_)) {
      std::string name = cp(d->d_name);
      if (!wildcard_match(pattern_, name)) continue;
      bool directory = d->d_type == DT_DIR;
      if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
        struct stat st {};
        directory = ::fstatat(::dirfd(dir_), d->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
      }
      entry = DirEntry{std::move(name), directory};
      return true;
    }
    return false;
  }

 private:
  DIR* dir_;
  std::string pattern_;
};

// Follows a symbolic link to the file it names, so that Save writes the
// target and keeps the link; a dangling link gives its target's path.
std::string final_target(const std::string& path) {
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    std::string resolved = real;
    std::free(real);
    return resolved;
  }
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n < 0) return current;
    std::string link(buffer, static_cast<std::size_t>(n));
    current = link.front() == '/' ? link : parent_of(current) + "/" + link;
  }
  return current;
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

PosixFileSystem::PosixFileSystem(std::string root) : root_(std::move(root)) {
  while (!root_.empty() && root_.back() == '/') root_.pop_back();
  if (char* cwd = ::getcwd(nullptr, 0)) {
    std::string here = cwd;
    std::free(cwd);
    if (here.compare(0, root_.size(), root_) == 0 && (here.size() == root_.size() || here[root_.size()] == '/')) {
      std::string rest = here.substr(root_.size());
      std::string component;
      for (char ch : rest + "/") {
        if (ch == '/') {
          if (!component.empty()) current_.push_back(component);
          component.clear();
        } else {
          component += ch;
        }
      }
    }
  }
}

std::string PosixFileSystem::host_path(const std::vector<std::string>& components) const {
  std::string path = root_;
  for (const std::string& c : components) path += "/" + c;
  return path;
}

std::string PosixFileSystem::current_host_directory() const {
  const std::string path = host_path(current_);
  return path.empty() ? "/" : path;
}

namespace {

// Walks the first `count` components of a DOS path to a directory.
enum class Resolve { ok, no_path, denied };
Resolve walk_directories(const PosixFileSystem& fs, const std::vector<std::string>& start, const DosPath& path,
                         std::size_t count, std::vector<std::string>& directory) {
  if (path.drive != 0 && path.drive != 'C') return Resolve::no_path;
  directory = path.absolute ? std::vector<std::string>{} : start;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& component = path.components[i];
    if (component == ".") continue;
    if (component == "..") {
      if (!directory.empty()) directory.pop_back();
      continue;
    }
    std::string host_name;
    const Walk w = look_up(fs.host_path(directory), component, host_name);
    if (w == Walk::denied) return Resolve::denied;
    if (w == Walk::missing) return Resolve::no_path;
    directory.push_back(host_name);
    if (!is_directory(fs.host_path(directory))) return Resolve::no_path;
  }
  return Resolve::ok;
}

}  // namespace

std::string PosixFileSystem::current_directory() {
  std::string text = "C:";
  for (const std::string& c : current_) text += "\\" + cp(c);
  return current_.empty() ? "C:\\" : text;
}

bool PosixFileSystem::change_directory(std::string_view dos_path) {
  if (dos_path.empty()) return false;
  const DosPath path = parse_dos_path(dos_path);
  if (path.drive != 0 && path.drive != 'C') return false;
  std::vector<std::string> directory;
  if (walk_directories(*this, current_, path, path.components.size(), directory) != Resolve::ok) return false;
  const std::string host = host_path(directory);
  if (!is_directory(host) || ::access(host.empty() ? "/" : host.c_str(), X_OK) != 0) return false;
  current_ = std::move(directory);
  return true;
}

OpenOutcome PosixFileSystem::open_input(std::string_view dos_name, std::unique_ptr<InputFile>& file) {
  file.reset();
  const DosPath path = parse_dos_path(dos_name);
  if (path.components.empty()) return OpenOutcome::other_failure;
  std::vector<std::string> directory;
  switch (walk_directories(*this, current_, path, path.components.size() - 1, directory)) {
    case Resolve::ok: break;
    case Resolve::no_path: return OpenOutcome::path_not_found;
    case Resolve::denied: return OpenOutcome::other_failure;
  }
  std::string host_name;
  switch (look_up(host_path(directory), path.components.back(), host_name)) {
    case Walk::ok: break;
    case Walk::missing: return OpenOutcome::file_not_found;
    case Walk::denied: return OpenOutcome::other_failure;
  }
  const std::string host = host_path(directory) + "/" + host_name;
  // Non-blocking, so that a named pipe cannot hang the program; only
  // ordinary files are read.
  const int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? OpenOutcome::file_not_found : OpenOutcome::other_failure;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return OpenOutcome::other_failure;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file = std::make_unique<PosixInputFile>(fd);
  return OpenOutcome::opened;
}

std::unique_ptr<OutputFile> PosixFileSystem::create_output(std::string_view dos_name) {
  const DosPath path = parse_dos_path(dos_name);
  if (path.components.empty()) return nullptr;
  const std::string& last = path.components.back();
  // A name with * or ? is a pattern, never the name of a new file.
  if (last == "." || last == ".." || has_wildcard(last)) return nullptr;
  std::vector<std::string> directory;
  if (walk_directories(*this, current_, path, path.components.size() - 1, directory) != Resolve::ok) return nullptr;
  std::string host_name;
  const Walk w = look_up(host_path(directory), last, host_name);
  if (w == Walk::denied) return nullptr;

  std::string target = host_path(directory) + "/" + host_name;
  mode_t mode = new_file_mode();
  struct stat st {};
  bool existing = false;
  if (w == Walk::ok) {
    target = final_target(target);
    if (::stat(target.c_str(), &st) == 0) {
      // A read-only file stays read-only; a directory or device is never replaced.
      if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return nullptr;
      mode = st.st_mode & 07777;
      existing = true;
    }
  }
  std::string temporary = parent_of(target) + "/.zirpo-save-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return nullptr;
  ::fchmod(fd, mode);
  if (existing && ::fchown(fd, st.st_uid, st.st_gid) != 0) {
    // Only the owner can give the file away; the new file is then ours.
  }
  return std::make_unique<PosixOutputFile>(fd, std::move(temporary), std::move(target));
}

std::string PosixFileSystem::host_file_path(std::string_view dos_name) {
  const DosPath path = parse_dos_path(dos_name);
  if (path.components.empty()) return {};
  std::vector<std::string> directory;
  if (walk_directories(*this, current_, path, path.components.size() - 1, directory) != Resolve::ok) return {};
  std::string host_name;
  if (look_up(host_path(directory), path.components.back(), host_name) == Walk::denied) return {};
  return host_path(directory) + "/" + host_name;
}

bool PosixFileSystem::exists(std::string_view dos_name) {
  const DosPath path = parse_dos_path(dos_name);
  if (path.components.empty()) return false;
  if (has_wildcard(path.components.back())) {
    DirEntry entry;
    return search(dos_name)->next(entry);
  }
  std::vector<std::string> directory;
  if (walk_directories(*this, current_, path, path.components.size() - 1, directory) != Resolve::ok) return false;
  std::string host_name;
  return look_up(host_path(directory), path.components.back(), host_name) == Walk::ok;
}

std::unique_ptr<DirectorySearch> PosixFileSystem::search(std::string_view dos_pattern) {
  const DosPath path = parse_dos_path(dos_pattern);
  std::vector<std::string> directory;
  if (path.components.empty() ||
      walk_directories(*this, current_, path, path.components.size() - 1, directory) != Resolve::ok)
    return std::make_unique<PosixSearch>(nullptr, "");
  const std::string host = host_path(directory);
  return std::make_unique<PosixSearch>(::opendir(host.empty() ? "/" : host.c_str()), path.components.back());
}

}  // namespace zirpo
