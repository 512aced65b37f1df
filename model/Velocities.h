// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two velocities a run is there to show, and where their markers stand in a frame.
// At the middle wave number k0 = (kMin + kMax) / 2: the phase velocity v_f = ω(k0) / k0
// and the group velocity v_g = dω/dk at k0. One marker rides the envelope's centre at
// x = v_g·t; the other rides a crest of the carrier at x = v_f·t and, once that crest
// has slid half a wavelength 2π/|k0| from the centre, jumps back to the crest nearest
// the centre, so that it stays on the screen.
//
// None of this raises an error: the markers are drawn on every playback tick, and a
// value beyond the range (extreme parameters) just leaves its marker out.

#include <cstdint>
#include <optional>

#include "Dispersion.h"
#include "Extended.h"

namespace ondrova {

struct Velocities {
  Extended k0 = 0;     // (kMin + kMax) / 2
  Extended phase = 0;  // v_f
  Extended group = 0;  // v_g, as the drift forms it: drift × Res
};

Velocities velocitiesAt(Extended kMin, Extended kMax, Extended proportionality, DispersionRelation relation);

// How a run's frames advance, as the frame computation advanced them: frame 0's view
// window, the time step 1/Res and the drift of the window per frame.
struct RunClock {
  Extended xMin = 0;
  Extended xMax = 0;
  Extended timeStep = 0;
  Extended drift = 0;
  // A run computed in the lab frame (ViewFrame.h): its windows stand still and step by
  // whole widths after the packet's centre, which moves at group.
  bool lab = false;
  Extended group = 0;
};

// Frame j's view window and simulated time.
struct FrameClock {
  Extended xMin = 0;
  Extended xMax = 0;
  Extended simTime = 0;
};

// Frame j's clock by the same j repeated additions the frame computation made (in the
// lab frame, its window then as labFrame places it), so
// that a marker is placed in exactly the window and at exactly the time its frame was
// computed for. Remembers the last frame asked for: playback moves on one frame at a
// time, and only a step back starts again from frame 0.
class FrameClockCursor {
 public:
  FrameClock at(const RunClock& clock, int32_t j);

 private:
  bool started_ = false;
  RunClock clock_;
  int32_t frame_ = 0;
  FrameClock at_;
};

// World positions of the markers at time t: the envelope's centre, and the crest
// nearest it (none when k0 is 0: a carrier without crests, or when it cannot be formed).
struct MarkerPlaces {
  Extended group = 0;
  std::optional<Extended> phase;
};
MarkerPlaces markerPlacesAt(const Velocities& v, Extended t);

// The markers' pixel columns in a frame clientWidth columns wide: the places at the frame's
// time mapped by worldToColumn over the frame's own window. Nothing for a place that cannot be
// mapped; a column may lie outside 0 .. clientWidth - 1.
struct MarkerColumns {
  std::optional<int32_t> phase;
  std::optional<int32_t> group;
};
MarkerColumns markerColumnsAt(const Velocities& v, const FrameClock& frame, int32_t clientWidth);

}  // namespace ondrova
