#pragma once
// A scriptable printer for tests: it can refuse its first writes (a printer
// that is not ready), fail at one unit of the listing for a while, and
// keeps every accepted unit and byte.

#include <string>
#include <string_view>
#include <vector>

#include "print/printer.h"

namespace zirpo::testing {

class FakePrinter : public PrinterChannel {
 public:
  bool write(std::string_view bytes) override {
    ++writes;
    if (!ready) return false;
    if (refuse_first > 0) {
      --refuse_first;
      return false;
    }
    if (static_cast<int>(units.size()) == fail_at_unit && fail_times > 0) {
      --fail_times;
      return false;
    }
    units.emplace_back(bytes);
    output += bytes;
    return true;
  }
  bool end_job() override {
    ++jobs_ended;
    return true;
  }
  void abandon_job() override { ++jobs_abandoned; }

  // Script.
  bool ready = true;       // false: every write fails
  int refuse_first = 0;    // this many writes fail before any succeeds
  int fail_at_unit = -1;   // the unit (0 is the ready test) that fails ...
  int fail_times = 0;      // ... this many times before it is accepted

  // Record.
  int writes = 0;  // attempts, accepted or not
  std::vector<std::string> units;
  std::string output;
  int jobs_ended = 0;
  int jobs_abandoned = 0;
};

}  // namespace zirpo::testing
