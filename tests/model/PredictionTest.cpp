// SPDX-License-Identifier: GPL-3.0-or-later
// Predict, then see: the texts of the prompt and the result, the half-maximum width on
// curves whose width is known and on computed runs against a sum of our own, and the
// crest's displacement against where the computed real part has its crest.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "model/Amplitudes.h"
#include "model/Dispersion.h"
#include "model/FrameSet.h"
#include "model/Prediction.h"
#include "model/RealPart.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {

// The texts below are written with a plain space; the lines put a no-break one before a unit.
std::string Spaced(std::string text) {
  for (size_t at; (at = text.find("\u00A0")) != std::string::npos;) text.replace(at, 2, " ");
  return text;
}

TEST(Prediction, PromptAndResultInTheUsersSeparator) {
  EXPECT_EQ(Spaced(predictionPrompt(12, 2, ",").swedish()),
            "Förutsäg för t = 12,0 s (om ΔT = 2,00 s): klicka där den markerade vågtoppen står då, dra paketets "
            "kanter, Enter visar.");
  EXPECT_EQ(Spaced(predictionPrompt(12.5L, 0.5L, ".").swedish()),
            "Förutsäg för t = 12.5 s (om ΔT = 0.500 s): klicka där den markerade vågtoppen står då, dra paketets "
            "kanter, Enter visar.");
  EXPECT_EQ(Spaced(predictionPrompt(3.3e-14L, 1e-14L, ",").swedish()),
            "Förutsäg för t = 33,0 fs (om ΔT = 10,0 fs): klicka där den markerade vågtoppen står då, dra paketets "
            "kanter, Enter visar.");
  struct Case {
    PredictionOutcome outcome;
    const char* separator;
    const char* line;
  };
  for (const Case& c : {
           Case{.outcome = {.predictedCrest = 3.2L, .trueCrest = 4.0L, .wavelength = 1.0L, .predictedWidth = 14,
                            .trueWidth = 17},
                .separator = ",",
                .line = "Vågtoppen: förutsagd 3,20 m, verklig 4,00 m (0,800 våglängder fel). Bredd: förutsagd 14,0 m, "
                        "verklig 17,0 m (18 % för smal)."},
           Case{.outcome = {.predictedCrest = -1.5L, .trueCrest = 1.5L, .wavelength = 2.0L, .predictedWidth = 20,
                            .trueWidth = 16},
                .separator = ".",
                .line = "Vågtoppen: förutsagd -1.50 m, verklig 1.50 m (1.50 våglängder fel). Bredd: förutsagd 20.0 m, "
                        "verklig 16.0 m (25 % för bred)."},
           Case{.outcome = {.predictedCrest = 0, .trueCrest = 0, .wavelength = 1.0L, .predictedWidth = 16.04L,
                            .trueWidth = 16},
                .separator = ",",
                .line = "Vågtoppen: förutsagd 0 m, verklig 0 m (rätt). Bredd: förutsagd 16,0 m, verklig 16,0 m "
                        "(0 % fel)."},
           Case{.outcome = {.predictedCrest = 2, .trueCrest = 3, .wavelength = std::nullopt, .predictedWidth = 5,
                            .trueWidth = std::nullopt},
                .separator = ",",
                .line = "Vågtoppen: förutsagd 2,00 m, verklig 3,00 m. Bredd: förutsagd 5,00 m, verklig kunde inte "
                        "mätas."},
           // An untouched prediction on light: the pixels' arithmetic leaves rounding rests.
           Case{.outcome = {.predictedCrest = 1.5e-23L, .trueCrest = 0, .wavelength = 5.4e-7L,
                            .predictedWidth = 3.2e-6L, .trueWidth = 3.2e-6L + 4e-22L},
                .separator = ",",
                .line = "Vågtoppen: förutsagd 0 m, verklig 0 m (rätt). Bredd: förutsagd 3,20 µm, verklig 3,20 µm "
                        "(rätt)."},
           // And on the swell, the rest on the true side.
           Case{.outcome = {.predictedCrest = 0, .trueCrest = 8.4e-15L, .wavelength = 57.1L, .predictedWidth = 420,
                            .trueWidth = 380},
                .separator = ".",
                .line = "Vågtoppen: förutsagd 0 m, verklig 0 m (rätt). Bredd: förutsagd 420 m, verklig 380 m (11 % "
                        "för bred)."},
           // A real error, however small against the view, is not a rounding rest.
           Case{.outcome = {.predictedCrest = 2e-8L, .trueCrest = 0, .wavelength = 5.4e-7L, .predictedWidth = 3e-6L,
                            .trueWidth = 2.5e-6L},
                .separator = ",",
                .line = "Vågtoppen: förutsagd 20,0 nm, verklig 0 m (0,0370 våglängder fel). Bredd: förutsagd "
                        "3,00 µm, verklig 2,50 µm (20 % för bred)."},
       }) {
    EXPECT_EQ(Spaced(predictionResult(c.outcome, c.separator).swedish()), c.line);
  }
}

// A bell of the given full width at half maximum, peak height and centre, in the rows of a
// view with its baseline at baselineRow; as |ψ|² or as its envelope |ψ|.
std::vector<int32_t> Bell(int32_t columns, Extended centre, Extended fwhm, Extended height, int32_t baselineRow,
                          bool envelope) {
  std::vector<int32_t> rows(static_cast<size_t>(columns));
  for (int32_t i = 0; i < columns; ++i) {
    const Extended u = (i - centre) / fwhm;
    Extended value = std::exp(-4 * std::log(2.0L) * u * u);
    if (envelope) value = std::sqrt(value);
    rows[static_cast<size_t>(i)] = static_cast<int32_t>(std::llrint(baselineRow - height * value));
  }
  return rows;
}

TEST(Prediction, HalfMaximumOfCurvesOfKnownWidth) {
  struct Case {
    Extended centre, fwhm, height;
    bool envelope;
  };
  for (const Case& c : {Case{.centre = 480, .fwhm = 40, .height = 300, .envelope = false},
                        Case{.centre = 300.5L, .fwhm = 17.25L, .height = 120, .envelope = false},
                        Case{.centre = 700, .fwhm = 400, .height = 40, .envelope = false},
                        Case{.centre = 480, .fwhm = 40, .height = 200, .envelope = true},
                        Case{.centre = 100.25L, .fwhm = 9, .height = 260, .envelope = true}}) {
    const int32_t baseline = 450;
    const std::vector<int32_t> rows = Bell(960, c.centre, c.fwhm, c.height, baseline, c.envelope);
    const auto half = halfMaximumAt(rows, baseline, c.envelope ? kEnvelopeLevel : kSquaredModulusLevel);
    ASSERT_TRUE(half) << static_cast<double>(c.fwhm);
    EXPECT_NEAR(static_cast<double>(half->width()), static_cast<double>(c.fwhm), 1.0);
    EXPECT_NEAR(static_cast<double>((half->left + half->right) / 2), static_cast<double>(c.centre), 0.5);
  }
}

TEST(Prediction, NoWidthWithoutAPeakOrBeyondTheFrame) {
  const std::vector<int32_t> flat(100, 450);
  EXPECT_FALSE(halfMaximumAt(flat, 450, kSquaredModulusLevel));
  // The peak at the edge: its left half lies outside the frame.
  EXPECT_FALSE(halfMaximumAt(Bell(100, 2, 30, 200, 450, false), 450, kSquaredModulusLevel));
  EXPECT_FALSE(halfMaximumAt({450, 300}, 450, kSquaredModulusLevel));
  // Column 0 is not drawn: a spike there is not the peak.
  std::vector<int32_t> rows = Bell(200, 100, 20, 100, 450, false);
  rows[0] = 0;
  const auto half = halfMaximumAt(rows, 450, kSquaredModulusLevel);
  ASSERT_TRUE(half);
  EXPECT_NEAR(static_cast<double>(half->width()), 20.0, 1.0);
}

TEST(Prediction, CrestDisplacementAndWavelength) {
  const Velocities v{.k0 = 6.5L, .phase = 6.5L, .group = 13};
  EXPECT_EQ(crestDisplacement(v, 2), -13);
  ASSERT_TRUE(carrierWavelength(v));
  EXPECT_EQ(*carrierWavelength(v), kTwoPi / 6.5L);
  EXPECT_FALSE(carrierWavelength(Velocities{.k0 = 0, .phase = 0, .group = 1}));
  EXPECT_EQ(columnsToWorld(96, -50, 50, 960), 10);
  // A prediction's ΔT: the crest a wavelength and a half against the packet, either way.
  ASSERT_TRUE(crestMoveTime(v));
  EXPECT_NEAR(static_cast<double>(*crestMoveTime(v)), static_cast<double>(1.5L * kTwoPi / 6.5L / 6.5L), 1e-15);
  EXPECT_NEAR(static_cast<double>(*crestMoveTime(Velocities{.k0 = -2, .phase = 3, .group = 1}, 1)),
              static_cast<double>(kTwoPi / 2 / 2), 1e-15);
  EXPECT_FALSE(crestMoveTime(Velocities{.k0 = 6, .phase = 1, .group = 1}));  // no move against the packet
  EXPECT_FALSE(crestMoveTime(Velocities{.k0 = 0, .phase = 1, .group = 2}));
}

// The drawn crest nearest a column: the middle of a flat top, only a top higher than
// both neighbours, none outside the half width or on column 0.
TEST(Prediction, DrawnCrestNearAColumn) {
  //                                 0   1   2   3   4   5   6   7   8   9  10  11
  const std::vector<int32_t> row = {0, 50, 40, 30, 40, 50, 40, 20, 20, 40, 50, 45};
  struct Case {
    Extended column, half;
    std::optional<Extended> crest;
  };
  for (const Case& c : {Case{3, 2, 3}, Case{5, 3, 3}, Case{6, 3, 7.5L}, Case{7.5L, 1, 7.5L}, Case{5, 1, std::nullopt},
                        Case{1, 1, std::nullopt}, Case{11, 1, std::nullopt}}) {
    SCOPED_TRACE(static_cast<double>(c.column));
    EXPECT_EQ(drawnCrestNear(row, c.column, c.half), c.crest);
  }
}

// A computed run, with its real part.
struct RunCase {
  const char* name;
  DispersionRelation relation;
  Amplitudes amplitudes;
  Extended kMin, kMax, proportionality, waveCount;
};

constexpr int32_t kWidth = 960, kHeight = 540;

std::shared_ptr<const ComputedRun> Computed(const RunCase& r) {
  SimulationState s;
  s.kMin = r.kMin;
  s.kMax = r.kMax;
  s.proportionality = r.proportionality;
  s.waveCount = r.waveCount;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  s.duration = 30;
  s.framesPerSecond = 6;
  s.drift = driftPerFrame(dispersionOf(r.relation), s.proportionality, s.kMin, s.kMax, s.framesPerSecond);
  initViewWindow(s, r.amplitudes);
  WindowlessHost host;
  RunInput in{kWidth, kHeight, r.relation, r.amplitudes};
  in.realPart = true;
  return computeRun(s, in, host);
}

// The column of the drawn crest (the highest point of Re ψ, the middle of a flat top)
// within half a wavelength of a column.
Extended DrawnCrestNear(const std::vector<int32_t>& real, Extended column, Extended wavelengthColumns) {
  const int64_t from = std::max<int64_t>(1, std::llround(column - wavelengthColumns / 2));
  const int64_t to = std::min<int64_t>(static_cast<int64_t>(real.size()) - 1, std::llround(column + wavelengthColumns / 2));
  int32_t best = INT32_MAX;
  for (int64_t i = from; i <= to; ++i) best = std::min(best, real[static_cast<size_t>(i)]);
  // The flat top around the best row nearest the column.
  Extended sum = 0;
  int count = 0;
  for (int64_t i = from; i <= to; ++i)
    if (real[static_cast<size_t>(i)] == best) {
      sum += static_cast<Extended>(i);
      ++count;
    }
  return sum / count;
}

const RunCase kRuns[] = {
    {"linear", DispersionRelation::Linear, Amplitudes::Equal, 6, 7, 1, 20},
    {"linear, Gaussian", DispersionRelation::Linear, Amplitudes::Gauss, 6, 7, 1, 20},
    {"quadratic", DispersionRelation::Quadratic, Amplitudes::Equal, 6, 7, 1, 20},
    {"quadratic, Gaussian", DispersionRelation::Quadratic, Amplitudes::Gauss, 6, 7, 1, 20},
    {"deep water", DispersionRelation::DeepWater, Amplitudes::Equal, 6, 7, 9.81L, 20},
    {"deep water, Gaussian", DispersionRelation::DeepWater, Amplitudes::Gauss, 6, 7, 9.81L, 20},
    {"capillary", DispersionRelation::Capillary, Amplitudes::Equal, 6, 7, 0.05L, 20},
    {"capillary, Gaussian", DispersionRelation::Capillary, Amplitudes::Gauss, 6, 7, 0.05L, 20},
};

// Every relation of the table is among the runs.
TEST(Prediction, RunsCoverEveryRelation) {
  for (const Dispersion& d : kDispersions)
    EXPECT_TRUE(std::any_of(std::begin(kRuns), std::end(kRuns), [&](const RunCase& r) { return r.relation == d.relation; }))
        << d.name;
}

// The crest the marker marks at t0, moved by v_f·ΔT, stands where the drawn real part of
// frame j1 has its crest: against the co-moving view it moved by (v_f − v_g)·ΔT.
TEST(Prediction, CrestMovesAsTheDrawnRealPart) {
  for (const RunCase& r : kRuns) {
    SCOPED_TRACE(r.name);
    const std::shared_ptr<const ComputedRun> run = Computed(r);
    const ComputedRun& t = *run;
    ASSERT_TRUE(t.hasRealPart(0));
    const Extended wavelength = *carrierWavelength(t.velocities);
    for (const auto& [j0, j1] : {std::pair{0, 1}, std::pair{0, 3}, std::pair{12, 14}, std::pair{40, 41}, std::pair{90, 92}}) {
      SCOPED_TRACE(j0);
      FrameClockCursor cursor;
      const FrameClock c0 = cursor.at(t.clock, j0);
      const FrameClock c1 = cursor.at(t.clock, j1);
      const Extended dt = c1.simTime - c0.simTime;
      const Extended x0 = *markerPlacesAt(t.velocities, c0.simTime).phase;
      const Extended x1 = x0 + t.velocities.phase * dt;
      // Against the view: the view moved by the drift of j1 − j0 frames, v_g·ΔT.
      const Extended moved = (x1 - c1.xMin) - (x0 - c0.xMin);
      EXPECT_NEAR(static_cast<double>(moved), static_cast<double>(crestDisplacement(t.velocities, dt)),
                  1e-9 * static_cast<double>(wavelength));
      const Extended columnsPerUnit = kWidth / (c1.xMax - c1.xMin);
      const Extended column = (x1 - c1.xMin) * columnsPerUnit;
      const Extended drawn = DrawnCrestNear(t.realRows[static_cast<size_t>(j1)], column, wavelength * columnsPerUnit);
      const Extended column0 = (x0 - c0.xMin) * columnsPerUnit;
      const Extended drawn0 = DrawnCrestNear(t.realRows[static_cast<size_t>(j0)], column0, wavelength * columnsPerUnit);
      // The wave's own crest sits a little off the carrier's where the envelope adds a
      // phase of its own (a spreading packet); a quarter wavelength still tells the
      // crest from its neighbours, and its move agrees to a column or so.
      const double quarter = static_cast<double>(wavelength * columnsPerUnit) / 4;
      EXPECT_NEAR(static_cast<double>(drawn), static_cast<double>(column), quarter);
      EXPECT_NEAR(static_cast<double>(drawn0), static_cast<double>(column0), quarter);
      EXPECT_NEAR(static_cast<double>(drawn - drawn0), static_cast<double>(column - column0), 1.5);
    }
  }
}

// |ψ(x, t)|² from the sum itself: the same wave numbers and weights, the run time's own
// cosine and sine.
struct Sum {
  std::vector<Extended> k, a;
  DispersionRelation relation;
  Extended c;
  Extended at(Extended x, Extended t) const {
    Extended re = 0, im = 0;
    for (size_t n = 0; n < k.size(); ++n) {
      const Extended phase = x * k[n] - dispersionOf(relation).omega(c, k[n]) * t;
      re += a[n] * std::cos(phase);
      im += a[n] * std::sin(phase);
    }
    return re * re + im * im;
  }
  // The full width at half maximum around the highest of the samples, by bisection.
  Extended width(Extended left, Extended right, Extended t) const {
    Extended peakX = left, peak = 0;
    for (int i = 0; i <= 4000; ++i) {
      const Extended x = left + (right - left) * i / 4000;
      const Extended y = at(x, t);
      if (y > peak) peak = y, peakX = x;
    }
    const auto edge = [&](Extended step) {
      Extended inside = peakX, outside = peakX;
      while (at(outside, t) > peak / 2) inside = outside, outside += step;
      for (int i = 0; i < 60; ++i) {
        const Extended m = (inside + outside) / 2;
        (at(m, t) > peak / 2 ? inside : outside) = m;
      }
      return inside;
    };
    const Extended step = (right - left) / 4000;
    return edge(step) - edge(-step);
  }
};

// A Gaussian packet under ω = c·k²: the widths measured on the frames' rows against the
// sum evaluated on its own, to a column or two; and, late in the run, it approaches the
// spreading of the continuous packet.
TEST(Prediction, WidthOfComputedRunsAgainstTheSum) {
  struct WidthCase {
    RunCase run;
    std::vector<int32_t> frames;
  };
  // Equal amplitudes only early: later their packet breaks into lobes of like height.
  const WidthCase cases[] = {
      {{"quadratic, Gaussian", DispersionRelation::Quadratic, Amplitudes::Gauss, 5, 7, 1, 80}, {0, 6, 30, 90, 170}},
      {{"quadratic, equal", DispersionRelation::Quadratic, Amplitudes::Equal, 5, 7, 1, 80}, {0, 3}},
      {{"linear, Gaussian", DispersionRelation::Linear, Amplitudes::Gauss, 5, 7, 1, 80}, {0, 90}},
  };
  for (const WidthCase& w : cases) {
    const RunCase& r = w.run;
    SCOPED_TRACE(r.name);
    const std::shared_ptr<const ComputedRun> run = Computed(r);
    const SimulationState& s = run->parameters;
    Sum sum{*waveNumbers(s), {}, r.relation, s.proportionality};
    sum.a = amplitudeWeights(s, r.amplitudes, sum.k);
    if (sum.a.empty()) sum.a.assign(sum.k.size(), 1);
    const int32_t baseline = valueToRow(ViewEdges{0, 1, s.yMax}, 0, kHeight);
    FrameClockCursor cursor;
    for (const int32_t j : w.frames) {
      SCOPED_TRACE(j);
      const FrameClock c = cursor.at(run->clock, j);
      const auto half = halfMaximumAt(run->frames[static_cast<size_t>(j)], baseline, kSquaredModulusLevel);
      ASSERT_TRUE(half);
      const Extended columnWidth = (c.xMax - c.xMin) / kWidth;
      const Extended measured = columnsToWorld(half->width(), c.xMin, c.xMax, kWidth);
      const Extended expected = sum.width(c.xMin, c.xMax, c.simTime);
      // Rows of whole pixels: the level crossing is found to about a column at each side;
      // a low, wide peak late in the run has few rows on its flanks, and is found to a
      // few hundredths of its width.
      const double tolerance = std::max(2.0 * static_cast<double>(columnWidth), 0.03 * static_cast<double>(expected));
      EXPECT_NEAR(static_cast<double>(measured), static_cast<double>(expected), tolerance);
      // The envelope's rows in the real view give the same width.
      const auto envelope = halfMaximumAt(run->upperRows[static_cast<size_t>(j)], kHeight / 2, kEnvelopeLevel);
      ASSERT_TRUE(envelope);
      EXPECT_NEAR(static_cast<double>(columnsToWorld(envelope->width(), c.xMin, c.xMax, kWidth)),
                  static_cast<double>(expected), tolerance);
    }
  }
}

}  // namespace
}  // namespace ondrova
