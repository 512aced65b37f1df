// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Dispersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace ondrova {
namespace {

// Every relation at the panel's initial parameters (kMin 6, kMax 7, proportionality 1, 6 frames per
// second) and where omega leaves the range: the checked form raises, the unchecked one
// gives an infinity the frames' checked path then explains.
TEST(Dispersion, EachRelationAtWorkedValues) {
  struct Case {
    DispersionRelation relation;
    const char* name;
    Extended omegaAtKMin, omegaAtKMax, phaseVelocity, groupVelocity, drift;
    Extended overflowingK;
  };
  for (const Case& c : {
           Case{.relation = DispersionRelation::Linear, .name = "linear", .omegaAtKMin = 6, .omegaAtKMax = 7,
                .phaseVelocity = 1, .groupVelocity = 1, .drift = 1.0L / 6, .overflowingK = 1e4932L},
           Case{.relation = DispersionRelation::Quadratic, .name = "quadratic", .omegaAtKMin = 36, .omegaAtKMax = 49,
                .phaseVelocity = 6.5L, .groupVelocity = 13, .drift = 13.0L / 6, .overflowingK = 1e2467L},
       }) {
    SCOPED_TRACE(c.name);
    const Dispersion& d = dispersionOf(c.relation);
    EXPECT_EQ(d.relation, c.relation);
    EXPECT_EQ(d.name, c.name);
    EXPECT_EQ(d.omegaChecked(1, 6), c.omegaAtKMin);
    EXPECT_EQ(d.omega(1, 7), c.omegaAtKMax);
    EXPECT_EQ(d.phaseVelocity(1, middleWaveNumber(6, 7)), c.phaseVelocity);
    EXPECT_EQ(d.groupVelocity(1, 6, 7), c.groupVelocity);
    EXPECT_EQ(driftPerFrame(d, 1, 6, 7, 6), c.drift);
    EXPECT_TRUE(std::isinf(d.omega(2, c.overflowingK)));
    try {
      d.omegaChecked(2, c.overflowingK);
      ADD_FAILURE() << "no error";
    } catch (const FloatError& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    try {
      driftPerFrame(d, 1, 6, 7, 0);
      ADD_FAILURE() << "no error";
    } catch (const FloatError& e) {
      EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
  }
}

// The group velocity is formed from kMin + kMax, as the drift's numerator is, so the
// envelope's marker and the travelling view agree to the bit.
TEST(Dispersion, GroupVelocityIsTheDriftTimesTheFrameRate) {
  for (const Dispersion& d : kDispersions) {
    SCOPED_TRACE(std::string(d.name));
    const Extended kMin = 0.1L, kMax = 0.7L, prop = 5.78838175239E-5L, rate = 3;
    EXPECT_EQ(d.groupVelocity(prop, kMin, kMax) / rate, driftPerFrame(d, prop, kMin, kMax, rate));
  }
}

}  // namespace
}  // namespace ondrova
