#pragma once
// Paths longer than the kernel takes in one call (PATH_MAX): a pupil's
// folder nested a few thousand levels deep is still reachable.

#include <string>

namespace zirpo {

// open(2) for a path of any length. A long path is opened piece by piece,
// each piece relative to the folder before it, with at most two
// descriptors open at a time. -1 and errno as open(2) sets them.
int open_any_length(const std::string& path, int flags);

}  // namespace zirpo
