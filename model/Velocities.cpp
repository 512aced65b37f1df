// SPDX-License-Identifier: GPL-3.0-or-later
#include "Velocities.h"

#include "ModelError.h"
#include "ViewWindow.h"

namespace ondrova {

Velocities VelocitiesAt(Extended KMin, Extended KMax, Extended Prop, DispersionRelation relation) {
  const Dispersion& d = dispersionOf(relation);
  Velocities v;
  v.k0 = middleWaveNumber(KMin, KMax);
  v.phase = d.phaseVelocity(Prop, v.k0);
  v.group = d.groupVelocity(Prop, KMin, KMax);
  return v;
}

FrameClock FrameClockCursor::At(const RunClock& clock, int32_t j) {
  const bool sameRun = started_ && clock.XMin == clock_.XMin && clock.XMax == clock_.XMax &&
                       clock.TimeStep == clock_.TimeStep && clock.Drift == clock_.Drift;
  if (!sameRun || j < frame_) {
    started_ = true;
    clock_ = clock;
    frame_ = 0;
    at_ = {clock.XMin, clock.XMax, 0};
  }
  for (; frame_ < j; ++frame_) {
    at_.SimTime = at_.SimTime + clock.TimeStep;
    at_.XMin = at_.XMin + clock.Drift;
    at_.XMax = at_.XMax + clock.Drift;
  }
  return at_;
}

MarkerPlaces MarkerPlacesAt(const Velocities& v, Extended t) {
  MarkerPlaces p;
  p.group = v.group * t;
  const Extended crest = v.phase * t;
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
  if (std::isfinite(nearest)) p.phase = nearest;
  return p;
}

MarkerColumns MarkerColumnsAt(const Velocities& v, const FrameClock& frame, int32_t CW) {
  const MarkerPlaces places = MarkerPlacesAt(v, frame.SimTime);
  const ViewEdges view{frame.XMin, frame.XMax, 0};
  const auto column = [&](Extended x) -> std::optional<int32_t> {
    if (!std::isfinite(x)) return std::nullopt;
    try {
      return Sx(view, x, CW);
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
