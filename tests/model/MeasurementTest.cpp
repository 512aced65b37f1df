// SPDX-License-Identifier: GPL-3.0-or-later
// Measuring what the class sees: the figures taken from a run's own frames agree with
// the model's Dispersion (v_g, v_f where a crest can be followed, the width against the
// curve theory gives) on Gaussian runs of every relation, at the defaults and at the
// worked examples; the pieces (probe values, arrival times, the crest rule, the CSV) on
// small cases whose answer is known.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "model/Amplitudes.h"
#include "model/Dispersion.h"
#include "model/FrameSet.h"
#include "model/Measurement.h"
#include "model/ParameterUpdate.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {

struct RunCase {
  const char* name;
  DispersionRelation relation;
  ParameterTexts texts;  // read with ',' as the separator, as the panel's examples are written
};

std::shared_ptr<const ComputedRun> Computed(const RunCase& c, int32_t width, int32_t height,
                                            Amplitudes amplitudes = Amplitudes::Gauss) {
  SimulationState s;
  const UpdateResult update = applyParameterTexts(s, c.texts, c.relation, ",", ",");
  EXPECT_EQ(update.outcome, UpdateOutcome::Completed) << c.name;
  initViewWindow(s, amplitudes);
  WindowlessHost host;
  return computeRun(s, {width, height, c.relation, amplitudes, true}, host);
}

// The defaults under each relation (deep water and capillary waves with a constant that
// keeps the packet on the screen), and the panel's four worked examples.
const RunCase kRuns[] = {
    {"defaults, linear", DispersionRelation::Linear, kInitialParameterTexts},
    {"defaults, quadratic", DispersionRelation::Quadratic, kInitialParameterTexts},
    {"defaults, deep water", DispersionRelation::DeepWater, kInitialParameterTexts},
    {"defaults, capillary", DispersionRelation::Capillary, kInitialParameterTexts},
    {"light in vacuum", DispersionRelation::Linear, {"1,1E7", "1,25E7", "299792458", "50", "8E-14", "3E15"}},
    {"electron", DispersionRelation::Quadratic, {"1E9", "1,5E9", "5,78838175239E-5", "80", "3E-12", "1E14"}},
    {"ocean swell", DispersionRelation::DeepWater, {"0,09", "0,13", "9,81", "80", "640", "0,5"}},
    {"capillary waves", DispersionRelation::Capillary, {"3000", "3600", "7,29E-5", "50", "0,24", "1000"}},
};

// The probes where the packet passes a quarter and half into the run.
std::vector<Extended> ProbesOf(const ComputedRun& run) {
  const Extended duration = run.clock.timeStep * (run.frameCount() - 1);
  return {run.velocities.group * duration / 4, run.velocities.group * duration / 2};
}

// The agreement table: every figure within 1 % of the model's, and printed, for the note.
TEST(Measurement, AgreesWithTheModelOnEveryRelation) {
  std::printf("%-22s %12s %12s %7s %12s %7s %12s %12s %7s %12s\n", "run", "v_g model", "v_g probes", "diff %",
              "v_g centre", "diff %", "v_f model", "v_f crest", "diff %", "width max %");
  for (const RunCase& c : kRuns) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<const ComputedRun> run = Computed(c, 1920, 1080);
    ASSERT_TRUE(run && run->frameCount() > 10);
    ASSERT_TRUE(run->hasRealPart(0));
    const RunMeasurements m = measureRun(*run, ProbesOf(*run));
    const Extended vg = m.model.group, vf = m.model.phase;

    const std::optional<Extended> byProbes = probeGroupVelocity(m, -1);
    const std::optional<Extended> byCentre = centreVelocity(m, -1);
    ASSERT_TRUE(byCentre);
    const double centreDiff = static_cast<double>(*percentDifference(*byCentre, vg));
    EXPECT_LT(std::fabs(centreDiff), 1.0);
    // The probes need a packet that passes them whole: the first stands a quarter of the
    // way, which must lie beyond the packet's width at the start.
    const double probeDiff = byProbes ? static_cast<double>(*percentDifference(*byProbes, vg)) : NAN;
    if (m.probes[0] > *m.frames.front().width) {
      ASSERT_TRUE(byProbes);
      EXPECT_LT(std::fabs(probeDiff), 1.0);
    }

    const std::optional<Extended> byCrest = crestVelocity(m, -1);
    double crestDiff = NAN;
    if (m.crest.followable) {
      ASSERT_TRUE(byCrest);
      crestDiff = static_cast<double>(*percentDifference(*byCrest, vf));
      EXPECT_LT(std::fabs(crestDiff), 1.0);
    } else {
      // Stroboscopic: nothing followed, and the rate named would follow it.
      EXPECT_FALSE(byCrest);
      EXPECT_GT(m.crest.neededFrameRate, run->parameters.framesPerSecond);
      EXPECT_GE(m.crest.movePerFrame, m.crest.wavelength / 2);
    }

    // The width of every frame against the curve, while the whole packet is on the screen.
    double widest = 0;
    int measured = 0;
    for (const FrameMeasure& f : m.frames) {
      if (!f.width || !f.theoryWidth) continue;
      ++measured;
      const double diff = static_cast<double>(*percentDifference(*f.width, *f.theoryWidth));
      widest = std::max(widest, std::fabs(diff));
      EXPECT_LT(std::fabs(diff), 1.0) << "frame " << f.frame;
    }
    EXPECT_EQ(measured, static_cast<int>(m.frames.size()));
    std::printf("%-22s %12.6Lg %12.6Lg %7.3f %12.6Lg %7.3f %12.6Lg %12.6Lg %7.3f %12.3f%s\n", c.name, vg, byProbes.value_or(NAN),
                probeDiff, *byCentre, centreDiff, vf, byCrest.value_or(NAN), crestDiff, widest,
                m.crest.followable ? "" : "  (crest: stroboscopic)");
    if (!m.crest.followable)
      std::printf("%-22s crest followed from Upplösning %.6Lg (run at %.6Lg)\n", "",
                  roundUpSignificant(m.crest.neededFrameRate), run->parameters.framesPerSecond);
  }
}

// Where the defaults' crests are stroboscopic, a frame rate above the one named follows
// them, and the measured v_f agrees there too.
TEST(Measurement, TheNamedFrameRateFollowsTheCrest) {
  for (const RunCase& base : kRuns) {
    SCOPED_TRACE(base.name);
    std::shared_ptr<const ComputedRun> run = Computed(base, 1280, 720);
    ASSERT_TRUE(run);
    const CrestRule rule = crestRule(*run);
    if (rule.followable) continue;
    RunCase faster = base;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.6Lg", roundUpSignificant(rule.neededFrameRate) * 1.25L);
    faster.texts[frameRateText] = rate;
    for (char& ch : faster.texts[frameRateText])
      if (ch == '.') ch = ',';
    run = Computed(faster, 1280, 720);
    const RunMeasurements m = measureRun(*run, {});
    ASSERT_TRUE(m.crest.followable);
    const std::optional<Extended> vf = crestVelocity(m, -1);
    ASSERT_TRUE(vf);
    EXPECT_LT(std::fabs(static_cast<double>(*percentDifference(*vf, m.model.phase))), 1.0);
    std::printf("%-22s at Upplösning %s: v_f %.6Lg measured %.6Lg\n", base.name, rate, m.model.phase, *vf);
  }
}

// Equal amplitudes: widths measured, no curve; a follower on a linear run stands still
// on the screen and gives v_f = v_g exactly as the frames move.
TEST(Measurement, EqualAmplitudesHaveNoTheoryWidth) {
  const std::shared_ptr<const ComputedRun> run = Computed(kRuns[0], 640, 480, Amplitudes::Equal);
  const RunMeasurements m = measureRun(*run, {});
  ASSERT_FALSE(m.frames.empty());
  for (const FrameMeasure& f : m.frames) {
    EXPECT_FALSE(f.theoryWidth);
    EXPECT_TRUE(f.width);
  }
  EXPECT_TRUE(m.crest.followable);
  EXPECT_EQ(m.crest.movePerFrame, 0);
}

// The theory at t = 0 is 2√(ln 2)/σ with σ = (Max − Min)/8, and grows as the formula says.
TEST(Measurement, TheoryWidthFollowsTheFormula) {
  const std::shared_ptr<const ComputedRun> run = Computed(kRuns[1], 320, 240);
  const Extended sigma = 1.0L / 8;
  EXPECT_NEAR(static_cast<double>(*theoryWidth(*run, 0)), 2 * std::sqrt(std::log(2.0)) / 0.125, 1e-12);
  // ω'' = 2c = 2: at t = 32, ω''σ²t = 1, the width √2 times larger.
  EXPECT_NEAR(static_cast<double>(*theoryWidth(*run, 32)), static_cast<double>(*theoryWidth(*run, 0) * std::sqrt(2.0L)),
              1e-12);
  EXPECT_EQ(gaussSpectrumOf(run->parameters).sigma, sigma);
}

TEST(Measurement, CurvatureOfEachRelation) {
  struct Case {
    DispersionRelation relation;
    Extended prop, k0, expected;
  };
  const Case cases[] = {
      {DispersionRelation::Linear, 3, 2, 0},
      {DispersionRelation::Quadratic, 3, 2, 6},
      // ω = √(c k): ω'' = −¼ √c k^(−3/2)
      {DispersionRelation::DeepWater, 9, 4, -0.25L * 3 / 8},
      // ω = √(c k³): ω'' = ¾ √(c / k)
      {DispersionRelation::Capillary, 9, 4, 0.75L * 1.5L},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(static_cast<double>(omegaCurvature(dispersionOf(c.relation), c.prop, c.k0)),
                static_cast<double>(c.expected), 1e-15);
}

// Arrival times between frames: a peak that passes between two frames is placed there.
TEST(Measurement, ArrivalBetweenFrames) {
  RunMeasurements m;
  m.probes = {0, 1};
  // A bump centred at t = 1.25 (probe 1) and t = 2.6 (probe 2), frames 0.5 apart; its
  // flanks are straight, so that the crossings between frames are known exactly.
  for (int32_t j = 0; j < 12; ++j) {
    FrameMeasure f;
    f.frame = j;
    f.time = j * 0.5L;
    const auto bump = [&](Extended centre) { return std::max<Extended>(0, 1 - std::fabs(f.time - centre) / 2); };
    f.probes = {bump(1.25L), bump(2.6L)};
    m.frames.push_back(f);
  }
  EXPECT_NEAR(static_cast<double>(*peakArrival(m, 0, -1)), 1.25, 1e-12);
  EXPECT_NEAR(static_cast<double>(*peakArrival(m, 1, -1)), 2.6, 1e-12);
  EXPECT_NEAR(static_cast<double>(*probeGroupVelocity(m, -1)), 1 / 1.35, 1e-12);
  // Until the series fell again after its highest value, no arrival.
  EXPECT_FALSE(peakArrival(m, 1, 6));
  EXPECT_TRUE(peakArrival(m, 0, 6));
  EXPECT_FALSE(probeGroupVelocity(m, 6));
}

TEST(Measurement, RoundUpToThreeDigits) {
  EXPECT_NEAR(static_cast<double>(roundUpSignificant(13.4129L)), 13.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(roundUpSignificant(13.4L)), 13.4, 1e-12);
  EXPECT_NEAR(static_cast<double>(roundUpSignificant(0.0012341L)), 0.00124, 1e-15);
  EXPECT_NEAR(static_cast<double>(roundUpSignificant(2.3e15L)), 2.3e15, 1);
}

TEST(Measurement, CsvColumnsAndSeparators) {
  RunMeasurements m;
  m.probes = {10.5L};
  FrameMeasure f;
  f.frame = 0;
  f.time = 0;
  f.centre = 1.234567891234L;
  f.width = 13.3;
  f.probes[0] = 0.25L;
  m.frames.push_back(f);
  f.frame = 1;
  f.time = 1.0L / 6;
  f.centre.reset();
  f.crest = -2.5e-7L;
  m.frames.push_back(f);
  EXPECT_EQ(measurementCsv(m, "."),
            "frame,t,centre_x,fwhm,fwhm_theory,crest_x,probe1\n"
            "0,0,1.234567891,13.3,,,0.25\n"
            "1,0.1666666667,,13.3,,-2.5e-07,0.25\n");
  EXPECT_EQ(measurementCsv(m, ",", 0),
            "frame;t;centre_x;fwhm;fwhm_theory;crest_x;probe1\n"
            "0;0;1,234567891;13,3;;;0,25\n");
  m.probes.clear();
  EXPECT_EQ(measurementCsv(m, ".", 0), "frame,t,centre_x,fwhm,fwhm_theory,crest_x\n0,0,1.234567891,13.3,,\n");
}

}  // namespace
}  // namespace ondrova
