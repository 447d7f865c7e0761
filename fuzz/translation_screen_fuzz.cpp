// Oversætter on arbitrary text: bytes become buffer lines, the translation
// runs on the screen of the headless host, and the result must be sound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "compiler/translation_screen.h"
#include "translation_checks.h"
#include "host/headless_host.h"
#include "shell/command_contexts.h"
#include "support/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zirpo;
  zirpo::testing::Harness h;
  Program& p = h.program;
  start_console(p.console, h.host);
  p.console.roles = colour_roles_for(0);
  set_base_colours(p.console, p.console.roles.normal);
  initialise_machine(p.machine);
  fuzzing::store_bytes_as_lines(p.text, data, size);
  const TextBuffer before = p.text;

  // No key is pressed during the translation; the data move's wait gets one.
  h.host.idle(1 << 30).key(' ').idle(1 << 30);
  try {
    ProgramScreen screen(p);
    translate_on_screen(translation_place(p), screen);
  } catch (const ScriptEnd&) {
    std::abort();  // the translation waited for more keys than it may
  }
  fuzzing::check_translation(before, p.text, p.machine, p.compiler);
  return 0;
}
