// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The amplitudes of the plane waves in the sum. Equal amplitudes are the packet as it
// always was, side lobes and all; Gaussian amplitudes over the wave numbers take the side
// lobes away: a(k) = exp(-(k - k0)^2 / (2 sigma^2)) with k0 = (KMin + KMax) / 2 and
// sigma = (KMax - KMin) / 4, so that the range of wave numbers spans k0 +- 2 sigma.

#include <optional>
#include <vector>

#include "Extended.h"
#include "SimulationState.h"

namespace ondrova {

enum class Amplitudes { Equal, Gauss };

// The centre and the width of the Gaussian, from KMin and KMax, checked.
struct GaussSpectrum {
  Extended k0 = 0;
  Extended twoSigmaSquared = 0;  // 2 sigma^2
};
GaussSpectrum GaussSpectrumOf(const SimulationState& s);

// a(k), checked, in the order the formula is written. The centre itself weighs 1 without
// a division, so that KMin = KMax (sigma 0, one wave number) gives the one wave its
// full amplitude.
Extended GaussWeight(const GaussSpectrum& g, Extended k);

// The weights of the wave numbers k[0..M) of a run: empty for equal amplitudes (each
// term is added as it always was, with no multiplication), else one per wave number.
std::vector<Extended> AmplitudeWeights(const SimulationState& s, Amplitudes amplitudes,
                                       const std::vector<Extended>& k);

// The wave numbers of every sum: k(0) = KMin, k(n + 1) = k(n) + DK while below KMax, the
// additions rounded as the frame computation makes them. Nothing when they never reach
// KMax or would be more than a run may have (such a run is refused before any frame).
std::optional<std::vector<Extended>> WaveNumbers(const SimulationState& s);

// The sum of the weights in the order of the wave numbers, checked: the height of the
// packet's peak at x = 0, t = 0.
Extended WeightSum(const std::vector<Extended>& weights);

// The height of the packet's peak at x = 0, t = 0, which the views scale to: NWaves for
// equal amplitudes, the sum of the weights for Gaussian ones. NWaves too when the wave
// numbers never end (no column of such a run is ever computed) and when NWaves is zero:
// the update that read it so stopped before the step between wave numbers, so the terms
// would be the last update's, not the ones asked for.
Extended PeakOfSum(const SimulationState& s, Amplitudes amplitudes);

// InitViewWindow (ViewWindow.h) with the vertical scale made for the amplitudes: for
// equal ones exactly InitViewWindow(s), with NWaves; for Gaussian ones the sum of the
// weights stands where NWaves stands, so that the peak of frame 0 is as high on the
// screen as with equal amplitudes. When the wave numbers never end, NWaves as for equal
// ones: no column of such a run is ever computed.
void InitViewWindow(SimulationState& s, Amplitudes amplitudes);

// e^x for x <= 0 from additions, multiplications and divisions alone, each rounded to
// extended, so that the weights are the same bits on every x86-64 CPU (the run time's
// expl relies on f2xm1, whose last bits the CPU vendors do not agree on). Within about
// one ulp; 0 below the smallest subnormal. A NaN or a positive x is an invalid operation.
Extended ExpOfNonPositive(Extended x);

}  // namespace ondrova
