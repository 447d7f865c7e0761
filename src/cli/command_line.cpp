#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <iostream>
#include <string_view>

namespace zirpo::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: zirpo [OPTION]... [FILE]\n"
    "       zirpo run FILE [--input N]... [--max-steps N] [--trace]\n"
    "       zirpo listing FILE\n"
    "       zirpo check [--csv] [--max-steps N] [--jobs N] CASES FILE|DIR...\n"
    "ZIRPO, a program machine for a first course in programming: an editor, a\n"
    "compiler and a small decimal computer on one 80 x 25 terminal screen.\n"
    "FILE is loaded after the title screen, as Load loads it.\n"
    "\n"
    "  --mono           monochrome display (also when NO_COLOR is set)\n"
    "  --printer=DEST   where Print sends listings: a file or device path, or \"lp\"\n"
    "                   for the print spooler (default: lp)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Commands, with no screen ('zirpo COMMAND --help' tells more):\n"
    "  run FILE         translate FILE and run it; UD's values on standard output\n"
    "  listing FILE     the program with the machine code of each line\n"
    "  check CASES FILE|DIR...\n"
    "                   run pupils' programs against a teacher's cases\n";

constexpr std::string_view kRunUsage =
    "Usage: zirpo run FILE [--input N]... [--max-steps N] [--trace]\n"
    "Translates FILE and runs it with no screen. Each value UD writes goes on a\n"
    "line of its own to standard output. IND reads the next --input, or else the\n"
    "next line of standard input: a number outside -9999..9999 is normalised as\n"
    "IND does, a text that is no number reads as 0, a blank line ends the input.\n"
    "Of a line longer than 256 characters IND reads the first 256 (the screen's\n"
    "field, too, keeps what was typed first); a line without an end within 1 MiB\n"
    "ends the input. FILE is read as Load reads it: its first 1 MiB, 201 lines.\n"
    "\n"
    "  --input N        a number for IND (repeatable, used in order)\n"
    "  --max-steps N    stop after N instructions (default: 5000000)\n"
    "  --trace          each instruction carried out on standard error: its\n"
    "                   address, mnemonic and operand, and A after it\n"
    "\n"
    "Exit status: 0 after STOP, 1 translation error (FILE:LINE:COLUMN: message),\n"
    "3 the file cannot be read, 4 step limit, 5 division by 0, 6 input ran out,\n"
    "7 standard output or standard error could not be written.\n";

constexpr std::string_view kListingUsage =
    "Usage: zirpo listing FILE\n"
    "Prints FILE with the cells each line produced (address, value, mnemonic and\n"
    "operand), then the data area: each variable by name, each constant, and the\n"
    "code end mark.\n"
    "\n"
    "Exit status: 0, 1 translation error, 3 the file cannot be read, 7 standard\n"
    "output or standard error could not be written.\n";

constexpr std::string_view kCheckUsage =
    "Usage: zirpo check [--csv] [--max-steps N] [--jobs N] CASES FILE|DIR...\n"
    "Translates every program file (a directory is searched, subdirectories too,\n"
    "for names ending in .zpa in any case) and runs it against every case of the\n"
    "CASES file, for example:\n"
    "\n"
    "  # the sum of two numbers\n"
    "  input: 3 4\n"
    "  output: 7\n"
    "\n"
    "  input: -2 2\n"
    "  output: 0\n"
    "\n"
    "Blank lines separate cases; # starts a comment; name: names a case. The\n"
    "file is UTF-8 (a byte-order mark is skipped), at most 4 MiB; UTF-16 is refused.\n"
    "A folder that cannot be read is a row of the table and fails the check.\n"
    "\n"
    "  --csv            the table as CSV, for a spreadsheet\n"
    "  --max-steps N    a run without STOP after N instructions fails (default: 5000000)\n"
    "  --jobs N         files checked at once (default: one per core)\n"
    "\n"
    "Exit status: 0 every case passed, 1 something failed, 3 the cases file\n"
    "cannot be read or has a fault, 7 standard output or standard error could not\n"
    "be written.\n";

// A count such as --max-steps: digits only, and not 0. Always decimal:
// leading zeros are dropped before the number is read, so that 010 is ten.
const CLI::Validator kCount(
    [](std::string& text) {
      const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c) != 0;
      });
      const std::size_t first = text.find_first_not_of('0');
      if (!digits || first == std::string::npos) return "expected a whole number above 0, not '" + text + "'";
      text.erase(0, first);
      return std::string();
    },
    "N");

void write(std::ostream& s, std::string_view text) { s.write(text.data(), static_cast<std::streamsize>(text.size())); }

Invocation fault(std::ostream& err, const std::string& message, std::string_view usage) {
  err << "zirpo: " << message << "\n";
  write(err, usage);
  Invocation inv;
  inv.action = Action::exit;
  inv.exit_status = exit_usage;
  return inv;
}

Invocation done(int status) {
  Invocation inv;
  inv.action = Action::exit;
  inv.exit_status = status;
  return inv;
}

// The arguments left over, but for "--", which only ends the options.
std::vector<std::string> left_over(const CLI::App& app) {
  std::vector<std::string> out = app.remaining();
  std::erase(out, "--");
  return out;
}

// The first argument left over: an unknown option or one too many.
std::string extra_message(const std::vector<std::string>& extras) {
  const std::string& first = extras.front();
  if (first.size() > 1 && first[0] == '-') return "unrecognised option '" + first + "'";
  return "unexpected argument '" + first + "'";
}

}  // namespace

Invocation parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  Invocation inv;
  bool help = false, version = false, run_help = false, listing_help = false, check_help = false;
  std::string printer;

  CLI::App app{"", "zirpo"};
  app.set_help_flag();
  app.allow_extras();
  app.add_flag("--help", help);
  app.add_flag("--version", version);
  app.add_flag("--mono", inv.mono);
  CLI::Option* printer_option = app.add_option("--printer", printer);
  app.add_option("file", inv.start_file);

  CLI::App* run = app.add_subcommand("run");
  run->set_help_flag();
  run->allow_extras();
  run->add_flag("--help", run_help);
  run->add_option("file", inv.run.file);
  run->add_option("--input", inv.run.inputs)->allow_extra_args(false)->type_name("N");
  run->add_option("--max-steps", inv.run.max_steps)->transform(kCount)->type_name("N");
  run->add_flag("--trace", inv.run.trace);

  CLI::App* listing = app.add_subcommand("listing");
  listing->set_help_flag();
  listing->allow_extras();
  listing->add_flag("--help", listing_help);
  listing->add_option("file", inv.listing_file);

  CLI::App* check = app.add_subcommand("check");
  check->set_help_flag();
  check->allow_extras();
  check->add_flag("--help", check_help);
  check->add_flag("--csv", inv.check.csv);
  check->add_option("--max-steps", inv.check.max_steps)->transform(kCount)->type_name("N");
  check->add_option("--jobs", inv.check.jobs)->transform(kCount)->type_name("N");
  check->add_option("cases", inv.check.cases);
  check->add_option("files", inv.check.files);

  std::string_view usage = kUsage;
  // An empty destination was always an unknown option, not a missing value.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--printer=") return fault(err, extra_message({argv[i]}), usage);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (run->parsed()) usage = kRunUsage;
    if (listing->parsed()) usage = kListingUsage;
    if (check->parsed()) usage = kCheckUsage;
    return fault(err, e.what(), usage);
  }

  if (run->parsed()) {
    if (run_help) return write(out, kRunUsage), done(0);
    if (!left_over(*run).empty()) return fault(err, extra_message(left_over(*run)), kRunUsage);
    if (inv.run.file.empty()) return fault(err, "run: FILE is missing", kRunUsage);
    inv.action = Action::run;
    return inv;
  }
  if (listing->parsed()) {
    if (listing_help) return write(out, kListingUsage), done(0);
    if (!left_over(*listing).empty()) return fault(err, extra_message(left_over(*listing)), kListingUsage);
    if (inv.listing_file.empty()) return fault(err, "listing: FILE is missing", kListingUsage);
    inv.action = Action::listing;
    return inv;
  }
  if (check->parsed()) {
    if (check_help) return write(out, kCheckUsage), done(0);
    if (!left_over(*check).empty()) return fault(err, extra_message(left_over(*check)), kCheckUsage);
    if (inv.check.cases.empty() || inv.check.files.empty())
      return fault(err, "check: CASES and at least one FILE or DIR are needed", kCheckUsage);
    inv.action = Action::check;
    return inv;
  }

  if (help) return write(out, usage), done(0);
  if (version) return out << "zirpo 1.0.0\n", done(0);
  if (!left_over(app).empty()) {
    // A bare word followed by more arguments is most likely a mistyped command.
    if (inv.start_file.find_first_of("./") == std::string::npos && !inv.start_file.empty())
      return fault(err, "unknown command '" + inv.start_file + "' (the commands are run, listing and check)", usage);
    return fault(err, extra_message(left_over(app)), usage);
  }
  if (printer_option->count() > 0 && printer.empty()) return fault(err, extra_message({"--printer="}), usage);
  inv.printer = printer;
  inv.action = Action::screen;
  return inv;
}

int carry_out(const Invocation& inv) {
  switch (inv.action) {
    case Action::run: {
      RunOptions o = inv.run;
      o.prompt = ::isatty(STDIN_FILENO) == 1;
      return run_command(o, std::cin, std::cout, std::cerr);
    }
    case Action::listing: return listing_command(inv.listing_file, std::cout, std::cerr);
    case Action::check: {
      CheckOptions o = inv.check;
      o.progress = ::isatty(STDERR_FILENO) == 1;
      return check_command(o, std::cout, std::cerr);
    }
    case Action::screen:
    case Action::exit: break;
  }
  return inv.exit_status;
}

}  // namespace zirpo::cli
