// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the distance ticks of a frame fall: tick k lies at x0 + k * step, with
// step = (xMax - xMin) / 10 and x0 = xMin - j * drift in frame j, and the row of ticks ends
// at the first tick beyond xMax (tick 0 always counts). Only the columns inside the
// client area matter, and they are found directly: a view that has drifted millions
// of ticks to the right, or a step below the resolution of x, costs no more than the
// visible ticks themselves.

#include <cstdint>
#include <vector>

#include "ComputedRun.h"
#include "ViewWindow.h"

namespace ondrova {

// The distinct columns in 0 .. clientWidth - 1 of the ticks of frame j, increasing, for a run
// whose grid is drawn against the window view (a run's: the window one past its last
// frame) and whose view drifts by drift per frame. Reuses the capacity of out, so drawing
// a frame allocates nothing.
void visibleTickColumns(const ViewEdges& view, Extended drift, int32_t j, int32_t clientWidth,
                        std::vector<int32_t>& out);
// Of frame j of a run. In the lab frame the ticks stand still: those of frame 0's window,
// which each step of whole widths (ten ticks each) maps onto themselves.
inline void visibleTickColumns(const ComputedRun& run, int32_t j, int32_t clientWidth, std::vector<int32_t>& out) {
  if (run.clock.lab) return visibleTickColumns(ViewEdges{run.clock.xMin, run.clock.xMax, run.view.yMax}, 0, 0, clientWidth, out);
  visibleTickColumns(run.view, run.drift(), j, clientWidth, out);
}

}  // namespace ondrova
