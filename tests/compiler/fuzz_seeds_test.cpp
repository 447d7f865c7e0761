// The compiler's fuzz seeds reach what the fuzzer cannot easily find by
// itself: the limits of the symbol tables. Each seed is translated as the
// fuzz target translates it, and the messages met are gathered.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "compiler/compiler_fixture.h"
#include "support/fuzz_text.h"

namespace zirpo::testing {
namespace {

std::string translation_message(const std::string& bytes) {
  Harness h;
  Program& p = h.program;
  start_console(p.console, h.host);
  p.console.roles = colour_roles_for(0);
  set_base_colours(p.console, p.console.roles.normal);
  initialise_machine(p.machine);
  store_fuzz_text(p.text, bytes);
  h.script().idle(CompilerFixture::kNever).key(' ').idle(CompilerFixture::kNever);
  translate(p);
  return p.compiler.record.result == CompileResult::ok ? "ok" : p.compiler.record.error_message;
}

TEST(CompilerFuzzSeeds, ReachBothSymbolLimitsAndACleanTranslation) {
  std::set<std::string> met;
  for (const auto& e : std::filesystem::directory_iterator(ZIRPO_FUZZ_CORPUS "/compiler")) {
    std::ifstream in(e.path(), std::ios::binary);
    met.insert(translation_message(std::string(std::istreambuf_iterator<char>(in), {})));
  }
  for (const char* message : {"ok", "For mange variabel", "For mange talkonstanter"})
    EXPECT_TRUE(met.count(message)) << message;
}

}  // namespace
}  // namespace zirpo::testing
