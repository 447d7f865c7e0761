#pragma once
// The program interleaved with its code, as a teacher puts it on the board:
// each source line followed by the cells it produced, then the data area.

#include <string>

#include "cli/program_file.h"

namespace zirpo::cli {

// The listing of a translated program (UTF-8, lines ending in "\n").
std::string program_listing(const ProgramFile& f);

// One line of a trace: the instruction's address, its cell as an
// instruction and A after it.
std::string trace_line(int address, std::int16_t instruction, std::int32_t a);

}  // namespace zirpo::cli
