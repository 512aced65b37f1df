// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one real type of the model and its checked arithmetic.
//
// Every real is the x87 80-bit extended format. The checked operations raise the
// platform's floating-point errors from their operands and result (never from the
// status flags, which the optimiser may move), so an error is always the one met
// first in the written order.

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "ModelError.h"

namespace ondrova {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Extended must be the x87 80-bit format with a 64-bit significand");

inline constexpr Extended kTwoPow63 = 9223372036854775808.0L;
inline constexpr Extended kTwoPi = 2.0L * std::numbers::pi_v<long double>;

[[noreturn]] void raiseDivisionByZero();
[[noreturn]] void raiseOverflow();
[[noreturn]] void raiseInvalid();

// A result that is not finite although its operands were: overflow or invalid.
inline Extended checkResult(Extended r, Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) raiseInvalid();
  if (std::isnan(r)) raiseInvalid();
  if (std::isinf(r) && !std::isinf(a) && !std::isinf(b)) raiseOverflow();
  return r;
}

inline Extended add(Extended a, Extended b) { return checkResult(a + b, a, b); }
inline Extended sub(Extended a, Extended b) { return checkResult(a - b, a, b); }
inline Extended mul(Extended a, Extended b) { return checkResult(a * b, a, b); }

inline Extended div(Extended a, Extended b) {
  if (std::isnan(a) || std::isnan(b)) raiseInvalid();
  if (b == 0) {
    if (a == 0) raiseInvalid();
    raiseDivisionByZero();
  }
  return checkResult(a / b, a, b);
}

inline Extended sqrt(Extended a) {
  if (std::isnan(a) || a < 0) raiseInvalid();
  return std::sqrt(a);
}

// Nearest integer, ties to even; outside the 64-bit range or NaN is invalid.
inline int64_t round64(Extended x) {
  if (!(x >= -kTwoPow63 && x < kTwoPow63)) raiseInvalid();
  return std::llrint(x);
}

// Smallest integer not below x, as a 64-bit integer.
inline int64_t ceil64(Extended x) {
  if (std::isnan(x)) raiseInvalid();
  const Extended c = std::ceil(x);
  if (!(c >= -kTwoPow63 && c < kTwoPow63)) raiseInvalid();
  return static_cast<int64_t>(c);
}

// A pixel coordinate: exact wherever it fits in 32 bits; anything beyond lies far
// outside every client area and is clamped to the nearest 32-bit bound, so no
// drawing or index arithmetic ever wraps around.
inline int32_t clampToPixel(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

// Round to a pixel: NaN is invalid; finite values beyond the 64-bit range are
// clamped like any other coordinate outside 32 bits.
inline int32_t roundToPixel(Extended x) {
  if (std::isnan(x)) raiseInvalid();
  if (x >= kTwoPow63) return std::numeric_limits<int32_t>::max();
  if (x < -kTwoPow63) return std::numeric_limits<int32_t>::min();
  return clampToPixel(round64(x));
}

}  // namespace ondrova
