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
// What follows from Min not below Max, said as its consequence rather than blamed on
// the number of waves.
inline constexpr TextSource kOneWaveAtMinNote = translatable("RunNotes", "Summan får en enda våg, vid Min.");
inline constexpr TextSource kVelocitiesOutsideSumNote =
    translatable("RunNotes", "v_f och v_g visas för ett k0 utanför summan.");

// The notes for the wave numbers of a completed parameter update (kMin, kMax and the
// step between wave numbers), in this order; none for a sum of two waves or more.
// A sum of one wave is put down to Min not below Max where that is so, and then, with
// Min above Max, k0 = (Min + Max) / 2 lies outside it; else to the number of waves.
std::vector<UserText> runNotes(const SimulationState& s);

}  // namespace ondrova
