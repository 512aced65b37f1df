// SPDX-License-Identifier: GPL-3.0-or-later
// Frame sets with the sine-cosine kernel: the same bits on every dispatch target, and
// the frames that correctly rounded sines and cosines give.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <functional>
#include <string>

#include "SequentialFrameSet.h"
#include "model/Complex.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/SineCosine.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {

struct Case {
  std::string name;
  std::function<void(SimulationState&)> set;  // after initViewWindow
  ParameterTexts texts;
  bool linear;
  int32_t clientWidth, clientHeight;
  std::string error = "";  // the error the run ends with
};

// kMin, kMax, proportionality, waveCount, Dur, Res: the panel's initial texts, 24 frames.
ParameterTexts Texts(const char* prop, const char* kMin = "6", const char* nWaves = "50") {
  return {kMin, "7", prop, nWaves, "4", "6"};
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const char* prop : {"1", "299792458", "5,78838175239E-5"}) {
    for (bool linear : {false, true}) {
      cases.push_back({std::string("proportionality ") + prop + (linear ? " linear" : " quadratic"), nullptr,
                       Texts(prop), linear, 256, 64});
    }
  }
  cases.push_back({"negative kMin", nullptr, Texts("1", "-6"), false, 256, 64});
  cases.push_back({"waveCount 2,5", nullptr, Texts("1", "6", "2,5"), true, 256, 64});
  // Phases pass 2^63 after frame 205 and add nothing from then on.
  cases.push_back({"phases beyond 2^63",
                   [](SimulationState& s) {
                     s.proportionality = 299792458;
                     s.kMin = s.kMax = 30000;
                     s.waveNumberStep = 0;
                     s.duration = 40;
                   },
                   Texts("1"), false, 8, 768});
  // Phases too small for two doubles, and some that are not.
  cases.push_back({"phases below 2^-960",
                   [](SimulationState& s) {
                     s.kMin = 1e-300L;
                     s.kMax = 1e-250L;
                     s.waveCount = 3;
                     s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
                     s.xMin = -0x1p-700L;
                     s.xMax = 0x1p-700L;
                     s.drift = 0x1p-703L;
                   },
                   Texts("1"), true, 256, 64});
  // Overflows mid-row in frame 1; tiny phases of kMin 1e-4900 on the way.
  cases.push_back({"phase overflow",
                   [](SimulationState& s) {
                     test::SetUpPhaseOverflow(s);
                     initViewWindow(s);  // a window 200*pi/1e-4900 wide
                     s.drift = s.xMax;
                   },
                   Texts("1"), true, 300, 200, "Floating point overflow"});
  return cases;
}

SimulationState Prepare(const Case& c) {
  SimulationState s;
  const UpdateResult r = applyParameterTexts(s, c.texts, c.linear ? DispersionRelation::Linear : DispersionRelation::Quadratic,
                                          ",", ",");
  EXPECT_EQ(r.outcome, UpdateOutcome::Completed) << c.name;
  initViewWindow(s);
  if (c.set) c.set(s);
  return s;
}

// The run of s into out (as far as it came after an error); the error's text, or "".
std::string RunCase(const SimulationState& s, const Case& c, ComputedRun& out) {
  WindowlessHost host;
  std::shared_ptr<const ComputedRun> run;
  std::string error;
  try {
    run = computeRun(s, {c.clientWidth, c.clientHeight, c.linear ? DispersionRelation::Linear : DispersionRelation::Quadratic},
                     host, 0, &run);
  } catch (const std::exception& e) {
    error = e.what();
  }
  out = run ? *run : ComputedRun{};
  return error;
}

TEST(FrameSetTargets, EveryTargetGivesTheSameFrames) {
  const std::vector<SineCosineTarget> targets = supportedSineCosineTargets();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(forceSineCosineTarget(SineCosineTarget::kBaseline));
    ComputedRun reference;
    const std::string referenceError = RunCase(Prepare(c), c, reference);
    EXPECT_EQ(referenceError, c.error);
    EXPECT_FALSE(reference.frames.empty());
    for (SineCosineTarget t : targets) {
      ASSERT_TRUE(forceSineCosineTarget(t));
      ComputedRun run;
      EXPECT_EQ(RunCase(Prepare(c), c, run), referenceError) << sineCosineTargetName(t);
      EXPECT_EQ(run.frames, reference.frames) << sineCosineTargetName(t);
      EXPECT_EQ(run.simTime, reference.simTime);
      EXPECT_EQ(run.view.xMin, reference.view.xMin);
    }
  }
  resetSineCosineTarget();
}

// unitPhasor with MPFR's correctly rounded sine and cosine.
Complex CorrectlyRoundedPolar(Extended x) {
  if (!std::isfinite(x)) raiseInvalid();
  if (!(std::fabs(x) < kTwoPow63)) return {0, 0};
  mpfr_t a, s, c;
  mpfr_inits2(64, a, s, c, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(a, x, MPFR_RNDN);
  mpfr_sin_cos(s, c, a, MPFR_RNDN);
  const Complex z{mpfr_get_ld(s, MPFR_RNDN), mpfr_get_ld(c, MPFR_RNDN)};
  mpfr_clears(a, s, c, static_cast<mpfr_ptr>(nullptr));
  return z;
}

TEST(FrameSetTargets, FramesEqualThoseOfCorrectlyRoundedSines) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    SimulationState s = Prepare(c);
    // Three frames; the 2^63 case needs all its 240, of one term each.
    if (c.name != "phases beyond 2^63") s.duration = 0.5L;
    // The frames one after another, every operation in extended and checked, the sines
    // and cosines from MPFR.
    test::SequentialRun expected;
    const std::string expectedError =
        test::SequentialComputeSet(s, expected, c.clientWidth, c.clientHeight, c.linear, CorrectlyRoundedPolar);
    EXPECT_EQ(expectedError, c.error);
    ComputedRun run;
    EXPECT_EQ(RunCase(s, c, run), expectedError);
    EXPECT_EQ(run.frames, expected.frames);
    EXPECT_EQ(run.simTime, expected.simTime);
    EXPECT_EQ(run.view.xMin, expected.xMin);
  }
}

}  // namespace
}  // namespace ondrova
