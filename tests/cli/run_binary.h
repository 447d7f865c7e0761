#pragma once
// The real zirpo binary with pipes for its three streams: arguments and
// standard input in, exit status, standard output and standard error out.

#include <string>
#include <vector>

namespace zirpo::testing {

struct Finished {
  int status = -1;  // the exit status, -1 when it did not exit normally
  std::string out;
  std::string err;
};

// Runs ZIRPO_BINARY with the arguments in the directory, feeding `input`.
Finished run_zirpo(const std::vector<std::string>& arguments, const std::string& input = "",
                   const std::string& directory = ".");

}  // namespace zirpo::testing
