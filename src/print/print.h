#pragma once

namespace zirpo {

struct Program;

// Print: the program listing on the printer channel.
void print_command(Program& p);

}  // namespace zirpo
