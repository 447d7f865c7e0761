#pragma once
// The teacher's check on the host: the pupils' files read from the disk and
// checked by the core (grading.h), spread over all cores.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/cases.h"
#include "cli/grading.h"

namespace zirpo::cli {

// Every file of the selection, read and checked on `threads` threads (0: one
// per core); results[i] belongs to s.files[i]. `progress` is called from the
// calling thread with (files done, files) now and then, and at the end.
// The threads that fit a limit on open descriptors: each reader holds up to
// two at once (a long path is opened a folder at a time), and a few are kept
// for the standard streams and the runtime. Never fewer than one.
unsigned threads_within_descriptors(unsigned threads, std::uint64_t descriptor_limit);

std::vector<FileResult> check_submissions(const Selection& s, const std::vector<TestCase>& cases, std::int64_t max_steps,
                                          unsigned threads, const std::function<void(std::size_t, std::size_t)>& progress);

// One file read from the disk and checked.
FileResult check_host_file(const Submission& file, const std::vector<TestCase>& cases, std::int64_t max_steps);

}  // namespace zirpo::cli
