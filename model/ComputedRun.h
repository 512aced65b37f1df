// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A computed run as a value: what it was computed from and for, its frames, the real
// part's rows, its view windows and its clock. computeRun (FrameSet.h) makes it once;
// nobody writes into it afterwards. It is shared as std::shared_ptr<const ComputedRun>,
// so that a save reads the run while it plays and two runs can be shown at once. How a
// run is shown (which frame, held or playing, which view) is not the run's business.

#include <cstdint>
#include <memory>
#include <vector>

#include "Amplitudes.h"
#include "Dispersion.h"
#include "Extended.h"
#include "SimulationState.h"
#include "Velocities.h"
#include "ViewFrame.h"
#include "ViewWindow.h"

namespace ondrova {

struct ComputedRun {
  // The parameters and derived values it was computed from, with frame 0's view window
  // and the vertical scale as the start set them.
  SimulationState parameters;
  DispersionRelation dispersion = DispersionRelation::Quadratic;
  Amplitudes amplitudes = Amplitudes::Equal;
  // The client area it was computed for, in device pixels.
  int32_t clientWidth = 0;
  int32_t clientHeight = 0;

  // One row per frame, one pixel row per column. Empty for a run that was cancelled.
  FrameSet frames;
  // The real part's rows, like the frames: the pixel rows of Re ψ, of +|ψ| and of −|ψ|
  // in the real view. Empty when the run has none: not asked for, beyond the memory
  // limit, or the run did not complete.
  std::vector<FrameRow> realRows, upperRows, lowerRows;

  Velocities velocities;  // at the run's middle wave number, for its dispersion
  RunClock clock;         // frame 0's window, the time step and the drift per frame
  // After the last frame, by the computation's own repeated additions: its time, and the
  // window of the frame one past the last (xMin, xMax) with the vertical scale (yMax).
  // The grid of every frame is drawn against that window; a cancelled run keeps frame
  // 0's, and a run that failed the failing frame's.
  Extended simTime = 0;
  ViewEdges view;

  // The view the frames were computed in (in the lab frame the clock says so too), and
  // the twin without dispersion: computed (then this run fills the upper half of the
  // client area and the twin, a run of its own, the lower), or why there is none.
  ViewFrame frame = ViewFrame::Comoving;
  TwinState twinState = TwinState::NotAsked;
  std::shared_ptr<const ComputedRun> twin;

  int32_t frameCount() const { return static_cast<int32_t>(frames.size()); }
  // The drift of the view per frame.
  Extended drift() const { return clock.drift; }

  // Whether frame j has its real-part rows, clientWidth entries each.
  bool hasRealPart(int64_t j) const {
    if (j < 0 || j >= static_cast<int64_t>(realRows.size()) || j >= static_cast<int64_t>(upperRows.size()) ||
        j >= static_cast<int64_t>(lowerRows.size()))
      return false;
    const size_t width = static_cast<size_t>(clientWidth);
    const size_t row = static_cast<size_t>(j);
    return realRows[row].size() == width && upperRows[row].size() == width && lowerRows[row].size() == width;
  }
};

}  // namespace ondrova
