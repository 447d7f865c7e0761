// A program file read from the host's disk, then translated from its bytes.

#include <memory>

#include "cli/program_file.h"
#include "host/posix_file_system.h"

namespace zirpo::cli {

void load_and_translate(ProgramFile& f) {
  f.name = printable_text(f.path);
  initialise_machine(f.machine);
  clear_text(f.text);
  OpenedInput opened = open_host_file(f.path);
  const std::unique_ptr<InputFile> input = std::move(opened.file);
  switch (opened.outcome) {
    case OpenOutcome::opened: break;
    case OpenOutcome::file_not_found: f.read = FileRead::not_found; return;
    case OpenOutcome::path_not_found: f.read = FileRead::path_not_found; return;
    case OpenOutcome::other_failure: f.read = FileRead::failed; return;
  }
  std::string bytes;
  char buffer[1 << 14];
  while (bytes.size() <= kProgramReadLimit) {  // one byte beyond tells that the file goes on
    const ReadResult r = input->read(buffer, sizeof buffer);
    if (r.failed) {
      f.read = FileRead::failed;
      return;
    }
    if (r.count == 0) break;
    bytes.append(buffer, r.count);
  }
  translate_bytes(f, bytes);
}

}  // namespace zirpo::cli
