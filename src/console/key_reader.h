#pragma once
// The key reader that every wait, menu and run loop uses: read_key with the
// memory panel keys and Tab handled on the way.

#include <cstdint>

namespace zirpo {

struct Program;

std::uint8_t read_ui_key(Program& p);

}  // namespace zirpo
