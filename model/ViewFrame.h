// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Two ways of looking at a run beside the travelling view: the lab frame, whose window
// stands still in the world and moves on by whole screen widths when the packet's
// centre leaves it, and a twin without dispersion, the same band, amplitudes and clock
// under ω = v_g·k with the run's own group velocity at k0. Both are chosen before a run
// is computed and belong to the run (ComputedRun.h); the frames are computed for them.

#include <cstdint>
#include <optional>

#include "Dispersion.h"
#include "SimulationState.h"
#include "UserText.h"
#include "Velocities.h"

namespace ondrova {

// The view the frames are computed in: travelling with the group, or standing still.
enum class ViewFrame { Comoving, Lab };
// What is shown beside the run.
enum class Comparison { None, Nondispersive };

// What became of a twin asked for: none asked; computed (the run in the upper half of the
// client area, the twin in the lower); the linear relation, whose twin is the run itself;
// beyond the memory limit, so the run was computed alone.
enum class TwinState { NotAsked, Computed, SameAsRun, BeyondMemory };

// Said where a run is computed without the twin asked for, because of the memory limit.
inline constexpr TextSource kTwinBeyondMemoryText =
    translatable("ViewFrame", "Tvillingen utan dispersion får inte plats i minnet: körningen görs ensam");

// Frame j's window in the lab frame, from its window in the travelling view (its time
// and the repeated additions of the clock): the window of frame 0 moved by the whole
// number n of widths that holds the packet's centre v_g·t, n = floor((v_g·t − xMin) / W).
// A centre that cannot be placed (not finite) keeps frame 0's window. Unchecked: the
// frames, the ticks, the markers and the axis numbers all ask here and get the same bits.
FrameClock labFrame(const RunClock& clock, const FrameClock& travelling);

// The parameters of the twin of s under relation: the constant c of ω = c·k becomes the
// run's group velocity at k0; the band, the amplitudes, the clock, the drift and the view
// window stay the run's.
SimulationState twinParameters(const SimulationState& s, DispersionRelation relation);

// Whether F frames of clientWidth columns fit the memory limit twice, with their real
// part where the run keeps one (realPart: asked for and fitting alone).
bool twinFits(int64_t F, int32_t clientWidth, bool realPart);

// The client height of the run and of its twin when both are shown: the upper half
// (height div 2) and the rest.
inline int32_t runHalfHeight(int32_t clientHeight) { return clientHeight / 2; }
inline int32_t twinHalfHeight(int32_t clientHeight) { return clientHeight - clientHeight / 2; }

}  // namespace ondrova
