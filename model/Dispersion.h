// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dispersion relations omega(k) = f(proportionality, k), each one entry of one table: its name,
// omega(k) checked (the review) and unchecked (the frames' tables), the velocities at
// the middle wave number k0 = (kMin + kMax) / 2 and the drift of the view per frame.
// Everything that forms omega or a velocity asks here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Extended.h"
#include "ModelError.h"
#include "UserText.h"

namespace ondrova {

enum class DispersionRelation { Linear, Quadratic, DeepWater, Capillary };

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
  // Its name as the refusals give it, a text to translate, and omega(k) as the user
  // reads it, the same in every language.
  TextSource title;
  std::string_view formula;
  // omega is the root of a multiple of prop: no real omega for a negative prop.
  bool rootOfProportionality = false;
  // A velocity at k0 = 0 is infinite.
  bool infiniteAtZeroMiddle = false;
};

namespace dispersion_detail {

// k0 = (kMin + kMax) / 2 checked, and the sign of the group velocity it gives.
inline Extended middleChecked(Extended kMin, Extended kMax) { return div(add(kMin, kMax), 2); }
inline Extended withSignOf(Extended k0, Extended v) { return k0 < 0 ? -v : v; }

// Deep water, omega = sqrt(prop × |k|); v_g = ½ × sqrt(prop / |k0|) × sgn k0.
inline Extended deepWaterOmega(Extended prop, Extended k) { return std::sqrt(prop * std::fabs(k)); }
inline Extended deepWaterGroup(Extended prop, Extended kMin, Extended kMax) {
  const Extended k0 = (kMin + kMax) / 2;
  return withSignOf(k0, std::sqrt(prop / std::fabs(k0)) / 2);
}
inline Extended deepWaterGroupChecked(Extended prop, Extended kMin, Extended kMax) {
  const Extended k0 = middleChecked(kMin, kMax);
  return withSignOf(k0, div(ondrova::sqrt(div(prop, std::fabs(k0))), 2));
}

// Capillary, omega = sqrt(((prop × |k|) × |k|) × |k|); v_g = 3/2 × sqrt(prop × |k0|) × sgn k0.
inline Extended capillaryOmega(Extended prop, Extended k) {
  const Extended a = std::fabs(k);
  return std::sqrt(((prop * a) * a) * a);
}
inline Extended capillaryOmegaChecked(Extended prop, Extended k) {
  const Extended a = std::fabs(k);
  return ondrova::sqrt(mul(mul(mul(prop, a), a), a));
}
inline Extended capillaryGroup(Extended prop, Extended kMin, Extended kMax) {
  const Extended k0 = (kMin + kMax) / 2;
  return withSignOf(k0, 1.5L * std::sqrt(prop * std::fabs(k0)));
}
inline Extended capillaryGroupChecked(Extended prop, Extended kMin, Extended kMax) {
  const Extended k0 = middleChecked(kMin, kMax);
  return withSignOf(k0, mul(1.5L, ondrova::sqrt(mul(prop, std::fabs(k0)))));
}

}  // namespace dispersion_detail

inline constexpr std::array<Dispersion, 4> kDispersions = {{
    {DispersionRelation::Linear, "linear",
     [](Extended prop, Extended k) { return mul(prop, k); },
     [](Extended prop, Extended k) { return prop * k; },
     [](Extended prop, Extended) { return prop; },
     [](Extended prop, Extended, Extended) { return prop; },
     [](Extended prop, Extended, Extended) { return prop; },
     translatable("Dispersion", "Linjär"), "ω = c·k"},
    {DispersionRelation::Quadratic, "quadratic",
     [](Extended prop, Extended k) { return mul(mul(prop, k), k); },
     [](Extended prop, Extended k) { return (prop * k) * k; },
     [](Extended prop, Extended k0) { return prop * k0; },
     [](Extended prop, Extended kMin, Extended kMax) { return (kMin + kMax) * prop; },
     [](Extended prop, Extended kMin, Extended kMax) { return mul(add(kMin, kMax), prop); },
     translatable("Dispersion", "Kvadratisk"), "ω = c·k²"},
    {DispersionRelation::DeepWater, "deep-water",
     [](Extended prop, Extended k) { return ondrova::sqrt(mul(prop, std::fabs(k))); },
     dispersion_detail::deepWaterOmega,
     [](Extended prop, Extended k0) { return dispersion_detail::deepWaterOmega(prop, k0) / k0; },
     dispersion_detail::deepWaterGroup, dispersion_detail::deepWaterGroupChecked,
     translatable("Dispersion", "Djupt vatten"), "ω = √(c·|k|)", true, true},
    // At k0 = 0 both velocities tend to 0, which the phase velocity takes there.
    {DispersionRelation::Capillary, "capillary", dispersion_detail::capillaryOmegaChecked,
     dispersion_detail::capillaryOmega,
     [](Extended prop, Extended k0) {
       return k0 == 0 ? Extended{0} : dispersion_detail::capillaryOmega(prop, k0) / k0;
     },
     dispersion_detail::capillaryGroup, dispersion_detail::capillaryGroupChecked,
     translatable("Dispersion", "Kapillär"), "ω = √(c·|k|³)", true, false},
}};

constexpr const Dispersion& dispersionOf(DispersionRelation relation) {
  for (const Dispersion& d : kDispersions)
    if (d.relation == relation) return d;
  return kDispersions[0];
}

// The middle wave number k0 = (kMin + kMax) / 2, unchecked.
constexpr Extended middleWaveNumber(Extended kMin, Extended kMax) { return (kMin + kMax) / 2; }

// omega''(k0), the curvature of the relation at k0, unchecked: what makes a packet spread
// (Measurement.h). 0 for the linear relation, 2c for the quadratic one; for the root
// relations, from omega(k0) itself: -omega / (4 k0^2) for deep water, 3 omega / (4 k0^2)
// for capillary waves (0 at k0 = 0, where both velocities are 0 too).
inline Extended omegaCurvature(const Dispersion& d, Extended prop, Extended k0) {
  switch (d.relation) {
    case DispersionRelation::Linear:
      return 0;
    case DispersionRelation::Quadratic:
      return 2 * prop;
    case DispersionRelation::DeepWater:
      return -d.omega(prop, k0) / (4 * k0 * k0);
    case DispersionRelation::Capillary:
      return k0 == 0 ? Extended{0} : 3 * d.omega(prop, k0) / (4 * k0 * k0);
  }
  return 0;
}

// How far the view travels per frame: v_g / frame rate, checked.
inline Extended driftPerFrame(const Dispersion& d, Extended prop, Extended kMin, Extended kMax,
                              Extended framesPerSecond) {
  return div(d.groupVelocityChecked(prop, kMin, kMax), framesPerSecond);
}

// Why a run of the relation has no meaning at these parameters, in the user's words;
// nothing where it has one. The review leaves such texts be, a run is refused.
inline std::optional<UserText> undefinedRelationText(const Dispersion& d, Extended prop, Extended kMin, Extended kMax) {
  // Formed only for a message: the review asks at every keystroke.
  const auto relation = [&d] { return std::vector<UserText>{userText(d.title), literalText(std::string(d.formula))}; };
  if (d.rootOfProportionality && prop < 0)
    return userText(translatable("Dispersion",
                                 "Dispersionsrelationen %1, %2, saknar reellt värde för en negativ "
                                 "proportionalitetskonstant c: roten ur ett negativt tal. Välj en konstant som inte "
                                 "är negativ"),
                    relation());
  if (d.infiniteAtZeroMiddle && middleWaveNumber(kMin, kMax) == 0)
    return userText(translatable("Dispersion",
                                 "Dispersionsrelationen %1, %2, ger oändlig fas- och grupphastighet vid "
                                 "mittvågtalet k0 = (Min + Max) / 2 = 0. Välj Min och Max så att k0 inte är 0"),
                    relation());
  return std::nullopt;
}

// Raises RunRefused with undefinedRelationText where there is one.
inline void refuseUndefinedRelation(const Dispersion& d, Extended prop, Extended kMin, Extended kMax) {
  if (std::optional<UserText> text = undefinedRelationText(d, prop, kMin, kMax)) throw RunRefused(std::move(*text));
}

}  // namespace ondrova
