// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sine and cosine of an extended argument, nearly correctly rounded to extended.
//
// The extended x is split exactly into two doubles, reduced by pi/2 in double-double
// and the two series evaluated in double-double on SIMD lanes; the double-double result
// is rounded to extended once. The kernel runs on AVX-512 or AVX2 where the CPU has
// them and on plain doubles elsewhere; every target uses fused multiply-adds in the same
// order, so every target gives the same bits.

#include <cmath>
#include <cstddef>
#include <vector>

#include "Extended.h"

namespace ondrova {

// Below this magnitude an extended does not split into two doubles; sin x rounds to x
// and cos x to 1 long before it.
inline constexpr Extended kSplitMin = 0x1p-960L;

// x split for the kernel: hi the double nearest x, lo the exact rest. |x| >= 2^63 is
// marked by hi = 2^64 and gives (0, 0); a NaN or infinite x gives NaN. False for a
// nonzero |x| below kSplitMin, which the kernel cannot take (sineCosine can).
inline bool splitPhase(Extended x, double& hi, double& lo) {
  const Extended a = std::fabs(x);
  if (a < kTwoPow63 && (a >= kSplitMin || a == 0)) {
    hi = static_cast<double>(x);
    lo = static_cast<double>(x - static_cast<Extended>(hi));
    return true;
  }
  hi = a < kSplitMin ? 0.0 : std::isfinite(x) ? 0x1p64 : std::numeric_limits<double>::quiet_NaN();
  lo = 0;
  return !(a < kSplitMin);
}

// The double-double hi + lo rounded once to extended.
inline Extended joinDD(double hi, double lo) {
  return static_cast<Extended>(hi) + static_cast<Extended>(lo);
}

// x split by plain conversion, for loops that check the splits afterwards with
// splitsAreRegular (or sineCosineDD's result).
inline void splitPhaseUnchecked(Extended x, double& hi, double& lo) {
  hi = static_cast<double>(x);
  lo = static_cast<double>(x - static_cast<Extended>(hi));
}

// Splits v into two doubles whose sum is v; false (and no split) when they cannot hold
// it: outside the double range, too small, or not finite.
inline bool splitExactly(Extended v, double& hi, double& lo) {
  const double h = static_cast<double>(v);
  const double l = static_cast<double>(v - static_cast<Extended>(h));
  if (!std::isfinite(h) || !std::isfinite(l) ||
      static_cast<Extended>(h) + static_cast<Extended>(l) != v)
    return false;
  hi = h;
  lo = l;
  return true;
}

// True when every hi[i] lies in [kSplitMin, 2^63): then splitPhaseUnchecked made the
// splits splitPhase would have made. False for a NaN.
inline bool splitsAreRegular(const double* hi, size_t n) {
  bool regular = true;
  for (size_t i = 0; i < n; ++i) {
    const double a = std::fabs(hi[i]);
    regular &= (a < 0x1p63) & (a >= 0x1p-960);
  }
  return regular;
}

// sin and cos of n split arguments, as double-doubles. Any n; the arrays need not be
// aligned. Returns splitsAreRegular(xHi, n), found on the way.
bool sineCosineDD(const double* xHi, const double* xLo, size_t n, double* sinHi, double* sinLo,
                  double* cosHi, double* cosLo);

// One argument: (sin x, cos x) rounded to extended; (0, 0) for finite |x| >= 2^63.
void sineCosine(Extended x, Extended& s, Extended& c);

// The x87 fsincos instruction, kept for comparison in tests and benchmarks: it reduces
// with a 66-bit pi and its results differ between CPU vendors.
inline void sineCosineX87(Extended x, Extended& s, Extended& c) {
  asm("fsincos" : "=t"(c), "=u"(s) : "0"(x));
}

// The code paths of the kernel. The environment variable ONDROVA_SINCOS_TARGET
// (baseline, avx2, avx512) forces one at start; tests and benchmarks force one with
// forceSineCosineTarget.
enum class SineCosineTarget { kBaseline, kAvx2, kAvx512 };

const char* sineCosineTargetName(SineCosineTarget t);
bool sineCosineTargetSupported(SineCosineTarget t);
std::vector<SineCosineTarget> supportedSineCosineTargets();
SineCosineTarget activeSineCosineTarget();
// Uses t from now on; false (and no change) when this CPU cannot run it.
bool forceSineCosineTarget(SineCosineTarget t);
// Back to the best target of this CPU (or the environment's choice).
void resetSineCosineTarget();

// The kernel on one given target, for benchmarks. t must be supported.
bool sineCosineDDOn(SineCosineTarget t, const double* xHi, const double* xLo, size_t n,
                    double* sinHi, double* sinLo, double* cosHi, double* cosLo);

}  // namespace ondrova
