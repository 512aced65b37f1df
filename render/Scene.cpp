#include "render/Scene.h"

#include <algorithm>
#include <cmath>

#include "model/GridTicks.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Form.h"
#include "platform/Timer.h"

namespace ondrova::render {

using platform::TBitmap;
using platform::TCanvas;

namespace {

// Ticks hang 14 pixels from each frame line.
constexpr int32_t kTickLength = 14;

}  // namespace

void SetUpDrawing(TCanvas& canvas) {
  using namespace platform;
  canvas.Brush()->SetColor(clBlack);
  canvas.Brush()->SetStyle(bsSolid);
  canvas.Pen()->SetColor(clWhite);
  canvas.Pen()->SetStyle(psSolid);
  canvas.Pen()->SetMode(pmCopy);
  canvas.Pen()->SetWidth(1);
}

void ClearScreen(TBitmap& Buffer) {
  Buffer.Canvas()->FillRect(platform::Rect(0, 0, Buffer.Width(), Buffer.Height()));
}

Scene::Scene(SimulationState& state, platform::TCustomForm& window, platform::TTimer& WaveUpdater)
    : state_(state), window_(window), timer_(WaveUpdater) {
  // A screen shows about eleven ticks; room for them up front keeps even the first
  // frame free of allocation.
  ticks_.reserve(64);
}

void DrawGrid(TBitmap& Buffer, const SimulationState& state, int32_t CW, int32_t CH,
              std::vector<int32_t>& ticks, double scale) {
  TCanvas& canvas = *Buffer.Canvas();
  // Lines one pixel thick at 96 dpi: a whole number of device pixels, never less than one.
  const int32_t thickness = ScaledLength(1, scale);
  const int32_t tickLength = ScaledLength(kTickLength, scale);

  canvas.Pen()->SetColor(platform::clGray);
  for (int32_t r = 0; r < thickness; ++r) {
    canvas.SetPenPos({0, CH - 1 - r});
    canvas.LineTo(CW, CH - 1 - r);
  }
  for (int32_t r = 0; r < thickness; ++r) {
    canvas.SetPenPos({0, r});
    canvas.LineTo(CW, r);
  }

  // Each tick hangs from the inner edge of its frame line.
  VisibleTickColumns(state, CW, ticks);
  for (const int32_t c : ticks) {
    for (int32_t d = 0; d < thickness; ++d) {
      canvas.SetPenPos({c + d, CH - thickness - tickLength});
      canvas.LineTo(c + d, CH - thickness);
      canvas.SetPenPos({c + d, thickness});
      canvas.LineTo(c + d, thickness + tickLength);
    }
  }
  canvas.Pen()->SetColor(platform::clWhite);
}

void DrawCurve(TBitmap& Buffer, const FrameRow& R) {
  TCanvas& canvas = *Buffer.Canvas();
  // Column 0 is left out: the curve starts at column 1.
  const int64_t last = static_cast<int64_t>(R.size()) - 1;
  for (int64_t i = 1; i < last; ++i) {
    canvas.MoveTo(static_cast<int32_t>(i), R[static_cast<size_t>(i)]);
    canvas.LineTo(static_cast<int32_t>(i + 1), R[static_cast<size_t>(i + 1)]);
  }
}

void Scene::DrawGrid(TBitmap& Buffer) {
  render::DrawGrid(Buffer, state_, window_.DeviceClientWidth(), window_.DeviceClientHeight(), ticks_,
                   window_.PixelRatio());
}

void Scene::PlotWave(TBitmap& Buffer) {
  DrawCurve(Buffer, state_.Sets[static_cast<size_t>(state_.Frame)]);
  window_.Canvas()->Draw(0, 0, Buffer);
}

void Scene::UpdateWaves(TBitmap& Buffer) {
  if (state_.Paused) return;
  const int64_t N = static_cast<int64_t>(state_.Sets.size());
  // A frame outside the set (a run without frames) is never drawn; the run just ends.
  if (state_.Frame >= 0 && state_.Frame < N) {
    ClearScreen(Buffer);
    DrawGrid(Buffer);
    PlotWave(Buffer);
    ++state_.Frame;
  }
  if (state_.Frame >= N - 1) EndRun();
}

void Scene::EndRun() {
  timer_.SetEnabled(false);
  TCanvas& canvas = *window_.Canvas();
  // The message is in the window's own font (white Tahoma on the panel's window), only
  // larger; the canvas font is a font of its own, so it is brought in line first.
  canvas.Font()->Assign(*window_.Font());
  const double scale = window_.PixelRatio();
  canvas.Font()->SetSize(ScaledLength(kEndMessageSize, scale));
  canvas.TextOut(ScaledLength(kEndMessageX, scale), ScaledLength(kEndMessageY, scale), kEndMessage);
}

void Scene::Pause() { state_.Paused = !state_.Paused; }

void Scene::Home() {
  state_.Frame = 0;
  timer_.SetEnabled(true);
}

}  // namespace ondrova::render
