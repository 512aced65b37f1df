// SPDX-License-Identifier: GPL-3.0-or-later
// From the start button to the first frame of the default run on the screen, in the
// window on Qt's offscreen platform with a 1920 x 1080 screen: the click (the switch to
// full screen and the run computed with its real part, on every core), then the wait
// for the first playback tick, which draws frame 0, and the run view's paint of it.
// Target: 100 ms. The counters say where the time goes.

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

#include "app/FlatButton.h"
#include "app/MainWindow.h"
#include "app/Player.h"
#include "app/RunView.h"

namespace ondrova {
namespace {

// Notes the first paint of the run view after the player showed a frame of the run.
class FirstFramePaint : public QObject {
 public:
  explicit FirstFramePaint(const Player& player) : player_(player) {}
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && player_.nextFrame() >= 1) painted = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  const Player& player_;
};

void BM_StartToFirstFrame(benchmark::State& state) {
  MainWindow window;
  window.setErrorHandler([](const std::string& message) { throw std::runtime_error(message); });
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) {
    state.SkipWithError("the window is not shown");
    return;
  }
  FlatButton* start = nullptr;
  for (FlatButton* button : window.findChildren<FlatButton*>())
    if (button->text() == QStringLiteral("Påbörja simulation")) start = button;
  auto* player = window.findChild<Player*>();
  RunView* view = nullptr;  // no meta-object of its own: found by its C++ type
  for (QWidget* widget : window.findChildren<QWidget*>())
    if (auto* v = dynamic_cast<RunView*>(widget)) view = v;
  if (!start || !player || !view) {
    state.SkipWithError("a part of the window is missing");
    return;
  }
  FirstFramePaint watch(*player);
  view->installEventFilter(&watch);
  double click = 0, wait = 0;
  for (auto _ : state) {
    watch.painted = false;
    QElapsedTimer timer;
    timer.start();
    start->click();  // returns with the run computed and playing
    const qint64 clicked = timer.nsecsElapsed();
    while (!watch.painted && timer.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const qint64 shown = timer.nsecsElapsed();
    if (!watch.painted) {
      state.SkipWithError("no frame on the screen");
      break;
    }
    state.SetIterationTime(static_cast<double>(shown) * 1e-9);
    click += static_cast<double>(clicked) * 1e-6;
    wait += static_cast<double>(shown - clicked) * 1e-6;
    // Back to the panel for the next start, as Esc does.
    QTest::keyClick(&window, Qt::Key_Escape);
    QCoreApplication::processEvents();
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["click ms"] = click / n;           // full screen and the computation
  state.counters["to paint ms"] = wait / n;         // the first tick, its frame and the paint
}
BENCHMARK(BM_StartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace ondrova
