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
  s.kMin = kMin;
  s.waveCount = 50;
  s.drift = drift;
  initViewWindow(s);
  for (int j = 0; j < frames; ++j) {
    s.xMin = s.xMin + s.drift;
    s.xMax = s.xMax + s.drift;
  }
  return s;
}

// The ticks of frame j, drawn against the window s holds.
std::vector<int32_t> Ticks(const SimulationState& s, int32_t j, int32_t clientWidth) {
  std::vector<int32_t> out;
  visibleTickColumns(edgesOf(s), s.drift, j, clientWidth, out);
  return out;
}

// The row of ticks visited one by one, for views where that ends soon.
std::vector<int32_t> TickByTick(const SimulationState& s, int32_t j, int32_t clientWidth, long limit) {
  const Extended step = (s.xMax - s.xMin) / 10;
  const Extended x0 = s.xMin - static_cast<Extended>(j) * s.drift;
  std::set<int32_t> columns;
  for (long k = 0; k < limit; ++k) {
    const Extended x = x0 + static_cast<Extended>(k) * step;
    if (k > 0 && !(x <= s.xMax)) break;
    const int32_t c = worldToColumn(s, x, clientWidth);
    if (c >= 0 && c < clientWidth) columns.insert(c);
  }
  return {columns.begin(), columns.end()};
}

TEST(GridTicks, DefaultRunAtFullHdWidth) {
  SimulationState s = AfterRun(6, 13.0L / 6, 240);
  EXPECT_EQ(Ticks(s, 0, 1920),
            (std::vector<int32_t>{0, 192, 384, 576, 768, 960, 1152, 1344, 1536, 1728}));
  EXPECT_EQ(Ticks(s, 1, 1920),
            (std::vector<int32_t>{152, 344, 536, 728, 920, 1112, 1304, 1496, 1688, 1880}));
}

TEST(GridTicks, MatchesTheTickByTickRow) {
  struct Case {
    const char* name;
    Extended kMin, drift;
    int frames, frame;
    int32_t clientWidth;
  };
  const Case cases[] = {
      {"defaults, middle of the run", 6, 13.0L / 6, 240, 120, 1920},
      {"defaults, last shown frame", 6, 13.0L / 6, 240, 238, 1024},
      {"no drift", 6, 0, 240, 77, 1920},
      {"drifting left", 6, -13.0L / 6, 240, 100, 1920},
      {"negative kMin", -6, 13.0L / 6, 240, 10, 1920},
      {"negative kMin drifting left", -6, -13.0L / 6, 240, 10, 1920},
      {"negative kMin, a row that never ends", -6, 13.0L / 6, 240, 100, 1920},
      {"narrow area", 6, 1.0L / 6, 240, 3, 7},
  };
  for (const Case& c : cases) {
    SimulationState s = AfterRun(c.kMin, c.drift, c.frames);
    EXPECT_EQ(Ticks(s, c.frame, c.clientWidth), TickByTick(s, c.frame, c.clientWidth, 10'000'000)) << c.name;
  }
}

TEST(GridTicks, NegativeWidthShowsAtMostTickZero) {
  SimulationState s = AfterRun(-6, 0, 240);
  EXPECT_EQ(Ticks(s, 0, 1920), std::vector<int32_t>{0});
  s = AfterRun(-6, 13.0L / 6, 240);
  // Frame 100: every later tick passes the end test, at or beyond the right edge.
  EXPECT_LE(Ticks(s, 100, 1920).size(), 1u);
}

TEST(GridTicks, SpeedOfLightPresetReachesTheVisibleTicksDirectly) {
  // Linear, proportionality 299792458, Res 6: millions of ticks a frame pass left of the screen.
  SimulationState s = AfterRun(6, 299792458.0L / 6, 240);
  const std::vector<int32_t> ticks = Ticks(s, 200, 1920);
  EXPECT_GE(ticks.size(), 9u);
  EXPECT_LE(ticks.size(), 11u);
  for (size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 192, 1);
}

TEST(GridTicks, StepBelowTheResolutionOfX) {
  // A window a few ulps wide, far from zero: countless ticks share each x.
  SimulationState s;
  s.xMin = 1e15L;
  s.xMax = 1e15L + 1e-3L;
  s.drift = 0;
  const std::vector<int32_t> ticks = Ticks(s, 0, 1920);
  ASSERT_FALSE(ticks.empty());
  EXPECT_EQ(ticks.front(), 0);
  EXPECT_EQ(ticks, TickByTick(s, 0, 1920, 100));
}

}  // namespace
}  // namespace ondrova
