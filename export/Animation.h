// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A computed run written out as a looping animation: an animated GIF (giflib) or an
// H.264 MP4 (FFmpeg's libraries), 20 frames a second, the frames 0 .. F - 2 that
// playback shows, each drawn by the frame painter at the run's client size.

#include <cstdint>
#include <functional>
#include <string>

#include "export/AnimationFormat.h"
#include "model/SimulationState.h"
#include "render/FramePainter.h"

namespace ondrova::exporting {

inline constexpr int32_t kFramesPerSecond = 20;  // one frame per 50 ms tick
inline constexpr int32_t kGifDelay = 5;          // hundredths of a second
inline constexpr const char* kTooFewFramesText =
    "Körningen har för få bilder för en animation (minst två behövs)";

// done of total steps; called on the calling thread after every frame.
using ExportProgress = std::function<void(int64_t done, int64_t total)>;

// Writes the run, computed for geometry's client area (device pixels) and drawn at its
// scale, to path. The file is written under a temporary name beside path and renamed
// over it at the end; on an error (ExportError, or an error of the drawing) nothing is
// left behind and an existing file is untouched. run.Frame is the same afterwards.
// Needs no application object.
void ExportAnimation(SimulationState& run, const render::FrameGeometry& geometry, const std::string& path,
                     const ExportProgress& progress = {});

}  // namespace ondrova::exporting
