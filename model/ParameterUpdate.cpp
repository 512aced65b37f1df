// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParameterUpdate.h"

#include <optional>

#include "Dispersion.h"

#include "NumberText.h"

namespace ondrova {

namespace {

// The protected block: any text that is not a number, or a failing waveNumberStep, abandons the
// update silently with the assignments made so far kept.
bool readParameters(SimulationState& s, const ParameterTexts& texts, std::string_view sep) {
  auto read = [&](int index, Extended& target) {
    const std::optional<Extended> v = parseParameter(texts[index], sep);
    if (!v) return false;
    target = *v;
    return true;
  };
  if (!read(kMinText, s.kMin) || !read(kMaxText, s.kMax) || !read(proportionalityText, s.proportionality) || !read(waveCountText, s.waveCount))
    return false;
  try {
    s.waveNumberStep = div(sub(s.kMax, s.kMin), s.waveCount);
  } catch (const FloatError&) {
    return false;
  }
  return read(durationText, s.duration) && read(frameRateText, s.framesPerSecond);
}

void deriveFrequencies(SimulationState& s, const Dispersion& d) {
  s.omegaMin = d.omegaChecked(s.proportionality, s.kMin);
  s.omegaMax = d.omegaChecked(s.proportionality, s.kMax);
  s.drift = driftPerFrame(d, s.proportionality, s.kMin, s.kMax, s.framesPerSecond);
}

void writeReview(const SimulationState& s, std::string_view sep, std::vector<std::string>& out) {
  const auto row = [&](Extended v) { out.push_back(formatReview(v, sep)); };
  row(div(kTwoPi, s.omegaMin));
  row(div(kTwoPi, s.omegaMax));
  row(div(s.omegaMin, kTwoPi));
  row(div(s.omegaMax, kTwoPi));
  row(s.omegaMin);
  row(s.omegaMax);
  row(div(kTwoPi, s.kMin));
  row(div(kTwoPi, s.kMax));
  row(div(s.kMin, kTwoPi));
  row(div(s.kMax, kTwoPi));
  row(s.kMin);
  row(s.kMax);
}

}  // namespace

UpdateResult applyParameterTexts(SimulationState& state, const ParameterTexts& texts,
                              std::optional<DispersionRelation> dispersion, std::string_view parseSeparator,
                              std::string_view outputSeparator) {
  UpdateResult result;
  for (const std::string& t : texts) {
    if (isSkippedText(t)) {
      result.outcome = UpdateOutcome::SkippedByGuard;
      return result;
    }
  }
  if (!readParameters(state, texts, parseSeparator)) {
    result.outcome = UpdateOutcome::AbandonedSilently;
    return result;
  }
  // Texts at which the chosen relation has no meaning are passed over as texts that are
  // not numbers are: the review keeps what it shows, and a start says why.
  if (dispersion && undefinedRelationText(dispersionOf(*dispersion), state.proportionality, state.kMin, state.kMax)) {
    result.outcome = UpdateOutcome::AbandonedSilently;
    return result;
  }
  try {
    if (dispersion) deriveFrequencies(state, dispersionOf(*dispersion));
    writeReview(state, outputSeparator, result.review);
  } catch (const FloatError&) {
    result.outcome = UpdateOutcome::StoppedByError;
    result.error = std::current_exception();
  }
  return result;
}

std::string errorMessage(const UpdateResult& result) {
  if (!result.error) return {};
  try {
    std::rethrow_exception(result.error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace ondrova
