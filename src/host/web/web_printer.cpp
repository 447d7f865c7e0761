/*
 * Writing only grows a buffer while the page can print; the page gets the whole job in one call,
 * and a refused call keeps the buffer, so a later end_job sends it again.
 */
#include "host/web/web_printer.h"

#include "host/web/page_imports.h"

namespace zirpo {

bool WebPrinter::write(std::string_view cp865_bytes) {
  if (zirpo_page_print_ready() != 1) return false;
  job_ += cp865_bytes;
  return true;
}

bool WebPrinter::end_job() {
  if (job_.empty()) return true;
  if (zirpo_page_print(job_.data(), static_cast<int>(job_.size())) != 1) return false;
  job_.clear();
  return true;
}

}  // namespace zirpo
