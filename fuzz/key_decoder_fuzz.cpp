// The terminal's key decoder on arbitrary bytes. The first byte sets the
// Esc delay (1..256 ms) and the second how the rest is torn into reads.
// Reads that follow each other within the delay must decode as one read
// does; every key must be one the program knows; and once the delay has
// passed after the last byte, nothing may be left pending.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "console/keys.h"
#include "host/key_decoder.h"

namespace {

using namespace zirpo;

void check(bool ok) {
  if (!ok) std::abort();
}

bool known(const HostKey& k) {
  if (k.scan == 0) return true;  // a character, or {0, 0} for Ctrl-C
  if (k.ch != 0) return false;
  for (std::uint8_t s : {scan::up, scan::down, scan::left, scan::right, scan::home, scan::end, scan::pgup, scan::pgdn,
                         scan::ins, scan::del, scan::f1, scan::ctrl_pgup, scan::ctrl_pgdn})
    if (k.scan == s) return true;
  return false;
}

bool same(const std::vector<HostKey>& a, const std::vector<HostKey>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].ch != b[i].ch || a[i].scan != b[i].scan) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::chrono::milliseconds delay(1 + data[0]);
  unsigned tear = data[1];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  const KeyTime start(1'000'000);
  const KeyTime after = start + std::chrono::duration_cast<KeyTime>(delay) * 2 + KeyTime(bytes.size() * 1000);

  std::vector<HostKey> whole;
  KeyDecoder one(delay);
  one.feed(bytes, start, whole);
  one.expire(start, whole);
  one.expire(after, whole);
  check(!one.deadline().has_value());

  // Torn reads, each a little later than the one before but within the delay.
  std::vector<HostKey> torn;
  KeyDecoder parts(delay);
  KeyTime now = start;
  const KeyTime gap = std::chrono::duration_cast<KeyTime>(delay) / 2;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    tear = tear * 1103515245u + 12345u;
    const std::size_t length = 1 + (tear >> 16) % 8;
    parts.feed(bytes.substr(pos, length), now, torn);
    parts.expire(now, torn);
    if (auto due = parts.deadline()) check(*due > now);
    pos += length;
    now += gap;
  }
  parts.expire(now + std::chrono::duration_cast<KeyTime>(delay), torn);
  check(!parts.deadline().has_value());

  check(same(whole, torn));
  check(whole.size() <= bytes.size());
  for (const HostKey& k : whole) check(known(k));
  return 0;
}
