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
  Extended KMin, KMax, NWaves;
  bool linear;
};

SimulationState StateOf(const Packet& r, Extended dur) {
  SimulationState s;
  s.KMin = r.KMin;
  s.KMax = r.KMax;
  s.Prop = 1;
  s.NWaves = r.NWaves;
  s.DK = (s.KMax - s.KMin) / s.NWaves;
  s.Dur = dur;
  s.Res = 6;
  s.Drift = r.linear ? s.Prop / s.Res : ((s.KMin + s.KMax) * s.Prop) / s.Res;
  InitViewWindow(s);
  return s;
}

void ComputeWithRealPart(SimulationState& s, int32_t CW, int32_t CH, bool linear, bool realPart = true) {
  WindowlessHost host;
  RunInput in{CW, CH, linear ? DispersionRelation::Linear : DispersionRelation::Quadratic};
  in.realPart = realPart;
  ComputeSet(s, in, host);
}

// Re ψ and |ψ| of column i at the frame's time, straight from the sum of the plane
// waves e^(i(kx − ωt)) with the run time's own cosine and sine, and the row of y in a
// view showing ±1.5 NWaves over the height.
struct Expected {
  int32_t real, upper, lower;
};
Expected ExpectedColumn(const SimulationState& s, bool linear, Extended left, Extended right, Extended t, int32_t i,
                        int32_t CW, int32_t CH) {
  const Extended x = (static_cast<Extended>(i) * (right - left)) / CW + left;
  Extended re = 0, im = 0;
  Extended k = s.KMin;
  do {
    const Extended omega = linear ? s.Prop * k : (s.Prop * k) * k;
    const Extended phi = x * k - omega * t;
    re += std::cos(phi);
    im += std::sin(phi);
    k += s.DK;
  } while (k < s.KMax);
  const Extended m = std::sqrt(re * re + im * im);
  const Extended h = s.NWaves * 1.5L;
  const auto row = [&](Extended y) { return static_cast<int32_t>(std::llrint((CH * (h - y)) / (h * 2))); };
  return {row(re), row(m), row(-m)};
}

TEST(RealPart, RowsAgreeWithTheSumOfThePlaneWaves) {
  constexpr int32_t CW = 97, CH = 301;
  for (const Packet& r : {Packet{"quadratic", 6, 7, 10, false}, Packet{"linear", 6, 7, 10, true},
                       Packet{"quadratic, negative KMin", -7, -6, 8, false},
                       Packet{"linear, KMin negative and KMax positive", -2, 1, 5, true}}) {
    SCOPED_TRACE(r.name);
    SimulationState s = StateOf(r, 0.5L);  // frames 0, 1, 2
    const Extended left0 = s.XMin, right0 = s.XMax;
    ComputeWithRealPart(s, CW, CH, r.linear);
    ASSERT_EQ(s.Sets.size(), 3u);
    ASSERT_TRUE(s.Teaching.HasRealPart(2, CW));
    Extended left = left0, right = right0, t = 0;
    for (size_t j = 0; j < 3; ++j) {
      for (int32_t i = 0; i < CW; ++i) {
        const Expected e = ExpectedColumn(s, r.linear, left, right, t, i, CW, CH);
        const size_t c = static_cast<size_t>(i);
        ASSERT_EQ(s.Teaching.Real[j][c], e.real) << "frame " << j << " column " << i;
        ASSERT_EQ(s.Teaching.Upper[j][c], e.upper) << "frame " << j << " column " << i;
        ASSERT_EQ(s.Teaching.Lower[j][c], e.lower) << "frame " << j << " column " << i;
        // Re ψ lies within its envelope.
        ASSERT_GE(s.Teaching.Real[j][c], e.upper);
        ASSERT_LE(s.Teaching.Real[j][c], e.lower);
      }
      t = t + 1.0L / s.Res;
      left = left + s.Drift;
      right = right + s.Drift;
    }
  }
}

TEST(RealPart, TheRealViewsScale) {
  struct Case {
    Extended NWaves, y;
    int32_t CH, row;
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
    EXPECT_EQ(SyReal(RealHalfRange(c.NWaves), c.y, c.CH), c.row) << "y " << static_cast<double>(c.y) << " CH " << c.CH;
  }
  EXPECT_THROW(SyReal(RealHalfRange(0), 1, 768), FloatError);
}

// With Gaussian amplitudes all waves in phase add up to the sum of the weights, not to
// NWaves: both views are scaled to that peak, so in frame 0 the envelope's top stands at
// a sixth of the height and the squared modulus's at half of it.
TEST(RealPart, TheGaussianPeakIsTheSumOfTheWeights) {
  constexpr int32_t CW = 256, CH = 600;
  SimulationState s = StateOf({"quadratic", 6, 7, 50, false}, 1);
  InitViewWindow(s, Amplitudes::Gauss);
  WindowlessHost host;
  RunInput in{CW, CH, DispersionRelation::Quadratic, Amplitudes::Gauss};
  in.realPart = true;
  ComputeSet(s, in, host);
  ASSERT_FALSE(s.Teaching.Upper.empty());
  EXPECT_NEAR(*std::min_element(s.Teaching.Upper[0].begin(), s.Teaching.Upper[0].end()), CH / 6, 1);
  EXPECT_NEAR(*std::min_element(s.Sets[0].begin(), s.Sets[0].end()), CH / 2, 1);
}

TEST(RealPart, TheSquaredModulusRowsStayAsTheyAre) {
  for (const bool linear : {false, true}) {
    SimulationState with = StateOf(Packet{"", 6, 7, 50, linear}, 2), without = with;
    ComputeWithRealPart(with, 301, 480, linear, true);
    ComputeWithRealPart(without, 301, 480, linear, false);
    EXPECT_EQ(with.Sets, without.Sets);
    EXPECT_EQ(with.SimTime, without.SimTime);
    EXPECT_EQ(with.XMin, without.XMin);
    EXPECT_EQ(with.Teaching.Real.size(), 12u);
    EXPECT_TRUE(without.Teaching.Real.empty());  // not asked for
  }
}

TEST(RealPart, ARunThatEndsEarlyHasNoRealPart) {
  // No waves: the first column of the squared modulus fails.
  SimulationState s = StateOf(Packet{"", 6, 7, 50, false}, 1);
  s.NWaves = 0;
  InitViewWindow(s);
  EXPECT_THROW(ComputeWithRealPart(s, 64, 480, false), FloatError);
  EXPECT_TRUE(s.Teaching.Real.empty());

  // Cancelled: a run without frames.
  struct Cancelling : WindowlessHost {
    bool CancelRequested() override { return true; }
    void ServeEventsWhileBusy() override {}
  } host;
  SimulationState c = StateOf(Packet{"", 6, 7, 2000, false}, 200);
  RunInput in{1920, 1080, DispersionRelation::Quadratic};
  in.realPart = true;
  ComputeSet(c, in, host);
  EXPECT_TRUE(c.Sets.empty());
  EXPECT_TRUE(c.Teaching.Real.empty());
}

TEST(RealPart, TheLimitWithTheRealPart) {
  for (const int32_t CW : {1, 1920, 3840}) {
    const int64_t most = kMaxFrameSetBytes / (FrameBytes(CW) + RealPartFrameBytes(CW));
    EXPECT_TRUE(RealPartFits(most, CW)) << CW;
    EXPECT_FALSE(RealPartFits(most + 1, CW)) << CW;
    // Runs between the two limits are computed, without their real part.
    EXPECT_GT(kMaxFrameSetBytes / FrameBytes(CW), most + 1) << CW;
  }
  EXPECT_EQ(RealPartFrameBytes(1920), 3 * (24 + 7696));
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
    int32_t CW, F;
  };
  for (const Case c : {Case{1, 20'000}, Case{1920, 1'000}}) {
    const int32_t CW = c.CW, F = c.F;
    const auto body = [&] {
      SimulationState s = StateOf(Packet{"", 6, 7, 50, false}, F);
      s.Res = 1;
      struct Peak : WindowlessHost {
        int64_t before = HeapInUse(), peak = before;
        void SetProgressPosition(int32_t) override { peak = std::max(peak, HeapInUse()); }
      } host;
      RunInput in{CW, 480, DispersionRelation::Quadratic};
      in.realPart = true;
      ComputeSet(s, in, host, 2);
      const double ratio = static_cast<double>(host.peak - host.before) / F /
                           static_cast<double>(FrameBytes(CW) + RealPartFrameBytes(CW));
      const bool kept = s.Teaching.HasRealPart(F - 1, CW);
      return std::string(kept ? "kept" : "dropped") + ", " +
             (ratio > 0.9 && ratio <= 1.01 ? "counted as taken" : "taken " + std::to_string(ratio) + " times the count");
    };
    EXPECT_EXIT(Report(body()), testing::ExitedWithCode(0), "finding: kept, counted as taken") << "client width " << CW;
  }
}

// One column and one term a frame, as many frames as fit the limit without the real
// part but not with it: the run is computed, the real part left out.
TEST_F(RealPartMemory, ARunBeyondTheLimitOnlyWithItsRealPartGoesOnWithout) {
  const auto body = [] {
    const int64_t F = kMaxFrameSetBytes / (FrameBytes(1) + RealPartFrameBytes(1)) + 1;
    SimulationState s = StateOf(Packet{"", 6, 6, 1, false}, static_cast<Extended>(F));
    s.Res = 1;
    WindowlessHost host;
    RunInput in{1, 480, DispersionRelation::Quadratic};
    in.realPart = true;
    try {
      ComputeSet(s, in, host);
    } catch (const std::exception& e) {
      return std::string(e.what());
    }
    return "frames " + std::string(static_cast<int64_t>(s.Sets.size()) == F ? "all" : "missing") +
           ", real part rows " + std::to_string(s.Teaching.Real.size());
  };
  EXPECT_EXIT(Report(body()), testing::ExitedWithCode(0), "finding: frames all, real part rows 0");
}

}  // namespace
}  // namespace ondrova
