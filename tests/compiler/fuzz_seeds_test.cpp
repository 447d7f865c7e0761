// The compiler's fuzz seeds reach what the fuzzer does not easily find by
// itself: the limits of the symbol tables. Each seed is translated as the
// compiler's fuzz target translates it, and the messages met are gathered.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "translation_checks.h"

namespace zirpo {
namespace {

std::string translation_message(const std::string& bytes) {
  TextBuffer text;
  fuzzing::store_bytes_as_lines(text, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  Machine machine;
  initialise_machine(machine);
  CompilerState state;
  TranslationListener silent;
  compile(text, machine, state, silent);
  return state.record.result == CompileResult::ok ? "ok" : state.record.error_message;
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
}  // namespace zirpo
