// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "model/Extended.h"

namespace ondrova {
namespace {

// This is the largest finite Extended, used to force overflow.
constexpr Extended kMax = std::numeric_limits<Extended>::max();

// Returns what() of a FloatError, or "" when f returns normally; other exceptions pass through.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FloatError& e) {
    return e.what();
  }
  return "";
}

TEST(CheckedArithmetic, RaisesThePlatformErrors) {
  struct Case {
    const char* name;
    std::function<void()> op;
    std::string error;
  };
  // round64 and ceil64 raise at 2^63 but not at -2^63, since int64_t holds -2^63 to 2^63 - 1. An
  // underflow to a subnormal raises nothing.
  const Case cases[] = {
      {"1/0", [] { div(1, 0); }, "Floating point division by zero"},
      {"-1/0", [] { div(-1, 0); }, "Floating point division by zero"},
      {"0/0", [] { div(0, 0); }, "Invalid floating point operation"},
      {"max*2", [] { mul(kMax, 2); }, "Floating point overflow"},
      {"max+max", [] { add(kMax, kMax); }, "Floating point overflow"},
      {"-max-max", [] { sub(-kMax, kMax); }, "Floating point overflow"},
      {"1/tiny", [] { div(1, std::numeric_limits<Extended>::denorm_min()); }, "Floating point overflow"},
      {"sqrt(-1)", [] { sqrt(-1); }, "Invalid floating point operation"},
      {"nan+1", [] { add(std::numeric_limits<Extended>::quiet_NaN(), 1); }, "Invalid floating point operation"},
      {"round 2^63", [] { round64(kTwoPow63); }, "Invalid floating point operation"},
      {"ceil 2^63", [] { ceil64(kTwoPow63); }, "Invalid floating point operation"},
      {"underflow is silent", [] { mul(std::numeric_limits<Extended>::min(), 0.5L); }, ""},
      {"round -2^63 fits", [] { round64(-kTwoPow63); }, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.op), c.error) << c.name;
}

TEST(Rounding, TiesGoToEven) {
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, 383.5 and 384.5 both to 384.
  const std::pair<Extended, int64_t> cases[] = {
      {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {384.5L, 384}, {383.5L, 384}, {0.49L, 0}};
  for (auto [x, expected] : cases) EXPECT_EQ(round64(x), expected) << static_cast<double>(x);
}

TEST(Rounding, CeilingOfProducts) {
  // 40.1 × 6 = 240.6 goes up to 241, while -0.1 × 6 = -0.6 goes up to 0.
  EXPECT_EQ(ceil64(mul(40.1L, 6)), 241);
  EXPECT_EQ(ceil64(mul(-0.1L, 6)), 0);
  EXPECT_EQ(ceil64(mul(-1, 6)), -6);
  EXPECT_EQ(ceil64(mul(40, 6)), 240);
}

TEST(Rounding, PixelsBeyond32BitsAreClampedOutsideEveryClientArea) {
  // Values beyond the int32_t range are clamped to its ends, whereas NaN raises an invalid
  // operation.
  EXPECT_EQ(roundToPixel(2147483647.0L), 2147483647);
  EXPECT_EQ(roundToPixel(-2147483648.0L), -2147483648LL);
  EXPECT_EQ(roundToPixel(1e12L), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(roundToPixel(-1e30L), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ErrorOf([] { roundToPixel(std::numeric_limits<Extended>::quiet_NaN()); }),
            "Invalid floating point operation");
}

}  // namespace
}  // namespace ondrova
