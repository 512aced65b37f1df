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

#include "SimulationState.h"

namespace ondrova {

// The distinct columns in 0 .. clientWidth - 1 of the ticks of frame s.nextFrame, increasing.
// Reuses the capacity of out, so drawing a frame allocates nothing.
void visibleTickColumns(const SimulationState& s, int32_t clientWidth, std::vector<int32_t>& out);

}  // namespace ondrova
