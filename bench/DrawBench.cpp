// Drawing one frame of playback at 1920 x 1080: ClearScreen, DrawGrid and PlotWave,
// the last with its copy of the buffer onto the window canvas. A tick comes every
// 50 ms; the drawing should take well under a millisecond of it. And the same on a 4K
// screen at scale 2, where a run is drawn in 3840 x 2160 device pixels (target: under
// 2 ms).

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchSupport.h"
#include "platform/Platform.h"
#include "render/Scene.h"

namespace ondrova {
namespace {

using namespace ondrova::platform;
using bench::ComputeDefaultRun;
using bench::EnsureApplication;

constexpr int32_t kCW = 1920;
constexpr int32_t kCH = 1080;

const SimulationState& DefaultRun() {
  static const SimulationState run = ComputeDefaultRun(kCW, kCH);
  return run;
}

// The speed-of-light preset (Prop 299792458, linear): millions of ticks a frame pass
// left of the screen. Its curves are taken from the default run, since only the grid
// differs in cost; the view window is where 240 computed frames leave it.
SimulationState SpeedOfLightRun() {
  SimulationState s;
  UpdateParameters(s, {"6", "7", "299792458", "50", "40", "6"}, Dispersion::Linear, ",", ",");
  InitViewWindow(s);
  for (int j = 0; j < 240; ++j) {
    s.XMin = s.XMin + s.Drift;
    s.XMax = s.XMax + s.Drift;
  }
  s.Sets = DefaultRun().Sets;
  return s;
}

struct Playfield {
  explicit Playfield(SimulationState initial, int32_t CW = kCW, int32_t CH = kCH) : state(std::move(initial)) {
    EnsureApplication();
    form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetClientWidth(CW);
    form->SetClientHeight(CH);
    timer = std::make_unique<TTimer>(nullptr);
    timer->SetEnabled(false);
    buffer.SetSize(CW, CH);
    buffer.Canvas()->Brush()->SetColor(clBlack);
    buffer.Canvas()->Pen()->SetColor(clWhite);
    scene = std::make_unique<render::Scene>(state, *form, *timer);
  }
  void DrawFrame(int32_t frame) {
    state.Frame = frame;
    render::ClearScreen(buffer);
    scene->DrawGrid(buffer);
    scene->PlotWave(buffer);
  }

  SimulationState state;
  std::unique_ptr<TForm> form;
  std::unique_ptr<TTimer> timer;
  TBitmap buffer;
  std::unique_ptr<render::Scene> scene;
};

// Frames 0 .. 238 in turn, as playback shows them.
void BM_DrawFrame_Defaults(benchmark::State& st) {
  Playfield field(DefaultRun());
  int32_t frame = 0;
  for (auto _ : st) {
    field.DrawFrame(frame);
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_Defaults)->Unit(benchmark::kMicrosecond);

// A 4K screen at scale 2: the run in 3840 x 2160 device pixels, frame lines two pixels
// thick and ticks 28 long; the same steps as a tick's, with the copy to the window.
void BM_DrawFrame_3840x2160(benchmark::State& st) {
  constexpr int32_t CW = 3840, CH = 2160;
  constexpr double kScale = 2.0;
  Playfield field(ComputeDefaultRun(CW, CH), CW, CH);
  std::vector<int32_t> ticks;
  ticks.reserve(64);
  int32_t frame = 0;
  for (auto _ : st) {
    field.state.Frame = frame;
    render::ClearScreen(field.buffer);
    render::DrawGrid(field.buffer, field.state, CW, CH, ticks, kScale);
    render::DrawCurve(field.buffer, field.state.Sets[static_cast<size_t>(frame)]);
    field.form->Canvas()->Draw(0, 0, field.buffer);
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_3840x2160)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame_SpeedOfLightFrame200(benchmark::State& st) {
  Playfield field(SpeedOfLightRun());
  for (auto _ : st) field.DrawFrame(200);
}
BENCHMARK(BM_DrawFrame_SpeedOfLightFrame200)->Unit(benchmark::kMicrosecond);

// The steps one by one, to see where a frame's time goes.
void BM_ClearScreen(benchmark::State& st) {
  Playfield field(DefaultRun());
  for (auto _ : st) render::ClearScreen(field.buffer);
}
BENCHMARK(BM_ClearScreen)->Unit(benchmark::kMicrosecond);

void BM_DrawGrid(benchmark::State& st) {
  Playfield field(DefaultRun());
  field.state.Frame = 100;
  for (auto _ : st) field.scene->DrawGrid(field.buffer);
}
BENCHMARK(BM_DrawGrid)->Unit(benchmark::kMicrosecond);

void BM_DrawGrid_SpeedOfLightFrame200(benchmark::State& st) {
  Playfield field(SpeedOfLightRun());
  field.state.Frame = 200;
  for (auto _ : st) field.scene->DrawGrid(field.buffer);
}
BENCHMARK(BM_DrawGrid_SpeedOfLightFrame200)->Unit(benchmark::kMicrosecond);

void BM_PlotWave(benchmark::State& st) {
  Playfield field(DefaultRun());
  field.state.Frame = 100;
  for (auto _ : st) field.scene->PlotWave(field.buffer);
}
BENCHMARK(BM_PlotWave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondrova
