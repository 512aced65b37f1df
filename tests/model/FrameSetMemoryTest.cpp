// SPDX-License-Identifier: GPL-3.0-or-later
// Memory of the frame computation: every failing allocation or thread start ends in
// "Out of memory" and the program goes on; the memory limit counts what a frame
// really takes. Each case runs in a child process (a death-test style fixture), under
// a limit of its address space or with the allocator's statistics to itself.

#include <gtest/gtest.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "FakeComputeHost.h"
#include "tests/support/AddressSpace.h"
#include "model/FrameSet.h"
#include "model/ViewWindow.h"

namespace ondrova {
namespace {

using test::FakeComputeHost;

constexpr int64_t kMB = int64_t{1} << 20;

// The body of a death-test style case: runs in a fresh child process (the test binary
// started again), writes its finding and exits normally. A crash, std::terminate
// included, ends the child otherwise and fails the case.
[[noreturn]] void Report(const std::string& finding) {
  std::fprintf(stderr, "finding: %s\n", finding.c_str());
  std::fflush(stderr);
  std::_Exit(0);
}

class ComputeSetMemory : public testing::Test {
 protected:
  // A fresh process: no memory left over from earlier tests that would make room.
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // A sanitizer's allocator keeps shadow memory in the address space and ends the
    // process on exhaustion instead of throwing: the limits here mean nothing to it.
    GTEST_SKIP() << "address-space limits do not apply under a sanitizer's allocator";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

int64_t ThreadStackBytes() {
  pthread_attr_t attr;
  size_t size = 8 * kMB;
  if (pthread_getattr_default_np(&attr) == 0) {
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
  }
  return static_cast<int64_t>(size);
}

SimulationState RunOf(Extended nWaves, Extended dur, Extended res) {
  SimulationState s;
  s.kMin = 6;
  s.kMax = 7;
  s.proportionality = 1;
  s.waveCount = nWaves;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  s.duration = dur;
  s.framesPerSecond = res;
  s.drift = ((s.kMin + s.kMax) * s.proportionality) / s.framesPerSecond;
  initViewWindow(s);
  return s;
}

std::string ErrorOf(const SimulationState& s, FakeComputeHost& host, unsigned workers,
                    std::shared_ptr<const ComputedRun>* made = nullptr) {
  std::shared_ptr<const ComputedRun> run;
  const std::string error = test::Compute(s, host, run, workers);
  if (made) *made = std::move(run);
  return error.empty() ? "no error" : error;
}

TEST_F(ComputeSetMemory, EveryFailingAllocationEndsInOutOfMemory) {
  struct Case {
    const char* site;
    Extended nWaves, dur;  // Res 1
    int32_t clientWidth;
    unsigned workers;
    int64_t room;           // how far the address space may grow
    std::string rowsAfter;  // the row table of the run as far as it came, or none
  };
  const int64_t stack = ThreadStackBytes();
  const int64_t termTables = 2 * 1'000'000 * int64_t{sizeof(Extended)};
  const Case cases[] = {
      {"row table", 50, 4'000'000, 0, 2, 50 * kMB, "none"},
      {"frame list", 50, 1'000'000, 0, 2, 40 * kMB, "1000000"},
      {"frames' bookkeeping", 50, 500'000, 0, 2, 12 * kMB + 32 * kMB + 16 * kMB, "500000"},
      {"term tables", 999'999, 1, 64, 2, 8 * kMB, "1"},
      {"worker thread start", 999'999, 1, 64, 2, termTables + stack / 2, "1"},
      {"a worker's per-frame table", 999'999, 1, 64, 2, termTables + 2 * stack + 8 * kMB, "1"},
  };
  for (const Case& c : cases) {
    const auto body = [&] {
      SimulationState s = RunOf(c.nWaves, c.dur, 1);
      FakeComputeHost host(c.clientWidth, 768, false);
      std::shared_ptr<const ComputedRun> made;
      rlimit limit{};
      getrlimit(RLIMIT_AS, &limit);
      const rlimit saved = limit;
      limit.rlim_cur = static_cast<rlim_t>(AddressSpaceInUse() + c.room);
      setrlimit(RLIMIT_AS, &limit);
      std::string out = ErrorOf(s, host, c.workers, &made);
      setrlimit(RLIMIT_AS, &saved);
      out += ", rows " + (made ? std::to_string(made->frames.size()) : std::string("none"));
      made.reset();
      // The program goes on: the next run computes.
      SimulationState next = RunOf(50, 1, 6);
      FakeComputeHost nextHost(64, 768, false);
      out += ", then " + ErrorOf(next, nextHost, c.workers);
      return out;
    };
    EXPECT_EXIT(Report(body()), testing::ExitedWithCode(0),
                "finding: Out of memory, rows " + c.rowsAfter + ", then no error")
        << c.site;
  }
}

// Bytes the allocator holds, over all its arenas.
int64_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<int64_t>(m.uordblks + m.hblkhd);
}

TEST_F(ComputeSetMemory, TheLimitCountsWhatAFrameTakes) {
  struct Case {
    int32_t clientWidth;
    int32_t F;
  };
  for (const Case c : {Case{1, 20'000}, Case{1920, 1'000}}) {
    const auto body = [&] {
      SimulationState s = RunOf(50, c.F, 1);
      FakeComputeHost host(c.clientWidth, 768, false);
      host.positions.reserve(static_cast<size_t>(c.F) + 1);  // the record takes nothing meanwhile
      const int64_t before = HeapInUse();
      int64_t peak = before;
      host.onPosition = [&](int32_t) { peak = std::max(peak, HeapInUse()); };
      const std::string error = ErrorOf(s, host, 2);
      const double perFrame = static_cast<double>(peak - before) / c.F;
      const double ratio = perFrame / static_cast<double>(frameBytes(c.clientWidth));
      // Counted no less than is taken, and not much more.
      const bool fits = ratio > 0.9 && ratio <= 1.01;
      return error + ", " + (fits ? "counted as taken" : "taken " + std::to_string(ratio) + " times the count");
    };
    EXPECT_EXIT(Report(body()), testing::ExitedWithCode(0), "finding: no error, counted as taken")
        << "client width " << c.clientWidth;
  }
}

}  // namespace
}  // namespace ondrova
