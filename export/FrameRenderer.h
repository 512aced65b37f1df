// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frames of a computed run drawn as playback draws them: the frame painter composes
// each frame in an image of the run's client size, so an exported frame is the frame the
// window shows. Raw pixel work: no window and no application object.

#include <QImage>
#include <cstdint>

#include "model/ComputedRun.h"
#include "render/FramePainter.h"

namespace ondrova::exporting {

class FrameRenderer {
 public:
  // run: a computed run whose rows are geometry.width wide (checked), kept by the caller
  // while the renderer draws. geometry: the client area the run was computed for, in
  // device pixels, and the pixel ratio of the screen it was shown on. options: the view
  // and markers asked for.
  FrameRenderer(const ComputedRun& run, const render::FrameGeometry& geometry, render::FrameOptions options = {});
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // The frames playback shows: 0 .. F - 2 (the last index ends the run undrawn).
  int32_t frameCount() const { return frames_; }
  int32_t width() const { return geometry_.width; }
  int32_t height() const { return geometry_.height; }

  // Composes frame index in the image: clear, grid and curve.
  void draw(int32_t index);
  // Row y of the last frame drawn, pixels 0xFFRRGGBB.
  const uint32_t* row(int32_t y) const;

 private:
  const ComputedRun& run_;
  render::FrameGeometry geometry_;
  render::FrameOptions options_;
  int32_t frames_ = 0;
  QImage image_;
  render::FramePainter painter_;
};

}  // namespace ondrova::exporting
