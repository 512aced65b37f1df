// SPDX-License-Identifier: GPL-3.0-or-later
#include "Prediction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "Quantity.h"

namespace ondrova {

// Besides k0 being 0 or not finite, nothing is also returned when 2π/|k0| overflows, as it does
// for a k0 tiny enough.
std::optional<Extended> carrierWavelength(const Velocities& v) {
  if (v.k0 == 0 || !std::isfinite(v.k0)) return std::nullopt;
  const Extended wavelength = kTwoPi / std::fabs(v.k0);
  if (!std::isfinite(wavelength)) return std::nullopt;
  return wavelength;
}

// The sign is kept: v_f = 3, v_g = 1 and dt = 2 give +4, a move towards larger x against the view.
Extended crestDisplacement(const Velocities& v, Extended dt) { return (v.phase - v.group) * dt; }

// Example: k0 = π gives λ = 2; with |v_f − v_g| = 2 the default 1.5 wavelengths take 1.5·2/2 =
// 1.5. A NaN speed fails !(speed > 0), and a zero or negative wavelengths count fails the time
// test.
std::optional<Extended> crestMoveTime(const Velocities& v, Extended wavelengths) {
  const std::optional<Extended> wavelength = carrierWavelength(v);
  const Extended speed = std::fabs(v.phase - v.group);
  if (!wavelength || !(speed > 0)) return std::nullopt;
  const Extended time = wavelengths * *wavelength / speed;
  if (!std::isfinite(time) || !(time > 0)) return std::nullopt;
  return time;
}

// The window is clamped to the drawn columns 1 .. last in whole columns: column 10.4 with
// halfWidth 3 searches 8 .. 13. An empty row gives last = −1, so hi < lo and nothing is returned.
std::optional<Extended> drawnCrestNear(const std::vector<int32_t>& realRow, Extended column, Extended halfWidth) {
  if (!std::isfinite(column) || !std::isfinite(halfWidth)) return std::nullopt;
  const int64_t last = static_cast<int64_t>(realRow.size()) - 1;
  const Extended lo = std::max<Extended>(1, std::ceil(column - halfWidth));
  const Extended hi = std::min<Extended>(static_cast<Extended>(last), std::floor(column + halfWidth));
  if (!(lo <= hi)) return std::nullopt;
  const int64_t from = static_cast<int64_t>(lo), to = static_cast<int64_t>(hi);
  const auto row = [&](int64_t i) { return realRow[static_cast<size_t>(i)]; };
  // Local tops (rows grow downwards): a flat run higher than both its neighbours.
  std::optional<Extended> best;
  // Each pass takes one flat run i .. end; it may extend past the window so that a plateau at its
  // edge is measured whole. Only its middle must lie in lo .. hi.
  for (int64_t i = from; i <= to;) {
    int64_t end = i;
    while (end + 1 <= last && row(end + 1) == row(i)) ++end;
    // Rows grow downwards, so a neighbour whose row value is larger stands lower on the screen.
    const bool higherLeft = i - 1 < 1 || row(i - 1) > row(i);
    const bool higherRight = end + 1 > last || row(end + 1) > row(i);
    // A top touching column 1 or the last column is refused, since the curve beyond it is not
    // seen.
    if (higherLeft && higherRight && i > 1 && end < last) {
      // A flat top from 12 to 15 has its crest at 13.5; on equal distance the strict < keeps the
      // leftmost top.
      const Extended middle = (static_cast<Extended>(i) + static_cast<Extended>(end)) / 2;
      if (middle >= lo && middle <= hi && (!best || std::fabs(middle - column) < std::fabs(*best - column))) best = middle;
    }
    i = end + 1;
  }
  return best;
}

std::vector<Extended> followDrawnCrest(const ComputedRun& run, int32_t j0, Extended column, int32_t j1) {
  std::vector<Extended> columns;
  const std::optional<Extended> wavelength = carrierWavelength(run.velocities);
  // Returns empty for no carrier, no width, a negative j0 or j1 before j0.
  if (!wavelength || run.clientWidth <= 0 || j0 < 0 || j1 < j0) return columns;
  FrameClockCursor cursor;
  FrameClock before = cursor.at(run.clock, j0);
  const auto snapped = [&](int32_t j, Extended at, const FrameClock& c) {
    // Half a wavelength in columns: λ = 2 on a 40-unit view 800 columns wide gives 20. When that
    // is not finite, or frame j has no real part, the unsnapped place stays.
    const Extended half = *wavelength / 2 * run.clientWidth / (c.xMax - c.xMin);
    if (!run.hasRealPart(j) || !std::isfinite(half)) return at;
    return drawnCrestNear(run.realRows[static_cast<size_t>(j)], at, half).value_or(at);
  };
  columns.push_back(snapped(j0, column, before));
  for (int32_t j = j0 + 1; j <= j1; ++j) {
    const FrameClock now = cursor.at(run.clock, j);
    const Extended columnsPerUnit = run.clientWidth / (now.xMax - now.xMin);
    // The crest's world move v_f·dt less the view's own shift of xMin, in this frame's columns:
    // v_f = 2, dt = 0.5 and a shift of 0.4 give 0.6 units, 12 columns at 20 per unit.
    const Extended moved =
        (run.velocities.phase * (now.simTime - before.simTime) - (now.xMin - before.xMin)) * columnsPerUnit;
    // Each step starts from the last snapped column, so snapping corrections carry forward from
    // frame to frame.
    columns.push_back(snapped(j, columns.back() + moved, now));
    before = now;
  }
  return columns;
}

// Whole-pixel rows hold a shallow flank as steps: the true curve crosses the middle
// between two rows about where the rows change. The level is found between those
// places, or inside a step of several rows where it falls within one.
std::optional<HalfMaximum> halfMaximumAt(const std::vector<int32_t>& rows, int32_t baselineRow, Extended fraction) {
  // At least three columns are needed; the peak search starts at column 1 because column 0 is not
  // drawn, and ties keep the leftmost peak.
  const int64_t n = static_cast<int64_t>(rows.size());
  if (n < 3) return std::nullopt;
  int64_t peak = 1;
  for (int64_t i = 2; i < n; ++i)
    if (rows[static_cast<size_t>(i)] < rows[static_cast<size_t>(peak)]) peak = i;
  const Extended base = baselineRow;
  // Example: baseline 300, peak row 100, fraction 1/2 give height 200 and level 200. A peak on or
  // below the baseline gives nothing.
  const Extended height = base - static_cast<Extended>(rows[static_cast<size_t>(peak)]);
  if (!(height > 0)) return std::nullopt;
  const Extended level = base - fraction * height;
  const auto at = [&](int64_t i) { return static_cast<Extended>(rows[static_cast<size_t>(i)]); };
  // From the peak outwards in direction d (±1): the place where the curve falls to the level.
  const auto edge = [&](int64_t d) -> std::optional<Extended> {
    Extended innerX = static_cast<Extended>(peak), innerY = at(peak);
    for (int64_t i = peak; i + d >= 1 && i + d < n; i += d) {
      const Extended a = at(i), b = at(i + d);
      // Equal rows are passed over: the steps' middles, where the row changes, are the curve's
      // points.
      if (a == b) continue;
      const Extended x = static_cast<Extended>(i) + static_cast<Extended>(d) / 2;
      const Extended y = (a + b) / 2;
      // A step of more than one row that holds the level is interpolated inside itself: rows 190
      // to 210 with level 200 cross at i + d·0.5.
      if (b >= level && a <= level && b - a > 1)
        return static_cast<Extended>(i) + static_cast<Extended>(d) * ((level - a) / (b - a));
      // Otherwise the crossing lies between the last middle below the level and this one: middles
      // at 50 (row 199) and 50.5 (row 201) put level 200 at 50.25.
      if (y >= level) return innerX + (x - innerX) * ((level - innerY) / (y - innerY));
      innerX = x;
      innerY = y;
    }
    // Reached when the walk meets the frame's edge before the curve falls to the level.
    return std::nullopt;
  };
  const std::optional<Extended> left = edge(-1), right = edge(1);
  if (!left || !right) return std::nullopt;
  return HalfMaximum{*left, *right};
}

// Only a scale, no offset: it converts lengths, not places. 20 columns of a 40-unit view 800 wide
// are 1 unit.
Extended columnsToWorld(Extended columns, Extended xMin, Extended xMax, int32_t clientWidth) {
  return columns * (xMax - xMin) / static_cast<Extended>(clientWidth);
}

namespace {

// Below this fraction of the figures' scale a difference is the arithmetic's rounding,
// not the class's prediction: far above the 80-bit format's 1E-19 of the view's
// coordinates, far below a pixel of a view as wide as the packet.
constexpr Extended kRoundingFraction = 1e-6L;

}  // namespace

UserText predictionPrompt(Extended targetTime, Extended span, std::string_view separator) {
  return userText(translatable("Prediction",
                               "Förutsäg för t = %1 (om ΔT = %2): klicka där den markerade vågtoppen står då, dra "
                               "paketets kanter, Enter visar."),
                  {literalText(quantityText(targetTime, Unit::Second, std::string(separator))),
                   literalText(quantityText(span, Unit::Second, std::string(separator)))});
}

UserText predictionResult(const PredictionOutcome& o, std::string_view separator) {
  const std::string sep(separator);
  // The scale is the largest magnitude among the figures; 17 gives a tolerance of 1.7E-5. A
  // non-finite scale gives tolerance 0, so nothing is cleaned.
  Extended scale = std::max(std::fabs(o.predictedWidth), std::fabs(o.predictedCrest));
  scale = std::max(scale, std::fabs(o.trueCrest));
  if (o.wavelength && std::isfinite(*o.wavelength)) scale = std::max(scale, *o.wavelength);
  if (o.trueWidth && std::isfinite(*o.trueWidth)) scale = std::max(scale, std::fabs(*o.trueWidth));
  const Extended tolerance = std::isfinite(scale) ? scale * kRoundingFraction : 0;
  const auto clean = [&](Extended value) { return std::fabs(value) <= tolerance ? Extended{0} : value; };
  const auto same = [&](Extended a, Extended b) { return std::fabs(a - b) <= tolerance; };
  const auto length = [&](Extended value) { return literalText(quantityText(clean(value), Unit::Metre, sep)); };

  const Extended predictedCrest = clean(o.predictedCrest), trueCrest = clean(o.trueCrest);
  // Equality is judged on the unrounded figures, the text shows the cleaned ones; 3.2 against 4.0
  // with λ = 1 reads 0.8 wavelengths wrong.
  UserText crest =
      same(o.predictedCrest, o.trueCrest)
          ? userText(translatable("Prediction", "Vågtoppen: förutsagd %1, verklig %2 (rätt)."),
                     {length(predictedCrest), length(trueCrest)})
      : o.wavelength
          ? userText(translatable("Prediction", "Vågtoppen: förutsagd %1, verklig %2 (%3 våglängder fel)."),
                     {length(predictedCrest), length(trueCrest),
                      literalText(quantityText(std::fabs(predictedCrest - trueCrest) / *o.wavelength, Unit::None,
                                               sep))})
          : userText(translatable("Prediction", "Vågtoppen: förutsagd %1, verklig %2."),
                     {length(predictedCrest), length(trueCrest)});
  // The width's sentence follows the crest's, %1.
  if (!o.trueWidth || !(*o.trueWidth > 0))
    return userText(translatable("Prediction", "%1 Bredd: förutsagd %2, verklig kunde inte mätas."),
                    {std::move(crest), length(o.predictedWidth)});
  // A width of 0 or below counts as not measured, as a missing one does.
  if (same(o.predictedWidth, *o.trueWidth))
    return userText(translatable("Prediction", "%1 Bredd: förutsagd %2, verklig %3 (rätt)."),
                    {std::move(crest), length(o.predictedWidth), length(*o.trueWidth)});
  // Relative to the true width: predicted 14 against 17 gives −17.6, printed as 18 % too narrow.
  const Extended error = (o.predictedWidth - *o.trueWidth) / *o.trueWidth * 100;
  const long double percent = std::nearbyint(std::fabs(error));
  char text[32];
  // The value is already rounded and unsigned, so the text carries no sign and no decimal
  // separator; a rounded 0 takes the sentence that names no direction.
  std::snprintf(text, sizeof text, "%.0Lf", percent);
  const TextSource width =
      percent == 0 ? translatable("Prediction", "%1 Bredd: förutsagd %2, verklig %3 (%4 % fel).")
      : error < 0  ? translatable("Prediction", "%1 Bredd: förutsagd %2, verklig %3 (%4 % för smal).")
                   : translatable("Prediction", "%1 Bredd: förutsagd %2, verklig %3 (%4 % för bred).");
  return userText(width, {std::move(crest), length(o.predictedWidth), length(*o.trueWidth), literalText(text)});
}

}  // namespace ondrova
