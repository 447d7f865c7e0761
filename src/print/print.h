#pragma once
// Print: the program listing on the printer channel.

#include <string_view>

#include "console/command_screen.h"
#include "console/console.h"
#include "print/printer.h"
#include "text/text_buffer.h"

namespace zirpo {

// What Print works on: the listing is made of the text, headed by the
// current file name, and goes to the printer channel.
struct PrintContext {
  Console& console;
  CommandScreen& screen;
  PrinterChannel& printer;
  const TextBuffer& text;
  std::string_view file_name;  // code page 865
};

// Sends the listing; a printer that is not ready asks retry or abort in a
// message box.
void print_command(const PrintContext& j);

}  // namespace zirpo
