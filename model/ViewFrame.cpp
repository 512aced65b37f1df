// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewFrame.h"

#include <cmath>

#include "FrameSet.h"
#include "RealPart.h"
#include "RunLimits.h"

namespace ondrova {

// The window never moves for n = 0, and it also stays put when W is 0 or the centre is not finite,
// since n is then not finite. Example: xMin -50, xMax 50, v_g 2, t 60 gives centre 120, n =
// floor(170/100) = 1, window [50, 150].
FrameClock labFrame(const RunClock& clock, const FrameClock& travelling) {
  const Extended width = clock.xMax - clock.xMin;
  const Extended centre = clock.group * travelling.simTime;
  const Extended n = std::floor((centre - clock.xMin) / width);
  if (!std::isfinite(n) || n == 0) return {clock.xMin, clock.xMax, travelling.simTime};
  const Extended shift = n * width;
  // Guards a finite n whose product with W still overflows.
  if (!std::isfinite(shift)) return {clock.xMin, clock.xMax, travelling.simTime};
  return {clock.xMin + shift, clock.xMax + shift, travelling.simTime};
}

SimulationState twinParameters(const SimulationState& s, DispersionRelation relation) {
  // Starts as a full copy, so every field not set below stays the run's.
  SimulationState twin = s;
  const Dispersion& d = dispersionOf(relation);
  const Extended group = d.groupVelocity(s.proportionality, s.kMin, s.kMax);
  twin.proportionality = group;
  const Dispersion& linear = dispersionOf(DispersionRelation::Linear);
  // Under the linear relation both band edges get ω = v_g·k from the run's group velocity.
  twin.omegaMin = linear.omega(group, s.kMin);
  twin.omegaMax = linear.omega(group, s.kMax);
  return twin;
}

bool twinFits(int64_t F, int32_t clientWidth, bool realPart) {
  // Nothing to store, or no columns, is taken as fitting.
  if (F <= 0 || clientWidth <= 0) return true;
  const int64_t perFrame = frameBytes(clientWidth) + (realPart ? realPartFrameBytes(clientWidth) : 0);
  // Dividing the limit avoids overflowing F·2·perFrame; the 2 is the run and its twin, each with
  // the same frames.
  return F <= kMaxFrameSetBytes / (2 * perFrame);
}

}  // namespace ondrova

// The twin's share of computeRun (Twin.h).
#include "Twin.h"

#include <algorithm>
#include <limits>

namespace ondrova {

TwinPlan planTwin(const SimulationState& s, const RunInput& in) {
  // No comparison asked gives the default plan.
  if (in.comparison != Comparison::Nondispersive) return {};
  if (in.dispersion == DispersionRelation::Linear) return {TwinState::SameAsRun, 0};
  int64_t F = 0;
  try {
    F = frameCount(s);
  } catch (const FloatError&) {
    return {};  // the run raises it in its own step
  }
  // The real part counts only when it is asked for, there are frames and columns, and it fits for
  // the run alone.
  const bool realPart = in.realPart && F > 0 && in.clientWidth > 0 && realPartFits(F, in.clientWidth);
  if (!twinFits(F, in.clientWidth, realPart)) return {TwinState::BeyondMemory, F};
  return {TwinState::Computed, F};
}

namespace {
int32_t clampedProgress(int64_t value) {
  // Keeps the bar's values in [0, INT32_MAX] when part·frames or 2·frames leave the int32_t range.
  return static_cast<int32_t>(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max()));
}
}  // namespace

void TwinPartHost::setProgressPosition(int32_t value) {
  // Part 1, the twin, reports in the second half of the bar: position p of the twin shows as
  // frames + p.
  host_.setProgressPosition(clampedProgress(int64_t{value} + part_ * frames_));
}

// The bar covers the run and its twin, frames each.
void TwinPartHost::showProgressMax(int32_t) { host_.setProgressMax(clampedProgress(2 * frames_)); }

std::shared_ptr<const ComputedRun> computeTwin(const SimulationState& s, const RunInput& in, ComputeHost& host,
                                               int64_t frames, unsigned workers) {
  RunInput twin = in;
  twin.dispersion = DispersionRelation::Linear;
  // Comparison None, so the twin run does not plan a twin of its own.
  twin.comparison = Comparison::None;
  // The twin gets the lower half, the rest after height div 2, so an odd pixel goes to it.
  twin.clientHeight = twinHalfHeight(in.clientHeight);
  TwinPartHost part(host, frames, 1);
  return computeRun(twinParameters(s, in.dispersion), twin, part, workers);
}

}  // namespace ondrova
