// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstring>

#include "Digits.h"
#include "model/ViewWindow.h"

namespace ondrova {
namespace {

using test::Digits;

SimulationState WithYMax(Extended yMax) {
  SimulationState s;
  s.YMax = yMax;
  return s;
}

TEST(ViewWindow, ConstantIsTheGivenBitPattern) {
  const Extended c = MinusHundredPi();
  unsigned char bytes[16] = {};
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
  const Case cases[] = {
      {6, "-52.3598775598298873078", "52.3598775598298873078"},
      {-6, "52.3598775598298873078", "-52.3598775598298873078"},
  };
  for (const Case& c : cases) {
    SimulationState s;
    s.KMin = c.kMin;
    s.NWaves = 50;
    s.Frame = 17;
    InitViewWindow(s);
    EXPECT_EQ(Digits(s.XMin, 21), c.xMin);
    EXPECT_EQ(Digits(s.XMax, 21), c.xMax);
    EXPECT_EQ(s.XMax, -s.XMin);
    EXPECT_EQ(s.YMax, 3750);
    EXPECT_EQ(s.Frame, 0);
  }
  SimulationState s;
  s.KMin = 6;
  InitViewWindow(s);
  EXPECT_EQ(Digits(s.XMax - s.XMin, 21), "104.719755119659774615");
}

TEST(ViewWindow, InitWithZeroKMinFailsAndKeepsTheWindow) {
  SimulationState s;
  s.XMin = 1;
  s.XMax = 2;
  s.YMax = 3;
  s.Frame = 4;
  s.NWaves = 50;
  s.KMin = 0;
  EXPECT_THROW(
      {
        try {
          InitViewWindow(s);
        } catch (const FloatError& e) {
          EXPECT_STREQ(e.what(), "Floating point division by zero");
          throw;
        }
      },
      FloatError);
  EXPECT_EQ(s.XMin, 1);
  EXPECT_EQ(s.XMax, 2);
  EXPECT_EQ(s.YMax, 3);
  EXPECT_EQ(s.Frame, 4);

  s.KMin = std::numeric_limits<Extended>::denorm_min();
  EXPECT_THROW(InitViewWindow(s), FloatError);
  EXPECT_EQ(s.XMin, 1);
}

TEST(ViewWindow, SyRoundsTiesToEven) {
  struct Case {
    int32_t CH;
    Extended y;
    int32_t row;
  };
  const Case cases[] = {
      {768, 0, 640},    {768, 2500, 384}, {768, 2601, 374}, {768, 3750, 256},
      {769, 0, 640},    {767, 0, 639},    {1080, 0, 900},   {1080, 2500, 540},
  };
  const SimulationState s = WithYMax(3750);
  for (const Case& c : cases)
    EXPECT_EQ(Sy(s, c.y, c.CH), c.row) << "CH " << c.CH << " y " << static_cast<double>(c.y);
}

TEST(ViewWindow, SyWithZeroScaleFails) {
  const SimulationState s = WithYMax(0);
  try {
    Sy(s, 4, 768);
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
  }
  try {
    Sy(s, 0, 768);
    FAIL();
  } catch (const FloatError& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
  }
}

TEST(ViewWindow, SyFarBelowOneWaveIsClampedOutside) {
  const SimulationState s = WithYMax(1e-30L);
  EXPECT_EQ(Sy(s, 1, 1080), std::numeric_limits<int32_t>::min());
}

TEST(ViewWindow, LxAndSxAreInverse) {
  for (Extended kMin : {6.0L, -6.0L, 0.001L}) {
    SimulationState s;
    s.KMin = kMin;
    s.NWaves = 50;
    InitViewWindow(s);
    for (int32_t CW : {1024, 1920}) {
      EXPECT_EQ(Lx(s, 0, CW), s.XMin);
      EXPECT_EQ(Sx(s, s.XMin, CW), 0);
      EXPECT_EQ(Sx(s, s.XMax, CW), CW);
      for (int32_t i : {1, 17, CW / 2, CW - 1}) EXPECT_EQ(Sx(s, Lx(s, i, CW), CW), i);
      if (kMin < 0) {
        EXPECT_LT(Lx(s, 1, CW), Lx(s, 0, CW));
      }
    }
  }
}

}  // namespace
}  // namespace ondrova
