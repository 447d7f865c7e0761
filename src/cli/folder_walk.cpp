#include "cli/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <set>
#include <utility>

#include "host/long_path.h"

namespace zirpo::cli {
namespace {

bool is_program_name(std::string_view name) {
  if (name.size() < 4) return false;
  std::string ext(name.substr(name.size() - 4));
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".zpa";
}

std::string joined(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Files the kernel makes up: walking them finds no pupil's work, only
// loops, vanished processes and reads that block.
bool is_kernel_tree(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  return fs.f_type == PROC_SUPER_MAGIC || fs.f_type == SYSFS_MAGIC;
}

enum class Kind { file, folder, other };

// What a folder entry is, a symbolic link followed.
Kind kind_of(int folder_fd, const dirent& entry) {
  switch (entry.d_type) {
    case DT_REG: return Kind::file;
    case DT_DIR: return Kind::folder;
    case DT_LNK:
    case DT_UNKNOWN: break;
    default: return Kind::other;
  }
  struct stat st {};
  // A link that leads nowhere is taken as a file when its name is a
  // program's, so that its row says it is missing.
  if (::fstatat(folder_fd, entry.d_name, &st, 0) != 0) return Kind::file;
  if (S_ISDIR(st.st_mode)) return Kind::folder;
  return S_ISREG(st.st_mode) ? Kind::file : Kind::other;
}

class Walker {
 public:
  explicit Walker(FolderWalk& out) : out_(out) {}

  // Every folder below `top`, one at a time, no descriptor kept between them.
  void walk(const std::string& top, int top_fd, std::vector<std::string>& found) {
    std::vector<std::pair<std::string, int>> pending{{top, top_fd}};
    while (!pending.empty()) {
      auto [path, fd] = std::move(pending.back());
      pending.pop_back();
      if (fd < 0) fd = open_folder(path);
      if (fd < 0) continue;
      std::vector<std::string> folders;
      read_folder(path, fd, found, folders);
      // The stack takes them in reverse, so they are walked in name order.
      for (auto it = folders.rbegin(); it != folders.rend(); ++it) pending.emplace_back(joined(path, *it), -1);
    }
  }

  // The folder's descriptor, or -1 when it is no folder to walk (an error
  // noted, or one already walked or the kernel's).
  int open_folder(const std::string& path) {
    const int fd = open_any_length(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      error(path, errno);
      return -1;
    }
    return admit(fd) ? fd : -1;
  }

  // True when the folder is new to the walk; otherwise closes it.
  bool admit(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !seen_.emplace(st.st_dev, st.st_ino).second || is_kernel_tree(fd)) {
      ::close(fd);
      return false;
    }
    return true;
  }

  void error(const std::string& path, int code) { out_.errors.push_back({path, std::strerror(code)}); }

 private:
  // Reads the whole folder and closes it: the program files to `found`, the
  // names of the folders below it, sorted, to `folders`.
  void read_folder(const std::string& path, int fd, std::vector<std::string>& found, std::vector<std::string>& folders) {
    DIR* dir = ::fdopendir(fd);
    if (dir == nullptr) {
      error(path, errno);
      ::close(fd);
      return;
    }
    for (;;) {
      errno = 0;
      const dirent* entry = ::readdir(dir);
      if (entry == nullptr) {
        if (errno != 0) error(path, errno);
        break;
      }
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const Kind kind = kind_of(::dirfd(dir), *entry);
      // A program's name on something that is no file (a FIFO, a device)
      // is kept too: its row says that it cannot be read.
      if (kind == Kind::folder) folders.push_back(name);
      else if (is_program_name(name)) found.push_back(joined(path, name));
    }
    ::closedir(dir);
    std::sort(folders.begin(), folders.end());
  }

  FolderWalk& out_;
  std::set<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

FolderWalk program_files(const std::vector<std::string>& arguments) {
  FolderWalk out;
  Walker walker(out);
  for (const std::string& arg : arguments) {
    const int fd = open_any_length(arg, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
      // A file, or a name that is nothing: its row tells. A folder that
      // cannot be opened is an error of the walk.
      const int code = errno;
      struct stat st {};
      if (code != ENOTDIR && code != ENOENT && ::stat(arg.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        walker.error(arg, code);
      else out.files.push_back(arg);
      continue;
    }
    if (!walker.admit(fd)) continue;
    std::vector<std::string> found;
    walker.walk(arg, fd, found);
    std::sort(found.begin(), found.end());
    out.files.insert(out.files.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace zirpo::cli
