// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view window of a run and the mappings between world and pixel coordinates.
// clientWidth and clientHeight are the client size at the moment of the call; they are never cached.

#include <cstdint>

#include "SimulationState.h"

namespace ondrova {

// The extended value nearest to -100*pi, bit for bit.
Extended minusHundredPi();

// Centres the window on x = 0, 200*pi/|kMin| wide; sets the vertical scale.
// On an error the failing variable and every later one keep their values.
void initViewWindow(SimulationState& s);
// The same with the vertical scale made for a packet whose frame 0 peaks at peak^2:
// yMax = (peak * 1.5) * peak, where initViewWindow puts waveCount.
void initViewWindowScaled(SimulationState& s, Extended peak);

// The window a mapping works on: the state's, or a frame's own during the computation.
struct ViewEdges {
  Extended xMin = 0;
  Extended xMax = 0;
  Extended yMax = 0;
};

inline ViewEdges edgesOf(const SimulationState& s) { return {s.xMin, s.xMax, s.yMax}; }

Extended columnToWorld(const ViewEdges& v, int32_t i, int32_t clientWidth);
int32_t worldToColumn(const ViewEdges& v, Extended x, int32_t clientWidth);
int32_t valueToRow(const ViewEdges& v, Extended y, int32_t clientHeight);

inline Extended columnToWorld(const SimulationState& s, int32_t i, int32_t clientWidth) { return columnToWorld(edgesOf(s), i, clientWidth); }
inline int32_t worldToColumn(const SimulationState& s, Extended x, int32_t clientWidth) { return worldToColumn(edgesOf(s), x, clientWidth); }
inline int32_t valueToRow(const SimulationState& s, Extended y, int32_t clientHeight) { return valueToRow(edgesOf(s), y, clientHeight); }

}  // namespace ondrova
