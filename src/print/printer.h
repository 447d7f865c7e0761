#pragma once
// The printer channel: opened at start-up, each write reports success.

#include <string_view>

namespace zirpo {

class PrinterChannel {
 public:
  virtual ~PrinterChannel() = default;
  // Sends code page 865 bytes; false when the printer does not accept them.
  virtual bool write(std::string_view cp865_bytes) = 0;
  // The end of one Print command (a spooler job ends here).
  virtual void end_job() {}
};

}  // namespace zirpo
