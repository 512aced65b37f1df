// SPDX-License-Identifier: GPL-3.0-or-later
// The real part's rows: against a computation of their own on small runs, the real
// view's vertical scale, the squared modulus's rows untouched, and the memory limit:
// counted, and a run that fits only without the real part goes on without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "model/FrameSet.h"
#include "model/RealPart.h"
#include "model/ViewWindow.h"
#include "model/Amplitudes.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {

struct Packet {
  const char* name;
  Extended kMin, kMax, waveCount;
  bool linear;
};

SimulationState StateOf(const Packet& r, Extended dur) {
  SimulationState s;
  s.kMin = r.kMin;
  s.kMax = r.kMax;
  s.proportionality = 1;
  s.waveCount = r.waveCount;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  s.duration = dur;
  s.framesPerSecond = 6;
  s.drift = r.linear ? s.proportionality / s.framesPerSecond : ((s.kMin + s.kMax) * s.proportionality) / s.framesPerSecond;
  initViewWindow(s);
  return s;
}

std::shared_ptr<const ComputedRun> ComputeWithRealPart(const SimulationState& s, int32_t clientWidth,
                                                       int32_t clientHeight, bool linear, bool realPart = true,
                                                       std::shared_ptr<const ComputedRun>* unfinished = nullptr) {
  WindowlessHost host;
  RunInput in{clientWidth, clientHeight, linear ? DispersionRelation::Linear : DispersionRelation::Quadratic};
  in.realPart = realPart;
  return computeRun(s, in, host, 0, unfinished);
}

// Re ψ and |ψ| of column i at the frame's time, straight from the sum of the plane
// waves e^(i(kx − ωt)) with the run time's own cosine and sine, and the row of y in a
// view showing ±1.5 waveCount over the height.
struct Expected {
  int32_t real, upper, lower;
};
Expected ExpectedColumn(const SimulationState& s, bool linear, Extended left, Extended right, Extended t, int32_t i,
                        int32_t clientWidth, int32_t clientHeight) {
  const Extended x = (static_cast<Extended>(i) * (right - left)) / clientWidth + left;
  Extended re = 0, im = 0;
  Extended k = s.kMin;
  do {
    const Extended omega = linear ? s.proportionality * k : (s.proportionality * k) * k;
    const Extended phi = x * k - omega * t;
    re += std::cos(phi);
    im += std::sin(phi);
    k += s.waveNumberStep;
  } while (k < s.kMax);
  const Extended m = std::sqrt(re * re + im * im);
  const Extended h = s.waveCount * 1.5L;
  const auto row = [&](Extended y) { return static_cast<int32_t>(std::llrint((clientHeight * (h - y)) / (h * 2))); };
  return {row(re), row(m), row(-m)};
}

TEST(RealPart, RowsAgreeWithTheSumOfThePlaneWaves) {
  constexpr int32_t clientWidth = 97, clientHeight = 301;
  for (const Packet& r : {Packet{"quadratic", 6, 7, 10, false}, Packet{"linear", 6, 7, 10, true},
                       Packet{"quadratic, negative kMin", -7, -6, 8, false},
                       Packet{"linear, kMin negative and kMax positive", -2, 1, 5, true}}) {
    SCOPED_TRACE(r.name);
    SimulationState s = StateOf(r, 0.5L);  // frames 0, 1, 2
    const Extended left0 = s.xMin, right0 = s.xMax;
    const std::shared_ptr<const ComputedRun> run = ComputeWithRealPart(s, clientWidth, clientHeight, r.linear);
    ASSERT_EQ(run->frames.size(), 3u);
    ASSERT_TRUE(run->hasRealPart(2));
    Extended left = left0, right = right0, t = 0;
    for (size_t j = 0; j < 3; ++j) {
      for (int32_t i = 0; i < clientWidth; ++i) {
        const Expected e = ExpectedColumn(s, r.linear, left, right, t, i, clientWidth, clientHeight);
        const size_t c = static_cast<size_t>(i);
        ASSERT_EQ(run->realRows[j][c], e.real) << "frame " << j << " column " << i;
        ASSERT_EQ(run->upperRows[j][c], e.upper) << "frame " << j << " column " << i;
        ASSERT_EQ(run->lowerRows[j][c], e.lower) << "frame " << j << " column " << i;
        // Re ψ lies within its envelope.
        ASSERT_GE(run->realRows[j][c], e.upper);
        ASSERT_LE(run->realRows[j][c], e.lower);
      }
      t = t + 1.0L / s.framesPerSecond;
      left = left + s.drift;
      right = right + s.drift;
    }
  }
}

TEST(RealPart, TheRealViewsScale) {
  struct Case {
    Extended waveCount, y;
    int32_t clientHeight, row;
  };
  for (const Case c : {
           Case{50, 0, 1080, 540},   // the baseline at half the height
           Case{50, 50, 1080, 180},  // all waves in phase: a sixth
           Case{50, -50, 1080, 900},  // and five sixths
           Case{50, 51, 1080, 173},  // the default run's peak, 51 terms
           Case{50, 0, 769, 384},    // 384.5 rounds to the even neighbour
           Case{50, 0, 767, 384},    // 383.5 too
           Case{50, 1e30L, 1080, INT32_MIN},  // far above the screen: clamped
       }) {
    EXPECT_EQ(realValueToRow(realHalfRange(c.waveCount), c.y, c.clientHeight), c.row) << "y " << static_cast<double>(c.y) << " clientHeight " << c.clientHeight;
  }
  EXPECT_THROW(realValueToRow(realHalfRange(0), 1, 768), FloatError);
}

// With Gaussian amplitudes all waves in phase add up to the sum of the weights, not to
// waveCount: both views are scaled to that peak, so in frame 0 the envelope's top stands at
// a sixth of the height and the squared modulus's at half of it.
TEST(RealPart, TheGaussianPeakIsTheSumOfTheWeights) {
  constexpr int32_t clientWidth = 256, clientHeight = 600;
  SimulationState s = StateOf({"quadratic", 6, 7, 50, false}, 1);
  initViewWindow(s, Amplitudes::Gauss);
  WindowlessHost host;
  RunInput in{clientWidth, clientHeight, DispersionRelation::Quadratic, Amplitudes::Gauss};
  in.realPart = true;
  const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host);
  ASSERT_FALSE(run->upperRows.empty());
  EXPECT_NEAR(*std::min_element(run->upperRows[0].begin(), run->upperRows[0].end()), clientHeight / 6, 1);
  EXPECT_NEAR(*std::min_element(run->frames[0].begin(), run->frames[0].end()), clientHeight / 2, 1);
}

TEST(RealPart, TheSquaredModulusRowsStayAsTheyAre) {
  for (const bool linear : {false, true}) {
    const SimulationState s = StateOf(Packet{"", 6, 7, 50, linear}, 2);
    const std::shared_ptr<const ComputedRun> with = ComputeWithRealPart(s, 301, 480, linear, true);
    const std::shared_ptr<const ComputedRun> without = ComputeWithRealPart(s, 301, 480, linear, false);
    EXPECT_EQ(with->frames, without->frames);
    EXPECT_EQ(with->simTime, without->simTime);
    EXPECT_EQ(with->view.xMin, without->view.xMin);
    EXPECT_EQ(with->realRows.size(), 12u);
    EXPECT_TRUE(without->realRows.empty());  // not asked for
  }
}

TEST(RealPart, ARunThatEndsEarlyHasNoRealPart) {
  // No waves: the first column of the squared modulus fails.
  SimulationState s = StateOf(Packet{"", 6, 7, 50, false}, 1);
  s.waveCount = 0;
  initViewWindow(s);
  std::shared_ptr<const ComputedRun> unfinished;
  EXPECT_THROW(ComputeWithRealPart(s, 64, 480, false, true, &unfinished), FloatError);
  ASSERT_NE(unfinished, nullptr);
  EXPECT_TRUE(unfinished->realRows.empty());

  // Cancelled: a run without frames.
  struct Cancelling : WindowlessHost {
    bool cancelRequested() override { return true; }
    void serveEventsWhileBusy() override {}
  } host;
  SimulationState c = StateOf(Packet{"", 6, 7, 2000, false}, 200);
  RunInput in{1920, 1080, DispersionRelation::Quadratic};
  in.realPart = true;
  const std::shared_ptr<const ComputedRun> cancelled = computeRun(c, in, host);
  EXPECT_TRUE(cancelled->frames.empty());
  EXPECT_TRUE(cancelled->realRows.empty());
}

TEST(RealPart, TheLimitWithTheRealPart) {
  for (const int32_t clientWidth : {1, 1920, 3840}) {
    const int64_t most = kMaxFrameSetBytes / (frameBytes(clientWidth) + realPartFrameBytes(clientWidth));
    EXPECT_TRUE(realPartFits(most, clientWidth)) << clientWidth;
    EXPECT_FALSE(realPartFits(most + 1, clientWidth)) << clientWidth;
    // Runs between the two limits are computed, without their real part.
    EXPECT_GT(kMaxFrameSetBytes / frameBytes(clientWidth), most + 1) << clientWidth;
  }
  EXPECT_EQ(realPartFrameBytes(1920), 3 * (24 + 7696));
}

// The death-test style cases of FrameSetMemoryTest: each in a child process, so that
// memory taken is given back and the allocator's statistics are this case's alone.
[[noreturn]] void Report(const std::string& finding) {
  std::fprintf(stderr, "finding: %s\n", finding.c_str());
  std::fflush(stderr);
  std::_Exit(0);
}

int64_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<int64_t>(m.uordblks + m.hblkhd);
}

class RealPartMemory : public testing::Test {
 protected:
  void SetUp() override {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the allocator's statistics are the sanitizer's";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

// What a frame takes with its real part is what the limit counts.
TEST_F(RealPartMemory, TheLimitCountsTheRealPart) {
  struct Case {
    int32_t clientWidth, F;
  };
  for (const Case c : {Case{1, 20'000}, Case{1920, 1'000}}) {
    const int32_t clientWidth = c.clientWidth, F = c.F;
    const auto body = [&] {
      SimulationState s = StateOf(Packet{"", 6, 7, 50, false}, F);
      s.framesPerSecond = 1;
      struct Peak : WindowlessHost {
        int64_t before = HeapInUse(), peak = before;
        void setProgressPosition(int32_t) override { peak = std::max(peak, HeapInUse()); }
      } host;
      RunInput in{clientWidth, 480, DispersionRelation::Quadratic};
      in.realPart = true;
      const std::shared_ptr<const ComputedRun> run = computeRun(s, in, host, 2);
      const double ratio = static_cast<double>(host.peak - host.before) / F /
                           static_cast<double>(frameBytes(clientWidth) + realPartFrameBytes(clientWidth));
      const bool kept = run->hasRealPart(F - 1);
      return std::string(kept ? "kept" : "dropped") + ", " +
             (ratio > 0.9 && ratio <= 1.01 ? "counted as taken" : "taken " + std::to_string(ratio) + " times the count");
    };
    EXPECT_EXIT(Report(body()), testing::ExitedWithCode(0), "finding: kept, counted as taken") << "client width " << clientWidth;
  }
}

// One column and one term a frame, as many frames as fit the limit without the real
// part but not with it: the run is computed, the real part left out.
TEST_F(RealPartMemory, ARunBeyondTheLimitOnlyWithItsRealPartGoesOnWithout) {
  const auto body = [] {
    const int64_t F = kMaxFrameSetBytes / (frameBytes(1) + realPartFrameBytes(1)) + 1;
    SimulationState s = StateOf(Packet{"", 6, 6, 1, false}, static_cast<Extended>(F));
    s.framesPerSecond = 1;
    WindowlessHost host;
    RunInput in{1, 480, DispersionRelation::Quadratic};
    in.realPart = true;
    std::shared_ptr<const ComputedRun> run;
    try {
      run = computeRun(s, in, host);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return "frames " + std::string(static_cast<int64_t>(run->frames.size()) == F ? "all" : "missing") +
           ", real part rows " + std::to_string(run->realRows.size());
  };
  EXPECT_EXIT(Report(body()), testing::ExitedWithCode(0), "finding: frames all, real part rows 0");
}

}  // namespace
}  // namespace ondrova
