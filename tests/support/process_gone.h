#pragma once
// Whether a helper process the program started has gone, for the tests of
// the unit tests' and the end-to-end tests' printers alike (header only: the
// end-to-end tests link none of the support code).

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace zirpo::testing {

// Gone, or only a zombie left to its new parent.
inline bool process_gone(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const std::size_t close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

// Waits up to ten seconds for it to go.
inline bool eventually_gone(pid_t pid) {
  for (int i = 0; i < 2000; ++i) {
    if (process_gone(pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

}  // namespace zirpo::testing
