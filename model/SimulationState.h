// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulation state shared by the model, the drawing and the main window, in the
// order of declaration of the main window's unit. The back buffer is a platform
// bitmap and so is held by the window, not here.

#include <cstdint>
#include <vector>

#include "Extended.h"
#include "Teaching.h"
#include "WaveNumberSequence.h"

namespace ondrova {

using FrameRow = std::vector<int32_t>;
using FrameSet = std::vector<FrameRow>;  // one row per frame, one pixel row per column

struct SimulationState {
  Extended KMin = 0;
  Extended KMax = 0;
  Extended DK = 0;
  Extended WMin = 0;
  Extended WMax = 0;
  Extended Prop = 0;
  Extended NWaves = 0;
  Extended Dur = 0;
  Extended Res = 0;
  Extended SimTime = 0;
  Extended Drift = 0;
  Extended XMin = 0;
  Extended XMax = 0;
  Extended YMax = 0;
  int32_t Frame = 0;
  FrameSet Sets;
  bool Paused = false;
  // The real part, the velocity markers and what they need (Teaching.h).
  TeachingState Teaching;
};

// The wave numbers of the state's sums.
inline WaveNumberSequence waveNumbersOf(const SimulationState& s) { return {s.KMin, s.KMax, s.DK}; }

}  // namespace ondrova
