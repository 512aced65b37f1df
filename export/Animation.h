// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A computed run written out as a looping animation: an animated GIF (giflib) or an
// H.264 MP4 (FFmpeg's libraries), 20 frames a second, the frames 0 .. F - 2 that
// playback shows, each drawn by the frame painter at the run's client size.

#include <cstdint>
#include <functional>
#include <string>

#include "export/AnimationFormat.h"
#include "export/TargetFile.h"
#include "model/ComputedRun.h"
#include "render/FramePainter.h"

namespace ondrova::exporting {

inline constexpr int32_t kFramesPerSecond = 20;  // one frame per 50 ms tick
inline constexpr int32_t kGifDelay = 5;          // hundredths of a second
inline constexpr TextSource kTooFewFramesText =
    translatable("Export", "Körningen har för få bilder för en animation (minst två behövs)");

// done of total steps; called on the calling thread after every frame.
using ExportProgress = std::function<void(int64_t done, int64_t total)>;

// Writes the run, computed for geometry's client area (device pixels) and drawn at its
// scale with the views options asks for, to path through a TargetFile: checked before
// anything is drawn, written whole or not at all. On an error (ExportError, an error of
// the drawing, or one the progress callback throws to stop the export) nothing is left
// behind and an existing file is untouched. Needs no application object.
void exportAnimation(const ComputedRun& run, const render::FrameGeometry& geometry, const render::FrameOptions& options,
                     const std::string& path, const ExportProgress& progress = {});

// The same into a target opened before the run was computed; the format goes by its
// Path. The file is committed at the end.
void exportAnimation(const ComputedRun& run, const render::FrameGeometry& geometry, const render::FrameOptions& options,
                     TargetFile& file, const ExportProgress& progress = {});

}  // namespace ondrova::exporting
