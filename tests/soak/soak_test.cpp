// The whole program under random keys: nothing crashes, hangs or breaks an
// invariant. ZIRPO_SOAK_KEYS sets the number of keys (default: a short run).

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "support/harness.h"
#include "support/random_key_host.h"

namespace zirpo::testing {
namespace {

long soak_keys() {
  const char* env = std::getenv("ZIRPO_SOAK_KEYS");
  return env ? std::atol(env) : 20000;
}

TEST(Soak, RandomKeysKeepEveryInvariant) {
  const long total = soak_keys();
  std::mt19937 rng(20261223);
  long done = 0;
  int runs = 0;
  while (done < total) {
    // Each run is one program from start-up, cut off after a few thousand keys
    // or when Afslut ends it.
    RandomKeyHost host([&] { return static_cast<std::uint8_t>(rng()); }, 3000);
    FixedFileSystem fs;
    RecordingPrinter printer;
    Program program(host, fs, printer);
    host.set_program(&program);
    try {
      run_program(program);
    } catch (const ScriptEnd&) {
    }
    ASSERT_EQ(host.failure, "") << "run " << runs << " after " << host.keys_delivered << " keys\n"
                                << screen_dump(program.console.screen);
    done += host.keys_delivered;
    ++runs;
  }
  RecordProperty("keys", std::to_string(done));
  RecordProperty("runs", std::to_string(runs));
}

}  // namespace
}  // namespace zirpo::testing
