// SPDX-License-Identifier: GPL-3.0-or-later
#include "Velocities.h"

#include "ModelError.h"
#include "ViewFrame.h"
#include "ViewWindow.h"

namespace ondrova {

Velocities velocitiesAt(Extended kMin, Extended kMax, Extended proportionality, DispersionRelation relation) {
  const Dispersion& d = dispersionOf(relation);
  Velocities v;
  v.k0 = middleWaveNumber(kMin, kMax);
  v.phase = d.phaseVelocity(proportionality, v.k0);
  // The group velocity is formed from the whole range kMin..kMax, not from k0 alone.
  v.group = d.groupVelocity(proportionality, kMin, kMax);
  return v;
}

FrameClock FrameClockCursor::at(const RunClock& clock, int32_t j) {
  // Any change of the clock's fields counts as a new run and restarts the sum.
  const bool sameRun = started_ && clock.xMin == clock_.xMin && clock.xMax == clock_.xMax &&
                       clock.timeStep == clock_.timeStep && clock.drift == clock_.drift &&
                       clock.lab == clock_.lab && clock.group == clock_.group;
  // Stepping back restarts from frame 0, since subtracting steps would not reproduce the rounded
  // sums of the forward additions.
  if (!sameRun || j < frame_) {
    started_ = true;
    clock_ = clock;
    frame_ = 0;
    at_ = {clock.xMin, clock.xMax, 0};
  }
  // Repeated addition rather than j × timeStep; from frame 5 to frame 7 this adds two steps.
  for (; frame_ < j; ++frame_) {
    at_.simTime = at_.simTime + clock.timeStep;
    at_.xMin = at_.xMin + clock.drift;
    at_.xMax = at_.xMax + clock.drift;
  }
  return clock.lab ? labFrame(clock, at_) : at_;
}

MarkerPlaces markerPlacesAt(const Velocities& v, Extended t) {
  MarkerPlaces p;
  p.group = v.group * t;
  const Extended crest = v.phase * t;
  // No phase marker for k0 = 0 or an overflowing crest; the group place is returned regardless.
  if (v.k0 == 0 || !std::isfinite(crest)) return p;
  const Extended wavelength = kTwoPi / std::fabs(v.k0);
  if (!std::isfinite(wavelength)) {
    // Too long a wave to slide half of it anywhere.
    p.phase = crest;
    return p;
  }
  // The crests lie a wavelength apart; the one nearest the envelope's centre.
  const Extended n = std::nearbyint((crest - p.group) / wavelength);
  const Extended nearest = crest - n * wavelength;
  // n × wavelength can overflow, leaving the phase marker out.
  if (std::isfinite(nearest)) p.phase = nearest;
  return p;
}

MarkerColumns markerColumnsAt(const Velocities& v, const FrameClock& frame, int32_t clientWidth) {
  const MarkerPlaces places = markerPlacesAt(v, frame.simTime);
  const ViewEdges view{frame.xMin, frame.xMax, 0};
  const auto column = [&](Extended x) -> std::optional<int32_t> {
    if (!std::isfinite(x)) return std::nullopt;
    try {
      // worldToColumn may throw FloatError for extreme values; it is caught so the marker is left
      // out instead.
      return worldToColumn(view, x, clientWidth);
    } catch (const FloatError&) {
      return std::nullopt;
    }
  };
  MarkerColumns columns;
  columns.group = column(places.group);
  if (places.phase) columns.phase = column(*places.phase);
  return columns;
}

}  // namespace ondrova
