// SPDX-License-Identifier: GPL-3.0-or-later
// Time under the user's hand and the teaching views in the window: which frame, speed
// and view each playback key leads to, what the screen shows at once, the panel's
// pairs, and the keys left alone while the panel is shown.

#include <ostream>
#include <string>
#include <vector>

#include "model/ViewWindow.h"
#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

// A run of 30 frames (5 s at 6 a second), played full screen with the ticks driven by
// the test: playback shows frames 0 .. 28.
class PlaybackKeys : public test::WindowTest {
 protected:
  void StartRun() {
    window->durationEdit->setText("5");
    Click(window->startButton);
    window->playbackTimer.stop();
    ASSERT_EQ(State().frames.size(), 30u);
    State().nextFrame = 0;
    State().paused = false;
    window->playbackTimer.start();
  }
  int32_t Shown() const { return window->state().nextFrame - 1; }
  uint32_t at(int32_t x, int32_t y) const { return window->runView->image().pixel(x, y) & 0xFFFFFF; }
};

enum Action { Tick, Press };

struct Step {
  Action action;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int32_t shown;  // the frame on the screen afterwards
  bool paused;
  const char* speed;
  WaveView view;
  bool markers;
  bool playing;  // the timer on
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class KeyScripts : public PlaybackKeys, public testing::WithParamInterface<Script> {};

constexpr auto M = WaveView::Modulus;
constexpr auto R = WaveView::RealPart;
constexpr Qt::KeyboardModifiers kNone{};
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

TEST_P(KeyScripts, LeadToTheirFrameSpeedAndView) {
  StartRun();
  int n = 0;
  for (const Step& s : GetParam().steps) {
    ++n;
    if (s.action == Tick)
      window->showNextFrame();
    else
      Key(s.key, s.modifiers);
    SCOPED_TRACE("step " + std::to_string(n));
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(State().paused, s.paused);
    EXPECT_STREQ(MainWindow::speedText(window->speedIndex()), s.speed);
    EXPECT_EQ(State().teaching.view, s.view);
    EXPECT_EQ(State().teaching.markers, s.markers);
    EXPECT_EQ(window->playbackTimer.isActive(), s.playing);
    EXPECT_EQ(window->realViewButton->isChecked(), s.view == R);
    EXPECT_EQ(window->markersOnButton->isChecked(), s.markers);
  }
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeyScripts,
    testing::Values(
        Script{"StepsPauseFirstAndStopAtTheEnds",
               {{Tick, {}, kNone, 0, false, "×1", M, false, true},
                {Tick, {}, kNone, 1, false, "×1", M, false, true},
                {Press, Qt::Key_Right, kNone, 2, true, "×1", M, false, true},
                {Tick, {}, kNone, 2, true, "×1", M, false, true},  // held
                {Press, Qt::Key_Right, kShift, 12, true, "×1", M, false, true},
                {Press, Qt::Key_Left, kNone, 11, true, "×1", M, false, true},
                {Press, Qt::Key_Left, kShift, 1, true, "×1", M, false, true},
                {Press, Qt::Key_Left, kShift, 0, true, "×1", M, false, true},
                {Press, Qt::Key_Left, kNone, 0, true, "×1", M, false, true},
                {Press, Qt::Key_Pause, kNone, 0, false, "×1", M, false, true},
                {Tick, {}, kNone, 1, false, "×1", M, false, true}}},
        Script{"StepOntoTheLastFrameEndsTheRunAndBackHolds",
               {{Press, Qt::Key_Right, kShift, 9, true, "×1", M, false, true},
                {Press, Qt::Key_Right, kShift, 19, true, "×1", M, false, true},
                {Press, Qt::Key_Right, kShift, 28, true, "×1", M, false, false},  // frames 0 .. 28
                {Press, Qt::Key_Right, kNone, 28, true, "×1", M, false, false},
                {Press, Qt::Key_Left, kNone, 27, true, "×1", M, false, true},
                {Press, Qt::Key_Pause, kNone, 27, false, "×1", M, false, true},
                {Tick, {}, kNone, 28, false, "×1", M, false, false},
                {Press, Qt::Key_Home, kNone, -1, false, "×1", M, false, true}}},
        Script{"SpeedsFromAQuarterToFour",
               {{Press, Qt::Key_Up, kNone, -1, false, "×2", M, false, true},
                {Press, Qt::Key_Up, kNone, -1, false, "×4", M, false, true},
                {Press, Qt::Key_Up, kNone, -1, false, "×4", M, false, true},
                {Tick, {}, kNone, 0, false, "×4", M, false, true},
                {Press, Qt::Key_Down, kNone, 0, false, "×2", M, false, true},
                {Press, Qt::Key_Down, kNone, 0, false, "×1", M, false, true},
                {Press, Qt::Key_Down, kNone, 0, false, "×½", M, false, true},
                {Press, Qt::Key_Down, kNone, 0, false, "×¼", M, false, true},
                {Press, Qt::Key_Down, kNone, 0, false, "×¼", M, false, true}}},
        Script{"ViewsAndMarkers",
               {{Tick, {}, kNone, 0, false, "×1", M, false, true},
                {Press, Qt::Key_R, kNone, 0, false, "×1", R, false, true},
                {Press, Qt::Key_M, kNone, 0, false, "×1", R, true, true},
                {Tick, {}, kNone, 1, false, "×1", R, true, true},
                {Press, Qt::Key_R, kNone, 1, false, "×1", M, true, true},
                {Press, Qt::Key_M, kNone, 1, false, "×1", M, false, true},
                {Press, Qt::Key_F1, kNone, 1, false, "×1", M, false, true},
                // Ctrl and Alt make them other keys.
                {Press, Qt::Key_R, Qt::ControlModifier, 1, false, "×1", M, false, true},
                {Press, Qt::Key_Right, Qt::AltModifier, 1, false, "×1", M, false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaybackKeys, TheIntervalFollowsTheSpeed) {
  StartRun();
  EXPECT_EQ(window->playbackTimer.interval(), 50);
  Key(Qt::Key_Down);
  EXPECT_EQ(window->playbackTimer.interval(), 100);
  Key(Qt::Key_Down);
  EXPECT_EQ(window->playbackTimer.interval(), 200);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Up);
  // x4: 12 and 13 ms by turns, 12.5 ms a frame.
  std::vector<int> intervals;
  for (int i = 0; i < 4; ++i) {
    window->showNextFrame();
    intervals.push_back(window->playbackTimer.interval());
  }
  EXPECT_EQ(intervals, (std::vector<int>{13, 12, 13, 12}));
  // The next run starts at x1 again.
  Key(Qt::Key_Escape);
  Click(window->startButton);
  EXPECT_EQ(window->playbackTimer.interval(), 50);
  EXPECT_STREQ(MainWindow::speedText(window->speedIndex()), "×1");
}

TEST_F(PlaybackKeys, AKeyShowsItsEffectAtOnceAlsoWhenHeld) {
  StartRun();
  window->showNextFrame();
  window->showNextFrame();
  Key(Qt::Key_Pause);
  const FrameRow& modulus = State().frames[1];
  EXPECT_EQ(at(700, modulus[700]), 0xFFFFFFu);
  Key(Qt::Key_R);  // held, frame 1 again as the real part
  const FrameRow& real = State().teaching.realRows[1];
  ASSERT_EQ(real.size(), modulus.size());
  int onCurve = 0;
  for (int32_t x = 600; x < 800; ++x) onCurve += at(x, real[static_cast<size_t>(x)]) == 0xFFFFFFu;
  EXPECT_EQ(onCurve, 200);
  EXPECT_EQ(Shown(), 1);
  // The time line at the top left, since a key was used.
  bool text = false;
  for (int32_t y = 22; y < 40 && !text; ++y)
    for (int32_t x = 8; x < 200 && !text; ++x) text = at(x, y) == 0xFFFFFFu;
  EXPECT_TRUE(text);
}

TEST_F(PlaybackKeys, UntouchedPlaybackIsTheSquaredModulusAlone) {
  StartRun();
  window->showNextFrame();
  // Only the curve and the grid: nothing at the top left or the markers' places.
  const QImage& image = window->runView->image();
  for (int32_t y = 16; y < 80; ++y)
    for (int32_t x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0u) << x << ", " << y;
}

TEST_F(PlaybackKeys, ThePanelsPairsChooseWhatTheRunShows) {
  MainWindow& w = *window;
  EXPECT_TRUE(w.modulusViewButton->isChecked());
  EXPECT_FALSE(w.realViewButton->isChecked());
  EXPECT_TRUE(w.markersOffButton->isChecked());
  EXPECT_FALSE(w.markersOnButton->isChecked());
  EXPECT_EQ(w.realViewButton->geometry(), QRect(1000, 328, 105, 24));
  EXPECT_EQ(w.markersOffButton->geometry(), QRect(880, 356, 105, 24));
  EXPECT_EQ(w.modulusViewButton->accessibleName(), "Visa: |ψ|²");
  EXPECT_EQ(w.markersOnButton->accessibleName(), "Markörer: På");
  Click(w.realViewButton);
  Click(w.markersOnButton);
  EXPECT_TRUE(w.realViewButton->isChecked());
  EXPECT_FALSE(w.modulusViewButton->isChecked());
  EXPECT_TRUE(w.markersOnButton->isChecked());
  StartRun();
  EXPECT_EQ(State().teaching.view, WaveView::RealPart);
  EXPECT_TRUE(State().teaching.markers);
  window->showNextFrame();
  EXPECT_EQ(at(700, State().teaching.realRows[0][700]), 0xFFFFFFu);
  // R during the run, seen on the panel afterwards.
  Key(Qt::Key_R);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(w.modulusViewButton->isChecked());
  EXPECT_FALSE(w.realViewButton->isChecked());
}

TEST_F(PlaybackKeys, WhileThePanelIsShownTheyAreTheControlsKeys) {
  window->proportionalityEdit->setFocus();
  window->proportionalityEdit->selectAll();
  Type(window->proportionalityEdit, "M");
  Key(Qt::Key_R);
  Key(Qt::Key_Up);
  EXPECT_EQ(window->proportionalityEdit->text(), "Mr");
  EXPECT_EQ(State().teaching.view, WaveView::Modulus);
  EXPECT_FALSE(State().teaching.markers);
  EXPECT_STREQ(MainWindow::speedText(window->speedIndex()), "×1");
}

}  // namespace
}  // namespace ondrova
