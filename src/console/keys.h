#pragma once
// Key codes as read_key returns them: one byte per call; an extended key
// gives 0 and then its scan code.

#include <cstdint>

namespace zirpo {

namespace key {
constexpr std::uint8_t extended = 0;
constexpr std::uint8_t ctrl_c = 3;  // the break combination after the title screen
constexpr std::uint8_t bell = 7;
constexpr std::uint8_t backspace = 8;
constexpr std::uint8_t tab = 9;
constexpr std::uint8_t line_feed = 10;
constexpr std::uint8_t ctrl_k = 11;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t ctrl_n = 14;
constexpr std::uint8_t ctrl_y = 25;
constexpr std::uint8_t ctrl_z = 26;
constexpr std::uint8_t esc = 27;
constexpr std::uint8_t space = 32;
}  // namespace key

namespace scan {
constexpr std::uint8_t f1 = 59;
constexpr std::uint8_t home = 71;
constexpr std::uint8_t up = 72;
constexpr std::uint8_t pgup = 73;
constexpr std::uint8_t left = 75;
constexpr std::uint8_t right = 77;
constexpr std::uint8_t end = 79;
constexpr std::uint8_t down = 80;
constexpr std::uint8_t pgdn = 81;
constexpr std::uint8_t ins = 82;
constexpr std::uint8_t del = 83;
constexpr std::uint8_t ctrl_pgdn = 118;
constexpr std::uint8_t ctrl_pgup = 132;
// No key of the PC keyboard: the browser page's button that takes Steprun's
// last step back. Everywhere else it means nothing.
constexpr std::uint8_t step_back = 0xF0;
}  // namespace scan

}  // namespace zirpo
