#pragma once
// The frames of a computed run drawn as playback draws them: the scene code composes
// each frame in a back buffer of the run's client size, on a hidden window of that
// size, so an exported frame is the frame the window shows.

#include <cstdint>
#include <memory>

#include "model/SimulationState.h"

namespace ondrova::platform {
class TBitmap;
class TForm;
class TTimer;
}  // namespace ondrova::platform

namespace ondrova::render {
class Scene;
}

namespace ondrova::exporting {

class FrameRenderer {
 public:
  // run: a computed run whose rows are CW wide (checked); its Frame is put back when
  // the renderer goes. Needs the application object (platform).
  FrameRenderer(SimulationState& run, int32_t CW, int32_t CH);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // The frames playback shows: 0 .. F - 2 (the last index ends the run undrawn).
  int32_t FrameCount() const { return frames_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Composes frame index in the buffer: ClearScreen, DrawGrid, PlotWave.
  void Draw(int32_t index);
  // Row y of the last frame drawn, pixels 0xFFRRGGBB.
  const uint32_t* Row(int32_t y) const;
  const platform::TBitmap& Buffer() const { return *buffer_; }

 private:
  SimulationState& run_;
  int32_t savedFrame_;
  int32_t width_, height_, frames_;
  std::unique_ptr<platform::TForm> window_;
  std::unique_ptr<platform::TTimer> timer_;
  std::unique_ptr<platform::TBitmap> buffer_;
  std::unique_ptr<render::Scene> scene_;
};

}  // namespace ondrova::exporting
