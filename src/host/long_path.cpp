/*
 * Opens a path that fits PATH_MAX in one call and walks a longer one with openat, holding a
 * descriptor of the last folder reached until the next piece has been opened from it.
 */
#include "host/long_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace zirpo {

int open_any_length(const std::string& path, int flags) {
  // PATH_MAX counts the terminating null, so a piece has one byte less.
  constexpr std::size_t kPiece = PATH_MAX - 1;
  if (path.size() <= kPiece) return ::open(path.c_str(), flags, 0);
  int at = AT_FDCWD;
  std::size_t start = 0;
  if (path.front() == '/') {
    at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) return -1;
    start = 1;
  }
  for (;;) {
    std::size_t length = path.size() - start;
    const bool last = length <= kPiece;
    if (!last) {
      // The piece ends at a separator, so no name is cut in two.
      const std::size_t slash = path.rfind('/', start + kPiece - 1);
      if (slash == std::string::npos || slash < start) {
        if (at != AT_FDCWD) ::close(at);
        errno = ENAMETOOLONG;
        return -1;
      }
      length = slash - start;
    }
    const std::string piece = path.substr(start, length);
    const int fd = last ? ::openat(at, piece.c_str(), flags, 0)
                        : ::openat(at, piece.empty() ? "." : piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    // close may change errno, so the value openat left is put back before the caller can read it.
    const int saved = errno;
    if (at != AT_FDCWD) ::close(at);
    errno = saved;
    if (fd < 0 || last) return fd;
    at = fd;
    start += length + 1;
  }
}

}  // namespace zirpo
