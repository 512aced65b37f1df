// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Digits.h"
#include "model/ParameterUpdate.h"

namespace ondrova {
namespace {

using Review = std::vector<std::string>;

const ParameterTexts kInitialTexts = kInitialParameterTexts;

ParameterTexts With(int index, const char* text) {
  ParameterTexts t = kInitialTexts;
  t[index] = text;
  return t;
}

UpdateResult Update(SimulationState& s, const ParameterTexts& texts, std::optional<DispersionRelation> d,
                    const char* sep = ",") {
  return applyParameterTexts(s, texts, d, sep, sep);
}

TEST(UpdateParameters, ReviewTable) {
  struct Case {
    const char* name;
    ParameterTexts texts;
    DispersionRelation dispersion;
    const char* sep;
    Review review;
  };
  const Case cases[] = {
      {"initial, quadratic", kInitialTexts, DispersionRelation::Quadratic, ",",
       {"0,174533", "0,128228", "5,72958", "7,79859", "36", "49", "1,0472", "0,897598", "0,95493",
        "1,11408", "6", "7"}},
      {"initial, point", kInitialTexts, DispersionRelation::Quadratic, ".",
       {"0.174533", "0.128228", "5.72958", "7.79859", "36", "49", "1.0472", "0.897598", "0.95493",
        "1.11408", "6", "7"}},
      {"initial, linear", kInitialTexts, DispersionRelation::Linear, ",",
       {"1,0472", "0,897598", "0,95493", "1,11408", "6", "7", "1,0472", "0,897598", "0,95493",
        "1,11408", "6", "7"}},
      {"speed of light, linear", With(proportionalityText, "299792458"), DispersionRelation::Linear, ",",
       {"3,49308E-9", "2,99406E-9", "2,86281E8", "3,33994E8", "1,79875E9", "2,09855E9", "1,0472",
        "0,897598", "0,95493", "1,11408", "6", "7"}},
      {"electron constant, quadratic", With(proportionalityText, "5,78838175239E-5"), DispersionRelation::Quadratic, ",",
       {"3015,23", "2215,27", "0,00033165", "0,000451412", "0,00208382", "0,00283631", "1,0472",
        "0,897598", "0,95493", "1,11408", "6", "7"}},
      {"negative kMin", With(kMinText, "-6"), DispersionRelation::Quadratic, ",",
       {"0,174533", "0,128228", "5,72958", "7,79859", "36", "49", "-1,0472", "0,897598", "-0,95493",
        "1,11408", "-6", "7"}},
  };
  for (const Case& c : cases) {
    SimulationState s;
    const UpdateResult r = Update(s, c.texts, c.dispersion, c.sep);
    EXPECT_EQ(r.outcome, UpdateOutcome::Completed) << c.name;
    EXPECT_EQ(r.review, c.review) << c.name;
  }
}

TEST(UpdateParameters, InitialState) {
  SimulationState s;
  Update(s, kInitialTexts, DispersionRelation::Quadratic);
  EXPECT_EQ(s.kMin, 6);
  EXPECT_EQ(s.kMax, 7);
  EXPECT_EQ(s.proportionality, 1);
  EXPECT_EQ(s.waveCount, 50);
  EXPECT_EQ(s.waveNumberStep, 1.0L / 50);
  EXPECT_EQ(test::Digits(s.waveNumberStep, 21), "0.0199999999999999999995");
  EXPECT_EQ(s.duration, 40);
  EXPECT_EQ(s.framesPerSecond, 6);
  EXPECT_EQ(s.omegaMin, 36);
  EXPECT_EQ(s.omegaMax, 49);
  EXPECT_EQ(s.drift, 13.0L / 6);
  Update(s, kInitialTexts, DispersionRelation::Linear);
  EXPECT_EQ(s.drift, 1.0L / 6);
}

// A state whose every variable is recognisable, to see which ones an update wrote.
SimulationState Marked() {
  SimulationState s;
  s.kMin = 101;
  s.kMax = 102;
  s.waveNumberStep = 103;
  s.omegaMin = 104;
  s.omegaMax = 105;
  s.proportionality = 106;
  s.waveCount = 107;
  s.duration = 108;
  s.framesPerSecond = 109;
  s.drift = 110;
  return s;
}

TEST(UpdateParameters, FailureOutcomes) {
  struct Case {
    const char* name;
    ParameterTexts texts;
    std::optional<DispersionRelation> dispersion;
    UpdateOutcome outcome;
    const char* error;
    size_t reviewRows;
    // Expected variables; NAN: kept from Marked().
    Extended kMin, kMax, proportionality, waveCount, waveNumberStep, duration, framesPerSecond, omegaMin, omegaMax, drift;
  };
  const Extended kept = NAN;
  const Case cases[] = {
      {"pn is exactly 0", With(waveCountText, "0"), DispersionRelation::Quadratic, UpdateOutcome::SkippedByGuard, "", 0,
       kept, kept, kept, kept, kept, kept, kept, kept, kept, kept},
      {"pres is empty", With(frameRateText, ""), DispersionRelation::Quadratic, UpdateOutcome::SkippedByGuard, "", 0,
       kept, kept, kept, kept, kept, kept, kept, kept, kept, kept},
      {"pKMAX is letters", With(kMaxText, "abc"), DispersionRelation::Quadratic,
       UpdateOutcome::AbandonedSilently, "", 0, 6, kept, kept, kept, kept, kept, kept, kept, kept, kept},
      {"point decimal with a comma separator", With(proportionalityText, "1.5"), DispersionRelation::Quadratic,
       UpdateOutcome::AbandonedSilently, "", 0, 6, 7, kept, kept, kept, kept, kept, kept, kept, kept},
      {"pn reads as zero", With(waveCountText, "0,0"), DispersionRelation::Quadratic, UpdateOutcome::AbandonedSilently, "",
       0, 6, 7, 1, 0, kept, kept, kept, kept, kept, kept},
      {"waveNumberStep overflows", [] { auto t = With(kMaxText, "1E4930"); t[waveCountText] = "1E-10"; return t; }(),
       DispersionRelation::Quadratic, UpdateOutcome::AbandonedSilently, "", 0, 6, 1e4930L, 1, 1e-10L, kept,
       kept, kept, kept, kept, kept},
      {"pres reads as zero", With(frameRateText, "0,0"), DispersionRelation::Quadratic, UpdateOutcome::StoppedByError,
       "Floating point division by zero", 0, 6, 7, 1, 50, 0.02L, 40, 0, 36, 49, kept},
      {"pres zero and no drift", [] { auto t = With(frameRateText, "0,0"); t[proportionalityText] = "00"; return t; }(),
       DispersionRelation::Linear, UpdateOutcome::StoppedByError, "Invalid floating point operation", 0, 6, 7, 0,
       50, 0.02L, 40, 0, 0, 0, kept},
      {"omegaMax overflows", With(kMaxText, "1E4000"), DispersionRelation::Quadratic, UpdateOutcome::StoppedByError,
       "Floating point overflow", 0, 6, 1e4000L, 1, 50, 2e3998L, 40, 6, 36, kept, kept},
      {"kMin reads as zero", With(kMinText, "00"), DispersionRelation::Quadratic, UpdateOutcome::StoppedByError,
       "Floating point division by zero", 0, 0, 7, 1, 50, 0.14L, 40, 6, 0, 49, 7.0L / 6},
      {"kMax reads as zero", With(kMaxText, "-0"), DispersionRelation::Linear, UpdateOutcome::StoppedByError,
       "Floating point division by zero", 1, 6, 0, 1, 50, -0.12L, 40, 6, 6, 0, 1.0L / 6},
      {"a review quotient overflows", With(kMinText, "1E-4935"), DispersionRelation::Linear,
       UpdateOutcome::StoppedByError, "Floating point overflow", 0, 1e-4935L, 7, 1, 50, 0.14L, 40, 6,
       1e-4935L, 7, 1.0L / 6},
      {"neither button down", kInitialTexts, std::nullopt, UpdateOutcome::Completed, "", 12, 6, 7,
       1, 50, 0.02L, 40, 6, kept, kept, kept},
  };
  for (const Case& c : cases) {
    SimulationState s = Marked();
    const SimulationState before = s;
    const UpdateResult r = Update(s, c.texts, c.dispersion);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(errorMessage(r), c.error);
    EXPECT_EQ(static_cast<bool>(r.error), *c.error != '\0');
    EXPECT_EQ(r.review.size(), c.reviewRows);
    const auto check = [](const char* name, Extended actual, Extended expected, Extended old) {
      if (std::isnan(expected))
        EXPECT_EQ(actual, old) << name;
      else
        EXPECT_LE(std::fabs(actual - expected), std::fabs(expected) * 1e-15L) << name;
    };
    check("kMin", s.kMin, c.kMin, before.kMin);
    check("kMax", s.kMax, c.kMax, before.kMax);
    check("proportionality", s.proportionality, c.proportionality, before.proportionality);
    check("waveCount", s.waveCount, c.waveCount, before.waveCount);
    check("waveNumberStep", s.waveNumberStep, c.waveNumberStep, before.waveNumberStep);
    check("Dur", s.duration, c.duration, before.duration);
    check("Res", s.framesPerSecond, c.framesPerSecond, before.framesPerSecond);
    check("omegaMin", s.omegaMin, c.omegaMin, before.omegaMin);
    check("omegaMax", s.omegaMax, c.omegaMax, before.omegaMax);
    check("drift", s.drift, c.drift, before.drift);
  }
}

TEST(UpdateParameters, ErrorIsRaisedAfterTheRowsBeforeIt) {
  SimulationState s;
  const UpdateResult r = Update(s, With(kMaxText, "-0"), DispersionRelation::Quadratic);
  ASSERT_EQ(r.review, Review{"0,174533"});
  EXPECT_THROW(std::rethrow_exception(r.error), FloatError);
}

TEST(UpdateParameters, ElectronConstantWithAPointSeparatorIsNotANumber) {
  SimulationState s;
  Update(s, kInitialTexts, DispersionRelation::Quadratic, ".");
  const SimulationState before = s;
  s.kMin = s.kMax = 0;
  const UpdateResult r = Update(s, With(proportionalityText, "5,78838175239E-5"), DispersionRelation::Quadratic, ".");
  EXPECT_EQ(r.outcome, UpdateOutcome::AbandonedSilently);
  EXPECT_TRUE(r.review.empty());
  EXPECT_EQ(s.kMin, 6);
  EXPECT_EQ(s.kMax, 7);
  EXPECT_EQ(s.proportionality, before.proportionality);
  EXPECT_EQ(s.omegaMin, before.omegaMin);
}

}  // namespace
}  // namespace ondrova
