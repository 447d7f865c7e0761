// The command line's run and listing on arbitrary bytes as a program file
// (written into a folder of its own under the temporary directory, and
// nowhere else): both must end with one of their exit statuses, agree on
// whether the file reads and translates, and print only UTF-8.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/commands.h"
#include "utf8_check.h"

namespace {

using namespace zirpo::cli;
namespace fsys = std::filesystem;

void check(bool ok) {
  if (!ok) std::abort();
}

// The file in a folder made once and removed at the end (the path is
// never destroyed, so that it is still there when the folder goes).
const fsys::path& program_path() {
  static const fsys::path* const path = [] {
    std::string pattern = (fsys::temp_directory_path() / "zirpo-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ec;
      fsys::remove_all(program_path().parent_path(), ec);
    });
    return new fsys::path(fsys::path(pattern) / "PROGRAM.ZPA");
  }();
  return *path;
}

bool whole_lines(const std::string& s) { return s.empty() || s.back() == '\n'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fsys::path& path = program_path();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) std::abort();
  }

  RunOptions run;
  run.file = path.string();
  run.inputs = {"3", "-12345", "abc"};
  run.max_steps = 20'000;
  std::istringstream in("7\n+9999\n-0\n 42 \n\n");
  std::ostringstream run_out, run_err;
  const int run_status = run_command(run, in, run_out, run_err);

  std::ostringstream listing_out, listing_err;
  const int listing_status = listing_command(path.string(), listing_out, listing_err);

  check(run_status == exit_ok || run_status == exit_translation_error || run_status == exit_unreadable ||
        run_status == exit_step_limit || run_status == exit_division_by_zero || run_status == exit_input_ran_out);
  check(listing_status == exit_ok || listing_status == exit_translation_error || listing_status == exit_unreadable);
  // The same file reads and translates the same way for both.
  const bool run_translated = run_status != exit_translation_error && run_status != exit_unreadable;
  check(run_translated == (listing_status == exit_ok));
  check((run_status == exit_unreadable) == (listing_status == exit_unreadable));

  for (const std::ostringstream* s : {&run_out, &run_err, &listing_out, &listing_err}) {
    check(zirpo::fuzz::is_utf8(s->str()));
    check(whole_lines(s->str()));
  }
  if (listing_status == exit_ok) check(!listing_out.str().empty());
  if (listing_status != exit_ok) check(!listing_err.str().empty());
  if (!run_translated) check(run_out.str().empty() && !run_err.str().empty());
  // Each value UD wrote is a line of its own.
  std::istringstream values(run_out.str());
  for (std::string line; std::getline(values, line);) {
    check(!line.empty() && line.size() <= 6);
    const long v = std::strtol(line.c_str(), nullptr, 10);
    check(v >= -32768 && v <= 32767 && std::to_string(v) == line);
  }
  return 0;
}
