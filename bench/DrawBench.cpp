// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing one frame of playback at 1920 x 1080: clear, grid and curve into the back
// buffer, then the buffer copied onto the window's image, as the window does on each
// tick. A tick comes every 50 ms; the drawing should take well under a millisecond of
// it. And the same on a 4K screen at scale 2, where a run is drawn in 3840 x 2160 device
// pixels (target: under 2 ms).

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <utility>

#include "BenchSupport.h"
#include "render/FramePainter.h"

namespace ondrova {
namespace {

using bench::ComputeDefaultRun;
using render::FrameGeometry;
using render::FramePainter;

constexpr int32_t kCW = 1920;
constexpr int32_t kCH = 1080;

const std::shared_ptr<const ComputedRun>& DefaultRun() {
  static const std::shared_ptr<const ComputedRun> run = ComputeDefaultRun(kCW, kCH);
  return run;
}

// The speed-of-light preset (proportionality 299792458, linear): millions of ticks a frame pass
// left of the screen. Its curves are taken from the default run, since only the grid
// differs in cost; the view window is where 240 computed frames leave it.
std::shared_ptr<const ComputedRun> SpeedOfLightRun() {
  SimulationState s;
  ParameterTexts texts = kInitialParameterTexts;
  texts[proportionalityText] = "299792458";
  applyParameterTexts(s, texts, DispersionRelation::Linear, ",", ",");
  initViewWindow(s);
  auto run = std::make_shared<ComputedRun>();
  run->parameters = s;
  run->clock = {s.xMin, s.xMax, 1.0L / s.framesPerSecond, s.drift};
  for (int j = 0; j < 240; ++j) {
    s.xMin = s.xMin + s.drift;
    s.xMax = s.xMax + s.drift;
  }
  run->view = edgesOf(s);
  run->frames = DefaultRun()->frames;
  return run;
}

// A run on the screen: its back buffer and the window's image, both of the client size.
struct Playfield {
  explicit Playfield(std::shared_ptr<const ComputedRun> shown, FrameGeometry g = {kCW, kCH, 1.0})
      : run(std::move(shown)),
        geometry(g),
        buffer(render::makeFrameImage(g.width, g.height)),
        window(render::makeFrameImage(g.width, g.height)) {}

  // The buffer onto the window's image, row by row.
  void Show() {
    for (int y = 0; y < buffer.height(); ++y) {
      const QRgb* from = reinterpret_cast<const QRgb*>(buffer.constScanLine(y));
      std::copy(from, from + buffer.width(), reinterpret_cast<QRgb*>(window.scanLine(y)));
    }
  }
  // One playback tick's drawing.
  void drawFrame(int32_t frame) {
    painter.drawFrame(buffer, *run, frame, options, geometry);
    Show();
    benchmark::DoNotOptimize(window.constBits());
  }

  std::shared_ptr<const ComputedRun> run;
  render::FrameOptions options;
  FrameGeometry geometry;
  QImage buffer;
  QImage window;
  FramePainter painter;
};

// Frames 0 .. 238 in turn, as playback shows them: each into the buffer that holds the
// frame before, so drawFrame takes that frame's curve and ticks away instead of clearing
// the whole buffer, as on the window's ticks.
void BM_DrawFrame_Defaults(benchmark::State& st) {
  Playfield field(DefaultRun());
  int32_t frame = 0;
  for (auto _ : st) {
    field.drawFrame(frame);
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_Defaults)->Unit(benchmark::kMicrosecond);

// A 4K screen at scale 2: the run in 3840 x 2160 device pixels, frame lines two pixels
// thick and ticks 28 long.
void BM_DrawFrame_3840x2160(benchmark::State& st) {
  constexpr int32_t clientWidth = 3840, clientHeight = 2160;
  Playfield field(ComputeDefaultRun(clientWidth, clientHeight), {clientWidth, clientHeight, 2.0});
  int32_t frame = 0;
  for (auto _ : st) {
    field.drawFrame(frame);
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_3840x2160)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame_SpeedOfLightFrame200(benchmark::State& st) {
  Playfield field(SpeedOfLightRun());
  for (auto _ : st) field.drawFrame(200);
}
BENCHMARK(BM_DrawFrame_SpeedOfLightFrame200)->Unit(benchmark::kMicrosecond);

// The real part inside its envelope with both markers and the information line, frames
// 0 .. 238 in turn at 1920 x 1080, as playback shows them after R and M (the bar: under
// 1 ms, copy to the window's image included). The text needs Qt's fonts: an offscreen
// QGuiApplication for this benchmark.
void BM_DrawFrame_RealPartWithMarkers(benchmark::State& st) {
  static int argc = 3;
  static char program[] = "ondrova_bench", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {program, option, platform, nullptr};
  static QGuiApplication* application = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)application;
  static const std::shared_ptr<const ComputedRun> run = bench::ComputeDefaultRun(kCW, kCH, true);
  Playfield field(run);
  field.options.view = WaveView::RealPart;
  field.options.markers = true;
  int32_t frame = 0;
  for (auto _ : st) {
    field.drawFrame(frame);
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_RealPartWithMarkers)->Unit(benchmark::kMicrosecond);

// The split screen: the default run above its twin without dispersion, in the lab frame,
// each half with its line of text, frames 0 .. 238 at 1920 x 1080 as playback shows them
// (the bar: under 1 ms, copy to the window's image included).
void BM_DrawFrame_SplitWithTwinInTheLabFrame(benchmark::State& st) {
  static int argc = 3;
  static char program[] = "ondrova_bench", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {program, option, platform, nullptr};
  static QGuiApplication* application = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)application;
  static const std::shared_ptr<const ComputedRun> run = [] {
    SimulationState s;
    applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
    initViewWindow(s);
    WindowlessHost host;
    RunInput in{kCW, kCH, DispersionRelation::Quadratic};
    in.realPart = true;
    in.frame = ViewFrame::Lab;
    in.comparison = Comparison::Nondispersive;
    return computeRun(s, in, host);
  }();
  if (!run->twin) return st.SkipWithError("no twin");
  Playfield field(run);
  field.options.view = static_cast<WaveView>(st.range(0));
  field.options.markers = st.range(0) != 0;
  int32_t frame = 0;
  for (auto _ : st) {
    field.drawFrame(frame);
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_SplitWithTwinInTheLabFrame)->ArgName("realPartAndMarkers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// For a projector: x2 lines (the curve three rows thick) with the numbered axes, frames
// 0 .. 238 at 1920 x 1080 (the bar: under 1 ms, copy included).
void BM_DrawFrame_TwiceAsLargeLinesWithAxisNumbers(benchmark::State& st) {
  static int argc = 3;
  static char program[] = "ondrova_bench", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {program, option, platform, nullptr};
  static QGuiApplication* application = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)application;
  Playfield field(DefaultRun());
  render::PlaybackOverlay projector;
  projector.lineScale = 2.0;
  projector.axisNumbers = true;
  field.options.playback = projector;
  int32_t frame = 0;
  for (auto _ : st) {
    field.drawFrame(frame);
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_TwiceAsLargeLinesWithAxisNumbers)->Unit(benchmark::kMicrosecond);

// The steps one by one, to see where a frame's time goes.
void BM_Clear(benchmark::State& st) {
  Playfield field(DefaultRun());
  for (auto _ : st) {
    FramePainter::clear(field.buffer);
    benchmark::DoNotOptimize(field.buffer.constBits());
  }
}
BENCHMARK(BM_Clear)->Unit(benchmark::kMicrosecond);

void BM_DrawGrid(benchmark::State& st) {
  Playfield field(DefaultRun());
  for (auto _ : st) field.painter.drawGrid(field.buffer, *field.run, 100, field.geometry);
}
BENCHMARK(BM_DrawGrid)->Unit(benchmark::kMicrosecond);

void BM_DrawGrid_SpeedOfLightFrame200(benchmark::State& st) {
  Playfield field(SpeedOfLightRun());
  for (auto _ : st) field.painter.drawGrid(field.buffer, *field.run, 200, field.geometry);
}
BENCHMARK(BM_DrawGrid_SpeedOfLightFrame200)->Unit(benchmark::kMicrosecond);

void BM_DrawCurve(benchmark::State& st) {
  Playfield field(DefaultRun());
  for (auto _ : st) FramePainter::drawCurve(field.buffer, field.run->frames[100]);
}
BENCHMARK(BM_DrawCurve)->Unit(benchmark::kMicrosecond);

void BM_ShowOnWindow(benchmark::State& st) {
  Playfield field(DefaultRun());
  for (auto _ : st) {
    field.Show();
    benchmark::DoNotOptimize(field.window.constBits());
  }
}
BENCHMARK(BM_ShowOnWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondrova
