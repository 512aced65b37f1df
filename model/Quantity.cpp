// SPDX-License-Identifier: GPL-3.0-or-later
#include "Quantity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace ondrova {

namespace {

struct Prefix {
  int exponent;
  const char* symbol;
};
constexpr Prefix kMetrePrefixes[] = {{-15, "f"}, {-12, "p"}, {-9, "n"}, {-6, "\u00B5"}, {-3, "m"}, {3, "k"}};
// A kilosecond is no word a class uses: from 1000 s on, a power of ten.
constexpr Prefix kSecondPrefixes[] = {{-15, "f"}, {-12, "p"}, {-9, "n"}, {-6, "\u00B5"}, {-3, "m"}};

// The plain range, 0,01 .. 999: decimal exponents -2 .. 2; for a unit with no prefix
// above it (s, m/s, none...), up to 999 999, thousands apart by a no-break space.
constexpr int kPlainLow = -2;
constexpr int kPlainHigh = 2;
constexpr int kPlainHighWithoutPrefix = 5;

int floorDiv3(int e) { return e >= 0 ? e / 3 * 3 : -((-e + 2) / 3) * 3; }

// How a number of decimal exponent e is written in unit: the exponent its digits are
// shifted by (0 plain, a prefix's, or e itself with "E"), and the unit's symbol with
// the prefix.
struct Scale {
  int exponent = 0;
  bool powerOfTen = false;
  std::string symbol;
};

Scale scaleFor(int e, Unit unit) {
  Scale scale;
  scale.symbol = unitSymbol(unit);
  if (e >= kPlainLow && e <= (unit == Unit::Metre ? kPlainHigh : kPlainHighWithoutPrefix)) return scale;
  const int p = floorDiv3(e);
  const auto prefixed = [&](auto& prefixes) {
    for (const Prefix& prefix : prefixes)
      if (prefix.exponent == p) {
        scale.exponent = p;
        scale.symbol = prefix.symbol + scale.symbol;
        return true;
      }
    return false;
  };
  if (unit == Unit::Metre && prefixed(kMetrePrefixes)) return scale;
  if (unit == Unit::Second && prefixed(kSecondPrefixes)) return scale;
  scale.exponent = e;
  scale.powerOfTen = true;
  return scale;
}

// digits (no sign) with the decimal point after `before` of them (before may be 0 or
// less: leading zeros, or more than there are: trailing zeros).
std::string placePoint(const std::string& digits, int before, const std::string& separator) {
  const int n = static_cast<int>(digits.size());
  if (before <= 0) return "0" + separator + std::string(static_cast<size_t>(-before), '0') + digits;
  std::string whole = before >= n ? digits + std::string(static_cast<size_t>(before - n), '0')
                                  : digits.substr(0, static_cast<size_t>(before));
  // 12 300, 123 000: grouped from five digits on, never broken across lines.
  if (whole.size() >= 5) {
    const size_t first = whole.size() % 3 == 0 ? 3 : whole.size() % 3;
    std::string grouped = whole.substr(0, first);
    for (size_t at = first; at < whole.size(); at += 3) {
      grouped += kNoBreakSpace;
      grouped += whole.substr(at, 3);
    }
    whole = std::move(grouped);
  }
  if (before >= n) return whole;
  return whole + separator + digits.substr(static_cast<size_t>(before));
}

std::string withUnit(std::string number, const Scale& scale) {
  if (scale.powerOfTen) {
    number += 'E';
    number += std::to_string(scale.exponent);
  }
  if (!scale.symbol.empty()) {
    number += kNoBreakSpace;
    number += scale.symbol;
  }
  return number;
}

}  // namespace

std::string unitSymbol(Unit unit) {
  switch (unit) {
    case Unit::None: return "";
    case Unit::Metre: return "m";
    case Unit::Second: return "s";
    case Unit::MetrePerSecond: return "m/s";
    case Unit::SquareMetrePerSecond: return "m\u00B2/s";
    case Unit::MetrePerSecondSquared: return "m/s\u00B2";
    case Unit::CubicMetrePerSecondSquared: return "m\u00B3/s\u00B2";
    case Unit::PerMetre: return "1/m";
  }
  return "";
}

std::string quantityText(Extended value, Unit unit, const std::string& separator) {
  if (!std::isfinite(value)) return "–";
  if (value == 0) return withUnit("0", scaleFor(0, unit));
  // Three significant digits, correctly rounded; the exponent is the rounded value's,
  // so that 999,6 becomes 1,00 k and not 1000.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2Le", std::fabs(value));
  const std::string digits{buffer[0], buffer[2], buffer[3]};
  const int e = std::atoi(buffer + 5);
  const Scale scale = scaleFor(e, unit);
  std::string number = value < 0 ? "-" : "";
  number += placePoint(digits, e - scale.exponent + 1, separator);
  return withUnit(std::move(number), scale);
}

RoundAxis roundAxisValues(Extended from, Extended to, int maxCount) {
  RoundAxis axis;
  const Extended span = to - from;
  if (maxCount < 1 || !std::isfinite(from) || !std::isfinite(to) || !(span > 0)) return axis;
  const Extended raw = span / maxCount;
  int n = static_cast<int>(std::floor(std::log10(raw)));
  // 10^n exactly where it can be: a negative power as a division by a positive one.
  const auto power = [](int e) { return e >= 0 ? std::pow(10.0L, e) : 1 / std::pow(10.0L, -e); };
  int m = 1;
  while (true) {
    if (1 * power(n) >= raw) { m = 1; break; }
    if (2 * power(n) >= raw) { m = 2; break; }
    if (5 * power(n) >= raw) { m = 5; break; }
    ++n;
  }
  const auto valueOf = [&](Extended q) { return n >= 0 ? q * m * power(n) : q * m / std::pow(10.0L, -n); };
  axis.step = valueOf(1);
  if (!(axis.step > 0) || !std::isfinite(axis.step)) return {};
  const Extended first = std::ceil(from / axis.step), last = std::floor(to / axis.step);
  if (!(last - first <= maxCount)) return {};
  for (Extended q = first; q <= last; ++q) axis.values.push_back(q == 0 ? 0 : valueOf(q));
  return axis;
}

std::vector<std::string> axisTexts(const RoundAxis& axis, Unit unit, const std::string& separator) {
  std::vector<std::string> texts;
  if (axis.values.empty()) return texts;
  // The step as m × 10^n; every value is then a whole multiple K of 10^n.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0Le", axis.step);
  const int n = std::atoi(buffer + 2);
  const Extended unitStep = n >= 0 ? std::pow(10.0L, n) : 1 / std::pow(10.0L, -n);
  Extended largest = 0;
  for (const Extended v : axis.values) largest = std::max(largest, std::fabs(v));
  if (!(largest / unitStep < 1e18L)) {
    // More digits than a whole number holds: the step is lost in them anyway.
    for (const Extended v : axis.values) texts.push_back(quantityText(v, unit, separator));
    return texts;
  }
  const std::string largestDigits = std::to_string(std::llroundl(largest / unitStep));
  const int e = largest == 0 ? 0 : static_cast<int>(largestDigits.size()) - 1 + n;
  const Scale scale = scaleFor(e, unit);
  for (const Extended v : axis.values) {
    const long long k = std::llroundl(v / unitStep);
    std::string number = placePoint(std::to_string(k < 0 ? -k : k),
                                    static_cast<int>(std::to_string(k < 0 ? -k : k).size()) + n - scale.exponent,
                                    separator);
    // No trailing zeros after the point, nor a point without decimals.
    if (number.find(separator) != std::string::npos) {
      while (number.back() == '0') number.pop_back();
      if (number.size() >= separator.size() &&
          number.compare(number.size() - separator.size(), separator.size(), separator) == 0)
        number.erase(number.size() - separator.size());
    }
    if (k == 0) {
      Scale plain = scale;  // 0 needs no power of ten
      plain.powerOfTen = false;
      texts.push_back(withUnit("0", plain));
      continue;
    }
    texts.push_back(withUnit((k < 0 ? "-" : "") + number, scale));
  }
  return texts;
}

Unit constantUnitOf(DispersionRelation relation) {
  switch (relation) {
    case DispersionRelation::Linear:
      return Unit::MetrePerSecond;
    case DispersionRelation::Quadratic:
      return Unit::SquareMetrePerSecond;
    case DispersionRelation::DeepWater:
      return Unit::MetrePerSecondSquared;
    case DispersionRelation::Capillary:
      return Unit::CubicMetrePerSecondSquared;
  }
  return Unit::None;
}

}  // namespace ondrova
