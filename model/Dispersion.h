// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dispersion relations omega(k) = f(proportionality, k), each one entry of one table: its name,
// omega(k) checked (the review) and unchecked (the frames' tables), the velocities at
// the middle wave number k0 = (kMin + kMax) / 2 and the drift of the view per frame.
// Everything that forms omega or a velocity asks here.

#include <array>
#include <string_view>

#include "Extended.h"

namespace ondrova {

enum class DispersionRelation { Linear, Quadratic };

struct Dispersion {
  DispersionRelation relation;
  // As the command line names it.
  std::string_view name;
  // omega(k), every operation in its written order; checked raises the first error,
  // unchecked lets an overflow show as a non-finite value.
  Extended (*omegaChecked)(Extended prop, Extended k);
  Extended (*omega)(Extended prop, Extended k);
  // v_f = omega(k0) / k0, unchecked.
  Extended (*phaseVelocity)(Extended prop, Extended k0);
  // v_g = d omega / dk at k0, from kMin + kMax (= 2 k0, exactly where it does not overflow)
  // as the drift forms it, so that the envelope's marker keeps its place in the
  // travelling view. Unchecked; groupVelocityChecked raises the first error.
  Extended (*groupVelocity)(Extended prop, Extended kMin, Extended kMax);
  Extended (*groupVelocityChecked)(Extended prop, Extended kMin, Extended kMax);
};

inline constexpr std::array<Dispersion, 2> kDispersions = {{
    {DispersionRelation::Linear, "linear",
     [](Extended prop, Extended k) { return mul(prop, k); },
     [](Extended prop, Extended k) { return prop * k; },
     [](Extended prop, Extended) { return prop; },
     [](Extended prop, Extended, Extended) { return prop; },
     [](Extended prop, Extended, Extended) { return prop; }},
    {DispersionRelation::Quadratic, "quadratic",
     [](Extended prop, Extended k) { return mul(mul(prop, k), k); },
     [](Extended prop, Extended k) { return (prop * k) * k; },
     [](Extended prop, Extended k0) { return prop * k0; },
     [](Extended prop, Extended kMin, Extended kMax) { return (kMin + kMax) * prop; },
     [](Extended prop, Extended kMin, Extended kMax) { return mul(add(kMin, kMax), prop); }},
}};

constexpr const Dispersion& dispersionOf(DispersionRelation relation) {
  for (const Dispersion& d : kDispersions)
    if (d.relation == relation) return d;
  return kDispersions[0];
}

// The middle wave number k0 = (kMin + kMax) / 2, unchecked.
constexpr Extended middleWaveNumber(Extended kMin, Extended kMax) { return (kMin + kMax) / 2; }

// How far the view travels per frame: v_g / frame rate, checked.
inline Extended driftPerFrame(const Dispersion& d, Extended prop, Extended kMin, Extended kMax,
                              Extended framesPerSecond) {
  return div(d.groupVelocityChecked(prop, kMin, kMax), framesPerSecond);
}

}  // namespace ondrova
