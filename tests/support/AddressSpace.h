// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace ondrova {

// The address space the process has mapped, in bytes, as a limit on it (RLIMIT_AS)
// counts it: the tests that run out of memory on purpose set their limit a few
// megabytes above it.
inline int64_t AddressSpaceInUse() {
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  return static_cast<int64_t>(pages) * sysconf(_SC_PAGESIZE);
}

}  // namespace ondrova
