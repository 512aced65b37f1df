// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The view window of a run and the mappings between world and pixel coordinates.
// CW and CH are the client size at the moment of the call; they are never cached.

#include <cstdint>

#include "SimulationState.h"

namespace ondrova {

// The extended value nearest to -100*pi, bit for bit.
Extended MinusHundredPi();

// Centres the window on x = 0, 200*pi/|KMin| wide; sets the vertical scale; Frame := 0.
// On an error the failing variable and every later one keep their values.
void InitViewWindow(SimulationState& s);
// The same with the vertical scale made for a packet whose frame 0 peaks at peak^2:
// YMax = (peak * 1.5) * peak, where InitViewWindow puts NWaves.
void InitViewWindowScaled(SimulationState& s, Extended peak);

// The window a mapping works on: the state's, or a frame's own during the computation.
struct ViewEdges {
  Extended XMin = 0;
  Extended XMax = 0;
  Extended YMax = 0;
};

inline ViewEdges EdgesOf(const SimulationState& s) { return {s.XMin, s.XMax, s.YMax}; }

Extended Lx(const ViewEdges& v, int32_t i, int32_t CW);
int32_t Sx(const ViewEdges& v, Extended x, int32_t CW);
int32_t Sy(const ViewEdges& v, Extended y, int32_t CH);

inline Extended Lx(const SimulationState& s, int32_t i, int32_t CW) { return Lx(EdgesOf(s), i, CW); }
inline int32_t Sx(const SimulationState& s, Extended x, int32_t CW) { return Sx(EdgesOf(s), x, CW); }
inline int32_t Sy(const SimulationState& s, Extended y, int32_t CH) { return Sy(EdgesOf(s), y, CH); }

}  // namespace ondrova
