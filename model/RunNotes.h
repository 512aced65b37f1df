// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a run of these parameters will not show as the user may expect, though it is
// not refused: the panel writes it under the start button, the command line warns.

#include <vector>

#include "SimulationState.h"
#include "UserText.h"

namespace ondrova {

inline constexpr TextSource kMinNotBelowMaxNote = translatable("RunNotes", "Vågtal: Min är inte mindre än Max.");
inline constexpr TextSource kOneWaveNote =
    translatable("RunNotes", "Antal vågor ger en körning med en enda våg.");

// The notes for the wave numbers of a completed parameter update (kMin, kMax and the
// step between wave numbers), in this order; none for a sum of two waves or more.
std::vector<UserText> runNotes(const SimulationState& s);

}  // namespace ondrova
