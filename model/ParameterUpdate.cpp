// SPDX-License-Identifier: GPL-3.0-or-later
#include "ParameterUpdate.h"

#include <optional>

#include "Dispersion.h"

#include "NumberText.h"

namespace ondrova {

namespace {

// The protected block: any text that is not a number, or a failing DK, abandons the
// update silently with the assignments made so far kept.
bool ReadParameters(SimulationState& s, const ParameterTexts& texts, std::string_view sep) {
  auto read = [&](int index, Extended& target) {
    const std::optional<Extended> v = ParseParameter(texts[index], sep);
    if (!v) return false;
    target = *v;
    return true;
  };
  if (!read(kMinText, s.KMin) || !read(kMaxText, s.KMax) || !read(proportionalityText, s.Prop) || !read(waveCountText, s.NWaves))
    return false;
  try {
    s.DK = Div(Sub(s.KMax, s.KMin), s.NWaves);
  } catch (const FloatError&) {
    return false;
  }
  return read(durationText, s.Dur) && read(frameRateText, s.Res);
}

void DeriveFrequencies(SimulationState& s, const Dispersion& d) {
  s.WMin = d.omegaChecked(s.Prop, s.KMin);
  s.WMax = d.omegaChecked(s.Prop, s.KMax);
  s.Drift = driftPerFrame(d, s.Prop, s.KMin, s.KMax, s.Res);
}

void WriteReview(const SimulationState& s, std::string_view sep, std::vector<std::string>& out) {
  const auto row = [&](Extended v) { out.push_back(FormatReview(v, sep)); };
  row(Div(kTwoPi, s.WMin));
  row(Div(kTwoPi, s.WMax));
  row(Div(s.WMin, kTwoPi));
  row(Div(s.WMax, kTwoPi));
  row(s.WMin);
  row(s.WMax);
  row(Div(kTwoPi, s.KMin));
  row(Div(kTwoPi, s.KMax));
  row(Div(s.KMin, kTwoPi));
  row(Div(s.KMax, kTwoPi));
  row(s.KMin);
  row(s.KMax);
}

}  // namespace

UpdateResult UpdateParameters(SimulationState& state, const ParameterTexts& texts,
                              std::optional<DispersionRelation> dispersion, std::string_view parseSeparator,
                              std::string_view outputSeparator) {
  UpdateResult result;
  for (const std::string& t : texts) {
    if (isSkippedText(t)) {
      result.outcome = UpdateOutcome::SkippedByGuard;
      return result;
    }
  }
  if (!ReadParameters(state, texts, parseSeparator)) {
    result.outcome = UpdateOutcome::AbandonedSilently;
    return result;
  }
  try {
    if (dispersion) DeriveFrequencies(state, dispersionOf(*dispersion));
    WriteReview(state, outputSeparator, result.review);
  } catch (const FloatError&) {
    result.outcome = UpdateOutcome::StoppedByError;
    result.error = std::current_exception();
  }
  return result;
}

std::string ErrorMessage(const UpdateResult& result) {
  if (!result.error) return {};
  try {
    std::rethrow_exception(result.error);
  } catch (const std::exception& e) {
    return e.what();
  }
}

}  // namespace ondrova
