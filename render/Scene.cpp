#include "render/Scene.h"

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

void ClearScreen(TBitmap& Buffer) {
  Buffer.Canvas()->FillRect(platform::Rect(0, 0, Buffer.Width(), Buffer.Height()));
}

Scene::Scene(SimulationState& state, platform::TCustomForm& window, platform::TTimer& WaveUpdater)
    : state_(state), window_(window), timer_(WaveUpdater) {
  // A screen shows about eleven ticks; room for them up front keeps even the first
  // frame free of allocation.
  ticks_.reserve(64);
}

void Scene::DrawGrid(TBitmap& Buffer) {
  TCanvas& canvas = *Buffer.Canvas();
  const int32_t CW = window_.ClientWidth();
  const int32_t CH = window_.ClientHeight();

  canvas.Pen()->SetColor(platform::clGray);
  canvas.SetPenPos({0, CH - 1});
  canvas.LineTo(CW, CH - 1);
  canvas.SetPenPos({0, 0});
  canvas.LineTo(CW, 0);

  VisibleTickColumns(state_, CW, ticks_);
  for (const int32_t c : ticks_) {
    canvas.SetPenPos({c, CH - 1 - kTickLength});
    canvas.LineTo(c, CH - 1);
    canvas.SetPenPos({c, 1});
    canvas.LineTo(c, 1 + kTickLength);
  }
  canvas.Pen()->SetColor(platform::clWhite);
}

void Scene::PlotWave(TBitmap& Buffer) {
  TCanvas& canvas = *Buffer.Canvas();
  const FrameRow& R = state_.Sets[static_cast<size_t>(state_.Frame)];
  // Column 0 is left out: the curve starts at column 1.
  const int64_t last = static_cast<int64_t>(R.size()) - 1;
  for (int64_t i = 1; i < last; ++i) {
    canvas.MoveTo(static_cast<int32_t>(i), R[static_cast<size_t>(i)]);
    canvas.LineTo(static_cast<int32_t>(i + 1), R[static_cast<size_t>(i + 1)]);
  }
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
  canvas.Font()->SetSize(kEndMessageSize);
  canvas.TextOut(kEndMessageX, kEndMessageY, kEndMessage);
}

void Scene::Pause() { state_.Paused = !state_.Paused; }

void Scene::Home() {
  state_.Frame = 0;
  timer_.SetEnabled(true);
}

}  // namespace ondrova::render
