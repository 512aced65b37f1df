// SPDX-License-Identifier: GPL-3.0-or-later
// The velocities at the middle wave number and the markers' columns: at known times of
// the default run, through a whole run, and the frames' clock against the computation.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/Velocities.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {

TEST(Velocities, AtTheMiddleWaveNumber) {
  struct Case {
    Extended kMin, kMax, proportionality;
    bool linear;
    Extended k0, phase, group;
  };
  for (const Case& c : {
           Case{6, 7, 1, false, 6.5L, 6.5L, 13},  // c·k0 and 2c·k0
           Case{6, 7, 1, true, 6.5L, 1, 1},       // both c
           Case{6, 7, 299792458, true, 6.5L, 299792458, 299792458},
           Case{-7, -6, 2, false, -6.5L, -13, -26},
           Case{-1, 1, 3, false, 0, 0, 0},  // no carrier
       }) {
    const Velocities v = velocitiesAt(c.kMin, c.kMax, c.proportionality, c.linear ? DispersionRelation::Linear : DispersionRelation::Quadratic);
    EXPECT_EQ(v.k0, c.k0);
    EXPECT_EQ(v.phase, c.phase);
    EXPECT_EQ(v.group, c.group);
  }
}

// The default run at 1920 columns: the view travels at v_g, so the envelope's marker
// stays in the middle, and the crest's marker slides through it at v_f − v_g = −6.5,
// jumping back a wavelength 2π/6.5 whenever it is half of one away.
class DefaultRunMarkers : public testing::Test {
 protected:
  void SetUp() override {
    applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ".", ".");
    initViewWindow(s);
    speeds = velocitiesAt(s.kMin, s.kMax, s.proportionality, DispersionRelation::Quadratic);
    clock = {s.xMin, s.xMax, 1.0L / s.framesPerSecond, s.drift};
  }
  SimulationState s;
  Velocities speeds;
  RunClock clock;
  FrameClockCursor cursor;
};

TEST_F(DefaultRunMarkers, AtKnownTimes) {
  // t, frame: x = v·t, mapped by the frame's own window (worked with 40 digits).
  struct Case {
    int32_t frame;
    int32_t group, phase;
  };
  for (const Case c : {Case{0, 960, 960}, Case{6, 960, 965}, Case{7, 960, 963}, Case{12, 960, 952},
                       Case{30, 960, 967}}) {
    const MarkerColumns columns = markerColumnsAt(speeds, cursor.at(clock, c.frame), 1920);
    ASSERT_TRUE(columns.group && columns.phase);
    EXPECT_EQ(*columns.group, c.group) << "frame " << c.frame;
    EXPECT_EQ(*columns.phase, c.phase) << "frame " << c.frame;
  }
}

TEST_F(DefaultRunMarkers, TheCrestsMarkerStaysWithinHalfAWavelength) {
  // Half a wavelength is 1920 × (π/6.5) / (200π/6) = 8.86 columns.
  int jumps = 0;
  int32_t previous = 960;
  for (int32_t j = 0; j < 240; ++j) {
    const MarkerColumns columns = markerColumnsAt(speeds, cursor.at(clock, j), 1920);
    ASSERT_TRUE(columns.phase);
    EXPECT_LE(std::abs(*columns.phase - 960), 9) << "frame " << j;
    // Between jumps the crest moves left, 6.5/6 world units a frame: 19.9 columns,
    // which is more than a wavelength (17.7): so each frame shows it jumped back by one.
    if (j > 0 && *columns.phase != previous) ++jumps;
    previous = *columns.phase;
  }
  EXPECT_GT(jumps, 200);
}

TEST(Markers, LinearDispersionKeepsTheCrestOnTheCentre) {
  SimulationState s;
  applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Linear, ".", ".");
  initViewWindow(s);
  const Velocities v = velocitiesAt(s.kMin, s.kMax, s.proportionality, DispersionRelation::Linear);
  FrameClockCursor cursor;
  const RunClock clock{s.xMin, s.xMax, 1.0L / s.framesPerSecond, s.drift};
  for (const int32_t j : {0, 1, 100, 239}) {
    const MarkerColumns columns = markerColumnsAt(v, cursor.at(clock, j), 1024);
    EXPECT_EQ(columns.group, 512) << j;
    EXPECT_EQ(columns.phase, 512) << j;
  }
}

TEST(Markers, WithoutACarrierOnlyTheEnvelopesMarker) {
  const MarkerPlaces p = markerPlacesAt(velocitiesAt(-1, 1, 1, DispersionRelation::Quadratic), 3);
  EXPECT_EQ(p.group, 0);
  EXPECT_FALSE(p.phase);
  // Beyond the range: no column, no error.
  const MarkerColumns none = markerColumnsAt(velocitiesAt(6, 7, 1e4900L, DispersionRelation::Quadratic), {-1, 1, 1e100L}, 100);
  EXPECT_FALSE(none.group);
  EXPECT_FALSE(none.phase);
}

TEST(FrameClock, IsTheComputationsOwnClock) {
  SimulationState s;
  applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ".", ".");
  initViewWindow(s);
  const RunClock clock{s.xMin, s.xMax, 1.0L / s.framesPerSecond, s.drift};
  WindowlessHost host;
  const std::shared_ptr<const ComputedRun> run = computeRun(s, {8, 100, DispersionRelation::Quadratic}, host);
  // The window and time one past the last frame, which the computation leaves behind.
  FrameClockCursor cursor;
  const FrameClock end = cursor.at(clock, 240);
  EXPECT_EQ(end.xMin, run->view.xMin);
  EXPECT_EQ(end.xMax, run->view.xMax);
  EXPECT_EQ(end.simTime, run->simTime);
  // The run remembers it; a step back gives the same values as going there afresh.
  EXPECT_EQ(run->clock.xMin, clock.xMin);
  EXPECT_EQ(run->clock.drift, clock.drift);
  const FrameClock back = cursor.at(clock, 17);
  FrameClockCursor fresh;
  const FrameClock direct = fresh.at(clock, 17);
  EXPECT_EQ(back.xMin, direct.xMin);
  EXPECT_EQ(back.simTime, direct.simTime);
  EXPECT_EQ(run->velocities.group, 13);
}

}  // namespace
}  // namespace ondrova
