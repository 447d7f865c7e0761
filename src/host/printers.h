#pragma once
// The printer destinations behind the printer channel: a file or device
// that gets the listing's code page 865 bytes unchanged, or the system
// print spooler, where each Print command becomes one job in UTF-8.

#include <chrono>
#include <memory>
#include <string_view>

#include "print/printer.h"

namespace zirpo {

// The destination the program prints to without --printer.
inline constexpr std::string_view kDefaultPrinter = "lp";

// How long one printer operation may hold the program up. A destination
// that does not take a unit of the listing in time (a device or FIFO that
// nobody reads, a reader that has stopped, an lp that does not read) is not
// ready; an lpstat that does not answer in time means no default
// destination; an lp that has not ended in time after its job was given to
// it has not taken the job.
inline constexpr auto kUnitLimit = std::chrono::milliseconds(2000);
inline constexpr auto kLpstatLimit = std::chrono::milliseconds(2000);
inline constexpr auto kLpEndLimit = std::chrono::milliseconds(4000);
// How long a helper that is being stopped gets before it is killed.
inline constexpr auto kStopGrace = std::chrono::milliseconds(200);

struct PrinterLimits {
  std::chrono::milliseconds unit = kUnitLimit;      // to open the destination and take one unit
  std::chrono::milliseconds lpstat = kLpstatLimit;  // for lpstat -d to answer and end
  std::chrono::milliseconds lp_end = kLpEndLimit;   // for lp to end once its job is complete
  std::chrono::milliseconds stop_grace = kStopGrace;
};

// "lp" (or nothing) is the spooler; anything else is a path, opened for
// appending at the first Print (never at start-up, which a FIFO without a
// reader would hold up) and kept open from then on, as a printer port is.
// A path that cannot be opened gives a printer that is not ready; the next
// write tries to open it again.
std::unique_ptr<PrinterChannel> make_printer(std::string_view destination, const PrinterLimits& limits = {});

// For the signal handlers: kills the lp of a spooler job that has not been
// handed over yet, with everything it started, before the program's end
// closes lp's input and lp takes a half listing for a whole one. Only
// kill() is used; nothing is reaped.
void cancel_unfinished_print_job();

}  // namespace zirpo
