/*
 * Turns the arguments into an Invocation and then carries it out. The parser library fills the
 * fields directly; what it leaves over, and the operands cut off after "--", are then placed or
 * refused by the code for the command given, or for the screen when there is none. Help, version
 * and faults are written during the parse and come back as Action::exit with a status. carry_out
 * runs the three commands on the standard streams and for the other actions returns the status
 * held in the Invocation.
 */
#include "cli/command_line.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/visible_names.h"
#include "console/cp865.h"
#include "files/dos_names.h"

namespace zirpo::cli {
namespace {

// The range of --speed is written out in this text, while kSpeed tests against kMaxSpeed: change
// the two together.
constexpr std::string_view kUsage =
    "Usage: zirpo [OPTION]... [FILE]\n"
    "       zirpo run FILE [--input N]... [--case CASES:N] [--max-steps N] [--trace]\n"
    "       zirpo listing FILE\n"
    "       zirpo check [OPTION]... CASES FILE|DIR...\n"
    "       zirpo check [OPTION]... --pupils DIR [--name NAME] CASES\n"
    "ZIRPO, a program machine for a first course in programming: an editor, a\n"
    "compiler and a small decimal computer on one 80 x 25 terminal screen.\n"
    "FILE is loaded after the title screen, as Load loads it; ZIRPO starts in\n"
    "FILE's folder, so that Save writes back to it.\n"
    "\n"
    "  --mono           monochrome display (also when NO_COLOR is set)\n"
    "  --printer=DEST   where Print sends listings: a file or device path, or \"lp\"\n"
    "                   for the print spooler (default: lp)\n"
    "  --speed=N        Run at N instructions a second (1 to 1000), so that a\n"
    "                   class can follow each one (default: full speed)\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "Commands, with no screen ('zirpo COMMAND --help' tells more):\n"
    "  run FILE         translate FILE and run it; UD's values on standard output\n"
    "  listing FILE     the program with the machine code of each line\n"
    "  check CASES FILE|DIR...\n"
    "                   mark pupils' programs against a teacher's cases\n";

// The default for --max-steps is only text here. The value used is the one a fresh Invocation
// holds when the option is not given.
constexpr std::string_view kRunUsage =
    "Usage: zirpo run FILE [--input N]... [--case CASES:N] [--max-steps N] [--trace]\n"
    "Translates FILE and runs it with no screen. Each value UD writes goes on a\n"
    "line of its own to standard output. IND reads the next --input, or else the\n"
    "next line of standard input: a number outside -9999..9999 is normalised as\n"
    "IND does, a text that is no number reads as 0, a blank line ends the input.\n"
    "Of a line longer than 256 characters IND reads the first 256 (the screen's\n"
    "field, too, keeps what was typed first); a line without an end within 1 MiB\n"
    "ends the input. FILE is read as Load reads it: its first 1 MiB, 201 lines.\n"
    "\n"
    "  --input N        a number for IND (repeatable, used in order)\n"
    "  --case CASES:N   IND reads case N (from 1) of the cases file, and UD's values\n"
    "                   are compared with the case's: one line on standard error\n"
    "  --max-steps N    stop after N instructions (default: 5000000)\n"
    "  --trace          each instruction carried out on standard error: its\n"
    "                   address, mnemonic and operand, and A after it\n"
    "\n"
    "Exit status: 0 after STOP, 1 translation error (FILE:LINE:COLUMN: message)\n"
    "or, with --case, wrong output, 2 bad command line, 3 the file cannot be read,\n"
    "4 step limit, 5 division by 0, 6 input ran out, 7 standard output or standard\n"
    "error could not be written.\n";

constexpr std::string_view kListingUsage =
    "Usage: zirpo listing FILE\n"
    "Prints FILE with the cells each line produced (address, value, mnemonic and\n"
    "operand), then the data area: each variable by name, each constant, and the\n"
    "code end mark.\n"
    "\n"
    "Exit status: 0, 1 translation error, 3 the file cannot be read, 7 standard\n"
    "output or standard error could not be written.\n";

// The 4 MiB named below is kCasesFileLimit written out by hand, and the default for --max-steps is
// text too.
constexpr std::string_view kCheckUsage =
    "Usage: zirpo check [OPTION]... CASES FILE|DIR...\n"
    "       zirpo check [OPTION]... --pupils DIR [--name NAME] CASES\n"
    "Translates the pupils' program files and runs each against every case of the\n"
    "CASES file, for example:\n"
    "\n"
    "  # the sum of two numbers\n"
    "  input: 3 4\n"
    "  output: 7\n"
    "\n"
    "  name: negative\n"
    "  points: 2\n"
    "  input: -2 2\n"
    "  output: 0\n"
    "\n"
    "Blank lines separate cases; # starts a comment; name: names a case and\n"
    "points: says what it is worth (1 unless given). Each file is a pupil (a\n"
    "directory is searched, subdirectories too, for names ending in .zpa in any\n"
    "case), or with --pupils each folder in DIR is one. The output is a mark per\n"
    "pupil, then the failed cases with their input, expected and actual output.\n"
    "A folder that cannot be read is a row of its own and fails the check.\n"
    "The cases file is UTF-8 (a byte-order mark is skipped), at most 4 MiB;\n"
    "UTF-16 is refused.\n"
    "\n"
    "  --pupils DIR     each folder directly in DIR is a pupil, named by the folder;\n"
    "                   one with no matching file has \"nothing handed in\"\n"
    "  --name NAME      the exercise's file (any case, .zpa understood, * and ?\n"
    "                   allowed), looked for at any depth: --name opg1\n"
    "  --all            every file and case on a line of its own\n"
    "  --csv            one CSV row per pupil: points, maximum, a column per case\n"
    "  --csv-cases      one CSV row per pupil and case: input, expected, got ...\n"
    "  --excel          the CSV with ; between fields and a byte-order mark, for a\n"
    "                   spreadsheet set up for Danish\n"
    "  --max-steps N    a run without STOP after N instructions fails (default: 5000000)\n"
    "  --jobs N         files checked at once (default: one per core)\n"
    "\n"
    "Exit status: 0 every case passed, 1 something failed, 2 bad command line,\n"
    "3 the cases file or the class folder cannot be read or has a fault,\n"
    "7 standard output or standard error could not be written.\n";

// A count such as --max-steps: digits only, and not 0. Always decimal:
// leading zeros are dropped before the number is read, so that 010 is ten.
const CLI::Validator kCount(
    [](std::string& text) {
      // The parser takes an empty string from a validator as success and anything else as the
      // fault. The lambda may change the text, and the changed text is what the parser converts.
      const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isdigit(c) != 0;
      });
      // A text of zeros alone has no other character to find, so "000" is refused here, while
      // "010" goes on as "10".
      const std::size_t first = text.find_first_not_of('0');
      if (!digits || first == std::string::npos) return "expected a whole number above 0, not '" + text + "'";
      text.erase(0, first);
      return std::string();
    },
    "N");

// --speed: a count, and at most what the terminal can pace.
const CLI::Validator kSpeed(
    [](std::string& text) {
      // kCount strips the leading zeros from text, so the words as typed are kept for the message:
      // "09999" is quoted with its zero.
      const std::string typed = text;
      if (std::string fault = kCount(text); !fault.empty()) return fault;
      // The length is tested first so that stoi gets at most four digits and cannot throw on a
      // number too large for an int.
      if (text.size() <= 4 && std::stoi(text) <= kMaxSpeed) return std::string();
      return "expected at most " + std::to_string(kMaxSpeed) + " instructions a second, not '" + typed + "'";
    },
    "");

// Writes the bytes unformatted, so a width or fill set on the stream has no effect on the help
// texts.
void write(std::ostream& s, std::string_view text) { s.write(text.data(), static_cast<std::streamsize>(text.size())); }

// One line on what is wrong, and where to read more.
Invocation fault(std::ostream& err, const std::string& message, std::string_view help) {
  // The message quotes arguments as typed: their control characters are shown, not sent.
  err << "zirpo: " << printable_text(message) << "\nsee '" << help << "'\n";
  Invocation inv;
  inv.action = Action::exit;
  inv.exit_status = exit_usage;
  return inv;
}

// For an invocation whose output is already written: carry_out has nothing left to do but return
// the status.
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
  // The list must not be empty; the callers test that first. A lone "-" counts as an argument, not
  // as an option.
  const std::string& first = extras.front();
  if (first.size() > 1 && first[0] == '-') return "unrecognised option '" + first + "'";
  return "unexpected argument '" + first + "'";
}

// The arguments after the first "--": operands, whatever they look like.
// They are taken apart here, since the parser hands those of a command to
// the program when the command's own operands come before the "--".
std::vector<std::string> operands_after_dashes(int& argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--") {
      std::vector<std::string> operands(argv + i + 1, argv + argc);
      // Shortening argc hides the "--" and all after it from the parser. For "zirpo run -- -x.zpa"
      // argc goes from 4 to 2, and "-x.zpa" comes back as an operand.
      argc = i;
      return operands;
    }
  return {};
}

// Fills an operand the parser left empty from those after "--", in order.
void take_operand(std::string& operand, std::vector<std::string>& after_dashes) {
  // An operand the parser has already filled is kept. What stays in after_dashes is then reported
  // by extras_message as one too many.
  if (!operand.empty() || after_dashes.empty()) return;
  operand = after_dashes.front();
  after_dashes.erase(after_dashes.begin());
}

// What is one too many: an unknown option, or else an operand after "--"
// that has no place. Empty when there is neither.
std::string extras_message(const std::vector<std::string>& left_over, const std::vector<std::string>& after_dashes) {
  // The parser's leftovers come first, so an unknown option is named before a surplus operand
  // after "--".
  if (!left_over.empty()) return extra_message(left_over);
  if (!after_dashes.empty()) return "unexpected argument '" + after_dashes.front() + "'";
  return {};
}

// Load adds ".ZPA" to a name without one and matches names without regard
// to case: so does this test of the current directory.
bool start_file_exists(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) return true;
  // Both sides go through the same conversion and upper-casing, so "opg1" finds a file named
  // "Opg1.zpa". A directory that cannot be read ends the loop through ec and counts as holding no
  // such file.
  const std::string wanted = dos_upper(cp(name + ".zpa"));
  for (std::filesystem::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec))
    if (dos_upper(cp(it->path().filename().string())) == wanted) return true;
  return false;
}

}  // namespace

Invocation parse_command_line(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // The options below are bound by reference to fields of this object and to the locals after it,
  // so these must stay in place until the parse is over.
  Invocation inv;
  bool help = false, version = false, run_help = false, listing_help = false, check_help = false;
  std::string printer;

  CLI::App app{"", "zirpo"};
  // Takes away the library's own help flag. Otherwise --help would leave the parse as an exception
  // and end up as a fault, not as the text above with status 0.
  app.set_help_flag();
  // Unknown arguments are collected instead of thrown, so that the messages for them can be worded
  // here.
  app.allow_extras();
  app.add_flag("--help", help);
  app.add_flag("--version", version);
  app.add_flag("--mono", inv.mono);
  // The option itself is kept because its count tells an empty destination from none given.
  CLI::Option* printer_option = app.add_option("--printer", printer);
  app.add_option("--speed", inv.speed)->transform(kSpeed)->type_name("N");
  app.add_option("file", inv.start_file);

  CLI::App* run = app.add_subcommand("run");
  run->set_help_flag();
  run->allow_extras();
  run->add_flag("--help", run_help);
  run->add_option("file", inv.run.file);
  // A list option would otherwise go on taking words: in "run --input 3 opg1.zpa" the file's name
  // would become a second number. With this each --input takes exactly one value.
  run->add_option("--input", inv.run.inputs)->allow_extra_args(false)->type_name("N");
  run->add_option("--max-steps", inv.run.max_steps)->transform(kCount)->type_name("N");
  run->add_flag("--trace", inv.run.trace);
  run->add_option("--case", inv.run.case_spec)->type_name("CASES:N");

  CLI::App* listing = app.add_subcommand("listing");
  listing->set_help_flag();
  listing->allow_extras();
  listing->add_flag("--help", listing_help);
  listing->add_option("file", inv.listing_file);

  CLI::App* check = app.add_subcommand("check");
  check->set_help_flag();
  check->allow_extras();
  check->add_flag("--help", check_help);
  // These three exclude each other, so they are gathered here and turned into a single report kind
  // after the parse.
  bool all = false, csv = false, csv_cases = false;
  check->add_flag("--all", all);
  check->add_flag("--csv", csv);
  check->add_flag("--csv-cases", csv_cases);
  check->add_flag("--excel", inv.check.excel);
  check->add_option("--pupils", inv.check.pupils)->type_name("DIR");
  check->add_option("--name", inv.check.name)->type_name("NAME");
  check->add_option("--max-steps", inv.check.max_steps)->transform(kCount)->type_name("N");
  check->add_option("--jobs", inv.check.jobs)->transform(kCount)->type_name("N");
  check->add_option("cases", inv.check.cases);
  check->add_option("files", inv.check.files);

  constexpr std::string_view kHelp = "zirpo --help", kRunHelp = "zirpo run --help",
                             kListingHelp = "zirpo listing --help", kCheckHelp = "zirpo check --help";
  // This must come before the loop below and the parse, since both go by the shortened argc: an
  // operand after "--" that reads "--printer=" is then left alone.
  std::vector<std::string> after_dashes = operands_after_dashes(argc, argv);
  // An empty destination was always an unknown option, not a missing value.
  for (int i = 1; i < argc; ++i)
    if (std::string_view(argv[i]) == "--printer=") return fault(err, extra_message({argv[i]}), kHelp);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // The fault points to the help of the command that was being parsed, or to the general help if
    // none was reached.
    std::string_view help_of = kHelp;
    if (run->parsed()) help_of = kRunHelp;
    if (listing->parsed()) help_of = kListingHelp;
    if (check->parsed()) help_of = kCheckHelp;
    return fault(err, e.what(), help_of);
  }

  if (run->parsed()) {
    // Help is answered before the operands are looked at, so it needs no FILE and extra arguments
    // beside it are not reported.
    if (run_help) return write(out, kRunUsage), done(0);
    // The operand must be taken before the extras are tested, or a FILE given after "--" would be
    // refused as unexpected.
    take_operand(inv.run.file, after_dashes);
    if (const std::string extra = extras_message(left_over(*run), after_dashes); !extra.empty())
      return fault(err, extra, kRunHelp);
    if (inv.run.file.empty()) return fault(err, "run: FILE is missing", kRunHelp);
    if (!inv.run.case_spec.empty() && !inv.run.inputs.empty())
      return fault(err, "run: --case gives IND its numbers: leave out --input", kRunHelp);
    inv.action = Action::run;
    return inv;
  }
  if (listing->parsed()) {
    if (listing_help) return write(out, kListingUsage), done(0);
    take_operand(inv.listing_file, after_dashes);
    if (const std::string extra = extras_message(left_over(*listing), after_dashes); !extra.empty())
      return fault(err, extra, kListingHelp);
    if (inv.listing_file.empty()) return fault(err, "listing: FILE is missing", kListingHelp);
    inv.action = Action::listing;
    return inv;
  }
  if (check->parsed()) {
    if (check_help) return write(out, kCheckUsage), done(0);
    // Only the parser's leftovers can be too many here, since this command takes any number of
    // operands after "--".
    if (!left_over(*check).empty()) return fault(err, extra_message(left_over(*check)), kCheckHelp);
    // The first operand after "--" becomes CASES only if none came before it: "check -- c.txt
    // a.zpa" and "check c.txt -- a.zpa" both give the cases c.txt and the file a.zpa.
    take_operand(inv.check.cases, after_dashes);
    inv.check.files.insert(inv.check.files.end(), after_dashes.begin(), after_dashes.end());
    // Each flag counts as 0 or 1, so a sum above 1 means that two or more were given.
    if (static_cast<int>(all) + static_cast<int>(csv) + static_cast<int>(csv_cases) > 1)
      return fault(err, "check: choose one of --all, --csv and --csv-cases", kCheckHelp);
    if (inv.check.excel && !csv && !csv_cases) return fault(err, "check: --excel goes with --csv or --csv-cases", kCheckHelp);
    inv.check.report = all         ? CheckReport::all_cases
                       : csv       ? CheckReport::pupil_csv
                       : csv_cases ? CheckReport::case_csv
                                   : CheckReport::summary;
    // The exercise is looked for at any depth by its name alone: a path never matches.
    if (inv.check.name.find('/') != std::string::npos)
      return fault(err, "--name: expected a file's name, looked for at any depth, not '" + inv.check.name + "'", kCheckHelp);
    if (!inv.check.pupils.empty() && !inv.check.files.empty())
      return fault(err, "check: --pupils DIR takes the place of FILE|DIR: '" + inv.check.files.front() + "'", kCheckHelp);
    if (inv.check.cases.empty() || (inv.check.files.empty() && inv.check.pupils.empty()))
      return fault(err, "check: CASES and at least one FILE or DIR (or --pupils DIR) are needed", kCheckHelp);
    inv.action = Action::check;
    return inv;
  }

  // This point is reached only without a command. Help goes before version, and both before any
  // complaint about other arguments.
  if (help) return write(out, kUsage), done(0);
  if (version) return out << "zirpo 1.0.0\n", done(0);
  take_operand(inv.start_file, after_dashes);
  const std::string extra = extras_message(left_over(app), after_dashes);
  // Bare means without a dot or a slash: "chek" is taken for a possible command, while "opg1.zpa"
  // and "./opg1" are plainly files and skip the test for existence here.
  const bool bare_word = !inv.start_file.empty() && inv.start_file.find_first_of("./") == std::string::npos;
  if (!extra.empty()) {
    // A bare word followed by more arguments is most likely a mistyped command.
    if (bare_word)
      return fault(err, "unknown command '" + inv.start_file + "' (the commands are run, listing and check)", kHelp);
    return fault(err, extra, kHelp);
  }
  // A bare word that names no file, as Load would look for it, is no command either.
  if (bare_word && !start_file_exists(inv.start_file))
    return fault(err, "'" + inv.start_file + "': no such file or command (the commands are run, listing and check)",
                 kHelp);
  // This catches an empty destination given as an argument of its own, as in --printer ""; the
  // joined form was refused before the parse. The message is the same for both.
  if (printer_option->count() > 0 && printer.empty()) return fault(err, extra_message({"--printer="}), kHelp);
  inv.printer = printer;
  inv.action = Action::screen;
  return inv;
}

int carry_out(const Invocation& inv) {
  switch (inv.action) {
    case Action::run: {
      RunOptions o = inv.run;
      // The choice is made here because run_command gets only streams, which cannot tell whether a
      // terminal is behind them.
      o.prompt = ::isatty(STDIN_FILENO) == 1;
      return run_command(o, std::cin, std::cout, std::cerr);
    }
    case Action::listing: return listing_command(inv.listing_file, std::cout, std::cerr);
    case Action::check: {
      CheckOptions o = inv.check;
      // Progress depends on standard error, not standard output, so it can still be on when the
      // report goes to a file.
      o.progress = ::isatty(STDERR_FILENO) == 1;
      return check_command(o, std::cout, std::cerr);
    }
    case Action::screen:
    case Action::exit: break;
  }
  // After Action::exit this is the status set by done or fault.
  return inv.exit_status;
}

}  // namespace zirpo::cli
