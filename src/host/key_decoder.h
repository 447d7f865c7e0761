#pragma once
// Terminal input bytes to PC keys. A pure decoder: bytes and the time they
// arrived go in, BIOS-style keys come out. The terminal host reads the raw
// bytes itself and feeds them here, so every terminal's escape sequences are
// handled in one place and can be tested with byte strings.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/host.h"

namespace zirpo {

// Time as the decoder sees it: any monotonic clock, counted from anywhere.
using KeyTime = std::chrono::microseconds;

// The Esc delay: how long a lone Esc waits for the rest of a sequence.
// ESCDELAY (milliseconds) overrides the default, as in curses programs. The
// default is 25 ms on a local terminal and 150 ms in a remote session, where
// the network may part an arrow key's bytes by tens of milliseconds.
constexpr std::chrono::milliseconds kLocalEscDelay{25};
constexpr std::chrono::milliseconds kRemoteEscDelay{150};

// The variables that decide it; null for one that is not set.
struct EscDelaySettings {
  const char* escdelay = nullptr;
  const char* ssh_connection = nullptr;  // set by sshd for every session
  const char* ssh_tty = nullptr;         // set by sshd when it gave a terminal
};
std::chrono::milliseconds esc_delay_for(const EscDelaySettings& settings);
std::chrono::milliseconds esc_delay_from_environment();

class KeyDecoder {
 public:
  explicit KeyDecoder(std::chrono::milliseconds esc_delay = kLocalEscDelay)
      : esc_delay_(esc_delay) {}

  // Decodes bytes that arrived at time now; finished keys are appended to out.
  void feed(std::string_view bytes, KeyTime now, std::vector<HostKey>& out);

  // Delivers a pending lone Esc once the delay has passed with no byte after it.
  void expire(KeyTime now, std::vector<HostKey>& out);

  // When expire must next be called, or nothing when no Esc is pending.
  std::optional<KeyTime> deadline() const;

 private:
  void feed_byte(std::uint8_t b, KeyTime now, std::vector<HostKey>& out);
  void feed_sequence_byte(std::uint8_t b, std::vector<HostKey>& out);
  void finish_sequence(std::vector<HostKey>& out);
  void deliver_character(char32_t c, std::vector<HostKey>& out);

  std::chrono::milliseconds esc_delay_;
  std::string sequence_;   // an escape sequence in progress, from its Esc
  KeyTime esc_time_{};     // when its Esc arrived
  char32_t utf8_value_ = 0;
  int utf8_remaining_ = 0;
};

}  // namespace zirpo
