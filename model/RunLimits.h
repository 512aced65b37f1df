// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The limits of a run and the texts that refuse one. A run is refused, before anything
// changes, when its sum over the wave numbers never ends, has too many terms, or needs
// too much work or too much memory; each cause has its own text that says what to
// change. The limits were chosen from measurements (see the README).

#include <cstdint>
#include <string>

#include "SimulationState.h"
#include "UserText.h"

namespace ondrova {

inline constexpr int64_t kMaxTermsPerColumn = 1'000'000;
// About a minute of work on both cores of the 2-core machine the figures were measured
// on; a fixed count, so that a run is refused or not alike on every machine.
inline constexpr int64_t kMaxSinCosPairs = 13'000'000'000;
inline constexpr int64_t kMaxFrameSetBytes = int64_t{1} << 30;

struct RunSize {
  int64_t terms = 0;        // M, the terms of every sum (0 when no column is computed)
  bool kOverflows = false;  // the running wave number leaves the extended range
};

// Raises RunRefused when the run of F frames at client width clientWidth is beyond a limit.
// bytesPerFrame: all that one frame of clientWidth columns takes while it is computed and kept.
RunSize checkRunLimits(const SimulationState& s, int64_t F, int32_t clientWidth, int64_t bytesPerFrame);

// The refusals, one per cause.
UserText negativeStepText();
UserText stepTooSmallText();
UserText tooManyTermsText(Extended terms);  // terms: about how many a sum would have
UserText tooMuchWorkText(int64_t F, int32_t clientWidth, int64_t M);
UserText tooMuchMemoryText(int64_t F, int32_t clientWidth, int64_t megabytes);

// 1234567 as "1 234 567", the groups apart by no-break spaces (U+00A0).
std::string thousands(int64_t v);

}  // namespace ondrova
