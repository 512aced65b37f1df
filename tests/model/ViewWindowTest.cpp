// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "Digits.h"
#include "model/ViewWindow.h"

namespace ondrova {
namespace {

using test::Digits;

// Checks the view-window model: the stored constant, how initViewWindow derives the horizontal
// window and yMax from kMin and waveCount, and the mappings between world values and client
// pixels. WithYMax builds a state where only yMax matters, for the row-mapping tests. The
// floating-point failure tests also check that a failed initViewWindow leaves the previous window
// untouched.
SimulationState WithYMax(Extended yMax) {
  SimulationState s;
  s.yMax = yMax;
  return s;
}

TEST(ViewWindow, ConstantIsTheGivenBitPattern) {
  const Extended c = minusHundredPi();
  unsigned char bytes[16] = {};
  // Copies only the 10 bytes of the x87 extended format, an 8-byte significand followed by a
  // 2-byte sign and exponent, so padding bytes in the type never reach the comparison.
  std::memcpy(bytes, &c, 10);
  uint64_t significand;
  uint16_t signExponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&signExponent, bytes + 8, 2);
  EXPECT_EQ(significand, 0x9D1462CEAA19D7B9ULL);
  EXPECT_EQ(signExponent, 0xC007);
  EXPECT_EQ(Digits(c, 24), "-314.159265358979323840005");
}

TEST(ViewWindow, InitCentresOnZero) {
  struct Case {
    Extended kMin;
    const char* xMin;
    const char* xMax;
  };
  // With kMin 6 and waveCount 50, the half-width 52.3598… matches 50·2π/6. A negative kMin flips
  // the signs, so xMin becomes larger than xMax.
  const Case cases[] = {
      {6, "-52.3598775598298873078", "52.3598775598298873078"},
      {-6, "52.3598775598298873078", "-52.3598775598298873078"},
  };
  for (const Case& c : cases) {
    SimulationState s;
    s.kMin = c.kMin;
    s.waveCount = 50;
    initViewWindow(s);
    EXPECT_EQ(Digits(s.xMin, 21), c.xMin);
    EXPECT_EQ(Digits(s.xMax, 21), c.xMax);
    EXPECT_EQ(s.xMax, -s.xMin);
    // yMax comes out as 3750 whatever the sign of kMin.
    EXPECT_EQ(s.yMax, 3750);
  }
  SimulationState s;
  s.kMin = 6;
  initViewWindow(s);
  // Leaving waveCount at its default still yields a window about 104.72 wide for kMin 6.
  EXPECT_EQ(Digits(s.xMax - s.xMin, 21), "104.719755119659774615");
}

TEST(ViewWindow, InitWithZeroKMinFailsAndKeepsTheWindow) {
  SimulationState s;
  s.xMin = 1;
  s.xMax = 2;
  s.yMax = 3;
  s.waveCount = 50;
  s.kMin = 0;
  EXPECT_THROW(
      {
        try {
          initViewWindow(s);
        } catch (const FloatError& e) {
          EXPECT_STREQ(e.what(), "Floating point division by zero");
          throw;
        }
      },
      FloatError);
  EXPECT_EQ(s.xMin, 1);
  EXPECT_EQ(s.xMax, 2);
  EXPECT_EQ(s.yMax, 3);

  // The smallest denormal divisor also raises FloatError, again before any field is written.
  s.kMin = std::numeric_limits<Extended>::denorm_min();
  EXPECT_THROW(initViewWindow(s), FloatError);
  EXPECT_EQ(s.xMin, 1);
}

TEST(ViewWindow, SyRoundsTiesToEven) {
  struct Case {
    int32_t clientHeight;
    Extended y;
    int32_t row;
  };
  const Case cases[] = {
      {768, 0, 640},    {768, 2500, 384}, {768, 2601, 374}, {768, 3750, 256},
      {769, 0, 640},    {767, 0, 639},    {1080, 0, 900},   {1080, 2500, 540},
  };
  const SimulationState s = WithYMax(3750);
  for (const Case& c : cases)
    EXPECT_EQ(valueToRow(s, c.y, c.clientHeight), c.row) << "clientHeight " << c.clientHeight << " y " << static_cast<double>(c.y);
}

TEST(ViewWindow, SyWithZeroScaleFails) {
  const SimulationState s = WithYMax(0);
  try {
    // 4/0 is a division by zero, while 0/0 in the next block is reported as an invalid operation
    // instead.
    valueToRow(s, 4, 768);
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  try {
    valueToRow(s, 0, 768);
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
}

TEST(ViewWindow, SyFarBelowOneWaveIsClampedOutside) {
  const SimulationState s = WithYMax(1e-30L);
  // A tiny yMax makes the row enormous, and it is clamped to the int32 minimum, far above the top
  // edge.
  EXPECT_EQ(valueToRow(s, 1, 1080), std::numeric_limits<int32_t>::min());
}

TEST(ViewWindow, LxAndSxAreInverse) {
  for (Extended kMin : {6.0L, -6.0L, 0.001L}) {
    SimulationState s;
    s.kMin = kMin;
    s.waveCount = 50;
    initViewWindow(s);
    for (int32_t clientWidth : {1024, 1920}) {
      EXPECT_EQ(columnToWorld(s, 0, clientWidth), s.xMin);
      EXPECT_EQ(worldToColumn(s, s.xMin, clientWidth), 0);
      EXPECT_EQ(worldToColumn(s, s.xMax, clientWidth), clientWidth);
      // Maps a column to the world and back, and expects exactly the same column for interior
      // positions.
      for (int32_t i : {1, 17, clientWidth / 2, clientWidth - 1}) EXPECT_EQ(worldToColumn(s, columnToWorld(s, i, clientWidth), clientWidth), i);
      if (kMin < 0) {
        // A negative kMin mirrors the window, so the world value decreases as the column grows.
        EXPECT_LT(columnToWorld(s, 1, clientWidth), columnToWorld(s, 0, clientWidth));
      }
    }
  }
}

}  // namespace
}  // namespace ondrova
