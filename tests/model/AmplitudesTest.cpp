// SPDX-License-Identifier: GPL-3.0-or-later
// The amplitudes of the waves: equal ones leave every frame as it was, bit for bit;
// Gaussian ones weigh each wave number, take the side lobes away and keep the peak of
// frame 0 at its height; the exponential they need, against MPFR.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "FakeComputeHost.h"
#include "SequentialFrameSet.h"
#include "model/Amplitudes.h"
#include "model/Complex.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"

namespace ondrova {
namespace {

using test::Compute;
using test::FakeComputeHost;
using test::RelationOf;

// The state the panel derives from the texts (a point as the separator).
SimulationState FromTexts(const ParameterTexts& texts, DispersionRelation dispersion) {
  SimulationState s;
  const UpdateResult r = applyParameterTexts(s, texts, dispersion, ".", ".");
  EXPECT_EQ(r.outcome, UpdateOutcome::Completed);
  return s;
}

SimulationState Defaults() { return FromTexts(kInitialParameterTexts, DispersionRelation::Quadratic); }

uint64_t Fnv1a(const FrameSet& sets) {
  uint64_t h = 1469598103934665603ULL;
  for (const FrameRow& row : sets)
    for (const int32_t v : row)
      for (int b = 0; b < 4; ++b) {
        h ^= (static_cast<uint32_t>(v) >> (8 * b)) & 0xFF;
        h *= 1099511628211ULL;
      }
  return h;
}

// The frame sets of these runs as the program computed them before it had a choice of
// amplitudes (FNV-1a over every row, entry by entry, little end first).
TEST(Amplitudes, EqualOnesKeepTheFramesBitForBit) {
  struct Case {
    ParameterTexts texts;
    DispersionRelation dispersion;
    int32_t clientWidth, clientHeight;
    size_t frames;
    uint64_t hash;
  };
  const Case cases[] = {
      {kInitialParameterTexts, DispersionRelation::Quadratic, 320, 180, 240, 0x0d950bddaccc86dfULL},
      {kInitialParameterTexts, DispersionRelation::Linear, 320, 180, 240, 0x52b7ea64e7f69383ULL},
      {{"6", "7", "299792458", "50", "40", "6"}, DispersionRelation::Linear, 257, 101, 240, 0xd38c19ff421ece03ULL},
      {{"-3", "2.5", "0.7", "12.5", "5", "6"}, DispersionRelation::Quadratic, 199, 333, 30, 0xafc2489e93d69780ULL},
  };
  for (const Case& c : cases) {
    SimulationState s = FromTexts(c.texts, c.dispersion);
    const Extended scale = mul(mul(s.waveCount, 1.5L), s.waveCount);
    initViewWindow(s, Amplitudes::Equal);
    EXPECT_EQ(s.yMax, scale);
    WindowlessHost host;
    const std::shared_ptr<const ComputedRun> run =
        computeRun(s, {c.clientWidth, c.clientHeight, c.dispersion, Amplitudes::Equal}, host);
    ASSERT_EQ(run->frames.size(), c.frames);
    EXPECT_EQ(Fnv1a(run->frames), c.hash) << c.texts[0] << " " << c.texts[2];
  }
}

// The error in ulps of r against the exact value, in the ulps of the exact value's
// binade (of the smallest normal binade for subnormal values).
double UlpError(Extended r, const mpfr_t exact) {
  mpfr_t diff;
  mpfr_init2(diff, 256);
  mpfr_set_ld(diff, r, MPFR_RNDN);
  mpfr_sub(diff, diff, exact, MPFR_RNDN);
  const long exponent = std::max<long>(mpfr_get_exp(exact), -16381);
  mpfr_mul_2si(diff, diff, 64 - exponent, MPFR_RNDN);
  const double ulps = std::fabs(mpfr_get_d(diff, MPFR_RNDN));
  mpfr_clear(diff);
  return ulps;
}

TEST(Amplitudes, ExponentialWithinAnUlpOfMpfr) {
  std::mt19937_64 rng(7);
  std::vector<Extended> xs = {0, -0.0L, -1e-4940L, -0x1p-64L, -1e-10L, -0.5L, -1, -2, -std::log(2.0L),
                              -11355, -11356.5L, -11390, -11398.5L, -11399.4L};
  // The weights lie in [e^-2, 1]; then the whole range the function takes.
  std::uniform_real_distribution<long double> weights(-2.01L, 0), wide(-11399, 0);
  for (int i = 0; i < 20000; ++i) xs.push_back(weights(rng));
  for (int i = 0; i < 5000; ++i) xs.push_back(wide(rng));
  mpfr_t x, e;
  mpfr_inits2(256, x, e, static_cast<mpfr_ptr>(nullptr));
  double worst = 0;
  for (const Extended v : xs) {
    mpfr_set_ld(x, v, MPFR_RNDN);
    mpfr_exp(e, x, MPFR_RNDN);
    const double err = UlpError(expOfNonPositive(v), e);
    worst = std::max(worst, err);
    EXPECT_LE(err, 1.0) << static_cast<double>(v);
  }
  mpfr_clears(x, e, static_cast<mpfr_ptr>(nullptr));
  RecordProperty("worst_ulps", std::to_string(worst));
  EXPECT_EQ(expOfNonPositive(-11400.5L), 0);
  EXPECT_EQ(expOfNonPositive(-std::numeric_limits<Extended>::infinity()), 0);
  EXPECT_THROW(expOfNonPositive(std::numeric_limits<Extended>::quiet_NaN()), FloatError);
  EXPECT_THROW(expOfNonPositive(0x1p-16000L), FloatError);
}

TEST(Amplitudes, GaussianWeights) {
  const Extended eMinus8 = expOfNonPositive(-8);
  struct Case {
    const char* name;
    Extended kMin, kMax, k, weight;
  };
  const Case cases[] = {
      {"centre", 6, 7, 6.5L, 1},
      {"lowest wave number: 4 sigma from the centre", 6, 7, 6, eMinus8},
      {"highest", 6, 7, 7, eMinus8},
      {"one sigma", 6, 14, 9, expOfNonPositive(-0.5L)},
      {"two sigma", 6, 14, 8, expOfNonPositive(-2)},
      {"Min above Max: the one wave", 7, 6, 7, eMinus8},
      {"Min equal to Max: the one wave at the centre, no division", 6, 6, 6, 1},
  };
  for (const Case& c : cases) {
    SimulationState s;
    s.kMin = c.kMin;
    s.kMax = c.kMax;
    EXPECT_EQ(gaussWeight(gaussSpectrumOf(s), c.k), c.weight) << c.name;
  }
  EXPECT_NEAR(static_cast<double>(eMinus8), std::exp(-8.0), 1e-19);

  SimulationState s = Defaults();
  const std::vector<Extended> k = *waveNumbers(s);
  ASSERT_EQ(k.size(), 51u);
  EXPECT_TRUE(amplitudeWeights(s, Amplitudes::Equal, k).empty());
  const std::vector<Extended> w = amplitudeWeights(s, Amplitudes::Gauss, k);
  ASSERT_EQ(w.size(), 51u);
  EXPECT_EQ(w[0], eMinus8);
  EXPECT_EQ(w[25], gaussWeight(gaussSpectrumOf(s), k[25]));
  EXPECT_NEAR(static_cast<double>(w[25]), 1, 1e-15);  // k(25) is 6.5 but for the rounding
  for (size_t n = 0; n < 25; ++n) EXPECT_LT(w[n], w[n + 1]) << n;
  EXPECT_NEAR(static_cast<double>(weightSum(w)), 15.665734243456385, 1e-13);  // the exact wave numbers, 40 digits
}

TEST(Amplitudes, WaveNumbersAreThoseOfEverySum) {
  SimulationState s = Defaults();
  EXPECT_EQ(waveNumbers(s)->size(), 51u);
  s.waveCount = 2.5L;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  EXPECT_EQ(waveNumbers(s)->size(), 3u);
  s.waveCount = -5;  // away from Max
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  EXPECT_FALSE(waveNumbers(s));
  s.waveCount = 2'000'000;  // more than a run may have
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  EXPECT_FALSE(waveNumbers(s));
}

// Gaussian amplitudes put the sum of the weights where waveCount stands; terms that never
// end leave the scale as it is with equal ones.
TEST(Amplitudes, VerticalScaleFromTheSumOfTheWeights) {
  SimulationState s = Defaults();
  const Extended W = weightSum(amplitudeWeights(s, Amplitudes::Gauss, *waveNumbers(s)));
  initViewWindow(s, Amplitudes::Gauss);
  EXPECT_EQ(s.yMax, mul(mul(W, 1.5L), W));
  SimulationState equal = Defaults();
  initViewWindow(equal);
  EXPECT_EQ(s.xMin, equal.xMin);
  EXPECT_EQ(s.xMax, equal.xMax);

  s.waveCount = -5;
  s.waveNumberStep = (s.kMax - s.kMin) / s.waveCount;
  initViewWindow(s, Amplitudes::Gauss);
  EXPECT_EQ(s.yMax, 37.5L);
}

// The Gaussian packet straight from its definition, in 256-bit arithmetic: wave numbers
// as the run steps them, exact weights, sines and cosines, sum and pixel row; the
// places and times are the run's own. Returns the rows of every frame.
FrameSet ExactGaussianFrames(const SimulationState& start, int32_t clientWidth, int32_t clientHeight, bool linear) {
  SimulationState s = start;
  const std::vector<Extended> k = *waveNumbers(s);
  mpfr_t k0, twoSigma2, d, a, W, phi, sn, cs, re, im, t, y, yMax;
  mpfr_inits2(256, k0, twoSigma2, d, a, W, phi, sn, cs, re, im, t, y, yMax, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(k0, s.kMin, MPFR_RNDN);
  mpfr_set_ld(t, s.kMax, MPFR_RNDN);
  mpfr_add(k0, k0, t, MPFR_RNDN);
  mpfr_div_2ui(k0, k0, 1, MPFR_RNDN);
  mpfr_set_ld(twoSigma2, s.kMax, MPFR_RNDN);
  mpfr_set_ld(t, s.kMin, MPFR_RNDN);
  mpfr_sub(twoSigma2, twoSigma2, t, MPFR_RNDN);
  mpfr_sqr(twoSigma2, twoSigma2, MPFR_RNDN);
  mpfr_div_ui(twoSigma2, twoSigma2, 32, MPFR_RNDN);  // 2 ((kMax - kMin) / 8)^2
  std::vector<mpfr_t> weights(k.size());
  mpfr_set_ui(W, 0, MPFR_RNDN);
  for (size_t n = 0; n < k.size(); ++n) {
    mpfr_init2(weights[n], 256);
    mpfr_set_ld(d, k[n], MPFR_RNDN);
    mpfr_sub(d, d, k0, MPFR_RNDN);
    mpfr_sqr(d, d, MPFR_RNDN);
    mpfr_div(d, d, twoSigma2, MPFR_RNDN);
    mpfr_neg(d, d, MPFR_RNDN);
    mpfr_exp(weights[n], d, MPFR_RNDN);
    mpfr_add(W, W, weights[n], MPFR_RNDN);
  }
  mpfr_sqr(yMax, W, MPFR_RNDN);
  mpfr_mul_d(yMax, yMax, 1.5, MPFR_RNDN);

  FrameSet frames;
  const int64_t F = ceil64(mul(s.duration, s.framesPerSecond));
  Extended simTime = 0;
  for (int64_t j = 0; j < F; ++j) {
    FrameRow& row = frames.emplace_back(static_cast<size_t>(clientWidth));
    for (int32_t i = 0; i < clientWidth; ++i) {
      mpfr_set_ui(re, 0, MPFR_RNDN);
      mpfr_set_ui(im, 0, MPFR_RNDN);
      const Extended x = columnToWorld(s, i, clientWidth);
      for (size_t n = 0; n < k.size(); ++n) {
        // phi = x k - omega t
        mpfr_set_ld(phi, x, MPFR_RNDN);
        mpfr_set_ld(t, k[n], MPFR_RNDN);
        mpfr_mul(phi, phi, t, MPFR_RNDN);
        mpfr_set_ld(d, s.proportionality, MPFR_RNDN);
        mpfr_mul(d, d, t, MPFR_RNDN);
        if (!linear) mpfr_mul(d, d, t, MPFR_RNDN);
        mpfr_set_ld(t, simTime, MPFR_RNDN);
        mpfr_mul(d, d, t, MPFR_RNDN);
        mpfr_sub(phi, phi, d, MPFR_RNDN);
        mpfr_sin_cos(sn, cs, phi, MPFR_RNDN);
        mpfr_fma(re, sn, weights[n], re, MPFR_RNDN);
        mpfr_fma(im, cs, weights[n], im, MPFR_RNDN);
      }
      mpfr_sqr(y, re, MPFR_RNDN);
      mpfr_fma(y, im, im, y, MPFR_RNDN);
      // row = round(clientHeight (yMax - y) / (2 yMax)) + clientHeight div 3
      mpfr_sub(y, yMax, y, MPFR_RNDN);
      mpfr_mul_si(y, y, clientHeight, MPFR_RNDN);
      mpfr_div(y, y, yMax, MPFR_RNDN);
      mpfr_div_2ui(y, y, 1, MPFR_RNDN);
      row[static_cast<size_t>(i)] = static_cast<int32_t>(mpfr_get_si(y, MPFR_RNDN)) + clientHeight / 3;
    }
    simTime = simTime + 1.0L / s.framesPerSecond;
    s.xMin = s.xMin + s.drift;
    s.xMax = s.xMax + s.drift;
  }
  for (mpfr_t& w : weights) mpfr_clear(w);
  mpfr_clears(k0, twoSigma2, d, a, W, phi, sn, cs, re, im, t, y, yMax, static_cast<mpfr_ptr>(nullptr));
  return frames;
}

TEST(Amplitudes, GaussianFramesAgreeWithTheExactSum) {
  struct Case {
    const char* name;
    ParameterTexts texts;
    DispersionRelation dispersion;
    int32_t clientWidth, clientHeight;
  };
  const Case cases[] = {
      {"defaults, quadratic", {"6", "7", "1", "50", "2", "6"}, DispersionRelation::Quadratic, 160, 200},
      {"linear, fewer waves", {"6", "7", "1", "12.5", "2", "6"}, DispersionRelation::Linear, 97, 150},
      {"both signs of k", {"-3", "2.5", "0.7", "20", "1", "6"}, DispersionRelation::Quadratic, 120, 301},
  };
  for (const Case& c : cases) {
    SimulationState s = FromTexts(c.texts, c.dispersion);
    initViewWindow(s, Amplitudes::Gauss);
    const FrameSet exact = ExactGaussianFrames(s, c.clientWidth, c.clientHeight, c.dispersion == DispersionRelation::Linear);
    FakeComputeHost host(c.clientWidth, c.clientHeight, c.dispersion == DispersionRelation::Linear);
    const std::shared_ptr<const ComputedRun> run =
        computeRun(s, {c.clientWidth, c.clientHeight, c.dispersion, Amplitudes::Gauss}, host);
    const FrameSet& frames = run->frames;
    ASSERT_EQ(frames.size(), exact.size()) << c.name;
    // A row may round the other way where the exact value lies within the run's few
    // last bits of a half pixel.
    int differing = 0;
    for (size_t j = 0; j < exact.size(); ++j)
      for (size_t i = 0; i < exact[j].size(); ++i) {
        ASSERT_LE(std::abs(frames[j][i] - exact[j][i]), 1) << c.name << ", frame " << j << ", column " << i;
        differing += frames[j][i] != exact[j][i];
      }
    EXPECT_EQ(differing, 0) << c.name;
  }
}

// The Gaussian packet by the program's own arithmetic, one column after another: each
// term's sine and cosine times its weight, then added, everything checked.
std::string SequentialGaussian(const SimulationState& s, test::SequentialRun& out, int32_t clientWidth,
                               int32_t clientHeight, bool linear) {
  const std::vector<Extended> w = amplitudeWeights(s, Amplitudes::Gauss, *waveNumbers(s));
  return test::SequentialComputeSet(s, out, clientWidth, clientHeight, linear, unitPhasor, &w);
}

// Every path of the parallel computation (the kernel's pairs, the term-by-term fallback
// for a phase of 0, the checked column for an overflow) weighs its terms alike.
TEST(Amplitudes, ParallelGaussianEqualsTheOneAfterAnotherOrder) {
  struct Scenario {
    const char* name;
    ParameterTexts texts;
    bool linear;
    int32_t clientWidth, clientHeight;
  };
  const Scenario scenarios[] = {
      {"quadratic, x = 0 in the middle column", {"6", "7", "1", "50", "3", "6"}, false, 300, 480},
      {"linear, odd width", {"6", "7", "1", "50", "2", "6"}, true, 257, 300},
      {"negative kMin", {"-6", "7", "1", "50", "1", "6"}, false, 200, 300},
      {"phase overflow in the second frame", kInitialParameterTexts, true, 300, 200},
  };
  for (const Scenario& sc : scenarios) {
    for (unsigned workers : {1u, 2u, 3u}) {
      SimulationState s = FromTexts(sc.texts, RelationOf(sc.linear));
      const bool overflows = std::string(sc.name).find("overflow") != std::string::npos;
      if (overflows) test::SetUpPhaseOverflow(s);
      initViewWindow(s, Amplitudes::Gauss);
      if (overflows) s.drift = s.xMax;
      test::SequentialRun expected;
      const std::string expectedError = SequentialGaussian(s, expected, sc.clientWidth, sc.clientHeight, sc.linear);
      FakeComputeHost host(sc.clientWidth, sc.clientHeight, sc.linear);
      std::string error;
      std::shared_ptr<const ComputedRun> run;
      try {
        run = computeRun(s, {sc.clientWidth, sc.clientHeight, RelationOf(sc.linear), Amplitudes::Gauss}, host,
                         workers, &run);
      } catch (const std::exception& e) {
        error = e.what();
      }
      SCOPED_TRACE(std::string(sc.name) + ", workers " + std::to_string(workers));
      EXPECT_EQ(error, expectedError);
      EXPECT_EQ(error.empty(), !overflows);
      ASSERT_NE(run, nullptr);  // or as far as it came
      EXPECT_EQ(run->frames, expected.frames);
      EXPECT_EQ(run->simTime, expected.simTime);
      EXPECT_EQ(run->view.xMin, expected.xMin);
    }
  }
}

// Frame 0 of the defaults at 1920 x 1080: the peak stands at half the height, where
// y = (sum of the weights)^2; away from it the Gaussian packet lies flat at y = 0 where
// equal amplitudes have their side lobes; under the quadratic relation it still spreads.
TEST(Amplitudes, GaussianPacketPeaksAtHalfHeightWithoutSideLobesAndSpreads) {
  constexpr int32_t clientWidth = 1920, clientHeight = 1080;
  const auto run = [](Amplitudes amplitudes) {
    SimulationState s = Defaults();
    initViewWindow(s, amplitudes);
    WindowlessHost host;
    return computeRun(s, {clientWidth, clientHeight, DispersionRelation::Quadratic, amplitudes}, host)->frames;
  };
  const FrameSet gauss = run(Amplitudes::Gauss);
  const FrameSet equal = run(Amplitudes::Equal);
  constexpr int32_t kZeroRow = clientHeight / 2 + clientHeight / 3;  // valueToRow(0)
  EXPECT_EQ(gauss[0][clientWidth / 2], clientHeight / 2);
  EXPECT_EQ(equal[0][clientWidth / 2], 525);
  // Beyond a fifth of the width from the peak (the Gaussian packet's |ψ|² falls below half a
  // row there): lobes up to y = 4 with equal amplitudes (rows from 899), nothing with
  // Gaussian ones.
  const auto far = [&](int32_t i) { return std::abs(i - clientWidth / 2) > clientWidth / 5; };
  int farColumns = 0, equalLobes = 0;
  for (int32_t i = 0; i < clientWidth; ++i) {
    if (!far(i)) continue;
    ++farColumns;
    EXPECT_EQ(gauss[0][i], kZeroRow) << "column " << i;
    equalLobes += equal[0][i] < kZeroRow;
  }
  EXPECT_GT(equalLobes, farColumns / 2);
  // Columns above half the peak's height: more in the last frame than in frame 0.
  const auto width = [&](const FrameRow& row) {
    const int32_t peak = *std::min_element(row.begin(), row.end());
    return std::count_if(row.begin(), row.end(), [&](int32_t r) { return r < (peak + kZeroRow) / 2; });
  };
  EXPECT_GT(width(gauss.back()), width(gauss[0]) * 3 / 2);
}

}  // namespace
}  // namespace ondrova
