#pragma once
// Print: the program listing on the printer channel.

#include <string_view>

#include "console/command_screen.h"
#include "console/console.h"
#include "print/printer.h"
#include "text/text_buffer.h"

namespace zirpo {

// Sends the listing of the text, headed by the current file name; a printer
// that is not ready asks retry or abort in a message box.
void print_command(Console& c, CommandScreen& screen, PrinterChannel& printer, const TextBuffer& text,
                   std::string_view cp865_file_name);

}  // namespace zirpo
