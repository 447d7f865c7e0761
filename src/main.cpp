// zirpo: the program on a text terminal.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "host/hangup_save.h"
#include "host/posix_file_system.h"
#include "host/printers.h"
#include "host/terminal_host.h"
#include "shell/program.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: zirpo [OPTION]...\n"
    "ZIRPO, a program machine for a first course in programming: an editor, a\n"
    "compiler and a small decimal computer on one 80 x 25 terminal screen.\n"
    "\n"
    "  --mono           monochrome display (also when NO_COLOR is set)\n"
    "  --printer=DEST   where Print sends listings: a file or device path, or \"lp\"\n"
    "                   for the print spooler (default: lp)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n";

struct Options {
  bool mono = false;
  std::string printer{zirpo::kDefaultPrinter};
};

enum class Parse { run, done, error };

Parse parse_options(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
      return Parse::done;
    }
    if (arg == "--version") {
      std::puts("zirpo 1.0.0");
      return Parse::done;
    }
    if (arg == "--mono") {
      o.mono = true;
    } else if (arg.starts_with("--printer=") && arg.size() > 10) {
      o.printer = std::string(arg.substr(10));
    } else {
      std::fprintf(stderr, "zirpo: unrecognised option '%s'\n", argv[i]);
      std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
      return Parse::error;
    }
  }
  return Parse::run;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  switch (parse_options(argc, argv, options)) {
    case Parse::done: return 0;
    case Parse::error: return 2;
    case Parse::run: break;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("zirpo: needs a terminal\n", stderr);
    return 1;
  }

  zirpo::TerminalOptions terminal;
  terminal.mono = options.mono;
  zirpo::TerminalHost host(terminal);
  if (!host.started()) {
    std::fprintf(stderr, "zirpo: %s\n", host.error().c_str());
    return 1;
  }
  zirpo::PosixFileSystem fs;
  auto printer = zirpo::make_printer(options.printer);
  auto program = std::make_unique<zirpo::Program>(host, fs, *printer);
  // A hang-up or a termination keeps unsaved text; where it would go is kept
  // ready, since the signal handler may not work it out.
  zirpo::watch_text_for_hangup(&program->text);
  host.set_before_key_wait(
      [&] { zirpo::set_hangup_save_place(fs.current_host_directory(), program->files.current_file_name); });
  const int code = zirpo::run_program(*program);
  zirpo::watch_text_for_hangup(nullptr);
  const auto kind = program->console.break_exit ? zirpo::ExitKind::break_exit : zirpo::ExitKind::orderly;
  host.finish(zirpo::last_words_of(program->console.screen, kind));
  return code;
}
