/*
 * Checks many program files at once and gives the results in the order of the selection. Worker
 * threads draw file indexes from a shared counter, and each file is read into memory and handed to
 * check_program. The calling thread does no checking if it got at least one worker: it reports
 * progress until the count of finished files is full, then joins the workers. A file that cannot
 * be read becomes a result like the others, so it does not stop the rest.
 */
#include "cli/check.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include <sys/resource.h>

#include "cli/program_file.h"
#include "host/posix_file_system.h"

namespace zirpo::cli {

FileResult check_host_file(const Submission& file, const std::vector<TestCase>& cases, std::int64_t max_steps) {
  OpenedInput opened = open_host_file(file.source);
  const std::unique_ptr<InputFile> input = std::move(opened.file);
  switch (opened.outcome) {
    case OpenOutcome::opened: break;
    case OpenOutcome::file_not_found: return unreadable_program(file.file, "Fil findes ikke");
    case OpenOutcome::path_not_found: return unreadable_program(file.file, "Katalogsti findes ikke");
    case OpenOutcome::other_failure: return unreadable_program(file.file, "Fejl under læsning af fil");
  }
  std::string bytes;
  char buffer[1 << 14];
  while (bytes.size() <= kProgramReadLimit) {  // one byte beyond tells that the file goes on
    const ReadResult r = input->read(buffer, sizeof buffer);
    if (r.failed) return unreadable_program(file.file, "Fejl under læsning af fil");
    if (r.count == 0) break;
    bytes.append(buffer, r.count);
  }
  return check_program(file.file, bytes, cases, max_steps);
}

unsigned threads_within_descriptors(unsigned threads, std::uint64_t descriptor_limit) {
  constexpr std::uint64_t kKept = 8;
  constexpr std::uint64_t kPerReader = 2;
  // The test comes before the subtraction, which would wrap round below 8. A limit of 20 leaves
  // (20 - 8) / 2 = 6 readers; a limit of 9 gives 0, raised to 1 below.
  const std::uint64_t fit = descriptor_limit > kKept ? (descriptor_limit - kKept) / kPerReader : 0;
  return static_cast<unsigned>(std::clamp<std::uint64_t>(fit, 1, std::max(threads, 1u)));
}

namespace {

std::uint64_t descriptor_limit() {
  rlimit limit{};
  // A limit that cannot be asked for counts as none, which leaves the number of threads as it was.
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return UINT64_MAX;
  return limit.rlim_cur;
}

}  // namespace

std::vector<FileResult> check_submissions(const Selection& s, const std::vector<TestCase>& cases, std::int64_t max_steps,
                                          unsigned threads, const std::function<void(std::size_t, std::size_t)>& progress) {
  const std::size_t count = s.files.size();
  std::vector<FileResult> results(count);
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, std::max<std::size_t>(count, 1)));
  // Readers beyond the descriptors allowed would find a pupil's file unreadable.
  threads = threads_within_descriptors(threads, descriptor_limit());

  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  auto work = [&] {
    // Each index is handed out once, so each result has one writer and needs no lock; the vector
    // has its full size before the threads start.
    for (std::size_t i = next++; i < count; i = next++) {
      results[i] = check_host_file(s.files[i], cases, max_steps);
      if (++done == count) {
        // Without the lock the notice could fall between the waiting thread's test and its sleep,
        // and be missed until the wait times out.
        std::lock_guard lock(mutex);
        finished.notify_all();
      }
    }
  };
  std::vector<std::thread> pool;
  // A thread the system refuses (a limit on processes) leaves the work to
  // those it gave, or else to this one.
  try {
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  } catch (const std::system_error&) {
  }
  if (pool.empty()) work();
  if (progress) {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100), [&] { return done == count; }))
      progress(done, count);
  }
  // The workers use this function's locals by reference, so they must end before it returns.
  for (std::thread& t : pool) t.join();
  if (progress) progress(count, count);
  return results;
}

}  // namespace zirpo::cli
