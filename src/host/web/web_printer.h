#pragma once
// Print in the browser: one Print command's listing, collected as the
// program sends it, goes to the browser's print dialog at the end of the
// job. A browser that cannot print is a printer that is not ready.

#include <string>

#include "print/printer.h"

namespace zirpo {

class WebPrinter : public PrinterChannel {
 public:
  bool write(std::string_view cp865_bytes) override;
  bool end_job() override;
  void abandon_job() override { job_.clear(); }

 private:
  std::string job_;
};

}  // namespace zirpo
