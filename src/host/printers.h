#pragma once
// The printer destinations behind the printer channel: a file or device
// that gets the listing's code page 865 bytes unchanged, or the system
// print spooler, where each Print command becomes one job in UTF-8.

#include <memory>
#include <string_view>

#include "print/printer.h"

namespace zirpo {

// The destination the program prints to without --printer.
inline constexpr std::string_view kDefaultPrinter = "lp";

// "lp" (or nothing) is the spooler; anything else is a path, opened for
// appending now, once, as a printer port is. A path that cannot be opened
// gives a printer that is never ready.
std::unique_ptr<PrinterChannel> make_printer(std::string_view destination);

}  // namespace zirpo
