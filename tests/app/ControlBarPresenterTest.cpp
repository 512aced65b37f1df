// SPDX-License-Identifier: GPL-3.0-or-later
// The control bar's presenter on a bare screen, with a state it is given: what the
// window tests cannot reach. No bar while the player has no run for it, however the
// mouse moves; the time it shows is the frame's own, also after a step back; and it
// stays while its time line is held, however long the mouse rests.

#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <optional>

#include "app/ControlBarPresenter.h"

namespace ondrova {
namespace {

class ControlBarPresenterTest : public testing::Test {
 protected:
  void SetUp() override {
    screen.resize(800, 600);
    bar->setGeometry(0, 600 - ControlBar::kHeight, 800, ControlBar::kHeight);
    screen.show();
  }
  // A run whose frames are half a second apart, at frame `frame` of 10.
  void ShowRunAt(int frame) {
    ControlBarPresenter::RunState run;
    run.bar.frame = frame;
    run.bar.lastFrame = 10;
    run.bar.speed = "×1";
    run.clock.timeStep = 0.5L;
    state = run;
  }
  QString FrameText() const {
    for (QLabel* label : bar->findChildren<QLabel*>())
      if (label->accessibleName() == QStringLiteral("Bild och tid")) return label->text();
    return {};
  }
  QSlider* TimeLine() const {
    for (QSlider* slider : bar->findChildren<QSlider*>())
      if (slider->accessibleName() == QStringLiteral("Tidslinje")) return slider;
    return nullptr;
  }

  QWidget screen;
  ControlBar* bar = new ControlBar(&screen);
  std::optional<ControlBarPresenter::RunState> state;  // none: no run for the bar
  ControlBarPresenter presenter{bar, ",", [this] { return state; }};
};

TEST_F(ControlBarPresenterTest, NoBarWithoutARunAndTheFramesOwnTimeWithOne) {
  presenter.pointerMoved(QPoint(100, 100));
  presenter.pointerMoved(QPoint(120, 110));
  presenter.refresh();
  EXPECT_FALSE(presenter.shown());

  ShowRunAt(3);
  presenter.pointerMoved(QPoint(140, 120));
  ASSERT_TRUE(presenter.shown());
  EXPECT_EQ(FrameText(), QStringLiteral("Bild 3 / 10  t = 1,50\u00A0s"));
  ShowRunAt(1);  // a step back
  presenter.refresh();
  EXPECT_EQ(FrameText(), QStringLiteral("Bild 1 / 10  t = 0,500\u00A0s"));
  ShowRunAt(4);
  presenter.refresh();
  EXPECT_EQ(FrameText(), QStringLiteral("Bild 4 / 10  t = 2,00\u00A0s"));

  presenter.beginRun();
  EXPECT_FALSE(presenter.shown());
}

TEST_F(ControlBarPresenterTest, StaysWhileTheTimeLineIsHeld) {
  ShowRunAt(3);
  presenter.pointerMoved(QPoint(100, 100));
  ASSERT_TRUE(presenter.shown());
  QSlider* timeLine = TimeLine();
  ASSERT_TRUE(timeLine);
  timeLine->setSliderDown(true);  // as a drag holds it, the mouse still
  QTest::qWait(ControlBarPresenter::kBarRestMs + 500);
  EXPECT_TRUE(presenter.shown());
  timeLine->setSliderDown(false);
  EXPECT_TRUE(QTest::qWaitFor([this] { return !presenter.shown(); }, ControlBarPresenter::kBarRestMs + 2000));
}

}  // namespace
}  // namespace ondrova
