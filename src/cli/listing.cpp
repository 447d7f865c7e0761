#include "cli/listing.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "console/cp865.h"
#include "machine/instruction_text.h"

namespace zirpo::cli {
namespace {

std::string address_text(int address) {
  char text[16];
  std::snprintf(text, sizeof text, "%8d:  ", address);
  return text;
}

// " 0831" or "-0001": the number text in five columns, so codes and data align.
std::string value_field(std::int16_t value) {
  std::string text = cell_number_text(value);
  if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
  return text;
}

std::string cell_line(const ProgramFile& f, int address, const std::string& what) {
  return address_text(address) + value_field(f.machine.cells[static_cast<std::size_t>(address)]) + "  " + what + "\n";
}

}  // namespace

std::string program_listing(const ProgramFile& f) {
  const Machine& m = f.machine;
  const int end = m.code_end_mark;
  std::string out;
  int next = 0;  // the next code cell to list
  for (int line = 0; line <= f.text.last_line; ++line) {
    char number[16];
    std::snprintf(number, sizeof number, "%4d  ", line + 1);
    out += number + source_line(f.text, line) + "\n";
    // The cells come in the order of their lines: each was emitted at the
    // line the translation had reached.
    while (next < end && m.source_line_map[static_cast<std::size_t>(next)] <= line) {
      out += cell_line(f, next, instruction_text(m.cells[static_cast<std::size_t>(next)]));
      ++next;
    }
  }
  for (; next < end; ++next) out += cell_line(f, next, instruction_text(m.cells[static_cast<std::size_t>(next)]));

  // The data area from its bottom up: every variable by name, every constant by value.
  const Symbols& s = f.compiler.symbols;
  std::vector<std::pair<int, std::string>> data;
  for (int i = 0; i < s.variable_count; ++i) {
    const Symbol& v = s.variables[static_cast<std::size_t>(i)];
    data.emplace_back(v.address, "variable " + utf8(v.text));
  }
  for (int j = 0; j < s.constant_count; ++j) {
    const int address = s.constants[static_cast<std::size_t>(j)].address;
    data.emplace_back(address, "constant " + std::to_string(m.cells[static_cast<std::size_t>(address)]));
  }
  std::sort(data.begin(), data.end());
  // The code reached the data area, so the translation moved it up by 68 cells.
  out += s.data_moved ? "\nData (moved to the top of memory):\n" : "\nData:\n";
  for (const auto& [address, what] : data) out += cell_line(f, address, what);
  out += "Code end mark: " + std::to_string(end) + "\n";
  return out;
}

std::string trace_line(int address, std::int16_t instruction, std::int32_t a) {
  char text[64];
  std::snprintf(text, sizeof text, "%2d  %s  A=%d\n", address, instruction_text(instruction).c_str(), a);
  return text;
}

}  // namespace zirpo::cli
