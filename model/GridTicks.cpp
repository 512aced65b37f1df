// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridTicks.h"

#include "ViewWindow.h"

namespace ondrova {

namespace {

// Ticks are counted with an integer k that converts to extended exactly.
constexpr uint64_t kLastTick = uint64_t{1} << 62;

struct TickRow {
  Extended x0, step, xMax;
  ViewEdges view;
  int32_t clientWidth;

  Extended tickX(uint64_t k) const { return x0 + static_cast<Extended>(k) * step; }

  // worldToColumn without errors: the drawing reports none, and a NaN column is no column.
  bool column(uint64_t k, int32_t& column) const {
    const Extended r = (static_cast<Extended>(clientWidth) * (tickX(k) - view.xMin)) / (view.xMax - view.xMin);
    if (std::isnan(r)) return false;
    column = roundToPixel(r);
    return true;
  }

  // The last tick of the row: every tick 1 .. k lies at or left of xMax. Along the
  // row x moves monotonically, so the test of the whole prefix is a test of its end.
  uint64_t lastTick() const {
    if (!(tickX(1) <= xMax)) return 0;
    if (!(step > 0)) return kLastTick;  // x never grows: the row never ends
    uint64_t lo = 1, hi = kLastTick;    // tickX(lo) <= xMax
    if (tickX(hi) <= xMax) return hi;
    while (hi - lo > 1) {
      const uint64_t mid = lo + (hi - lo) / 2;
      (tickX(mid) <= xMax ? lo : hi) = mid;
    }
    return lo;
  }

  // The first k in [lo, hi] whose column exceeds `than`, or hi + 1. Columns never
  // decrease with k: x and the window width move in the same direction.
  uint64_t firstColumnAbove(int32_t than, uint64_t lo, uint64_t hi) const {
    int32_t c;
    if (lo > hi) return hi + 1;
    if (column(lo, c) && c > than) return lo;
    if (!column(hi, c) || c <= than) return hi + 1;
    while (hi - lo > 1) {  // column(lo) <= than < column(hi)
      const uint64_t mid = lo + (hi - lo) / 2;
      (column(mid, c) && c > than ? hi : lo) = mid;
    }
    return hi;
  }
};

}  // namespace

void visibleTickColumns(const ViewEdges& view, Extended drift, int32_t j, int32_t clientWidth,
                        std::vector<int32_t>& out) {
  out.clear();
  const TickRow row{view.xMin - static_cast<Extended>(j) * drift, (view.xMax - view.xMin) / 10, view.xMax, view,
                    clientWidth};
  if (!std::isfinite(row.x0) || !std::isfinite(row.step) || clientWidth <= 0) return;
  const uint64_t last = row.lastTick();
  uint64_t k = row.firstColumnAbove(-1, 0, last);
  int32_t column;
  while (k <= last && row.column(k, column) && column < clientWidth) {
    out.push_back(column);
    k = (k < last && row.column(k + 1, column) && column > out.back())
            ? k + 1
            : row.firstColumnAbove(out.back(), k + 1, last);
  }
}

}  // namespace ondrova
