// SPDX-License-Identifier: GPL-3.0-or-later
// The fast sum against the exact path, row for row: the squared modulus's rows, the real
// part's three rows and the errors, on a table of runs and on random ones; columns that
// sit on a boundary of a row go the exact way and still give the exact row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <utility>

#include "model/Amplitudes.h"
#include "model/Complex.h"
#include "model/Dispersion.h"
#include "model/FastSum.h"
#include "model/FrameSet.h"
#include "model/RealPart.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {

struct RunCase {
  std::string name;
  Extended kMin = 6, kMax = 7, nWaves = 50, prop = 1, dur = 2, res = 6;
  DispersionRelation dispersion = DispersionRelation::Quadratic;
  Amplitudes amplitudes = Amplitudes::Equal;
  bool realPart = true;
  int32_t clientWidth = 193, clientHeight = 301;
  std::optional<Extended> drift = std::nullopt;  // else the group velocity's step
  std::optional<Extended> yMax = std::nullopt;   // else the view's own
};

SimulationState stateOf(const RunCase& r) {
  SimulationState s;
  s.kMin = r.kMin;
  s.kMax = r.kMax;
  s.proportionality = r.prop;
  s.waveCount = r.nWaves;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  s.duration = r.dur;
  s.framesPerSecond = r.res;
  s.drift = r.drift ? *r.drift
                    : dispersionOf(r.dispersion).groupVelocity(s.proportionality, s.kMin, s.kMax) / s.framesPerSecond;
  initViewWindow(s, r.amplitudes);
  if (r.yMax) s.yMax = *r.yMax;
  return s;
}

struct Outcome {
  SimulationState s;
  std::string error;
  FastSumCounts counts;
  ComputedRun run;  // the run, or as far as it came; empty when nothing was made
};

Outcome compute(const RunCase& r, SumMethod method, unsigned workers = 2) {
  Outcome o{stateOf(r), "", {}};
  WindowlessHost host;
  RunInput in{r.clientWidth, r.clientHeight, r.dispersion};
  in.amplitudes = r.amplitudes;
  in.realPart = r.realPart;
  in.sumMethod = method;
  resetFastSumCounts();
  std::shared_ptr<const ComputedRun> run;
  try {
    run = computeRun(o.s, in, host, workers, &run);
  } catch (const std::exception& e) {
    o.error = e.what();
  }
  if (run) o.run = *run;
  o.counts = fastSumCounts();
  return o;
}

// The fast run equals the exact one in everything it leaves behind; returns the share
// of columns the fast sum left to the exact path.
double expectSameRun(const RunCase& r, unsigned workers = 2) {
  const Outcome exact = compute(r, SumMethod::Exact, workers);
  const Outcome fast = compute(r, SumMethod::Fast, workers);
  SCOPED_TRACE(r.name);
  EXPECT_EQ(exact.counts.columns, 0u);
  EXPECT_EQ(fast.error, exact.error);
  EXPECT_EQ(fast.run.frames.size(), exact.run.frames.size());
  for (size_t j = 0; j < std::min(fast.run.frames.size(), exact.run.frames.size()); ++j)
    EXPECT_EQ(fast.run.frames[j], exact.run.frames[j]) << "frame " << j;
  EXPECT_EQ(fast.run.realRows, exact.run.realRows);
  EXPECT_EQ(fast.run.upperRows, exact.run.upperRows);
  EXPECT_EQ(fast.run.lowerRows, exact.run.lowerRows);
  EXPECT_EQ(fast.run.simTime, exact.run.simTime);
  EXPECT_EQ(fast.run.view.xMin, exact.run.view.xMin);
  if (r.realPart && exact.error.empty() && !exact.run.frames.empty()) {
    EXPECT_EQ(exact.run.realRows.size(), exact.run.frames.size()) << "the real part was dropped";
  }
  return fast.counts.columns == 0 ? 1.0
                                  : static_cast<double>(fast.counts.exact) /
                                        static_cast<double>(fast.counts.columns);
}

TEST(FastSum, EqualsTheExactPathRowForRow) {
  struct Case {
    RunCase run;
    double maxExactShare;  // how much may go the exact way: the fast sum must do the rest
  };
  // Every dispersion relation: the fast sum takes omega * t as the exact path tabulates it.
  std::vector<Case> cases;
  for (const Dispersion& d : kDispersions) {
    cases.push_back({.run = {.name = "defaults, " + std::string(d.name), .dispersion = d.relation},
                     .maxExactShare = 0.01});
    cases.push_back({.run = {.name = "Gaussian, " + std::string(d.name), .dispersion = d.relation,
                             .amplitudes = Amplitudes::Gauss},
                     .maxExactShare = 0.01});
  }
  const Case more[] = {
      {.run = {.name = "negative wave numbers", .kMin = -7, .kMax = -5.5L, .nWaves = 30}, .maxExactShare = 0.01},
      {.run = {.name = "across zero", .kMin = -3, .kMax = 4, .nWaves = 40, .dispersion = DispersionRelation::Linear},
       .maxExactShare = 0.01},
      {.run = {.name = "phases to 10^12",
               .kMin = 90, .kMax = 100, .nWaves = 60, .prop = 299792458, .dur = 40, .res = 0.25L,
               .dispersion = DispersionRelation::Linear},
       .maxExactShare = 0.05},
      {.run = {.name = "quadratic, phases to 10^13", .kMin = 1e3L, .kMax = 1.1e3L, .nWaves = 20,
               .prop = 1e6L, .dur = 10, .res = 1},
       .maxExactShare = 0.05},
      {.run = {.name = "tiny wave numbers", .kMin = 1e-300L, .kMax = 3e-300L, .nWaves = 25},
       .maxExactShare = 0.01},
      {.run = {.name = "huge wave numbers", .kMin = 1e200L, .kMax = 1.5e200L, .nWaves = 25, .prop = 1e-400L},
       .maxExactShare = 0.01},
      {.run = {.name = "more terms than one anchor's reach", .kMin = 6, .kMax = 7, .nWaves = 700, .dur = 1},
       .maxExactShare = 0.01},
      {.run = {.name = "one term", .kMin = 6, .kMax = 7, .nWaves = 0.5L}, .maxExactShare = 0.01},
      // Rows far outside the view are clamped, and the same at both corners of the box.
      {.run = {.name = "clamped rows", .yMax = 1e-3000L}, .maxExactShare = 0.01},
      {.run = {.name = "narrow view", .clientWidth = 7, .clientHeight = 5}, .maxExactShare = 0.01},
      // Phases beyond the reach the bound covers: every column the exact way.
      {.run = {.name = "phases beyond 2^61", .kMin = 1e19L, .kMax = 2e19L, .nWaves = 5, .prop = 1, .dur = 1,
               .dispersion = DispersionRelation::Linear},
       .maxExactShare = 1},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));
  for (const Case& c : cases) {
    const double share = expectSameRun(c.run);
    EXPECT_LE(share, c.maxExactShare) << c.run.name;
  }
}

TEST(FastSum, RandomRunsEqualTheExactPath) {
  std::mt19937_64 random(20261217);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  int fastColumns = 0;
  for (int n = 0; n < 40; ++n) {
    RunCase r;
    r.name = "random run " + std::to_string(n);
    const Extended scale = std::pow(10.0L, static_cast<Extended>(uniform(-6, 6)));
    r.kMin = static_cast<Extended>(uniform(-10, 10)) * scale;
    r.kMax = r.kMin + static_cast<Extended>(uniform(0.05, 3)) * scale;
    r.nWaves = static_cast<Extended>(uniform(1, 120));
    r.prop = std::pow(10.0L, static_cast<Extended>(uniform(-3, 8)));
    r.dur = static_cast<Extended>(uniform(0.5, 30));
    r.res = static_cast<Extended>(uniform(0.3, 3));
    r.dispersion = kDispersions[random() % kDispersions.size()].relation;
    r.amplitudes = random() % 2 == 0 ? Amplitudes::Equal : Amplitudes::Gauss;
    r.realPart = random() % 3 != 0;
    r.clientWidth = 1 + static_cast<int32_t>(random() % 150);
    r.clientHeight = 1 + static_cast<int32_t>(random() % 1200);
    if (random() % 4 == 0) r.drift = static_cast<Extended>(uniform(-1e4, 1e4));
    fastColumns += expectSameRun(r, 1 + static_cast<unsigned>(random() % 3)) < 0.5;
  }
  EXPECT_GE(fastColumns, 30);  // most runs went the fast way, so the comparison means something
}

// At x = 0 and t = 0 every phase is 0: the sum is exactly (0, 51), y = 51^2, and with
// yMax = 2 y the row r = clientHeight / 4 = 1.5 is a tie, which the fast sum cannot decide.
TEST(FastSum, ATieOfTheRowGoesTheExactWay) {
  RunCase r{.name = "tie", .dur = 1.0L / 6, .realPart = false, .clientWidth = 64, .clientHeight = 6, .yMax = 5202};
  const Outcome exact = compute(r, SumMethod::Exact);
  const Outcome fast = compute(r, SumMethod::Fast);
  ASSERT_EQ(fast.run.frames.size(), 1u);
  EXPECT_EQ(fast.run.frames, exact.run.frames);
  EXPECT_EQ(fast.run.frames[0][32], 4);  // 1.5 to even, 2, and clientHeight / 3 below
  EXPECT_GE(fast.counts.exact, 1u);
  EXPECT_LT(fast.counts.exact, 64u);
}

// A wider bound sends more columns the exact way, mixed with fast ones in every block;
// the rows stay the exact path's, the real part's too.
TEST(FastSum, ColumnsNearABoundaryGoTheExactWay) {
  for (Amplitudes a : {Amplitudes::Equal, Amplitudes::Gauss}) {
    RunCase r{.name = a == Amplitudes::Equal ? "wide bound" : "wide bound, Gaussian", .dur = 4,
          .amplitudes = a, .clientWidth = 400, .clientHeight = 1080};
    // The Gaussian packet's long flat tails lie within a wide bound of the row boundary
    // next to the baseline everywhere: a narrower one mixes the two ways there.
    setFastSumExtraMargin(a == Amplitudes::Equal ? 0.02 : 0.005);
    const Outcome fast = compute(r, SumMethod::Fast);
    setFastSumExtraMargin(0);
    const Outcome exact = compute(r, SumMethod::Exact);
    SCOPED_TRACE(r.name);
    EXPECT_EQ(fast.run.frames, exact.run.frames);
    EXPECT_EQ(fast.run.realRows, exact.run.realRows);
    EXPECT_EQ(fast.run.upperRows, exact.run.upperRows);
    EXPECT_EQ(fast.run.lowerRows, exact.run.lowerRows);
    EXPECT_GT(fast.counts.exact, fast.counts.columns / 10);
    EXPECT_LT(fast.counts.exact, fast.counts.columns * 9 / 10);
  }
}

// Errors are the exact path's, raised in its order: an overflowing phase in the middle
// of the second frame.
TEST(FastSum, ErrorsAreTheExactPaths) {
  RunCase r{.name = "phase overflow", .kMin = 1e-4900L, .kMax = 3e29L, .nWaves = 1.2L, .dur = 1,
        .dispersion = DispersionRelation::Linear, .clientWidth = 300, .clientHeight = 200};
  SimulationState s = stateOf(r);
  r.drift = s.xMax;
  expectSameRun(r);
  EXPECT_NE(compute(r, SumMethod::Fast).error, "");
}

// The decision from a fast sum and its bound, against the exact row steps (valueToRow after modulusOf,
// realValueToRow) at the corners and the centre of the box: sums aimed close to a tie of one of
// the four rows, at distances around the bound, some decided, some not.
TEST(FastSum, DecidedRowsAreTheExactRowsAnywhereInTheBox) {
  struct Scale {
    const char* name;
    Extended yMax, half;
    int32_t clientHeight;
  };
  const Scale scales[] = {
      {"defaults", 3901.5L, 76.5L, 1080},
      {"small", 6, 3, 9},
      {"5000 waves at 2160", 37507501.5L, 7501.5L, 2160},
      {"no real part", 3901.5L, 0, 1080},
      {"yMax beyond double: the corners only", 1e-3000L, 0, 1000},
  };
  std::mt19937_64 random(17);
  const auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
  for (const Scale& sc : scales) {
    const FastSumScale scale{sc.yMax, sc.clientHeight, sc.half};
    int decided = 0, left = 0;
    for (int batch = 0; batch < 60; ++batch) {
      double sine[kFastSumMaxColumns], cosine[kFastSumMaxColumns], bound[kFastSumMaxColumns];
      for (int c = 0; c < kFastSumMaxColumns; ++c) {
        const int aim = sc.half == 0 ? 0 : static_cast<int>(random() % 4);
        const double tie = std::floor(uniform(0, sc.clientHeight / 3.0)) + 0.5;
        const double r = tie + uniform(-1, 1) * std::pow(10.0, -static_cast<double>(random() % 16));
        bound[c] = uniform(0.5, 1) * std::pow(10.0, -static_cast<double>(1 + random() % 16));
        const double angle = uniform(0, 6.283185307179586);
        const double yMax = static_cast<double>(sc.yMax), H = static_cast<double>(sc.half);
        double m = 0, re = 0, im = 0;
        switch (aim) {
          case 0:  // a yMax beyond double's range: rows far outside, clamped
            m = yMax == 0 ? uniform(1e-3, 100) : std::sqrt(std::max(0.0, yMax - r * 2 * yMax / sc.clientHeight));
            break;
          case 1: im = H - r * 2 * H / sc.clientHeight; re = uniform(-H, H) / 4; break;
          case 2: m = std::max(0.0, H - r * 2 * H / sc.clientHeight); break;
          case 3: m = std::max(0.0, r * 2 * H / sc.clientHeight - H); break;
        }
        if (aim != 1) {
          re = m * std::sin(angle);
          im = m * std::cos(angle);
        }
        sine[c] = re;
        cosine[c] = im;
      }
      FastSumRows rows[kFastSumMaxColumns];
      decideFastSumRows(sine, cosine, bound, kFastSumMaxColumns, scale, rows);
      for (int c = 0; c < kFastSumMaxColumns; ++c) {
        if (!rows[c].decided) {
          ++left;
          continue;
        }
        ++decided;
        const Extended d = bound[c];
        for (const auto& [dr, di] : {std::pair{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) {
          const Complex S{sine[c] + dr * d, cosine[c] + di * d};
          const Extended m = modulusOf(S);
          SCOPED_TRACE(std::string(sc.name) + ", sum (" + std::to_string(sine[c]) + ", " + std::to_string(cosine[c]) +
                       ") +- " + std::to_string(bound[c]));
          ASSERT_EQ(rows[c].row, valueToRow(ViewEdges{0, 0, sc.yMax}, mul(m, m), sc.clientHeight));
          if (sc.half == 0) continue;
          ASSERT_EQ(rows[c].real, realValueToRow(sc.half, S.cosine, sc.clientHeight));
          ASSERT_EQ(rows[c].upper, realValueToRow(sc.half, m, sc.clientHeight));
          ASSERT_EQ(rows[c].lower, realValueToRow(sc.half, -m, sc.clientHeight));
        }
      }
    }
    EXPECT_GT(decided, 500) << sc.name;
    if (static_cast<double>(sc.yMax) != 0) {  // else every row is clamped
      EXPECT_GT(left, 100) << sc.name;
    }
  }
}

// The bound itself: on every column of a few hard runs the fast sum lies within it of the
// exact sum, formed as the exact path forms it (the sequential oracle's terms).
TEST(FastSum, TheBoundHoldsColumnByColumn) {
  std::vector<RunCase> cases;
  for (const Dispersion& d : kDispersions)
    cases.push_back({.name = "defaults, " + std::string(d.name), .dur = 40, .res = 0.5L, .dispersion = d.relation});
  const RunCase more[] = {
      {.name = "Gaussian", .dur = 40, .res = 0.5L, .amplitudes = Amplitudes::Gauss},
      {.name = "phases to 10^12", .kMin = 90, .kMax = 100, .nWaves = 60, .prop = 299792458,
       .dur = 40, .res = 0.25L, .dispersion = DispersionRelation::Linear},
      {.name = "2001 terms over eight anchors", .kMin = -3, .kMax = 5, .nWaves = 2000, .dur = 30,
       .res = 0.2L, .amplitudes = Amplitudes::Gauss},
      {.name = "tiny wave numbers", .kMin = 1e-300L, .kMax = 3e-300L, .nWaves = 25, .res = 2},
  };
  cases.insert(cases.end(), std::begin(more), std::end(more));
  for (const RunCase& r : cases) {
    SimulationState s = stateOf(r);
    std::vector<Extended> k;
    for (Extended kn = s.kMin; k.empty() || kn < s.kMax; kn = kn + s.waveNumberStep) k.push_back(kn);
    const std::vector<Extended> w = amplitudeWeights(s, r.amplitudes, k);
    const FastSumTerms terms(k, s.waveNumberStep, w);
    ASSERT_TRUE(terms.usable()) << r.name;
    FastSumWorker worker;
    double worst = 0;
    int32_t bounded = 0;
    Extended t = 0, left = s.xMin, right = s.xMax;
    for (int frame = 0; frame < static_cast<int>(r.dur * r.res); ++frame) {
      std::vector<Extended> omegaT;
      for (Extended kn : k) omegaT.push_back(dispersionOf(r.dispersion).omega(s.proportionality, kn) * t);
      worker.prepareFrame(terms, omegaT);
      for (int32_t first = 0; first < r.clientWidth; first += kFastSumMaxColumns) {
        const int32_t count = std::min(kFastSumMaxColumns, r.clientWidth - first);
        Extended x[kFastSumMaxColumns];
        fastSumColumnPositions(left, right, first, count, r.clientWidth, x);
        worker.sumColumns(terms, x, count, {s.yMax, r.clientHeight, 0});
        for (int32_t c = 0; c < count; ++c) {
          if (!std::isfinite(worker.bound(c))) continue;
          Extended sine = 0, cosine = 0;
          for (size_t n = 0; n < k.size(); ++n) {
            const Complex term = unitPhasorUnchecked(x[c] * k[n] - omegaT[n]);
            sine = sine + (w.empty() ? term.sine : w[n] * term.sine);
            cosine = cosine + (w.empty() ? term.cosine : w[n] * term.cosine);
          }
          const Extended gap = std::max(std::fabs(sine - worker.sineSum(c)), std::fabs(cosine - worker.cosineSumOf(c)));
          worst = std::max(worst, static_cast<double>(gap / worker.bound(c)));
          ++bounded;
        }
      }
      t = t + 1.0L / s.framesPerSecond;
      left = left + s.drift;
      right = right + s.drift;
    }
    EXPECT_GT(bounded, r.clientWidth) << r.name;
    EXPECT_LE(worst, 1.0) << r.name;
    std::printf("%-32s the worst column used %.3g of its bound\n", r.name.c_str(), worst);
  }
}

}  // namespace
}  // namespace ondrova
