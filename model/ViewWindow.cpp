// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewWindow.h"

#include <cstring>

namespace ondrova {

Extended MinusHundredPi() {
  // Sign negative, biased exponent $4007, significand $9D1462CEAA19D7B9.
  static const Extended c = [] {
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

void InitViewWindow(SimulationState& s) { InitViewWindowScaled(s, s.NWaves); }

void InitViewWindowScaled(SimulationState& s, Extended peak) {
  s.XMin = Div(MinusHundredPi(), s.KMin);
  s.XMax = -s.XMin;
  s.YMax = Mul(Mul(peak, 1.5L), peak);
  s.Frame = 0;
}

Extended Lx(const ViewEdges& s, int32_t i, int32_t CW) {
  const Extended d = Sub(s.XMax, s.XMin);
  const Extended p = Mul(static_cast<Extended>(i), d);
  const Extended q = Div(p, static_cast<Extended>(CW));
  return Add(q, s.XMin);
}

int32_t Sx(const ViewEdges& s, Extended x, int32_t CW) {
  const Extended a = Sub(x, s.XMin);
  const Extended b = Mul(static_cast<Extended>(CW), a);
  const Extended d = Sub(s.XMax, s.XMin);
  const Extended r = Div(b, d);
  return RoundToPixel(r);
}

int32_t Sy(const ViewEdges& s, Extended y, int32_t CH) {
  const Extended a = Sub(s.YMax, y);
  const Extended b = Mul(static_cast<Extended>(CH), a);
  const Extended d = Mul(s.YMax, 2.0L);
  const Extended r = Div(b, d);
  if (std::isnan(r)) RaiseInvalid();
  if (r >= kTwoPow63 || r < -kTwoPow63) return RoundToPixel(r);
  const int64_t t = Round64(r);
  const int64_t third = CH / 3;
  if (t > std::numeric_limits<int64_t>::max() - third) return std::numeric_limits<int32_t>::max();
  return ClampToPixel(t + third);
}

}  // namespace ondrova
