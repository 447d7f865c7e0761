#pragma once
// The printer channel: opened at start-up and never closed; each write
// reports at once whether the printer accepted it.

#include <string_view>

namespace zirpo {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // Sends code page 865 bytes; false when the printer does not accept them.
  virtual bool write(std::string_view cp865_bytes) = 0;
  // The end of one Print command's listing (a spooler job is handed over
  // here); false when the job could not be handed over. Calling it again
  // after a failure tries again.
  virtual bool end_job() { return true; }
  // The listing was aborted: what a job holds so far is thrown away.
  virtual void abandon_job() {}
};

}  // namespace zirpo
