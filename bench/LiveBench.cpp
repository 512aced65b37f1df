// SPDX-License-Identifier: GPL-3.0-or-later
// A live change on the run screen: from the moment the band's width slider moves to the
// first frame of the new run shown (the change checked, the run computed in the
// background on every core, the frame at the same time drawn and the run view painted).
// The default run, full screen at 1920 x 1080 on Qt's offscreen platform, playing.
// Target: within 100 ms.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSlider>
#include <QTest>
#include <chrono>

#include "app/FlatButton.h"
#include "app/LivePresenter.h"
#include "app/MainWindow.h"
#include "app/Player.h"

namespace ondrova {
namespace {

template <class Control>
Control* Named(QWidget& window, const char* name) {
  for (Control* control : window.findChildren<Control*>())
    if (control->accessibleName() == QString::fromUtf8(name) ||
        (control->accessibleName().isEmpty() && control->property("text").toString() == QString::fromUtf8(name)))
      return control;
  return nullptr;
}

void BM_LiveChangeToFirstFrame(benchmark::State& state) {
  MainWindow window;
  window.setErrorHandler([](const std::string& message) { throw std::runtime_error(message); });
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return state.SkipWithError("the window is not shown");
  FlatButton* start = Named<FlatButton>(window, "Påbörja simulation");
  if (!start) return state.SkipWithError("no start button");
  start->click();
  auto* player = window.findChild<Player*>();
  if (!player || !player->completeRun() || player->completeRun()->clientWidth != 1920)
    return state.SkipWithError("the default run is not on a 1920 x 1080 screen");
  window.live().toggle();
  auto* width = Named<QSlider>(window, "Bandets bredd Max − Min");
  if (!width) return state.SkipWithError("no width slider");
  bool shown = false;
  QObject::connect(&window.live(), &LivePresenter::runChanged, [&shown] { shown = true; });
  int direction = 1;
  for (auto _ : state) {
    shown = false;
    QElapsedTimer clock;
    clock.start();
    width->setValue(width->value() + direction);
    while (!shown) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    QCoreApplication::processEvents();  // the run view's paint
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    direction = -direction;
    // The run plays between changes, as in a lecture.
    QTest::qWait(50);
  }
  if (player->run()->clientWidth != 1920) state.SkipWithError("the run changed its size");
}
BENCHMARK(BM_LiveChangeToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
}  // namespace ondrova
