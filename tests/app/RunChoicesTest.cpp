// SPDX-License-Identifier: GPL-3.0-or-later
// The pairs Vy and Jämför, the keys V and J and their control-bar buttons: a run is
// computed for what is chosen, and a switch during a run computes it again and goes on
// at the frame and time it was at, held or playing as it was, with the pairs showing the
// choice.

#include "app/ControlBar.h"
#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

class RunChoices : public test::WindowTest {
 protected:
  void Start() {
    Edit("Längd [s]:")->setText("4");  // 24 frames
    Click(Button("Påbörja simulation"));
    ASSERT_TRUE(P().completeRun());
    Ticks().stop();
  }
  FlatButton* BarButton(const char* name) const {
    for (FlatButton* button : Find<ControlBar>()->findChildren<FlatButton*>())
      if (button->accessibleName() == QString::fromUtf8(name)) return button;
    ADD_FAILURE() << "no bar button " << name;
    return nullptr;
  }
  bool Checked(const char* name) const { return Button(name)->isChecked(); }
};

TEST_F(RunChoices, ThePairsChooseWhatTheRunIsComputedFor) {
  EXPECT_TRUE(Checked("Vy: Följer gruppen"));
  EXPECT_TRUE(Checked("Jämför: Av"));
  Click(Button("Vy: Står still"));
  Click(Button("Jämför: Utan dispersion"));
  EXPECT_TRUE(Checked("Vy: Står still"));
  EXPECT_FALSE(Checked("Vy: Följer gruppen"));
  EXPECT_TRUE(Checked("Jämför: Utan dispersion"));
  Start();
  EXPECT_EQ(Run().frame, ViewFrame::Lab);
  EXPECT_EQ(Run().twinState, TwinState::Computed);
  ASSERT_TRUE(Run().twin);
  EXPECT_EQ(Run().twin->frame, ViewFrame::Lab);
  EXPECT_EQ(Run().clientHeight + Run().twin->clientHeight, window->deviceClientSize().height());
  Key(Qt::Key_Escape);
  // The linear relation is its own twin: the run alone, the whole height; the button says so.
  Click(Button("Linjär"));
  EXPECT_TRUE(Button("Jämför: Utan dispersion")->toolTip().startsWith("Linjär relation"));
  Start();
  EXPECT_EQ(Run().twinState, TwinState::SameAsRun);
  EXPECT_FALSE(Run().twin);
  EXPECT_EQ(Run().clientHeight, window->deviceClientSize().height());
  EXPECT_TRUE(errors.empty());
}

TEST_F(RunChoices, KeysAndButtonsSwitchDuringARunAtTheFrameShown) {
  Start();
  EXPECT_EQ(Run().frame, ViewFrame::Comoving);
  EXPECT_EQ(Run().twinState, TwinState::NotAsked);
  for (int i = 0; i < 7; ++i) Key(Qt::Key_Right);  // held at frame 7
  ASSERT_TRUE(P().paused());
  const int32_t next = P().nextFrame();
  struct Step {
    const char* how;  // a key, or the bar button's name
    ViewFrame frame;
    TwinState twin;
  };
  const Step steps[] = {
      {"V", ViewFrame::Lab, TwinState::NotAsked},
      {"J", ViewFrame::Lab, TwinState::Computed},
      {"Vy: följer gruppen / står still", ViewFrame::Comoving, TwinState::Computed},
      {"Jämför utan dispersion av / på", ViewFrame::Comoving, TwinState::NotAsked},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.how);
    const std::shared_ptr<const ComputedRun> before = P().run();
    if (std::string(step.how) == "V")
      Key(Qt::Key_V);
    else if (std::string(step.how) == "J")
      Key(Qt::Key_J);
    else
      Click(BarButton(step.how));
    ASSERT_NE(P().run(), before);  // computed again
    EXPECT_EQ(Run().frame, step.frame);
    EXPECT_EQ(Run().twinState, step.twin);
    // The same frame and time, still held.
    EXPECT_EQ(P().nextFrame(), next);
    EXPECT_TRUE(P().paused());
    EXPECT_EQ(Checked("Vy: Står still"), step.frame == ViewFrame::Lab);
    EXPECT_EQ(Checked("Jämför: Utan dispersion"), step.twin == TwinState::Computed);
    // The bar, shown again by a move of the mouse, shows the choices.
    QTest::mouseMove(View(), QPoint(200, 200));
    QTest::mouseMove(View(), QPoint(210, 220));
    ASSERT_TRUE(P().controlBarShown());
    EXPECT_EQ(BarButton("Vy: följer gruppen / står still")->isChecked(), step.frame == ViewFrame::Lab);
    EXPECT_EQ(BarButton("Jämför utan dispersion av / på")->isChecked(), step.twin == TwinState::Computed);
  }
  // Playing, it plays on from where it was.
  Key(Qt::Key_Space);
  ASSERT_FALSE(P().paused());
  Key(Qt::Key_V);
  EXPECT_FALSE(P().paused());
  EXPECT_EQ(P().nextFrame(), next);
  // The playback's own ticks take it on from there (a tick driven by hand may come before
  // the pace allows the next frame on a slow build).
  EXPECT_TRUE(Until([&] { return P().nextFrame() > next; }));
  EXPECT_LT(P().nextFrame(), next + 20);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ondrova
