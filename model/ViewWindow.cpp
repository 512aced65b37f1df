// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewWindow.h"

#include <cstring>

namespace ondrova {

Extended minusHundredPi() {
  // Sign negative, biased exponent $4007, significand $9D1462CEAA19D7B9.
  static const Extended c = [] {
    // Fills the value from its 80-bit layout: the first 8 bytes are the significand, the next 2
    // the sign and exponent, and any bytes past 10 stay zero.
    Extended v = 0;
    const uint64_t significand = 0x9D1462CEAA19D7B9ULL;
    const uint16_t signExponent = 0x8000 | 0x4007;
    unsigned char bytes[sizeof(Extended)] = {};
    std::memcpy(bytes, &significand, 8);
    std::memcpy(bytes + 8, &signExponent, 2);
    std::memcpy(&v, bytes, sizeof v);
    return v;
  }();
  return c;
}

// The vertical scale is made for a peak of waveCount.
void initViewWindow(SimulationState& s) { initViewWindowScaled(s, s.waveCount); }

void initViewWindowScaled(SimulationState& s, Extended peak) {
  // The window is symmetric about 0 and its width depends only on kMin.
  s.xMin = div(minusHundredPi(), s.kMin);
  s.xMax = -s.xMin;
  s.yMax = mul(mul(peak, 1.5L), peak);
}

Extended columnToWorld(const ViewEdges& s, int32_t i, int32_t clientWidth) {
  const Extended d = sub(s.xMax, s.xMin);
  const Extended p = mul(static_cast<Extended>(i), d);
  const Extended q = div(p, static_cast<Extended>(clientWidth));
  return add(q, s.xMin);
}

int32_t worldToColumn(const ViewEdges& s, Extended x, int32_t clientWidth) {
  const Extended a = sub(x, s.xMin);
  const Extended b = mul(static_cast<Extended>(clientWidth), a);
  const Extended d = sub(s.xMax, s.xMin);
  // Example: xMin -10, xMax 10, 200 columns, x = 0 gives 200·10/20 = 100.
  const Extended r = div(b, d);
  return roundToPixel(r);
}

int32_t valueToRow(const ViewEdges& s, Extended y, int32_t clientHeight) {
  const Extended a = sub(s.yMax, y);
  const Extended b = mul(static_cast<Extended>(clientHeight), a);
  const Extended d = mul(s.yMax, 2.0L);
  const Extended r = div(b, d);
  if (std::isnan(r)) raiseInvalid();
  // Values beyond the int64_t range skip the offset and go straight to pixel rounding.
  if (r >= kTwoPow63 || r < -kTwoPow63) return roundToPixel(r);
  const int64_t t = round64(r);
  // Rows are moved down by a third of the height: yMax 2, y 0, height 300 gives r = 150, t = 150,
  // row 250.
  const int64_t third = clientHeight / 3;
  // Adding the third would overflow int64_t, so the result is the largest row.
  if (t > std::numeric_limits<int64_t>::max() - third) return std::numeric_limits<int32_t>::max();
  return clampToPixel(t + third);
}

}  // namespace ondrova
