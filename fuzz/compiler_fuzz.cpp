// The compiler on arbitrary text: bytes become buffer lines, compile()
// translates them with the silent listener, and the result must be sound.

#include <cstddef>
#include <cstdint>

#include "translation_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zirpo;
  TextBuffer text;
  fuzzing::store_bytes_as_lines(text, data, size);
  const TextBuffer before = text;
  Machine machine;
  initialise_machine(machine);
  CompilerState state;
  TranslationListener silent;
  compile(text, machine, state, silent);
  fuzzing::check_translation(before, text, machine, state);
  return 0;
}
