// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>

#include "model/GridTicks.h"
#include "model/ViewWindow.h"

namespace ondrova {
namespace {

// The state after a run of N frames: the window one past the last frame.
SimulationState AfterRun(Extended kMin, Extended drift, int frames) {
  SimulationState s;
  s.KMin = kMin;
  s.NWaves = 50;
  s.Drift = drift;
  InitViewWindow(s);
  for (int j = 0; j < frames; ++j) {
    s.XMin = s.XMin + s.Drift;
    s.XMax = s.XMax + s.Drift;
  }
  return s;
}

std::vector<int32_t> Ticks(const SimulationState& s, int32_t CW) {
  std::vector<int32_t> out;
  VisibleTickColumns(s, CW, out);
  return out;
}

// The row of ticks visited one by one, for views where that ends soon.
std::vector<int32_t> TickByTick(const SimulationState& s, int32_t CW, long limit) {
  const Extended step = (s.XMax - s.XMin) / 10;
  const Extended x0 = s.XMin - static_cast<Extended>(s.Frame) * s.Drift;
  std::set<int32_t> columns;
  for (long k = 0; k < limit; ++k) {
    const Extended x = x0 + static_cast<Extended>(k) * step;
    if (k > 0 && !(x <= s.XMax)) break;
    const int32_t c = Sx(s, x, CW);
    if (c >= 0 && c < CW) columns.insert(c);
  }
  return {columns.begin(), columns.end()};
}

TEST(GridTicks, DefaultRunAtFullHdWidth) {
  SimulationState s = AfterRun(6, 13.0L / 6, 240);
  s.Frame = 0;
  EXPECT_EQ(Ticks(s, 1920),
            (std::vector<int32_t>{0, 192, 384, 576, 768, 960, 1152, 1344, 1536, 1728}));
  s.Frame = 1;
  EXPECT_EQ(Ticks(s, 1920),
            (std::vector<int32_t>{152, 344, 536, 728, 920, 1112, 1304, 1496, 1688, 1880}));
}

TEST(GridTicks, MatchesTheTickByTickRow) {
  struct Case {
    const char* name;
    Extended kMin, drift;
    int frames, frame;
    int32_t CW;
  };
  const Case cases[] = {
      {"defaults, middle of the run", 6, 13.0L / 6, 240, 120, 1920},
      {"defaults, last shown frame", 6, 13.0L / 6, 240, 238, 1024},
      {"no drift", 6, 0, 240, 77, 1920},
      {"drifting left", 6, -13.0L / 6, 240, 100, 1920},
      {"negative KMin", -6, 13.0L / 6, 240, 10, 1920},
      {"negative KMin drifting left", -6, -13.0L / 6, 240, 10, 1920},
      {"negative KMin, a row that never ends", -6, 13.0L / 6, 240, 100, 1920},
      {"narrow area", 6, 1.0L / 6, 240, 3, 7},
  };
  for (const Case& c : cases) {
    SimulationState s = AfterRun(c.kMin, c.drift, c.frames);
    s.Frame = c.frame;
    EXPECT_EQ(Ticks(s, c.CW), TickByTick(s, c.CW, 10'000'000)) << c.name;
  }
}

TEST(GridTicks, NegativeWidthShowsAtMostTickZero) {
  SimulationState s = AfterRun(-6, 0, 240);
  s.Frame = 0;
  EXPECT_EQ(Ticks(s, 1920), std::vector<int32_t>{0});
  s = AfterRun(-6, 13.0L / 6, 240);
  s.Frame = 100;  // every later tick passes the end test, at or beyond the right edge
  EXPECT_LE(Ticks(s, 1920).size(), 1u);
}

TEST(GridTicks, SpeedOfLightPresetReachesTheVisibleTicksDirectly) {
  // Linear, Prop 299792458, Res 6: millions of ticks a frame pass left of the screen.
  SimulationState s = AfterRun(6, 299792458.0L / 6, 240);
  s.Frame = 200;
  const std::vector<int32_t> ticks = Ticks(s, 1920);
  EXPECT_GE(ticks.size(), 9u);
  EXPECT_LE(ticks.size(), 11u);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 192, 1);
}

TEST(GridTicks, StepBelowTheResolutionOfX) {
  // A window a few ulps wide, far from zero: countless ticks share each x.
  SimulationState s;
  s.XMin = 1e15L;
  s.XMax = 1e15L + 1e-3L;
  s.Drift = 0;
  s.Frame = 0;
  const std::vector<int32_t> ticks = Ticks(s, 1920);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), 0);
  EXPECT_EQ(ticks, TickByTick(s, 1920, 100));
}

}  // namespace
}  // namespace ondrova
