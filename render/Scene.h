#pragma once
// Scene drawing and playback: one precomputed frame composed in the back buffer and
// copied to the window, stepped through on the playback timer.
//
// The back buffer is passed to every call because the window replaces it at each
// resize; the state, the window and the timer live as long as the scene.

#include <cstdint>
#include <vector>

#include "model/SimulationState.h"
#include "render/FramePainter.h"

namespace ondrova::platform {
class TBitmap;
class TCanvas;
class TCustomForm;
class TTimer;
}  // namespace ondrova::platform

namespace ondrova::render {

// The drawing settings of a run's back buffer and window: solid black brush, solid white
// pen of width 1 in copy mode.
void SetUpDrawing(platform::TCanvas& canvas);

// Blanks the whole buffer with its own brush (solid black in the application).
void ClearScreen(platform::TBitmap& Buffer);

// The drawing steps on their own, for a frame of CW x CH pixels at the given scale,
// with no window involved. ticks: reused storage for the tick columns.
void DrawGrid(platform::TBitmap& Buffer, const SimulationState& state, int32_t CW, int32_t CH,
              std::vector<int32_t>& ticks, double scale = 1.0);
// The curve of row R: one polyline from column 1 to the last column, in the pen.
void DrawCurve(platform::TBitmap& Buffer, const FrameRow& R);

class Scene {
 public:
  // window: the main window, for its client size in device pixels, its pixel ratio
  // and its canvas; WaveUpdater: the playback timer.
  Scene(SimulationState& state, platform::TCustomForm& window, platform::TTimer& WaveUpdater);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // --- drawing --------------------------------------------------------------------
  // Frame lines and the distance ticks of frame Frame; leaves the buffer pen white.
  void DrawGrid(platform::TBitmap& Buffer);
  // The curve of frame Frame into the buffer, then the buffer onto the window.
  // Frame must index Sets (UpdateWaves sees to that).
  void PlotWave(platform::TBitmap& Buffer);

  // --- playback -------------------------------------------------------------------
  // The timer's tick: draws frame Frame and moves on; ends the run after the frame
  // before the last one: timer off, "Simulation avslutad." at (100, 100) of the window
  // in the window's font at 32 points (both scaled with the screen), on the window
  // canvas brush. A held run draws
  // nothing; a run without frames ends at once with the message.
  void UpdateWaves(platform::TBitmap& Buffer);
  // The Pause key: holds or resumes, in every state.
  void Pause();
  // The Home key, for the caller to run only while the parameter panel is hidden:
  // replay from frame 0.
  void Home();

 private:
  void EndRun();

  SimulationState& state_;
  platform::TCustomForm& window_;
  platform::TTimer& timer_;
  std::vector<int32_t> ticks_;  // reused, so a frame allocates nothing
};

}  // namespace ondrova::render
