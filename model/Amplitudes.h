// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The amplitudes of the plane waves in the sum. Equal amplitudes give a packet with side
// lobes; Gaussian amplitudes over the wave numbers take the side
// lobes away: a(k) = exp(-(k - k0)^2 / (2 sigma^2)) with k0 = (kMin + kMax) / 2 and
// sigma = (kMax - kMin) / 8, so that the range of wave numbers spans k0 +- 4 sigma: the
// spectrum is cut at e^-8 of its peak, and the packet is the Gaussian packet whose width
// the formulas give (Measurement.h), not one with the tails cut off.

#include <optional>
#include <vector>

#include "Extended.h"
#include "SimulationState.h"

namespace ondrova {

enum class Amplitudes { Equal, Gauss };

// The band kMin .. kMax is this many sigma wide.
inline constexpr Extended kGaussBandSigmas = 8;

// The centre and the width of the Gaussian, from kMin and kMax, checked.
struct GaussSpectrum {
  Extended k0 = 0;
  Extended twoSigmaSquared = 0;  // 2 sigma^2
  Extended sigma = 0;            // (kMax - kMin) / 8
};
GaussSpectrum gaussSpectrumOf(const SimulationState& s);

// a(k), checked, in the order the formula is written. The centre itself weighs 1 without
// a division, so that kMin = kMax (sigma 0, one wave number) gives the one wave its
// full amplitude.
Extended gaussWeight(const GaussSpectrum& g, Extended k);

// The weights of the wave numbers k[0..M) of a run: empty for equal amplitudes (each
// term is added unweighted, with no multiplication), else one per wave number.
std::vector<Extended> amplitudeWeights(const SimulationState& s, Amplitudes amplitudes,
                                       const std::vector<Extended>& k);

// The wave numbers of every sum: k(0) = kMin, k(n + 1) = k(n) + waveNumberStep while below kMax, the
// additions rounded as the frame computation makes them. Nothing when they never reach
// kMax or would be more than a run may have (such a run is refused before any frame).
std::optional<std::vector<Extended>> waveNumbers(const SimulationState& s);

// The sum of the weights in the order of the wave numbers, checked: the height of the
// packet's peak at x = 0, t = 0.
Extended weightSum(const std::vector<Extended>& weights);

// The height of the packet's peak at x = 0, t = 0, which the views scale to: waveCount for
// equal amplitudes, the sum of the weights for Gaussian ones. waveCount too when the wave
// numbers never end (no column of such a run is ever computed) and when waveCount is zero:
// the update that read it so stopped before the step between wave numbers, so the terms
// would be the last update's, not the ones asked for.
Extended peakOfSum(const SimulationState& s, Amplitudes amplitudes);

// initViewWindow (ViewWindow.h) with the vertical scale made for the amplitudes: for
// equal ones exactly initViewWindow(s), with waveCount; for Gaussian ones the sum of the
// weights stands where waveCount stands, so that the peak of frame 0 is as high on the
// screen as with equal amplitudes. When the wave numbers never end, waveCount as for equal
// ones: no column of such a run is ever computed.
void initViewWindow(SimulationState& s, Amplitudes amplitudes);

// e^x for x <= 0 from additions, multiplications and divisions alone, each rounded to
// extended, so that the weights are the same bits on every x86-64 CPU (the run time's
// expl relies on f2xm1, whose last bits the CPU vendors do not agree on). Within about
// one ulp; 0 below the smallest subnormal. A NaN or a positive x is an invalid operation.
Extended expOfNonPositive(Extended x);

}  // namespace ondrova
