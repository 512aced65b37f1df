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
  Extended kMin = 0;
  Extended kMax = 0;
  Extended waveNumberStep = 0;
  Extended omegaMin = 0;
  Extended omegaMax = 0;
  Extended proportionality = 0;
  Extended waveCount = 0;
  Extended duration = 0;
  Extended framesPerSecond = 0;
  Extended simTime = 0;
  Extended drift = 0;
  Extended xMin = 0;
  Extended xMax = 0;
  Extended yMax = 0;
  int32_t nextFrame = 0;
  FrameSet frames;
  bool paused = false;
  // The real part, the velocity markers and what they need (Teaching.h).
  TeachingState teaching;
};

// The wave numbers of the state's sums.
inline WaveNumberSequence waveNumbersOf(const SimulationState& s) { return {s.kMin, s.kMax, s.waveNumberStep}; }

}  // namespace ondrova
