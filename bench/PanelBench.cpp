// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's answer to a keystroke: the parameter update with its twelve review texts
// and the dispersion graph laid out again, then the review column and the graph painted
// (the panel's region under them, at once, as the next paint would). Target: under 2 ms.
// The window on Qt's offscreen platform with a 1280 x 1024 screen, so that the whole
// panel is shown.

#include <benchmark/benchmark.h>

#include <cstring>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include "app/ControlBar.h"
#include "app/DispersionGraph.h"
#include "app/FlatButton.h"
#include "app/MainWindow.h"
#include "app/ParameterPanel.h"
#include "render/Fonts.h"
#include "render/FramePainter.h"
#include "BenchSupport.h"

namespace ondrova {
namespace {

// A control of the window by its accessible name, as a screen reader finds it.
template <class Control>
Control* Named(QWidget& window, const char* name) {
  for (Control* control : window.findChildren<Control*>())
    if (control->accessibleName() == QString::fromUtf8(name) ||
        (control->accessibleName().isEmpty() && control->property("text").toString() == QString::fromUtf8(name)))
      return control;
  return nullptr;
}

// The review column from its header to the bottom of the graph.
const QRect kChangedArea(728, 104, 1105 - 728, 570 - 104);

// range(0): the number of waves (50: 51 dots; 500: a band); range(1): Gaussian amplitudes.
void BM_PanelUpdateOnAKeystroke(benchmark::State& state) {
  MainWindow window;
  window.setErrorHandler([](const std::string& message) { throw std::runtime_error(message); });
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the window is not shown");
    return;
  }
  QLineEdit* kMinEdit = Named<QLineEdit>(window, "Vågtal: Min");
  QLineEdit* waveCountEdit = Named<QLineEdit>(window, "Antal vågor:");
  FlatButton* gaussButton = Named<FlatButton>(window, "Amplituder: Gauss");
  auto* graph = Named<DispersionGraph>(window, "Dispersionsgraf");
  auto* panel = window.findChild<ParameterPanel*>();
  if (!kMinEdit || !waveCountEdit || !gaussButton || !graph || !panel) {
    state.SkipWithError("a control is missing");
    return;
  }
  waveCountEdit->setText(QString::number(state.range(0)));
  if (state.range(1) != 0) gaussButton->click();
  QCoreApplication::processEvents();
  const QString kMin[2] = {QStringLiteral("6"), QStringLiteral("5")};
  int typed = 0;
  for (auto _ : state) {
    typed ^= 1;
    kMinEdit->setText(kMin[typed]);  // the change handler: review and graph
    panel->repaint(kChangedArea);
  }
  if (!graph->graphLayout()) state.SkipWithError("the graph is empty");
}
BENCHMARK(BM_PanelUpdateOnAKeystroke)
    ->ArgNames({"waves", "gauss"})
    ->Args({50, 0})
    ->Args({500, 1})
    ->Unit(benchmark::kMicrosecond);

// A playback tick at 1920 x 1080 with the control bar shown: the frame drawn into the
// back buffer, the bar told the frame, its time and the speed, and the bar painted (it is
// a widget over the run view: its own paint, once a tick). Under 1 ms.
void BM_DrawFrame_WithControlBar(benchmark::State& st) {
  static const std::shared_ptr<const ComputedRun> run = bench::ComputeDefaultRun(1920, 1080);
  const render::FrameOptions options;
  const render::FrameGeometry geometry{1920, 1080, 1.0};
  QImage buffer = render::makeFrameImage(1920, 1080);
  render::FramePainter painter;
  ControlBar bar;
  bar.resize(1920, ControlBar::kHeight);
  bar.show();
  QImage barImage(bar.size(), QImage::Format_RGB32);
  QImage window = render::makeFrameImage(1920, 1080);
  int32_t frame = 0;
  for (auto _ : st) {
    painter.drawFrame(buffer, *run, frame, options, geometry);
    // Onto the window's image, as the run view takes it.
    for (int y = 0; y < buffer.height(); ++y)
      std::memcpy(window.scanLine(y), buffer.constScanLine(y), static_cast<size_t>(buffer.width()) * 4);
    BarState shown;
    shown.speed = "×1";
    shown.frame = frame;
    shown.lastFrame = 238;
    shown.time = QString::number(frame / 6.0);
    bar.showState(shown);
    bar.render(&barImage);
    benchmark::DoNotOptimize(window.constBits());
    frame = frame == 238 ? 0 : frame + 1;
  }
}
BENCHMARK(BM_DrawFrame_WithControlBar)->Unit(benchmark::kMicrosecond);

// The graph's two parts apart: its layout (range(2) 0) and its painting (1), for 51 dots
// with equal amplitudes or a band with Gaussian ones.
void BM_DispersionGraph(benchmark::State& state) {
  const bool band = state.range(0) != 0;
  const render::GraphParameters p{6, 7, band ? 1.0L / 500 : 1.0L / 50, 1, DispersionRelation::Quadratic, band ? Amplitudes::Gauss : Amplitudes::Equal};
  DispersionGraph graph;
  graph.showParameters(p, ",");
  QImage image(graph.size(), QImage::Format_RGB32);
  for (auto _ : state) {
    if (state.range(1) == 0)
      benchmark::DoNotOptimize(render::layOutGraph(p, graph.size(), ","));
    else
      graph.render(&image);
  }
}
BENCHMARK(BM_DispersionGraph)
    ->ArgNames({"band", "paint"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ondrova
