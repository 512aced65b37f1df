// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Digits.h"
#include "model/ParameterUpdate.h"

namespace ondrova {
namespace {

using Review = std::vector<std::string>;

// A named copy of the defaults, which With copies again before changing one field.
const ParameterTexts kInitialTexts = kInitialParameterTexts;

// Each failure case differs from the defaults in one text, or in two where a lambda edits the copy
// further.
ParameterTexts With(int index, const char* text) {
  ParameterTexts t = kInitialTexts;
  t[index] = text;
  return t;
}

// The same separator is passed for both separator arguments, so each test runs under a single
// convention.
UpdateResult Update(SimulationState& s, const ParameterTexts& texts, std::optional<DispersionRelation> d,
                    const char* sep = ",") {
  return applyParameterTexts(s, texts, d, sep, sep);
}

// Each case expects Completed and exactly these twelve rows, formatted in the case's separator.
// The defaults complete under both "," and ".". Quadratic shows 36 and 49 where linear shows 6 and
// 7, and a negative kMin flips the sign of the rows that follow it.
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
  // A fresh state for each case, since only the outcome and the rows are compared here.
  for (const Case& c : cases) {
    SimulationState s;
    const UpdateResult r = Update(s, c.texts, c.dispersion, c.sep);
    EXPECT_EQ(r.outcome, UpdateOutcome::Completed) << c.name;
    EXPECT_EQ(r.review, c.review) << c.name;
  }
}

// The numbers fit the drift being the group velocity at the mid wave number 6,5 divided by a Res
// of 6. That gives 2·1·6,5/6 = 13/6 for quadratic and 1/6 for linear. The second Update reuses s
// and overwrites the drift.
TEST(UpdateParameters, InitialState) {
  SimulationState s;
  Update(s, kInitialTexts, DispersionRelation::Quadratic);
  EXPECT_EQ(s.kMin, 6);
  EXPECT_EQ(s.kMax, 7);
  EXPECT_EQ(s.proportionality, 1);
  EXPECT_EQ(s.waveCount, 50);
  EXPECT_EQ(s.waveNumberStep, 1.0L / 50);
  // 1/50 has no exact binary form, so the stored long double is pinned to 21 digits.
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

// NaN serves as the sentinel because no real expectation can be NaN, and check then compares
// against the Marked value. The fields a case lists follow the write order: kMin, kMax,
// proportionality, waveCount, waveNumberStep, duration, Res, omegaMin, omegaMax, drift. A case
// ends after the last field it names.
TEST(UpdateParameters, FailureOutcomes) {
  static constexpr Extended kept = NAN;
  struct Case {
    const char* name;
    ParameterTexts texts;
    std::optional<DispersionRelation> dispersion = DispersionRelation::Quadratic;
    UpdateOutcome outcome;
    const char* error = "";
    size_t reviewRows = 0;
    // Expected variables; kept (NaN): as Marked() left them.
    Extended kMin = kept, kMax = kept, proportionality = kept, waveCount = kept, waveNumberStep = kept,
             duration = kept, framesPerSecond = kept, omegaMin = kept, omegaMax = kept, drift = kept;
  };
  // The text "0" is skipped by the guard, but "0,0" is written as 0 and then abandoned, so the
  // guard sees the text and not its value. The step is (kMax − kMin)/waveCount. With kMax 1E4000
  // that is (1E4000 − 6)/50 = 2E3998, with kMin 0 it is 7/50, and with kMax 0 it is −6/50.
  const Case cases[] = {
      {.name = "pn is exactly 0", .texts = With(waveCountText, "0"), .outcome = UpdateOutcome::SkippedByGuard},
      {.name = "pres is empty", .texts = With(frameRateText, ""), .outcome = UpdateOutcome::SkippedByGuard},
      {.name = "pKMAX is letters", .texts = With(kMaxText, "abc"), .outcome = UpdateOutcome::AbandonedSilently,
       .kMin = 6},
      {.name = "point decimal with a comma separator", .texts = With(proportionalityText, "1.5"),
       .outcome = UpdateOutcome::AbandonedSilently, .kMin = 6, .kMax = 7},
      {.name = "pn reads as zero", .texts = With(waveCountText, "0,0"), .outcome = UpdateOutcome::AbandonedSilently,
       .kMin = 6, .kMax = 7, .proportionality = 1, .waveCount = 0},
      {.name = "waveNumberStep overflows",
       .texts = [] { auto t = With(kMaxText, "1E4930"); t[waveCountText] = "1E-10"; return t; }(),
       .outcome = UpdateOutcome::AbandonedSilently, .kMin = 6, .kMax = 1e4930L, .proportionality = 1,
       .waveCount = 1e-10L},
      {.name = "pres reads as zero", .texts = With(frameRateText, "0,0"), .outcome = UpdateOutcome::StoppedByError,
       .error = "Floating point division by zero", .kMin = 6, .kMax = 7, .proportionality = 1, .waveCount = 50,
       .waveNumberStep = 0.02L, .duration = 40, .framesPerSecond = 0, .omegaMin = 36, .omegaMax = 49},
      {.name = "pres zero and no drift",
       .texts = [] { auto t = With(frameRateText, "0,0"); t[proportionalityText] = "00"; return t; }(),
       .dispersion = DispersionRelation::Linear, .outcome = UpdateOutcome::StoppedByError,
       .error = "Invalid floating point operation", .kMin = 6, .kMax = 7, .proportionality = 0, .waveCount = 50,
       .waveNumberStep = 0.02L, .duration = 40, .framesPerSecond = 0, .omegaMin = 0, .omegaMax = 0},
      {.name = "omegaMax overflows", .texts = With(kMaxText, "1E4000"), .outcome = UpdateOutcome::StoppedByError,
       .error = "Floating point overflow", .kMin = 6, .kMax = 1e4000L, .proportionality = 1, .waveCount = 50,
       .waveNumberStep = 2e3998L, .duration = 40, .framesPerSecond = 6, .omegaMin = 36},
      {.name = "kMin reads as zero", .texts = With(kMinText, "00"), .outcome = UpdateOutcome::StoppedByError,
       .error = "Floating point division by zero", .kMin = 0, .kMax = 7, .proportionality = 1, .waveCount = 50,
       .waveNumberStep = 0.14L, .duration = 40, .framesPerSecond = 6, .omegaMin = 0, .omegaMax = 49,
       .drift = 7.0L / 6},
      {.name = "kMax reads as zero", .texts = With(kMaxText, "-0"), .dispersion = DispersionRelation::Linear,
       .outcome = UpdateOutcome::StoppedByError, .error = "Floating point division by zero", .reviewRows = 1,
       .kMin = 6, .kMax = 0, .proportionality = 1, .waveCount = 50, .waveNumberStep = -0.12L, .duration = 40,
       .framesPerSecond = 6, .omegaMin = 6, .omegaMax = 0, .drift = 1.0L / 6},
      {.name = "a review quotient overflows", .texts = With(kMinText, "1E-4935"),
       .dispersion = DispersionRelation::Linear, .outcome = UpdateOutcome::StoppedByError,
       .error = "Floating point overflow", .kMin = 1e-4935L, .kMax = 7, .proportionality = 1, .waveCount = 50,
       .waveNumberStep = 0.14L, .duration = 40, .framesPerSecond = 6, .omegaMin = 1e-4935L, .omegaMax = 7,
       .drift = 1.0L / 6},
      {.name = "neither button down", .texts = kInitialTexts, .dispersion = std::nullopt,
       .outcome = UpdateOutcome::Completed, .reviewRows = 12, .kMin = 6, .kMax = 7, .proportionality = 1,
       .waveCount = 50, .waveNumberStep = 0.02L, .duration = 40, .framesPerSecond = 6},
  };
  for (const Case& c : cases) {
    SimulationState s = Marked();
    const SimulationState before = s;
    const UpdateResult r = Update(s, c.texts, c.dispersion);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(errorMessage(r), c.error);
    // An error is present exactly when errorMessage gives a non-empty text.
    EXPECT_EQ(static_cast<bool>(r.error), *c.error != '\0');
    EXPECT_EQ(r.review.size(), c.reviewRows);
    // The tolerance is relative to the expected value, so an expected 0 must match exactly.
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

// Rows made before the failing step are kept. With kMax -0 under quadratic, one row exists before
// the division by zero, and the stored exception rethrows as FloatError.
TEST(UpdateParameters, ErrorIsRaisedAfterTheRowsBeforeIt) {
  SimulationState s;
  const UpdateResult r = Update(s, With(kMaxText, "-0"), DispersionRelation::Quadratic);
  ASSERT_EQ(r.review, Review{"0,174533"});
  EXPECT_THROW(std::rethrow_exception(r.error), FloatError);
}

// kMin and kMax are zeroed by hand after a good update. The rejected comma text still rewrites
// them to 6 and 7, which shows that texts before the proportionality are stored before its parse
// fails. The proportionality and omegaMin keep their earlier values.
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
