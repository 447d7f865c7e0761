/*
 * Turns a failed write into an exit status and a message, keeping the errno of the first failure a
 * WriteWatch sees.
 */
#include "cli/output_check.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "cli/commands.h"

namespace zirpo::cli {

bool WriteWatch::failed(const std::ostream& s) {
  if (!failed_ && !s) {
    failed_ = true;
    error_ = errno;
  }
  return failed_;
}

int checked_status(int status, std::ostream& out, std::ostream& err, WriteWatch watch) {
  if (!watch.failed(out)) {
    // Cleared so that an older errno is not reported as the flush's cause.
    errno = 0;
    out.flush();
  }
  if (watch.failed(out)) {
    err << "zirpo: cannot write to standard output";
    if (watch.error() != 0) err << ": " << std::strerror(watch.error());
    err << "\n";
    status = exit_write_failed;
  }
  err.flush();
  if (!err) status = exit_write_failed;
  return status;
}

}  // namespace zirpo::cli
