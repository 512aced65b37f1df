// SPDX-License-Identifier: GPL-3.0-or-later
#include "LiveChange.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "FrameSet.h"
#include "ModelError.h"
#include "RunLimits.h"

namespace ondrova {

namespace {

// Extents of the scales. The centre moves 40 steps either way and the width up to 40 steps. The
// constant spans kConstantDecades decades either way at kConstantPerDecade positions each. The
// wave-count bound is looked for no lower than kWaveCountFloor.
constexpr int kCentreSteps = 40;
constexpr int kWidthSteps = 40;
constexpr int kConstantPerDecade = 20;
constexpr int kConstantDecades = 2;
constexpr int64_t kWaveCountFloor = 200;

// The round value (1, 2 or 5 × 10^n) nearest above about.
Extended roundStep(Extended about) {
  // A zero, negative, NaN or infinite estimate gives step 1, so the scales built on it never
  // divide by zero.
  if (!(about > 0) || !std::isfinite(about)) return 1;
  // Takes the power of ten at or below about, then the first of 1, 2 or 5 times it that reaches
  // about. For example, 0.03 gives decade 0.01, and 1 and 2 fall short, so the result is 0.05.
  const Extended decade = std::pow(10.0L, std::floor(std::log10(about)));
  for (const Extended m : {1.0L, 2.0L, 5.0L})
    if (m * decade >= about) return m * decade;
  // Reached when about lies above five times its decade: 7 gives 10.
  return 10 * decade;
}

// A scale position within int, for a value far off any screen.
int clampedPosition(Extended value) {
  // Rounds, then clamps to ±10^9 so that the cast to int stays in range for huge quotients.
  return static_cast<int>(std::clamp<Extended>(std::nearbyint(value), -1'000'000'000.0L, 1'000'000'000.0L));
}

// value to three significant digits, as the constant's scale shows it.
Extended threeDigits(Extended value) {
  char text[64];
  // Rounding through text gives the same three digits the scale shows: 31.6227… prints as "31.6"
  // and reads back as 31.6.
  std::snprintf(text, sizeof text, "%.3Lg", value);
  return std::strtold(text, nullptr);
}

}  // namespace

LiveValues liveValuesOf(const ComputedRun& run) {
  const SimulationState& s = run.parameters;
  LiveValues values;
  values.centre = (s.kMin + s.kMax) / 2;
  values.width = s.kMax - s.kMin;
  values.constant = s.proportionality;
  // The count is rounded and clamped to 1 .. 10^15, so the cast to int64_t fits.
  values.waveCount = static_cast<int64_t>(std::clamp<Extended>(std::nearbyint(s.waveCount), 1, 1e15L));
  values.relation = run.dispersion;
  values.amplitudes = run.amplitudes;
  return values;
}

std::string parameterText(Extended value, const std::string& separator) {
  // The comparison also holds for -0, and assigning replaces it with +0.
  if (value == 0) value = 0;  // no "-0"
  char text[64];
  std::snprintf(text, sizeof text, "%.6Lg", value);
  std::string out = text;
  // Only the one '.' that %g can produce is replaced. For example, 1234567 prints as "1.23457e+06"
  // and becomes "1,23457e+06" with a comma separator.
  if (const size_t point = out.find('.'); point != std::string::npos) out.replace(point, 1, separator);
  return out;
}

ParameterTexts liveTexts(const ParameterTexts& current, LiveControl changed, const LiveValues& values,
                         const std::string& separator) {
  ParameterTexts texts = current;
  switch (changed) {
    // Centre and width both rewrite both bounds, since each bound is centre ± width/2. Centre 10
    // with width 4 gives 8 and 12.
    case LiveControl::Centre:
    case LiveControl::Width:
      texts[kMinText] = parameterText(values.centre - values.width / 2, separator);
      texts[kMaxText] = parameterText(values.centre + values.width / 2, separator);
      break;
    case LiveControl::Constant:
      texts[proportionalityText] = parameterText(values.constant, separator);
      break;
    case LiveControl::WaveCount:
      texts[waveCountText] = std::to_string(values.waveCount);
      break;
    case LiveControl::Relation:
    case LiveControl::Amplitudes:
      break;  // choices, not texts
  }
  return texts;
}

Extended LiveScale::valueAt(int at) const {
  // A nonzero step marks a linear scale.
  if (step != 0) return at * step;
  // On the logarithmic scale, position 20 gives 10 and position 30 gives 10^1.5, shown as 31.6,
  // both times the sign.
  return sign * threeDigits(std::pow(10.0L, static_cast<Extended>(at) / kConstantPerDecade));
}

LiveScale centreScale(const LiveValues& values) {
  LiveScale scale;
  // The step follows the larger of |centre| and |width|. Centre 1000 with width 200 gives 20, so
  // the position is 50 and the scale spans 10 .. 90 positions, that is 200 .. 1800.
  scale.step = roundStep(std::max(std::fabs(values.centre), std::fabs(values.width)) / 50);
  scale.position = clampedPosition(values.centre / scale.step);
  scale.minimum = scale.position - kCentreSteps;
  scale.maximum = scale.position + kCentreSteps;
  return scale;
}

LiveScale widthScale(const LiveValues& values) {
  LiveScale scale;
  scale.step = roundStep(std::fabs(values.width) / 10);
  // Width's scale: the position is kept at 1 or more, so a zero width still sits on the scale. For
  // example, a width of 3 gives a step of 0.5 and position 6, so the scale runs from 0.5 to 20.
  scale.position = std::max(1, clampedPosition(values.width / scale.step));
  scale.minimum = 1;
  scale.maximum = std::max(kWidthSteps, scale.position);
  return scale;
}

LiveScale constantScale(const LiveValues& values) {
  LiveScale scale;
  const Extended magnitude = std::fabs(values.constant);
  scale.sign = values.constant < 0 ? -1 : 1;
  // Position is 20·log10|c|. For example, c = −250 gives 47.96, rounded to 48, with sign −1 and a
  // range of 8 .. 88. A zero or infinite constant is placed at position 0, value ±1.
  scale.position = magnitude > 0 && std::isfinite(magnitude)
                       ? clampedPosition(std::log10(magnitude) * kConstantPerDecade)
                       : 0;
  scale.minimum = scale.position - kConstantDecades * kConstantPerDecade;
  scale.maximum = scale.position + kConstantDecades * kConstantPerDecade;
  return scale;
}

LiveScale waveCountScale(const LiveValues& values, const ParameterTexts& texts, const std::string& separator,
                         int32_t clientWidth) {
  LiveScale scale;
  scale.step = 1;
  scale.minimum = 1;
  scale.position = static_cast<int>(std::clamp<int64_t>(values.waveCount, 1, 1'000'000'000));
  // The largest count a run may have, found on the limits themselves: they grow with
  // the count, so the feasible counts are the ones below a bound.
  const auto feasible = [&](int64_t n) {
    // Each probe reads a copy of the texts with only the count replaced into a fresh state. An
    // incomplete read, a read error or any exception from the limit check counts as infeasible.
    ParameterTexts asked = texts;
    asked[waveCountText] = std::to_string(n);
    SimulationState s;
    try {
      const UpdateResult read = applyParameterTexts(s, asked, values.relation, separator, separator);
      if (read.outcome != UpdateOutcome::Completed || read.error) return false;
      refuseInfeasibleRun(s, clientWidth);
    } catch (const std::exception&) {
      return false;
    }
    return true;
  };
  // The search starts at four times the current count, or 200 if that is more. If that count
  // passes, it is the maximum. Otherwise the bisection keeps high infeasible and treats low = 1 as
  // feasible without probing it.
  int64_t low = 1, high = std::max<int64_t>(4 * int64_t{scale.position}, kWaveCountFloor);
  if (!feasible(high)) {
    while (low + 1 < high) {
      const int64_t middle = low + (high - low) / 2;
      (feasible(middle) ? low : high) = middle;
    }
    high = low;
  }
  // The current count always stays on the scale, even when it is above the bound found.
  scale.maximum = static_cast<int>(std::max<int64_t>(high, scale.position));
  return scale;
}

SimulationState liveRunState(const SimulationState& current, const ParameterTexts& texts,
                             DispersionRelation relation, Amplitudes amplitudes, const std::string& separator,
                             int32_t clientWidth) {
  // Works on a copy, so current is unchanged when a refusal is thrown.
  SimulationState s = current;
  const UpdateResult read = applyParameterTexts(s, texts, relation, separator, separator);
  // A read error is raised before any of the refusals below.
  if (read.error) std::rethrow_exception(read.error);
  // What the update passes over silently a start refuses, saying why.
  if (read.outcome == UpdateOutcome::SkippedByGuard)
    throw RunRefused(userText(translatable("LiveChange", "Ett värde blir 0, som panelen inte läser")));
  // Order of the checks: an undefined relation is reported before unreadable texts. The run limits
  // are checked only after a completed read. The view window is set only once every check has
  // passed.
  refuseUndefinedRelation(dispersionOf(relation), s.proportionality, s.kMin, s.kMax);
  if (read.outcome != UpdateOutcome::Completed)
    throw RunRefused(userText(translatable("LiveChange", "Värdena går inte att läsa som tal")));
  refuseInfeasibleRun(s, clientWidth);
  initViewWindow(s, amplitudes);
  return s;
}

int32_t frameAtSameTime(const ComputedRun& previous, int32_t j, const ComputedRun& next) {
  // Clamping to last keeps the result a valid index, and it is 0 when next has no frames.
  const int32_t last = std::max(next.frameCount() - 1, 0);
  const Extended from = previous.parameters.framesPerSecond, to = next.parameters.framesPerSecond;
  Extended at = j;
  // Frame j is at time j/from, so next's frame is that time times to. For example, frame 30 at 30
  // fps is at 1 s, which is frame 60 at 60 fps. Non-positive rates keep the index.
  if (from != to && from > 0 && to > 0) at = std::nearbyint(j / from * to);
  return static_cast<int32_t>(std::clamp<Extended>(at, 0, last));
}

}  // namespace ondrova
