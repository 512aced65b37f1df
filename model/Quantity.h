// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Numbers a class can read aloud: three significant digits, the user's decimal separator,
// an SI prefix where it helps and the unit. Used by the run's own lines (the information
// and time lines, the axis numbers, the prediction's figures); the review column keeps
// its own format (NumberText).
//
// The one exponent style is the review's: "1,23E-16 m", so that a class sees the same
// notation on the panel and in the run. Between a unit and its number stands a no-break
// space, so that a wrapped line never leaves the unit on its own.

#include <string>
#include <vector>

#include "Dispersion.h"
#include "Extended.h"

namespace ondrova {

// The units that follow from k in 1/m and t in s.
enum class Unit {
  None,
  Metre,
  Second,
  MetrePerSecond,              // x, v_f, v_g; c of the linear relation
  SquareMetrePerSecond,        // c of the quadratic relation
  MetrePerSecondSquared,       // c of deep water
  CubicMetrePerSecondSquared,  // c of capillary waves
  PerMetre,
};

inline constexpr const char* kNoBreakSpace = "\u00A0";

// "m", "m/s", "m²/s"...; empty for Unit::None.
std::string unitSymbol(Unit unit);

// The constant c's unit under each relation, ω in 1/s and k in 1/m.
Unit constantUnitOf(DispersionRelation relation);

// value with three significant digits and its unit: "9,44 m/s", "13,3 s", "57,1 m",
// "10,0 fs", "1,23 km", "3,00E8 m/s", "12 300 s". Plain from 0,01 to 999 (to 999 999,
// in groups of three from five digits on, for units with no prefix above: all but
// metres); beyond, metres and seconds take a prefix (metres fm .. km, seconds fs ..
// ms), other units and values beyond the prefixes' range a power of ten. 0 is "0"; a
// value that is not finite "–".
std::string quantityText(Extended value, Unit unit, const std::string& separator);

// Round values for an axis from `from` to `to`: the step is 1, 2 or 5 × 10^n, the
// smallest with at most maxCount steps over the range, and the values its multiples
// within [from, to] (0 exactly where it lies inside). Empty when the range is empty,
// not finite or maxCount < 1.
struct RoundAxis {
  Extended step = 0;
  std::vector<Extended> values;
};
RoundAxis roundAxisValues(Extended from, Extended to, int maxCount);

// The axis's values as texts, all in one prefix (or power of ten), chosen by the
// largest of them, and as many decimals as the step needs, no trailing zeros:
// "0 m", "0,5 m", "1 m"; "2 µm", "4 µm"; "1,002 km", "1,004 km".
std::vector<std::string> axisTexts(const RoundAxis& axis, Unit unit, const std::string& separator);

}  // namespace ondrova
