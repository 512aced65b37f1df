// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parameters of a run as the panel's update writes them, the values derived from
// them, and the view window the start sets up for the next run. What a run computed is
// a value of its own (ComputedRun.h); how it is shown is the player's.

#include <cstdint>
#include <vector>

#include "Extended.h"
#include "WaveNumberSequence.h"

namespace ondrova {

using FrameRow = std::vector<int32_t>;
using FrameSet = std::vector<FrameRow>;  // one row per frame, one pixel row per column

struct SimulationState {
  Extended kMin = 0;
  Extended kMax = 0;
  Extended waveNumberStep = 0;
  Extended omegaMin = 0;
  Extended omegaMax = 0;
  Extended proportionality = 0;
  Extended waveCount = 0;
  Extended duration = 0;
  Extended framesPerSecond = 0;
  Extended drift = 0;
  // Frame 0's view window and the vertical scale of the next run (initViewWindow).
  Extended xMin = 0;
  Extended xMax = 0;
  Extended yMax = 0;
};

// The wave numbers of the state's sums.
inline WaveNumberSequence waveNumbersOf(const SimulationState& s) { return {s.kMin, s.kMax, s.waveNumberStep}; }

}  // namespace ondrova
