// The compiler on arbitrary text: bytes become buffer lines (a newline or
// 28 characters end a line), Oversætter translates them on the headless
// host, and the result must be sound.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/headless_host.h"
#include "shell/screen_translation.h"
#include "support/fuzz_text.h"
#include "support/harness.h"

namespace {

using namespace zirpo;

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  zirpo::testing::Harness h;
  Program& p = h.program;
  start_console(p.console, h.host);
  p.console.roles = colour_roles_for(0);
  set_base_colours(p.console, p.console.roles.normal);
  initialise_machine(p.machine);
  zirpo::testing::store_fuzz_text(p.text, std::string_view(reinterpret_cast<const char*>(data), size));
  const TextBuffer before = p.text;

  // No key is pressed during the translation; the data move's wait gets one.
  h.host.idle(1 << 30).key(' ').idle(1 << 30);
  try {
    translate(p);
  } catch (const ScriptEnd&) {
    std::abort();  // the compiler waited for more keys than it may
  }

  const CompileResult r = p.compiler.record.result;
  check(r == CompileResult::ok || r == CompileResult::error);
  // Every code cell is an instruction of this translation: code 1..12,
  // operand 0..99; every variable's cell holds its name marker.
  const int end = p.machine.code_end_mark;
  check(end >= 0 && end <= 100);
  for (int a = 0; a < end; ++a) {
    const int v = p.machine.cells[static_cast<std::size_t>(a)];
    check(v >= 100 && v <= 1299);
  }
  const Symbols& s = p.compiler.symbols;
  check(s.variable_count >= 0 && s.variable_count <= kMaxVariables);
  check(s.constant_count >= 0 && s.constant_count <= kMaxConstants);
  check(end <= s.data_bottom && s.data_bottom <= 100);
  if (r == CompileResult::ok) {
    for (int i = 0; i < s.variable_count; ++i) {
      const int a = s.variables[static_cast<std::size_t>(i)].address;
      check(a >= s.data_bottom && a <= 99 && p.machine.cells[static_cast<std::size_t>(a)] == -(i + 1));
    }
  } else {
    const TextPosition e = p.compiler.record.error_position;
    check(e.line >= 0 && e.line <= p.text.last_line && e.column >= 1 && e.column <= kLineWidth);
  }
  check(p.compiler.record.error_message.size() <= 80);
  check(p.text.last_line == before.last_line && p.text.index == before.index);
  for (std::size_t i = 0; i < before.records.size(); ++i)
    check(p.text.records[i].length == before.records[i].length && p.text.records[i].cells == before.records[i].cells);
  return 0;
}
