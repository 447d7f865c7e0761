// The whole program driven by the fuzzer's bytes as keys, with every
// invariant checked before each key.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "host/headless_host.h"
#include "support/harness.h"
#include "support/random_key_host.h"

// Plays one session per input, with a fresh host, file system and printer, until run_program
// returns or the host ends it with ScriptEnd. A failure noted by the host is printed with the
// screen, then turned into an abort so that the fuzzer keeps the input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zirpo;
  using namespace zirpo::testing;
  std::size_t pos = 0;
  // Once the data is used up the source yields zeros, so the host may draw more bytes than the
  // input holds.
  RandomKeyHost host([&]() -> std::uint8_t { return pos < size ? data[pos++] : 0; },
                     static_cast<long>(size));
  FixedFileSystem fs;
  RecordingPrinter printer;
  Program program(host, fs, printer);
  // Program needs the host to be constructed, so the link back can only be made afterwards.
  host.set_program(&program);
  try {
    run_program(program);
  } catch (const ScriptEnd&) {
  }
  if (!host.failure.empty()) {
    std::fprintf(stderr, "invariant broken: %s\n%s", host.failure.c_str(),
                 screen_dump(program.console.screen).c_str());
    std::abort();
  }
  return 0;
}
