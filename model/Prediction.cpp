// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prediction.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "NumberText.h"

namespace ondrova {

std::optional<Extended> carrierWavelength(const Velocities& v) {
  if (v.k0 == 0 || !std::isfinite(v.k0)) return std::nullopt;
  const Extended wavelength = kTwoPi / std::fabs(v.k0);
  if (!std::isfinite(wavelength)) return std::nullopt;
  return wavelength;
}

Extended crestDisplacement(const Velocities& v, Extended dt) { return (v.phase - v.group) * dt; }

// Whole-pixel rows hold a shallow flank as steps: the true curve crosses the middle
// between two rows about where the rows change. The level is found between those
// places, or inside a step of several rows where it falls within one.
std::optional<HalfMaximum> halfMaximumAt(const std::vector<int32_t>& rows, int32_t baselineRow, Extended fraction) {
  const int64_t n = static_cast<int64_t>(rows.size());
  if (n < 3) return std::nullopt;
  int64_t peak = 1;
  for (int64_t i = 2; i < n; ++i)
    if (rows[static_cast<size_t>(i)] < rows[static_cast<size_t>(peak)]) peak = i;
  const Extended base = baselineRow;
  const Extended height = base - static_cast<Extended>(rows[static_cast<size_t>(peak)]);
  if (!(height > 0)) return std::nullopt;
  const Extended level = base - fraction * height;
  const auto at = [&](int64_t i) { return static_cast<Extended>(rows[static_cast<size_t>(i)]); };
  // From the peak outwards in direction d (±1): the place where the curve falls to the level.
  const auto edge = [&](int64_t d) -> std::optional<Extended> {
    Extended innerX = static_cast<Extended>(peak), innerY = at(peak);
    for (int64_t i = peak; i + d >= 1 && i + d < n; i += d) {
      const Extended a = at(i), b = at(i + d);
      if (a == b) continue;
      const Extended x = static_cast<Extended>(i) + static_cast<Extended>(d) / 2;
      const Extended y = (a + b) / 2;
      if (b >= level && a <= level && b - a > 1)
        return static_cast<Extended>(i) + static_cast<Extended>(d) * ((level - a) / (b - a));
      if (y >= level) return innerX + (x - innerX) * ((level - innerY) / (y - innerY));
      innerX = x;
      innerY = y;
    }
    return std::nullopt;
  };
  const std::optional<Extended> left = edge(-1), right = edge(1);
  if (!left || !right) return std::nullopt;
  return HalfMaximum{*left, *right};
}

Extended columnsToWorld(Extended columns, Extended xMin, Extended xMax, int32_t clientWidth) {
  return columns * (xMax - xMin) / static_cast<Extended>(clientWidth);
}

std::string predictionNumber(Extended value, std::string_view separator) {
  if (!std::isfinite(value)) return "–";
  const long double magnitude = std::fabs(value);
  char text[64];
  if (magnitude >= 10 || magnitude == 0)
    std::snprintf(text, sizeof text, "%.0Lf", value);
  else if (magnitude >= 0.095L)
    std::snprintf(text, sizeof text, "%.1Lf", value);
  else
    std::snprintf(text, sizeof text, "%.2Lg", value);
  std::string result = text;
  if (result == "-0" || result == "-0.0") result.erase(0, 1);
  const size_t point = result.find('.');
  if (point != std::string::npos) result.replace(point, 1, separator);
  return result;
}

UserText predictionPrompt(Extended targetTime, std::string_view separator) {
  return userText(translatable("Prediction",
                               "Förutsäg för t = %1 s: klicka där den markerade vågtoppen står då, dra paketets "
                               "kanter, Enter visar."),
                  {literalText(formatReview(targetTime, separator))});
}

UserText predictionResult(const PredictionOutcome& o, std::string_view separator) {
  const auto number = [&](Extended value) { return literalText(predictionNumber(value, separator)); };
  UserText crest =
      o.wavelength
          ? userText(translatable("Prediction", "Vågtoppen: förutsagd %1, verklig %2 (%3 våglängder fel)."),
                     {number(o.predictedCrest), number(o.trueCrest),
                      number(std::fabs(o.predictedCrest - o.trueCrest) / *o.wavelength)})
          : userText(translatable("Prediction", "Vågtoppen: förutsagd %1, verklig %2."),
                     {number(o.predictedCrest), number(o.trueCrest)});
  // The width's sentence follows the crest's, %1.
  if (!o.trueWidth || !(*o.trueWidth > 0))
    return userText(translatable("Prediction", "%1 Bredd: förutsagd %2, verklig kunde inte mätas."),
                    {std::move(crest), number(o.predictedWidth)});
  const Extended error = (o.predictedWidth - *o.trueWidth) / *o.trueWidth * 100;
  const long double percent = std::nearbyint(std::fabs(error));
  char text[32];
  std::snprintf(text, sizeof text, "%.0Lf", percent);
  const TextSource width =
      percent == 0 ? translatable("Prediction", "%1 Bredd: förutsagd %2, verklig %3 (%4 % fel).")
      : error < 0  ? translatable("Prediction", "%1 Bredd: förutsagd %2, verklig %3 (%4 % för smal).")
                   : translatable("Prediction", "%1 Bredd: förutsagd %2, verklig %3 (%4 % för bred).");
  return userText(width, {std::move(crest), number(o.predictedWidth), number(*o.trueWidth), literalText(text)});
}

}  // namespace ondrova
