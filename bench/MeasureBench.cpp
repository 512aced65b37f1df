// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring tools' cost on a playback tick at 1920 x 1080: the default run as the
// window computes it (with its real part), frames 0 .. 238 in turn drawn into the back
// buffer and copied onto the window's image, with every tool off and with all four on
// (two probes with their strips, the crest follower, the width chart, the ruler, and
// their lines of readouts). Target: at most 1 ms more with every tool on. The run's
// measurements are made once, as the window makes them when a tool is first turned on.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <memory>

#include "BenchSupport.h"
#include "model/Measurement.h"
#include "render/FramePainter.h"

namespace ondrova {
namespace {

constexpr int32_t kCW = 1920;
constexpr int32_t kCH = 1080;

void NeedFonts() {
  static int argc = 3;
  static char program[] = "ondrova_bench", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {program, option, platform, nullptr};
  static QGuiApplication* application = QCoreApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
  (void)application;
}

const std::shared_ptr<const ComputedRun>& WindowRun() {
  static const std::shared_ptr<const ComputedRun> run = bench::ComputeDefaultRun(kCW, kCH, true);
  return run;
}

void DrawFrames(benchmark::State& st, const render::FrameOptions& options) {
  const render::FrameGeometry geometry{kCW, kCH, 1.0};
  QImage buffer = render::makeFrameImage(kCW, kCH), window = render::makeFrameImage(kCW, kCH);
  render::FramePainter painter;
  int32_t frame = 0;
  for (auto _ : st) {
    painter.drawFrame(buffer, *WindowRun(), frame, options, geometry);
    for (int y = 0; y < buffer.height(); ++y) {
      const QRgb* from = reinterpret_cast<const QRgb*>(buffer.constScanLine(y));
      std::copy(from, from + buffer.width(), reinterpret_cast<QRgb*>(window.scanLine(y)));
    }
    benchmark::DoNotOptimize(window.constBits());
    frame = frame == 238 ? 0 : frame + 1;
  }
}

void BM_DrawFrame_ToolsOff(benchmark::State& st) {
  NeedFonts();
  DrawFrames(st, {});
}
BENCHMARK(BM_DrawFrame_ToolsOff)->Unit(benchmark::kMicrosecond);

void BM_DrawFrame_EveryToolOn(benchmark::State& st) {
  NeedFonts();
  render::FrameOptions options;
  render::MeasurePicture& tools = options.playback.measure;
  tools.probes = tools.crest = tools.widthChart = tools.ruler = true;
  const std::vector<Extended> probes = {10, 30};
  tools.measurements = std::make_shared<RunMeasurements>(measureRun(*WindowRun(), probes));
  tools.rulerStart = -6.7L;
  tools.rulerEnd = 6.7L;
  DrawFrames(st, options);
}
BENCHMARK(BM_DrawFrame_EveryToolOn)->Unit(benchmark::kMicrosecond);

// Turning the first tool on: the run's measurements, every frame's (once per run).
void BM_MeasureRun(benchmark::State& st) {
  const std::vector<Extended> probes = {10, 30};
  for (auto _ : st) benchmark::DoNotOptimize(measureRun(*WindowRun(), probes));
}
BENCHMARK(BM_MeasureRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ondrova
