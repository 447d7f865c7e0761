#pragma once
// A host that types random keys for as long as a budget lasts, checking the
// program's invariants before every key it hands out. Used by the soak test
// and the whole-program fuzz target.

#include <cstdint>
#include <deque>
#include <functional>
#include <random>
#include <string>

#include "console/host.h"

namespace zirpo {
struct Program;
}

namespace zirpo::testing {

// What must hold whenever the program waits for a key; empty when it does.
std::string check_invariants(const Program& p);

class RandomKeyHost : public Host {
 public:
  // Keys come from next_byte (a fuzzer's data or a seeded generator);
  // the host stops the program (ScriptEnd) after key_budget keys.
  RandomKeyHost(std::function<std::uint8_t()> next_byte, long key_budget)
      : next_byte_(std::move(next_byte)), budget_(key_budget) {}

  void set_program(const Program* p) { program_ = p; }

  void attach(const Screen& s) override { screen_ = &s; }
  void present() override {}
  HostKey wait_key() override;
  bool key_available() override;
  void bell() override {}
  int display_kind() override { return 0; }

  long keys_delivered = 0;
  std::string failure;  // the first invariant that did not hold

 private:
  HostKey next_key();
  void queue_macro(std::uint8_t which);
  void check();

  std::function<std::uint8_t()> next_byte_;
  long budget_;
  long polls_until_key_ = 0;
  std::deque<HostKey> macro_;  // keys of a typed line or program still to come
  const Program* program_ = nullptr;
  const Screen* screen_ = nullptr;
};

}  // namespace zirpo::testing
