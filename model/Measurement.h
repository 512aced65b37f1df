// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measuring what the class sees: the figures of a run taken from its own frames, the
// pixel rows on the screen, set beside what the model's one Dispersion says.
// - the packet's centre (the peak of |ψ|², between columns) and its full width at half
//   maximum, frame by frame; for Gaussian amplitudes the width theory gives,
//   FWHM(t) = FWHM₀·√(1 + (ω″(k0)·σ²·t)²), FWHM₀ = 2√(ln 2)/σ (exact for ω = c·k², to
//   second order in k − k0 for the root relations);
// - up to two probes at world places: |ψ|² there in each frame, and the time the peak
//   passed, between frames; from the two the group velocity Δx/Δt;
// - a crest of the real part followed from frame to frame, and the phase velocity it
//   gives. A crest can be followed only while the crests move less than half a
//   wavelength on the screen between two frames; beyond that the frames show a
//   stroboscopic picture, and what is known is the frame rate from which it could be.
// Pure functions; nothing raises an error: a figure that cannot be formed is missing.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ComputedRun.h"
#include "Extended.h"
#include "Velocities.h"

namespace ondrova {

inline constexpr int kMaxProbes = 2;

// 2√(ln 2): FWHM₀·σ for |ψ|² of a Gaussian spectrum.
inline constexpr Extended kGaussFullWidth = 1.66510922231539551270632928979040L;

// The width theory gives at time t for the run's Gaussian amplitudes; nothing for equal
// amplitudes (their packet is no Gaussian) or where it cannot be formed.
std::optional<Extended> theoryWidth(const ComputedRun& run, Extended t);

// The packet of one frame of |ψ|² rows, in world units.
struct PacketShape {
  Extended centre = 0;  // the peak's place
  Extended width = 0;   // full width at half maximum
};
std::optional<PacketShape> measurePacket(const ComputedRun& run, int32_t j, const FrameClock& clock);

// |ψ|² at world place x in frame j, read back from the frame's rows between the two
// columns around x; nothing where x lies off the drawn columns (1 .. width − 1).
std::optional<Extended> probeValue(const ComputedRun& run, int32_t j, const FrameClock& clock, Extended x);
// The same for Re ψ, from the real part's rows; nothing without them.
std::optional<Extended> probeRealValue(const ComputedRun& run, int32_t j, const FrameClock& clock, Extended x);

// Whether a crest can be followed on the run's frames, and how far the crests move on
// the screen from one frame to the next.
struct CrestRule {
  bool followable = false;
  Extended wavelength = 0;  // 2π/|k0|; 0 without a carrier
  Extended movePerFrame = 0;  // |v_f·Δt − drift|, world units
  // The frame rate (Upplösning) above which the crests move less than half a wavelength
  // per frame; 0 where they never move on the screen.
  Extended neededFrameRate = 0;
};
CrestRule crestRule(const ComputedRun& run);

// One frame's figures.
struct FrameMeasure {
  int32_t frame = 0;
  Extended time = 0;
  std::optional<Extended> centre;
  std::optional<Extended> width;
  std::optional<Extended> theoryWidth;
  std::optional<Extended> crest;  // the followed crest's world x
  int32_t crestSegment = -1;      // a new crest is taken when the last one left the packet
  std::array<std::optional<Extended>, kMaxProbes> probes;  // |ψ|² at each probe set
  std::array<std::optional<Extended>, kMaxProbes> realProbes;  // Re ψ there, where the run has it
};

struct RunMeasurements {
  std::vector<Extended> probes;       // the probes' world places, at most kMaxProbes
  std::vector<FrameMeasure> frames;   // frames 0 .. F − 2, the ones playback shows
  CrestRule crest;
  Velocities model;                   // the model's own figures
  Extended peak = 0;                  // |ψ| of the packet's peak at t = 0, the views' scale
  // The width theory gives at the last frame's time (for a chart's scale); 0 without it.
  Extended lastTheoryWidth = 0;
};

// The figures of every frame playback shows. The crest is followed on the real part's
// rows: none without them or where the rule says it cannot be.
RunMeasurements measureRun(const ComputedRun& run, std::span<const Extended> probes);
// Only the probes' series again (a probe moved): the rest stays.
void measureProbes(const ComputedRun& run, std::span<const Extended> probes, RunMeasurements& m);

// The figures over frames 0 .. upTo (the ones shown so far).
// The time the peak passed probe p: the middle of the two times the series crosses
// three quarters of its highest value, between frames; nothing until it fell again.
std::optional<Extended> peakArrival(const RunMeasurements& m, int probe, int32_t upTo);
// Δx/Δt of the two probes' arrival times.
std::optional<Extended> probeGroupVelocity(const RunMeasurements& m, int32_t upTo);
// The slope of the centre against time (least squares).
std::optional<Extended> centreVelocity(const RunMeasurements& m, int32_t upTo);
// The followed crests' way over their time, all pieces together.
std::optional<Extended> crestVelocity(const RunMeasurements& m, int32_t upTo);

// The frame rate in a text's precision, rounded up so that the crest can be followed at
// the rate named: three significant digits.
Extended roundUpSignificant(Extended value, int digits = 3);

// measured against model in per cent: 100·(measured − model)/model; nothing for model 0.
std::optional<Extended> percentDifference(Extended measured, Extended model);

// The measurements as a CSV file: a header naming the columns (frame, t, centre_x, fwhm,
// fwhm_theory, crest_x, then probe1, probe2 as set), a row per frame; numbers with ten
// significant digits and the decimal separator given; fields separated by ';' where
// that separator is ',', else by ','; an empty field for a figure that is missing.
std::string measurementCsv(const RunMeasurements& m, std::string_view decimalSeparator, int32_t upTo = -1);

}  // namespace ondrova
