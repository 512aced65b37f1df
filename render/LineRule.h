// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pixels of a line segment, computed directly inside a clip box. The segment from
// (x0, y0) to (x1, y1) includes its start point and excludes its end point. Along the
// major axis step i (0 <= i < n, n = the larger of |dx| and |dy|) lies the pixel whose
// minor offset is floor((2 i m + n) / (2 n)), m being the smaller of |dx| and |dy|:
// the ideal line rounded to the nearest pixel, halves away from the start. Any int32
// end points are allowed; the steps outside the box are skipped arithmetically, so the
// work is bounded by the size of the box, never by the length of the segment.

#include <algorithm>
#include <cstdint>

namespace ondrova::render {

struct ClipBox {  // inclusive bounds
  int64_t minX, minY, maxX, maxY;
};

namespace line_rule_detail {

__extension__ typedef __int128 Wide;

inline Wide floorDiv(Wide a, Wide b) {  // b > 0
  Wide q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}
inline Wide ceilDiv(Wide a, Wide b) { return -floorDiv(-a, b); }

}  // namespace line_rule_detail

// Calls plot(x, y) for each pixel of the segment inside the box, from the start on.
template <class Plot>
void rasterLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const ClipBox& box, Plot&& plot) {
  using line_rule_detail::ceilDiv;
  using line_rule_detail::floorDiv;
  using line_rule_detail::Wide;

  const int64_t dx = int64_t{x1} - x0;
  const int64_t dy = int64_t{y1} - y0;
  const int64_t adx = dx < 0 ? -dx : dx;
  const int64_t ady = dy < 0 ? -dy : dy;
  if (adx == 0 && ady == 0) return;

  const bool xMajor = adx >= ady;
  const int64_t n = xMajor ? adx : ady;     // steps along the major axis
  const int64_t m = xMajor ? ady : adx;     // total offset along the minor axis
  const int64_t major0 = xMajor ? x0 : y0;
  const int64_t minor0 = xMajor ? y0 : x0;
  const int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int64_t minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const int64_t majorLo = xMajor ? box.minX : box.minY;
  const int64_t majorHi = xMajor ? box.maxX : box.maxY;
  const int64_t minorLo = xMajor ? box.minY : box.minX;
  const int64_t minorHi = xMajor ? box.maxY : box.maxX;

  // Steps whose major coordinate lies in the box.
  Wide first = 0;
  Wide last = n - 1;
  if (majorStep > 0) {
    first = std::max<Wide>(first, majorLo - major0);
    last = std::min<Wide>(last, majorHi - major0);
  } else {
    first = std::max<Wide>(first, major0 - majorHi);
    last = std::min<Wide>(last, major0 - majorLo);
  }

  // Steps whose minor offset k lies in [kLo, kHi].
  const Wide kLo = minorStep > 0 ? Wide{minorLo} - minor0 : Wide{minor0} - minorHi;
  const Wide kHi = minorStep > 0 ? Wide{minorHi} - minor0 : Wide{minor0} - minorLo;
  if (m == 0) {
    if (kLo > 0 || kHi < 0) return;
  } else {
    // k(i) >= kLo  <=>  2 i m >= 2 n kLo - n;  k(i) <= kHi  <=>  2 i m < 2 n (kHi + 1) - n.
    first = std::max(first, ceilDiv(2 * Wide{n} * kLo - n, 2 * Wide{m}));
    last = std::min(last, ceilDiv(2 * Wide{n} * (kHi + 1) - n, 2 * Wide{m}) - 1);
  }
  if (first > last) return;

  // Walk the visible steps incrementally: k and the remainder r of (2 i m + n) / (2 n).
  const Wide numerator = 2 * first * m + n;
  const Wide kFirst = floorDiv(numerator, 2 * Wide{n});
  int64_t r = static_cast<int64_t>(numerator - kFirst * 2 * n);
  int64_t k = static_cast<int64_t>(kFirst);
  const int64_t twoN = 2 * n;
  const int64_t twoM = 2 * m;
  for (int64_t i = static_cast<int64_t>(first); i <= static_cast<int64_t>(last); ++i) {
    const int64_t major = major0 + majorStep * i;
    const int64_t minor = minor0 + minorStep * k;
    if (xMajor) {
      plot(major, minor);
    } else {
      plot(minor, major);
    }
    r += twoM;
    if (r >= twoN) {
      r -= twoN;
      ++k;
    }
  }
}

}  // namespace ondrova::render
