/*
 * Maps DOS names onto host files by walking them one component at a time and taking the spelling
 * found on disk. The component lists hold host names below root_, so host_path can join them
 * without another lookup. Opening, creating, searching and testing a name share walk_directories
 * for the folders and then treat the last component in their own way. A Save goes to a temporary
 * file whose name also stands in g_pending_save from its creation until commit or the destructor
 * ends it, so that a signal handler can find it.
 */
#include "host/posix_file_system.h"
#include "host/long_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "console/cp865.h"
#include "files/dos_names.h"

namespace zirpo {
namespace {

// Denied means the directory could not be read for lack of permission, so whether the name exists
// is unknown; callers must not treat it as missing, which create_output takes as leave to make a
// new file.
enum class Walk { ok, missing, denied };

// A component's host name: the one already on disk if any matches without
// regard to case (an exact match first), else the name as typed.
Walk look_up(const std::string& directory, const std::string& component, std::string& host_name) {
  const std::string typed = utf8(component);
  struct stat st {};
  // lstat does not follow links, so a dangling link still counts as an existing name. A hit here
  // also spares the directory scan.
  if (::lstat((directory + "/" + typed).c_str(), &st) == 0) {
    host_name = typed;
    return Walk::ok;
  }
  DIR* dir = ::opendir(directory.empty() ? "/" : directory.c_str());
  if (!dir) return errno == EACCES ? Walk::denied : Walk::missing;
  Walk result = Walk::missing;
  while (dirent* d = ::readdir(dir)) {
    // When several names differ only in case and none is typed exactly, the first one readdir
    // returns is taken.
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

// stat follows links, so a link to a directory counts as one. An empty path stands for the root,
// as host_path gives it.
bool is_directory(const std::string& path) {
  struct stat st {};
  return ::stat(path.empty() ? "/" : path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "/a/b" gives "/a" and "/b" gives "", to which "/name" can still be appended; a path with no
// separator gives ".".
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
      // Zero bytes without the failure flag is the end of the file.
      if (n >= 0) return ReadResult{static_cast<std::size_t>(n), false};
      if (errno != EINTR) return ReadResult{0, true};
    }
  }

 private:
  int fd_;
};

// The temporary file of the Save under way, for remove_pending_save_file:
// a fixed buffer that a signal handler can read, written only while the
// terminating signals are held back, so that it names either a file that
// exists or none.
char g_pending_save[PATH_MAX];

// Blocks the four signals for the calling thread while an object of this class lives. One that
// arrives meanwhile stays pending and is delivered once the old mask is back; restoring that mask,
// rather than unblocking, keeps held what the caller already held.
class TerminatingSignalsHeld {
 public:
  TerminatingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, sig);
    ::pthread_sigmask(SIG_BLOCK, &held, &old_);
  }
  ~TerminatingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  TerminatingSignalsHeld(const TerminatingSignalsHeld&) = delete;
  TerminatingSignalsHeld& operator=(const TerminatingSignalsHeld&) = delete;

 private:
  sigset_t old_;
};

// Called with the signals held back.
void forget_pending_save(const std::string& temporary) {
  // The names are compared so that closing one output file does not wipe the entry of another.
  if (temporary == g_pending_save) g_pending_save[0] = '\0';
}

// Writes a temporary file beside the target and renames it over the target
// only when everything was written, flushed and closed.
class PosixOutputFile : public OutputFile {
 public:
  PosixOutputFile(int fd, std::string temporary, std::string target)
      : fd_(fd), temporary_(std::move(temporary)), target_(std::move(target)) {}
  // Dropping the object without a successful commit abandons the Save: the temporary file goes and
  // the target stays as it was. After commit has closed the descriptor fd_ is -1, even when commit
  // failed, so it is not closed twice.
  ~PosixOutputFile() override {
    if (fd_ >= 0) ::close(fd_);
    const TerminatingSignalsHeld held;
    if (!committed_) ::unlink(temporary_.c_str());
    forget_pending_save(temporary_);
  }
  // The kernel may take only part: if 4 of 10 bytes are written, the loop goes on with the other
  // 6. After false the caller has to drop the object instead of committing, because commit does
  // not look back at failed writes.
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
    // The data must be on disk before the rename, or a crash could leave the target's name on a
    // file with missing contents.
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) return false;
    {
      const TerminatingSignalsHeld held;
      if (::rename(temporary_.c_str(), target_.c_str()) != 0) return false;
      committed_ = true;
      forget_pending_save(temporary_);
    }
    // Syncing the folder makes the rename itself last through a crash. Failure here is not
    // reported, since the new file is already in place.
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

// Owns the directory stream. A null stream is allowed and gives a search that finds nothing, so
// callers need no separate error path.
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
      // The entry type is enough for most names; only a link or an unknown type costs a stat. That
      // stat follows the link, so a link to a directory is listed as a directory, and a dangling
      // one as a file.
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

enum class Links { resolved, refused };

// Resolves every symbolic link of an absolute host path, component by
// component as an open would, so that Save writes a link's target and keeps
// the link. A link that may_follow_symlink refuses, a loop, or an unreadable
// link refuses the whole path. A missing component is taken as it stands (a
// dangling link gives its target's path).
Links resolve_links(const std::string& path, std::string& resolved) {
  std::vector<std::string> pending;  // components still to walk, the next one last
  auto push_components = [&](std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (char ch : std::string(text) + "/") {
      if (ch != '/') {
        part += ch;
        continue;
      }
      if (!part.empty()) parts.push_back(part);
      part.clear();
    }
    // Stored in reverse so that pop_back yields the components in path order: "a/b" is kept as b,
    // a. A link's target thus comes before whatever followed the link.
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
  };
  push_components(path);
  std::string done;  // free of links; "" for "/"
  int links = 0;
  while (!pending.empty()) {
    const std::string component = pending.back();
    pending.pop_back();
    if (component == ".") continue;
    // done holds no links, so cutting its last component gives the real parent. With done at
    // "/home/u" and a link to "../x", this leaves "/home" and the walk goes on to "/home/x". At
    // the root ".." changes nothing.
    if (component == "..") {
      const std::size_t cut = done.find_last_of('/');
      done.resize(cut == std::string::npos ? 0 : cut);
      continue;
    }
    const std::string next = done + "/" + component;
    struct stat link {};
    if (::lstat(next.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      done = next;
      continue;
    }
    struct stat directory {};
    // The count ends a loop of links: the 41st is refused. The directory examined is done, the one
    // that holds the link.
    if (++links > 40 || ::stat(done.empty() ? "/" : done.c_str(), &directory) != 0 ||
        !may_follow_symlink(link.st_uid, directory.st_uid, directory.st_mode, ::geteuid()))
      return Links::refused;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(next.c_str(), buffer, sizeof buffer);
    // readlink cuts a long target without an error and adds no null, so a full buffer is refused
    // and the length n is passed on.
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof buffer)) return Links::refused;
    // An absolute target starts again from the root; a relative one continues from the link's own
    // folder.
    if (buffer[0] == '/') done.clear();
    push_components(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  resolved = done.empty() ? "/" : done;
  return Links::resolved;
}

// The mask can only be read by setting it, so it is put back at once. With 022 the result is 0644.
// It is needed because mkostemp creates files with mode 0600.
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void remove_pending_save_file() {
  if (g_pending_save[0] == '\0') return;
  // A handler may interrupt code that is about to read errno, so unlink must not leave its own
  // value there.
  const int saved_errno = errno;
  ::unlink(g_pending_save);
  g_pending_save[0] = '\0';
  errno = saved_errno;
}

// Both bits are needed to make a directory shared. In one with mode 1777 owned by root, a link of
// root's or the user's own is followed and a third person's is not; with mode 0755 the owner of
// the link does not matter.
bool may_follow_symlink(uid_t link_owner, uid_t directory_owner, mode_t directory_mode, uid_t user) {
  const bool shared = (directory_mode & S_ISVTX) && (directory_mode & S_IWOTH);
  return !shared || link_owner == user || link_owner == directory_owner;
}

PosixFileSystem::PosixFileSystem(std::string root) : root_(std::move(root)) {
  while (!root_.empty() && root_.back() == '/') root_.pop_back();
  if (char* cwd = ::getcwd(nullptr, 0)) {
    std::string here = cwd;
    std::free(cwd);
    // The character after the prefix is checked so that root "/srv/dos" does not claim
    // "/srv/dosbox". From "/srv/dos/work/x" the components are "work" and "x"; outside root the
    // list stays empty, which is C:\.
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

// The root itself comes out as "" when root_ is empty. Callers either append "/" and a name or put
// "/" in its place before a system call.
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
// Callers that need the last component themselves pass a count one short. ".." drops the last name
// in the list, so it leads back out of a linked folder the way it was entered, and at the root it
// does nothing. On failure directory holds only the part walked so far.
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
  // Only the root ends in a backslash: "C:\" but "C:\WORK".
  for (const std::string& c : current_) text += "\\" + cp(c);
  return current_.empty() ? "C:\\" : text;
}

bool PosixFileSystem::change_directory(std::string_view dos_path) {
  if (dos_path.empty()) return false;
  const DosPath path = parse_dos_path(dos_path);
  if (path.drive != 0 && path.drive != 'C') return false;
  // The walk fills a list of its own, and current_ is replaced only after the last check, so a
  // failed change leaves the current directory as it was.
  std::vector<std::string> directory;
  if (walk_directories(*this, current_, path, path.components.size(), directory) != Resolve::ok) return false;
  const std::string host = host_path(directory);
  if (!is_directory(host) || ::access(host.empty() ? "/" : host.c_str(), X_OK) != 0) return false;
  current_ = std::move(directory);
  return true;
}

OpenedInput PosixFileSystem::open_input(std::string_view dos_name) {
  const DosPath path = parse_dos_path(dos_name);
  if (path.components.empty()) return {OpenOutcome::other_failure, nullptr};
  std::vector<std::string> directory;
  // A missing folder is path_not_found, while a missing last component is file_not_found further
  // down.
  switch (walk_directories(*this, current_, path, path.components.size() - 1, directory)) {
    case Resolve::ok: break;
    case Resolve::no_path: return {OpenOutcome::path_not_found, nullptr};
    case Resolve::denied: return {OpenOutcome::other_failure, nullptr};
  }
  std::string host_name;
  switch (look_up(host_path(directory), path.components.back(), host_name)) {
    case Walk::ok: break;
    case Walk::missing: return {OpenOutcome::file_not_found, nullptr};
    case Walk::denied: return {OpenOutcome::other_failure, nullptr};
  }
  return open_host_file(host_path(directory) + "/" + host_name);
}

OpenedInput open_host_file(const std::string& host_path) {
  // Non-blocking, so that a named pipe cannot hang the program; only
  // ordinary files are read.
  const int fd = open_any_length(host_path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {OpenOutcome::file_not_found, nullptr};
    return {errno == ENOTDIR ? OpenOutcome::path_not_found : OpenOutcome::other_failure, nullptr};
  }
  // The type is read from the open descriptor, so it is that of the very file that will be read.
  // From here the descriptor is either closed or handed to PosixInputFile.
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return {OpenOutcome::other_failure, nullptr};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {OpenOutcome::opened, std::make_unique<PosixInputFile>(fd)};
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

  std::string target;
  if (resolve_links(host_path(directory) + "/" + host_name, target) == Links::refused) return nullptr;
  mode_t mode = new_file_mode();
  struct stat st {};
  bool existing = false;
  // A name that is found but whose target does not exist is a dangling link; the file is then
  // created at the link's target with the mode for new files.
  if (w == Walk::ok) {
    if (::stat(target.c_str(), &st) == 0) {
      // A read-only file stays read-only; a directory or device is never replaced.
      if (!S_ISREG(st.st_mode) || ::access(target.c_str(), W_OK) != 0) return nullptr;
      mode = st.st_mode & 07777;
      existing = true;
    }
  }
  // The temporary file lies in the target's own folder because rename cannot move a file to
  // another file system.
  std::string temporary = parent_of(target) + "/.zirpo-save-XXXXXX";
  if (temporary.size() >= sizeof g_pending_save) return nullptr;  // could not be removed on a signal
  int fd = -1;
  {
    // mkostemp puts the final name into temporary, and the copy is made before signals are let in
    // again, so no handler can run while the file exists unrecorded.
    const TerminatingSignalsHeld held;
    fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd >= 0) std::memcpy(g_pending_save, temporary.c_str(), temporary.size() + 1);
  }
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
  // A missing last component is accepted, since the name may be that of a file yet to be created.
  if (look_up(host_path(directory), path.components.back(), host_name) == Walk::denied) return {};
  return host_path(directory) + "/" + host_name;
}

bool PosixFileSystem::exists(std::string_view dos_name) {
  const DosPath path = parse_dos_path(dos_name);
  if (path.components.empty()) return false;
  if (has_wildcard(path.components.back())) {
    DirEntry entry;
    // search returns an object even on failure, so it can be used without a null check; the first
    // match is enough.
    return search(dos_name)->next(entry);
  }
  std::vector<std::string> directory;
  if (walk_directories(*this, current_, path, path.components.size() - 1, directory) != Resolve::ok) return false;
  std::string host_name;
  // Only the name is looked for, so a directory counts as existing too.
  return look_up(host_path(directory), path.components.back(), host_name) == Walk::ok;
}

// For "C:\WORK\*.TXT" the walk covers WORK, and "*.TXT" becomes the pattern; wildcards are not
// expanded in the folder part. A bad path or a failed opendir gives an empty search.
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
