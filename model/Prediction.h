// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Predict, then see: what the class predicted against what the run did. The crest of
// the carrier nearest the envelope's centre moves against the co-moving view by
// (v_f − v_g)·ΔT; the packet's width is the full width at half maximum of |ψ|²,
// measured on a frame's own pixel rows. Plus the texts of the prompt and the result.
// Pure functions; nothing here raises an error: a figure that cannot be formed is
// simply missing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ComputedRun.h"
#include "Extended.h"
#include "Quantity.h"
#include "UserText.h"
#include "Velocities.h"

namespace ondrova {

// The carrier's wavelength 2π/|k0|; nothing when k0 is 0 or it is not finite.
std::optional<Extended> carrierWavelength(const Velocities& v);

// How far the crest moves against the co-moving view in dt: (v_f − v_g)·dt.
Extended crestDisplacement(const Velocities& v, Extended dt);

// How long the marked crest takes to move this many wavelengths against the co-moving
// view, |wavelengths·λ / (v_f − v_g)|; nothing without a carrier or without a move
// (v_f = v_g). A prediction's ΔT: far enough to see the crest slide, near enough that it
// stays inside the packet, where the eye can follow it.
inline constexpr Extended kPredictionWavelengths = 1.5L;
std::optional<Extended> crestMoveTime(const Velocities& v, Extended wavelengths = kPredictionWavelengths);

// The drawn crest of a real part's pixel rows (the highest point, the middle of a flat
// top) nearest column, within halfWidth columns of it; nothing when none lies there
// (column 0 is not drawn).
std::optional<Extended> drawnCrestNear(const std::vector<int32_t>& realRow, Extended column, Extended halfWidth);

// The crest of the drawn real part nearest column at frame j0 of run, followed frame by
// frame to each frame up to j1: at each it moved by v_f·dt against the world and the view
// by its drift, and the drawn crest nearest there (within half a wavelength) is the same
// crest. A dispersing packet adds a phase of its own to its carrier, so the drawn crest
// leaves the place v_f·ΔT names by up to half a wavelength: this is the crest on the
// screen. The columns of frames j0 .. j1, in that order (the first the drawn crest at
// j0); where the real part or a crest is missing the place v_f names stands instead.
// Empty without a carrier.
std::vector<Extended> followDrawnCrest(const ComputedRun& run, int32_t j0, Extended column, int32_t j1);

// Where a half-maximum width crosses a frame's curve: fractional columns, left < right.
struct HalfMaximum {
  Extended left = 0;
  Extended right = 0;
  Extended width() const { return right - left; }
};

// The width at a level of a peak drawn in pixel rows (rows grow downwards, the value
// 0 on baselineRow, larger values above it): from the column of the highest point,
// outwards to where the curve first falls to baselineRow − fraction × (baselineRow −
// peakRow), interpolated linearly between the two columns around each crossing.
// Column 0 is not drawn and is not looked at. Nothing when the curve has no peak
// above its baseline or leaves the frame before falling to the level.
//
// The squared modulus's rows: fraction 1/2. The real view's envelope |ψ| (its upper
// rows): fraction 1/√2, where |ψ|² is at half its maximum.
std::optional<HalfMaximum> halfMaximumAt(const std::vector<int32_t>& rows, int32_t baselineRow, Extended fraction);
inline constexpr Extended kSquaredModulusLevel = 0.5L;
inline constexpr Extended kEnvelopeLevel = 0.70710678118654752440084436210484903928L;  // 1/√2

// A length of so many columns in world units, for a view clientWidth columns wide.
Extended columnsToWorld(Extended columns, Extended xMin, Extended xMax, int32_t clientWidth);

// "Förutsäg för t = 12,0 s (om ΔT = 2,00 s): klicka där den markerade vågtoppen står då,
// dra paketets kanter, Enter visar."; the times as the information line writes them
// (quantityText).
UserText predictionPrompt(Extended targetTime, Extended span, std::string_view separator);

// What was predicted and what happened, in world units against the co-moving view.
struct PredictionOutcome {
  Extended predictedCrest = 0;  // displacement of the crest since t0
  Extended trueCrest = 0;
  std::optional<Extended> wavelength;
  Extended predictedWidth = 0;
  std::optional<Extended> trueWidth;  // nothing when the frame showed no width
};

// "Vågtoppen: förutsagd 3,20 m, verklig 4,00 m (0,800 våglängder fel). Bredd:
// förutsagd 14,0 m, verklig 17,0 m (18 % för smal)." Every length with its unit, as
// quantityText writes it. Figures formed from pixels carry the rounding of the view's
// arithmetic: what lies within a millionth of the figures' own scale (the wavelength,
// the widths) of another figure is equal to it, and of 0 is 0, so an untouched
// prediction reads "rätt", not a rounding rest.
UserText predictionResult(const PredictionOutcome& outcome, std::string_view separator);

}  // namespace ondrova
