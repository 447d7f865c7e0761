#pragma once
// What a teacher sets around Run and Steprun beyond the keys, and what the
// engine tells back about it: the speed of Run, the stops at addresses, and
// whether Steprun has a step to take back. The screen shows none of it; the
// browser page shows it beside the screen, the terminal takes the speed
// from its command line.

#include <array>

#include "machine/machine.h"

namespace zirpo {

constexpr int kFullSpeed = 0;

struct RunControls {
  int speed = kFullSpeed;                // Run's instructions a second; kFullSpeed: no waiting
  std::array<bool, kCellCount> stops{};  // Run pauses when P reaches a marked address
  // Told back while the engine runs.
  int stop_reached = -1;       // the stop Run is paused at; -1 for none
  bool back_possible = false;  // Steprun waits and can take a step back
};

}  // namespace zirpo
