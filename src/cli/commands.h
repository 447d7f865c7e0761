#pragma once
// The command line's own commands: the compiler and the machine with no
// screen. Each writes only to the streams it is given and returns the exit
// status.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zirpo::cli {

// Exit statuses of run and listing (check: 0 every case passed, 1 not, 2, 3, 7).
enum ExitStatus : int {
  exit_ok = 0,                 // STOP; the listing printed; every case passed
  exit_translation_error = 1,  // also: check found a fault
  exit_usage = 2,              // the command line itself
  exit_unreadable = 3,         // the program file or the cases file
  exit_step_limit = 4,
  exit_division_by_zero = 5,
  exit_input_ran_out = 6,
  exit_write_failed = 7,       // standard output or error did not take what was written
};

constexpr std::int64_t kDefaultMaxSteps = 5'000'000;

struct RunOptions {
  std::string file;
  std::vector<std::string> inputs;  // read before stdin, one per IND
  std::int64_t max_steps = kDefaultMaxSteps;
  bool trace = false;  // every instruction on stderr
  bool prompt = false;  // IND asks with ">> " on stderr (stdin is a terminal)
  std::string case_spec;  // "CASES:N": IND reads case N of the cases file, UD's values are compared
};

enum class CheckReport : std::uint8_t { summary, all_cases, pupil_csv, case_csv };

struct CheckOptions {
  std::string cases;
  std::vector<std::string> files;  // files and directories
  std::string pupils;              // a class folder: each folder in it a pupil; "" for none
  std::string name;                // the exercise's file name (wildcards allowed); "" for every .zpa
  std::int64_t max_steps = kDefaultMaxSteps;
  CheckReport report = CheckReport::summary;
  bool excel = false;              // the CSV for a spreadsheet set up for Danish
  unsigned jobs = 0;       // threads; 0: one per core
  bool progress = false;   // a progress bar on err (when it is a terminal)
};

int run_command(const RunOptions& o, std::istream& in, std::ostream& out, std::ostream& err);
int listing_command(const std::string& file, std::ostream& out, std::ostream& err);
int check_command(const CheckOptions& o, std::ostream& out, std::ostream& err);

}  // namespace zirpo::cli
