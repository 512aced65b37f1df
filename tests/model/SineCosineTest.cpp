// SPDX-License-Identifier: GPL-3.0-or-later
// The sine-cosine kernel against MPFR, and its targets against each other.

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "model/SineCosine.h"

namespace ondrova {
namespace {

// x = m * 2^(e-63) with a random 64-bit significand m, e uniform in [eMin, eMax).
std::vector<Extended> RandomArguments(std::mt19937_64& rng, int eMin, int eMax, size_t count) {
  std::uniform_int_distribution<int> exponent(eMin, eMax - 1);
  std::vector<Extended> out(count);
  for (Extended& x : out) {
    const uint64_t m = rng() | (uint64_t{1} << 63);
    x = std::ldexp(static_cast<Extended>(m), exponent(rng) - 63);
    if (rng() & 1) x = -x;
  }
  return out;
}

// Extended values nearest j*pi/4 for small and large j, with their neighbours, integers
// closest to multiples of pi/2, and the largest values below 2^63: where the reduction
// cancels most.
std::vector<Extended> HardArguments(std::mt19937_64& rng) {
  std::vector<Extended> out;
  mpfr_t pi, v;
  mpfr_inits2(400, pi, v, static_cast<mpfr_ptr>(nullptr));
  mpfr_const_pi(pi, MPFR_RNDN);
  std::vector<uint64_t> multiples;
  for (uint64_t j = 1; j <= 4000; ++j) multiples.push_back(j);
  for (int e = 13; e < 64; ++e) {
    for (int i = 0; i < 200; ++i) multiples.push_back((rng() >> (64 - e)) | (uint64_t{1} << (e - 1)));
  }
  for (uint64_t j : multiples) {
    mpfr_mul_ui(v, pi, j, MPFR_RNDN);
    mpfr_div_2ui(v, v, 2, MPFR_RNDN);
    const Extended x = mpfr_get_ld(v, MPFR_RNDN);
    if (!(x < kTwoPow63)) continue;
    Extended lo = x, hi = x;
    for (int k = 0; k < 3; ++k) {
      out.push_back(lo);
      out.push_back(-hi);
      lo = std::nextafter(lo, Extended{0});
      hi = std::nextafter(hi, kTwoPow63);
    }
  }
  // Numerators of the convergents of pi/2: integers p within about 1/q of q*pi/2, the
  // closest approaches there are, which the kernel reduces with its exact fallback.
  mpfr_div_2ui(v, pi, 1, MPFR_RNDN);
  uint64_t p0 = 0, p1 = 1;
  for (int i = 0; i < 60; ++i) {
    const uint64_t a = mpfr_get_ui(v, MPFR_RNDZ);
    uint64_t p2 = 0;
    if (__builtin_mul_overflow(a, p1, &p2) || __builtin_add_overflow(p2, p0, &p2) ||
        p2 >= (uint64_t{1} << 63))
      break;
    out.push_back(static_cast<Extended>(p2));
    out.push_back(-static_cast<Extended>(p2));
    p0 = p1;
    p1 = p2;
    mpfr_sub_ui(v, v, a, MPFR_RNDN);
    mpfr_ui_div(v, 1, v, MPFR_RNDN);
  }
  Extended top = kTwoPow63;
  for (int k = 0; k < 2000; ++k) {
    top = std::nextafter(top, Extended{0});
    out.push_back(top);
  }
  mpfr_clears(pi, v, static_cast<mpfr_ptr>(nullptr));
  return out;
}

struct ErrorFigures {
  double maxUlps = 0;
  size_t correctlyRounded = 0;
  size_t values = 0;
  Extended worstArgument = 0;
};

// Error of r against the exact e (at 256 bits) in ulps of the extended format there;
// correct when r is e rounded to extended.
void Score(Extended r, mpfr_t exact, mpfr_t diff, Extended x, ErrorFigures& f) {
  ++f.values;
  if (r == mpfr_get_ld(exact, MPFR_RNDN)) ++f.correctlyRounded;
  if (mpfr_zero_p(exact)) return;
  mpfr_set_ld(diff, r, MPFR_RNDN);
  mpfr_sub(diff, diff, exact, MPFR_RNDN);
  mpfr_mul_2si(diff, diff, 64 - mpfr_get_exp(exact), MPFR_RNDN);
  const double ulps = std::fabs(mpfr_get_d(diff, MPFR_RNDN));
  if (ulps > f.maxUlps) {
    f.maxUlps = ulps;
    f.worstArgument = x;
  }
}

void Print(const char* what, const char* range, const ErrorFigures& f) {
  std::printf("%-8s %-14s %8zu values: max error %.6f ulp, correctly rounded %.5f%% (worst at %.21Lg)\n",
              what, range, f.values, f.maxUlps,
              100.0 * static_cast<double>(f.correctlyRounded) / static_cast<double>(f.values),
              f.worstArgument);
}

TEST(SineCosine, WithinOneUlpOfMpfrOnOverAMillionArguments) {
  std::mt19937_64 rng(20261217);
  struct Range {
    const char* name;
    int eMin, eMax;
  };
  const Range ranges[] = {{"|x| < 1", -40, 0}, {"1 to 2^20", 0, 20}, {"2^20 to 2^40", 20, 40},
                          {"2^40 to 2^63", 40, 63}};
  std::vector<std::pair<const char*, std::vector<Extended>>> sets;
  for (const Range& r : ranges) sets.emplace_back(r.name, RandomArguments(rng, r.eMin, r.eMax, 250000));
  sets.emplace_back("near k*pi/4", HardArguments(rng));

  mpfr_t x, s, c, diff;
  mpfr_inits2(256, x, s, c, diff, static_cast<mpfr_ptr>(nullptr));
  size_t total = 0;
  ErrorFigures kernelAll, x87All;
  for (const auto& [name, args] : sets) {
    ErrorFigures kernel, x87;
    for (Extended a : args) {
      mpfr_set_ld(x, a, MPFR_RNDN);
      mpfr_sin_cos(s, c, x, MPFR_RNDN);
      Extended ks, kc, fs, fc;
      sineCosine(a, ks, kc);
      sineCosineX87(a, fs, fc);
      for (ErrorFigures* f : {&kernel, &kernelAll}) {
        Score(ks, s, diff, a, *f);
        Score(kc, c, diff, a, *f);
      }
      for (ErrorFigures* f : {&x87, &x87All}) {
        Score(fs, s, diff, a, *f);
        Score(fc, c, diff, a, *f);
      }
    }
    total += args.size();
    Print("kernel", name, kernel);
    Print("fsincos", name, x87);
    EXPECT_LT(kernel.maxUlps, 1.0) << name << ", worst at " << static_cast<double>(kernel.worstArgument);
  }
  Print("kernel", "all", kernelAll);
  Print("fsincos", "all", x87All);
  mpfr_clears(x, s, c, diff, static_cast<mpfr_ptr>(nullptr));

  EXPECT_GE(total, 1000000u);
  EXPECT_LT(kernelAll.maxUlps, 1.0);
  // Not correctly rounded only where the true value lies within about 2^-80 of a tie.
  EXPECT_GE(static_cast<double>(kernelAll.correctlyRounded), 0.9999 * static_cast<double>(kernelAll.values));
}

TEST(SineCosine, SpecialArguments) {
  const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
  const Extended inf = std::numeric_limits<Extended>::infinity();
  const Extended below = std::nextafter(kTwoPow63, Extended{0});
  struct Case {
    Extended x, s, c;
  };
  const Case cases[] = {
      {0, 0, 1},
      {kTwoPow63, 0, 0},
      {-kTwoPow63, 0, 0},
      {1e4000L, 0, 0},
      {std::numeric_limits<Extended>::max(), 0, 0},
      {1e-4000L, 1e-4000L, 1},  // below what two doubles hold
      {-0x1p-970L, -0x1p-970L, 1},
      {0x1p-40L, 0x1p-40L, 1},
  };
  for (const Case& c : cases) {
    Extended s = -9, co = -9;
    sineCosine(c.x, s, co);
    EXPECT_EQ(s, c.s) << static_cast<double>(c.x);
    EXPECT_EQ(co, c.c) << static_cast<double>(c.x);
  }
  Extended s = 0, co = 0;
  sineCosine(-0.0L, s, co);
  EXPECT_TRUE(std::signbit(s));
  sineCosine(below, s, co);
  EXPECT_NE(s, 0);
  EXPECT_NEAR(static_cast<double>(s * s + co * co), 1.0, 1e-15);
  for (Extended x : {nan, inf, -inf}) {
    sineCosine(x, s, co);
    EXPECT_TRUE(std::isnan(s) && std::isnan(co)) << static_cast<double>(x);
  }
}

// Runs the kernel over args on target t; checks the regularity it reports.
std::vector<double> RunOn(SineCosineTarget t, const std::vector<Extended>& args) {
  const size_t n = args.size();
  std::vector<double> h(n), l(n), out(4 * n);
  for (size_t i = 0; i < n; ++i) splitPhase(args[i], h[i], l[i]);
  const bool regular = sineCosineDDOn(t, h.data(), l.data(), n, out.data(), out.data() + n,
                                      out.data() + 2 * n, out.data() + 3 * n);
  EXPECT_EQ(regular, splitsAreRegular(h.data(), n)) << sineCosineTargetName(t);
  return out;
}

TEST(SineCosine, EveryTargetGivesTheSameBits) {
  std::mt19937_64 rng(7);
  std::vector<Extended> args = HardArguments(rng);
  for (int e = -40; e < 63; e += 3) {
    const std::vector<Extended> more = RandomArguments(rng, e, e + 3, 3000);
    args.insert(args.end(), more.begin(), more.end());
  }
  args.push_back(std::numeric_limits<Extended>::quiet_NaN());
  args.push_back(kTwoPow63);
  args.push_back(0);
  args.push_back(1);  // an odd count leaves a partial vector at the end

  const std::vector<double> reference = RunOn(SineCosineTarget::kBaseline, args);
  // Every length from 1 to 20 over regular arguments, then with one irregular among them:
  // whole vectors, the rest, and short arrays.
  for (SineCosineTarget t : supportedSineCosineTargets()) {
    for (size_t n = 1; n <= 20; ++n) {
      std::vector<Extended> few(args.begin() + 1000, args.begin() + 1000 + static_cast<long>(n));
      const std::vector<double> expected = RunOn(SineCosineTarget::kBaseline, few);
      EXPECT_EQ(RunOn(t, few), expected) << sineCosineTargetName(t) << ", " << n << " values";
      few[n - 1] = kTwoPow63;
      RunOn(t, few);
    }
  }
  const std::vector<SineCosineTarget> targets = supportedSineCosineTargets();
  std::printf("targets on this CPU:");
  for (SineCosineTarget t : targets) std::printf(" %s", sineCosineTargetName(t));
  std::printf("\n");
  for (SineCosineTarget t : targets) {
    const std::vector<double> out = RunOn(t, args);
    size_t differing = 0;
    for (size_t i = 0; i < out.size(); ++i) {
      // Bit for bit; a NaN only as a NaN, as the order of the operands decides which
      // NaN an operation passes on (and the frame loop only asks whether it is one).
      const bool same = std::isnan(reference[i]) ? std::isnan(out[i])
                                                 : std::memcmp(&out[i], &reference[i], sizeof(double)) == 0;
      if (!same && ++differing <= 8) {
        ADD_FAILURE() << sineCosineTargetName(t) << " differs at " << static_cast<double>(args[i % args.size()])
                      << ": " << out[i] << " against " << reference[i];
      }
    }
    EXPECT_EQ(differing, 0u) << sineCosineTargetName(t);
  }
}

TEST(SineCosine, ForcingATargetSwitchesTheKernel) {
  for (SineCosineTarget t : supportedSineCosineTargets()) {
    ASSERT_TRUE(forceSineCosineTarget(t));
    EXPECT_EQ(activeSineCosineTarget(), t);
    Extended s, c;
    sineCosine(1, s, c);
    EXPECT_EQ(s, 0.841470984807896506653L);
  }
  resetSineCosineTarget();
}

}  // namespace
}  // namespace ondrova
