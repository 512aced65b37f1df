// SPDX-License-Identifier: GPL-3.0-or-later
#include "Amplitudes.h"

#include <cmath>

#include "RunLimits.h"
#include "ViewWindow.h"

namespace ondrova {

GaussSpectrum gaussSpectrumOf(const SimulationState& s) {
  const Extended k0 = div(add(s.kMin, s.kMax), 2.0L);
  const Extended sigma = div(sub(s.kMax, s.kMin), kGaussBandSigmas);
  return {k0, mul(2.0L, mul(sigma, sigma)), sigma};
}

Extended gaussWeight(const GaussSpectrum& g, Extended k) {
  const Extended d = sub(k, g.k0);
  if (d == 0) return 1;
  return expOfNonPositive(-div(mul(d, d), g.twoSigmaSquared));
}

std::vector<Extended> amplitudeWeights(const SimulationState& s, Amplitudes amplitudes,
                                       const std::vector<Extended>& k) {
  std::vector<Extended> weights;
  if (amplitudes == Amplitudes::Equal) return weights;
  const GaussSpectrum g = gaussSpectrumOf(s);
  weights.reserve(k.size());
  for (const Extended kn : k) weights.push_back(gaussWeight(g, kn));
  return weights;
}

std::optional<std::vector<Extended>> waveNumbers(const SimulationState& s) {
  std::vector<Extended> k;
  switch (visitWaveNumbers(waveNumbersOf(s), kMaxTermsPerColumn, [&](Extended kn) {
    k.push_back(kn);
    return true;
  })) {
    case SequenceEnd::Reached:
    case SequenceEnd::Overflows:
      return k;
    default:
      return std::nullopt;  // a step that is negative or too small, or too many terms
  }
}

Extended weightSum(const std::vector<Extended>& weights) {
  Extended sum = 0;
  for (const Extended a : weights) sum = add(sum, a);
  return sum;
}

Extended peakOfSum(const SimulationState& s, Amplitudes amplitudes) {
  if (amplitudes == Amplitudes::Equal || s.waveCount == 0) return s.waveCount;
  const std::optional<std::vector<Extended>> k = waveNumbers(s);
  if (!k) return s.waveCount;
  return weightSum(amplitudeWeights(s, amplitudes, *k));
}

void initViewWindow(SimulationState& s, Amplitudes amplitudes) {
  if (amplitudes == Amplitudes::Equal) return initViewWindow(s);
  initViewWindowScaled(s, peakOfSum(s, amplitudes));
}

Extended expOfNonPositive(Extended x) {
  if (!(x <= 0)) raiseInvalid();  // NaN, or beyond what a weight needs
  // e^x underflows to 0 below about -11399.5.
  if (x < -11400) return 0;
  // x = n ln2 + r with |r| <= ln2 / 2: n ln2Hi is exact for |n| < 2^16 (ln2Hi has 48
  // significant bits), ln2Lo the rest of ln2.
  constexpr Extended kLog2E = 0xb8aa3b295c17f0bcp-63L;
  constexpr Extended kLn2Hi = 0xb17217f7d1cf0000p-64L;
  constexpr Extended kLn2Lo = 0xf35793c7673007e6p-113L;
  const long n = std::lrint(x * kLog2E);
  const Extended nx = static_cast<Extended>(n);
  const Extended r = (x - nx * kLn2Hi) - nx * kLn2Lo;
  // e^r = 1 + (r + r u) with u = r/2 (1 + r/3 (1 + r/4 (...))), the 22nd term below
  // 2^-90 of the sum: the ones stand outside the roundings of the small parts.
  Extended p = 1;
  for (int i = 22; i >= 3; --i) p = 1 + (p * r) / static_cast<Extended>(i);
  const Extended u = (p * r) / 2;
  return std::ldexp(1 + (r + r * u), static_cast<int>(n));
}

}  // namespace ondrova
