#pragma once
// Failed writes are never taken for success: a full disk, a closed pipe or
// /dev/full ends a command with a message and exit_write_failed.

#include <iosfwd>

namespace zirpo::cli {

// A stream's first failed write and its cause (errno just after it).
class WriteWatch {
 public:
  // True once the stream has failed; looks at it now.
  bool failed(const std::ostream& s);
  bool failed() const { return failed_; }
  int error() const { return error_; }

 private:
  bool failed_ = false;
  int error_ = 0;
};

// Flushes out and err and gives status, or, when a write to either failed,
// exit_write_failed with a message on err (when err still takes one).
int checked_status(int status, std::ostream& out, std::ostream& err, WriteWatch watch = {});

}  // namespace zirpo::cli
