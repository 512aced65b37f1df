// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parameter update: six parameter texts and the dispersion choice become the
// parsed parameters, the derived values and the twelve review texts.

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Dispersion.h"
#include "SimulationState.h"

namespace ondrova {

// The parameter edits in the order they are read.
enum ParameterIndex { kMinText, kMaxText, proportionalityText, waveCountText, durationText, frameRateText, kParameterCount };
using ParameterTexts = std::array<std::string, kParameterCount>;

// The texts the panel starts with; also the command line's defaults.
inline const ParameterTexts kInitialParameterTexts = {"6", "7", "1", "50", "40", "6"};

// The review fields in the order they are written: each quantity for kMin, then kMax.
inline constexpr std::array<const char*, 12> kReviewFieldNames = {
    "period Min",          "period Max",          "frequency Min",  "frequency Max",
    "angular frequency Min", "angular frequency Max", "wavelength Min", "wavelength Max",
    "inverse wavelength Min", "inverse wavelength Max", "wave number Min", "wave number Max"};

// The panel reads neither an empty text nor a plain "0": an update skips them.
inline bool isSkippedText(std::string_view text) { return text.empty() || text == "0"; }

enum class UpdateOutcome { Completed, SkippedByGuard, AbandonedSilently, StoppedByError };

struct UpdateResult {
  UpdateOutcome outcome = UpdateOutcome::Completed;
  // The review texts written, in the order of kReviewFieldNames: all twelve, the
  // first few (an error stopped the review) or none.
  std::vector<std::string> review;
  std::exception_ptr error;  // set when outcome is StoppedByError
};

// The text of result.error; empty without one.
std::string errorMessage(const UpdateResult& result);

// Updates the state in place; without a dispersion relation (no choice made) the
// frequencies and the drift are left as they were. Where the relation is undefined
// (undefinedRelationText) the update is abandoned silently after the parameters are read:
// frequencies, drift and review are left as they were. Errors are not raised but returned, so that the caller
// can write the review texts that came before the error and then raise it.
UpdateResult applyParameterTexts(SimulationState& state, const ParameterTexts& texts,
                              std::optional<DispersionRelation> dispersion, std::string_view parseSeparator,
                              std::string_view outputSeparator);

}  // namespace ondrova
