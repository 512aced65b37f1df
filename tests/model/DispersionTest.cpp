// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/Dispersion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "FakeComputeHost.h"
#include "SequentialFrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/Velocities.h"
#include "model/ViewWindow.h"

namespace ondrova {
namespace {

// Every relation at the panel's initial parameters (kMin 6, kMax 7, proportionality 1, 6 frames per
// second) and where omega leaves the range: the checked form raises, the unchecked one
// gives an infinity the frames' checked path then explains.
TEST(Dispersion, EachRelationAtWorkedValues) {
  // Each row holds one relation's expected results, compared with EXPECT_EQ and so to the bit;
  // overflowingK is picked per relation so that omega at constant 2 exceeds the largest extended
  // value (about 1.19e4932): 2 × 1e4932 for the linear one, 2 × 1e2467² ≈ 2e4934 for the quadratic
  // one, and 2 × 1e1700³ for the capillary one.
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
           // sqrt 6, sqrt 7, sqrt(6.5) / 6.5, sqrt(1 / 6.5) / 2, that / 6: each step rounded.
           Case{.relation = DispersionRelation::DeepWater, .name = "deep-water",
                .omegaAtKMin = 0x13988e1409212e7dp-59L, .omegaAtKMax = 0x2a54ff53a5f1d36fp-60L,
                .phaseVelocity = 0x6469558545d86e2fp-64L, .groupVelocity = 0x6469558545d86e2fp-65L,
                .drift = 0x85e1c75c5d2092e9p-68L, .overflowingK = 1e4932L},
           // sqrt 216, sqrt 343, sqrt(6.5³) / 6.5, 1.5 × sqrt 6.5, that / 6.
           Case{.relation = DispersionRelation::Capillary, .name = "capillary",
                .omegaAtKMin = 0x3ac9aa3c1b638b77p-58L, .omegaAtKMax = 0x94297da4c4ce6405p-59L,
                .phaseVelocity = 0x28cacabe245fecc3p-60L, .groupVelocity = 0x7a60603a6d1fc649p-61L,
                .drift = 0x28cacabe245fecc3p-62L, .overflowingK = 1e1700L},
       }) {
    SCOPED_TRACE(c.name);
    // dispersionOf hands back the table entry for the relation, so its relation and name fields
    // must match the case's.
    const Dispersion& d = dispersionOf(c.relation);
    EXPECT_EQ(d.relation, c.relation);
    EXPECT_EQ(d.name, c.name);
    // The checked form is tried at kMin and the unchecked one at kMax; for finite results both
    // give the same bits, as WaterWavesToTheLastBit checks.
    EXPECT_EQ(d.omegaChecked(1, 6), c.omegaAtKMin);
    EXPECT_EQ(d.omega(1, 7), c.omegaAtKMax);
    // The phase velocity is taken at middleWaveNumber(6, 7), i.e. k0 = 6.5. For the quadratic
    // relation omega(6.5) = 42.25 gives 42.25 / 6.5 = 6.5, and its group velocity 2 × 6.5 = 13,
    // divided by 6 frames per second, gives the drift 13/6.
    EXPECT_EQ(d.phaseVelocity(1, middleWaveNumber(6, 7)), c.phaseVelocity);
    EXPECT_EQ(d.groupVelocity(1, 6, 7), c.groupVelocity);
    EXPECT_EQ(driftPerFrame(d, 1, 6, 7, 6), c.drift);
    // The unchecked omega lets the overflow become an infinity instead of raising.
    EXPECT_TRUE(std::isinf(d.omega(2, c.overflowingK)));
    // ADD_FAILURE is reached only if the call returns; the caught message must be the platform's
    // overflow wording exactly.
    try {
      d.omegaChecked(2, c.overflowingK);
      ADD_FAILURE() << "no error";
    } catch (const FloatError& e) {
      EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    // A frame rate of 0 raises division by zero for every relation, even where the group velocity
    // is a plain 1.
    try {
      driftPerFrame(d, 1, 6, 7, 0);
      ADD_FAILURE() << "no error";
    } catch (const FloatError& e) {
      EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
  }
}

// The water waves at the examples' parameters and mirrored (k < 0: the same frequencies,
// both velocities negative), worked in mpmath at a 64-bit precision, every step rounded
// to nearest as the extended operations round: omega = sqrt(prop × |k|) or sqrt(((prop × |k|) × |k|) × |k|);
// v_f = omega(k0) / k0; v_g = sqrt(prop / |k0|) / 2 or 1.5 × sqrt(prop × |k0|), signed as
// k0; drift = v_g / frame rate.
TEST(Dispersion, WaterWavesToTheLastBit) {
  // Each mirrored case negates and swaps kMin and kMax, so its omegaAtKMin equals the original's
  // omegaAtKMax and both velocities and the drift change sign.
  struct Case {
    const char* name;
    DispersionRelation relation;
    Extended prop, kMin, kMax, rate;
    Extended omegaAtKMin, omegaAtKMax, phaseVelocity, groupVelocity, drift;
  };
  for (const Case& c : {
           Case{.name = "swell", .relation = DispersionRelation::DeepWater, .prop = 9.81L, .kMin = 0.1L,
                .kMax = 0.12L, .rate = 0.5L, .omegaAtKMin = 0x3f639b063b9138d5p-62L,
                .omegaAtKMax = 0x8ae0e7095a873167p-63L, .phaseVelocity = 0x9719097bceffd77p-56L,
                .groupVelocity = 0x9719097bceffd76fp-61L, .drift = 0x9719097bceffd76fp-60L},
           Case{.name = "swell, k < 0", .relation = DispersionRelation::DeepWater, .prop = 9.81L, .kMin = -0.12L,
                .kMax = -0.1L, .rate = 0.5L, .omegaAtKMin = 0x8ae0e7095a873167p-63L,
                .omegaAtKMax = 0x3f639b063b9138d5p-62L, .phaseVelocity = -0x9719097bceffd77p-56L,
                .groupVelocity = -0x9719097bceffd76fp-61L, .drift = -0x9719097bceffd76fp-60L},
           Case{.name = "ripples", .relation = DispersionRelation::Capillary, .prop = 7.29E-5L, .kMin = 3000,
                .kMax = 3600, .rate = 1000, .omegaAtKMin = 0xaf5ec1c64ec526a5p-53L,
                .omegaAtKMax = 0x7343d865bfb0169dp-52L, .phaseVelocity = 0x7d900e1f3d9756cbp-64L,
                .groupVelocity = 0xbc58152edc63023p-60L, .drift = 0x606ea265d1181181p-73L},
           Case{.name = "ripples, k < 0", .relation = DispersionRelation::Capillary, .prop = 7.29E-5L,
                .kMin = -3600, .kMax = -3000, .rate = 1000, .omegaAtKMin = 0x7343d865bfb0169dp-52L,
                .omegaAtKMax = 0xaf5ec1c64ec526a5p-53L, .phaseVelocity = -0x7d900e1f3d9756cbp-64L,
                .groupVelocity = -0xbc58152edc63023p-60L, .drift = -0x606ea265d1181181p-73L},
       }) {
    SCOPED_TRACE(c.name);
    const Dispersion& d = dispersionOf(c.relation);
    // For values in range the checked and unchecked omega must agree bit for bit at both ends.
    EXPECT_EQ(d.omegaChecked(c.prop, c.kMin), c.omegaAtKMin);
    EXPECT_EQ(d.omega(c.prop, c.kMin), c.omegaAtKMin);
    EXPECT_EQ(d.omegaChecked(c.prop, c.kMax), c.omegaAtKMax);
    EXPECT_EQ(d.omega(c.prop, c.kMax), c.omegaAtKMax);
    // velocitiesAt takes kMin, kMax and the constant in that order, unlike the Dispersion methods,
    // which take the constant first.
    const Velocities v = velocitiesAt(c.kMin, c.kMax, c.prop, c.relation);
    EXPECT_EQ(v.phase, c.phaseVelocity);
    EXPECT_EQ(v.group, c.groupVelocity);
    // The checked group velocity must equal the one velocitiesAt reports.
    EXPECT_EQ(d.groupVelocityChecked(c.prop, c.kMin, c.kMax), c.groupVelocity);
    // With a rate of 0.5 the drift is the group velocity divided by 0.5, so it comes out twice the
    // group velocity.
    EXPECT_EQ(driftPerFrame(d, c.prop, c.kMin, c.kMax, c.rate), c.drift);
  }
}

// Where a relation has no meaning, it says why; the update then leaves frequencies,
// drift and review as they were, and a run is refused before anything changes.
TEST(Dispersion, UndefinedRelationsAreRefusedWithTheirReason) {
  // reason is matched as a substring of the Swedish refusal text, not as the whole text.
  struct Case {
    const char* name;
    DispersionRelation relation;
    ParameterTexts texts;
    const char* reason;  // part of the refusal; nullptr where the relation is defined
  };
  // Only kMin, kMax and the constant vary; the last three texts stay fixed.
  const auto texts = [](const char* kMin, const char* kMax, const char* prop) {
    return ParameterTexts{kMin, kMax, prop, "4", "1", "3"};
  };
  // The cases include -0 as constant, which counts as defined, and a deep-water case with both a
  // negative constant and k0 = 0, where the square root's reason is the one reported.
  for (const Case& c : {
           Case{.name = "deep water, negative g", .relation = DispersionRelation::DeepWater,
                .texts = texts("6", "7", "-9.81"), .reason = "negativ proportionalitetskonstant"},
           Case{.name = "capillary, negative σ/ρ", .relation = DispersionRelation::Capillary,
                .texts = texts("6", "7", "-1"), .reason = "negativ proportionalitetskonstant"},
           Case{.name = "deep water, negative constant and k0 = 0: the root first",
                .relation = DispersionRelation::DeepWater, .texts = texts("-1", "1", "-1"),
                .reason = "roten ur ett negativt tal"},
           Case{.name = "deep water, k0 = 0", .relation = DispersionRelation::DeepWater,
                .texts = texts("-0.5", "0.5", "9.81"), .reason = "k0 = (Min + Max) / 2 = 0"},
           Case{.name = "capillary, k0 = 0: both velocities 0", .relation = DispersionRelation::Capillary,
                .texts = texts("-0.5", "0.5", "1"), .reason = nullptr},
           Case{.name = "deep water, -0 as constant", .relation = DispersionRelation::DeepWater,
                .texts = texts("6", "7", "-0"), .reason = nullptr},
           Case{.name = "linear, negative constant", .relation = DispersionRelation::Linear,
                .texts = texts("6", "7", "-1"), .reason = nullptr},
           Case{.name = "quadratic, k0 = 0", .relation = DispersionRelation::Quadratic,
                .texts = texts("-0.5", "0.5", "1"), .reason = nullptr},
       }) {
    SCOPED_TRACE(c.name);
    // The state is first brought to the initial texts under the quadratic relation, so that before
    // holds completed frequencies and drift to compare with.
    SimulationState s;
    ASSERT_EQ(applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ".", ".").outcome,
              UpdateOutcome::Completed);
    const SimulationState before = s;
    const UpdateResult update = applyParameterTexts(s, c.texts, c.relation, ".", ".");
    // The reason is read from s after the update. This relies on a refused update still storing
    // the case's kMin, kMax and constant, since the initial parameters are defined for every
    // relation.
    const std::optional<UserText> undefined =
        undefinedRelationText(dispersionOf(c.relation), s.proportionality, s.kMin, s.kMax);
    const std::optional<std::string> text = undefined ? std::optional(undefined->swedish()) : std::nullopt;
    // For a defined relation no text may appear; the streamed *text runs only when that
    // expectation fails, i.e. when a text exists.
    if (!c.reason) {
      EXPECT_FALSE(text) << *text;
      EXPECT_NE(update.outcome, UpdateOutcome::AbandonedSilently);
      continue;
    }
    ASSERT_TRUE(text);
    EXPECT_NE(text->find(c.reason), std::string::npos) << *text;
    // The refusal names the relation by its title's source text.
    EXPECT_NE(text->find(dispersionOf(c.relation).title.source), std::string::npos) << *text;
    // A refused update changes neither the frequencies nor the drift, and leaves the review empty.
    EXPECT_EQ(update.outcome, UpdateOutcome::AbandonedSilently);
    EXPECT_TRUE(update.review.empty());
    EXPECT_EQ(s.omegaMin, before.omegaMin);
    EXPECT_EQ(s.omegaMax, before.omegaMax);
    EXPECT_EQ(s.drift, before.drift);

    // The run on an 8 × 10 client must fail with the same text, make no run and leave the progress
    // log empty, so the progress was never shown.
    initViewWindow(s);
    test::FakeComputeHost host(8, 10, c.relation);
    std::shared_ptr<const ComputedRun> run;
    EXPECT_EQ(test::Compute(s, host, run), *text);
    EXPECT_EQ(run, nullptr);  // refused before anything was made
    EXPECT_TRUE(host.log.empty());
  }
}

// The parallel computation against the one-after-another oracle with its own omega, at
// the examples' parameters on a small screen, the water waves' drift included.
TEST(Dispersion, WaterWaveFramesEqualAnIndependentSum) {
  // omega is the oracle's own formula, written here apart from Dispersion; the captureless lambdas
  // below convert to this function pointer.
  struct Case {
    const char* name;
    DispersionRelation relation;
    ParameterTexts texts;
    Extended (*omega)(Extended prop, Extended k);
  };
  for (const Case& c : {
           Case{.name = "swell", .relation = DispersionRelation::DeepWater,
                .texts = {"0.1", "0.12", "9.81", "50", "24", "0.5"},
                .omega = [](Extended prop, Extended k) { return sqrt(mul(prop, std::fabs(k))); }},
           Case{.name = "ripples, k < 0", .relation = DispersionRelation::Capillary,
                .texts = {"-3600", "-3000", "7.29E-5", "50", "0.012", "1000"},
                .omega = [](Extended prop, Extended k) {
                  const Extended a = std::fabs(k);
                  return sqrt(mul(mul(mul(prop, a), a), a));
                }},
           Case{.name = "swell across k = 0", .relation = DispersionRelation::DeepWater,
                .texts = {"-0.05", "0.12", "9.81", "30", "24", "0.5"},
                .omega = [](Extended prop, Extended k) { return sqrt(mul(prop, std::fabs(k))); }},
       }) {
    SCOPED_TRACE(c.name);
    SimulationState s;
    ASSERT_EQ(applyParameterTexts(s, c.texts, c.relation, ".", ".").outcome, UpdateOutcome::Completed);
    initViewWindow(s);
    test::SequentialRun expected;
    // The sequential oracle renders the same state on 240 × 135 and returns "" when it completed.
    const std::string expectedError = test::SequentialComputeSet(s, expected, 240, 135, c.omega);
    ASSERT_EQ(expectedError, "");
    test::FakeComputeHost host(240, 135, c.relation);
    std::shared_ptr<const ComputedRun> run;
    // Two workers run the parallel path that is compared with the oracle.
    EXPECT_EQ(test::Compute(s, host, run, 2), "");
    // Twelve frames come from the fifth text times the sixth: 24 × 0.5 and 0.012 × 1000 both give
    // 12.
    ASSERT_EQ(run->frames.size(), 12u);
    // Besides the frames, the drifted left edge and the simulated time must match the oracle's
    // exactly.
    EXPECT_EQ(run->frames, expected.frames);
    EXPECT_EQ(run->view.xMin, expected.xMin);
    EXPECT_EQ(run->simTime, expected.simTime);
  }
}

// The group velocity is formed from kMin + kMax, as the drift's numerator is, so the
// envelope's marker and the travelling view agree to the bit.
TEST(Dispersion, GroupVelocityIsTheDriftTimesTheFrameRate) {
  // Every entry of kDispersions is checked.
  for (const Dispersion& d : kDispersions) {
    SCOPED_TRACE(std::string(d.name));
    const Extended kMin = 0.1L, kMax = 0.7L, prop = 5.78838175239E-5L, rate = 3;
    // Exact equality holds only because both sides form the group velocity from kMin + kMax in the
    // same order; the uneven constant makes rounding differences show.
    EXPECT_EQ(d.groupVelocity(prop, kMin, kMax) / rate, driftPerFrame(d, prop, kMin, kMax, rate));
  }
}

}  // namespace
}  // namespace ondrova
