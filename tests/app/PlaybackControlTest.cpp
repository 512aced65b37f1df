// SPDX-License-Identifier: GPL-3.0-or-later
// Time under the user's hand and the teaching views in the window: which frame, speed
// and view each playback key leads to, what the screen shows at once, the panel's
// pairs, the keys left alone while the panel is shown, and the key table itself.

#include <QCursor>
#include <QKeySequence>
#include <QSlider>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "model/ViewWindow.h"
#include "app/ControlBarPresenter.h"
#include "render/RunCommands.h"
#include "app/ControlBar.h"
#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

// A run of 30 frames (5 s at 6 a second), played full screen with the ticks driven by
// the test: playback shows frames 0 .. 28.
class PlaybackKeys : public test::WindowTest {
 protected:
  void StartRun() {
    Edit("Längd [s]:")->setText("5");
    Click(Button("Påbörja simulation"));
    Ticks().stop();
    ASSERT_EQ(Frames().size(), 30u);
    P().replay();
    Ticks().start();
  }
  int32_t Shown() const { return P().nextFrame() - 1; }
  uint32_t at(int32_t x, int32_t y) const { return View()->image().pixel(x, y) & 0xFFFFFF; }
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
      P().showNextFrame();
    else
      Key(s.key, s.modifiers);
    SCOPED_TRACE("step " + std::to_string(n));
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(P().paused(), s.paused);
    EXPECT_STREQ(P().speedText(), s.speed);
    EXPECT_EQ(P().view(), s.view);
    EXPECT_EQ(P().markers(), s.markers);
    EXPECT_EQ(Ticks().isActive(), s.playing);
    EXPECT_EQ(Button("Visa: Realdel")->isChecked(), s.view == R);
    EXPECT_EQ(Button("Markörer: På")->isChecked(), s.markers);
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

// A run held in any way and left with Esc: the next run plays from frame 0, with a
// black screen until its first frame, never the last run's frame.
TEST_F(PlaybackKeys, ANewRunPlaysFromTheStartHowEverTheLastWasHeld) {
  struct Case {
    const char* name;
    Qt::Key key;
    bool onThePanel;  // pressed after Esc, on the panel
  };
  const Case cases[] = {
      {.name = "Pause", .key = Qt::Key_Pause, .onThePanel = false},
      {.name = "Left", .key = Qt::Key_Left, .onThePanel = false},
      {.name = "Right", .key = Qt::Key_Right, .onThePanel = false},
      {.name = "Space", .key = Qt::Key_Space, .onThePanel = false},
      {.name = "Pause on the panel", .key = Qt::Key_Pause, .onThePanel = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartRun();
    for (int i = 0; i < 5; ++i) P().showNextFrame();
    if (!c.onThePanel) Key(c.key);
    Key(Qt::Key_Escape);
    if (c.onThePanel) Key(c.key);
    Click(Button("Påbörja simulation"));
    EXPECT_FALSE(P().paused());
    EXPECT_TRUE(Ticks().isActive());
    for (int32_t x = 0; x < View()->image().width(); x += 7)
      ASSERT_EQ(at(x, Frames()[4][static_cast<size_t>(x)]), 0u) << x;
    DriveTick();
    EXPECT_EQ(Shown(), 0);
    Key(Qt::Key_Escape);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(PlaybackKeys, HomeReplaysFromTheStartAlsoWhenHeld) {
  StartRun();
  for (int i = 0; i < 5; ++i) P().showNextFrame();
  Key(Qt::Key_Right);
  ASSERT_TRUE(P().paused());
  Key(Qt::Key_Home);
  EXPECT_FALSE(P().paused());
  EXPECT_TRUE(Ticks().isActive());
  P().showNextFrame();
  EXPECT_EQ(Shown(), 0);
  P().showNextFrame();
  EXPECT_EQ(Shown(), 1);
}

// Space is Pause for keyboards without one; shared with Pause in the key box.
TEST_F(PlaybackKeys, SpacePausesAndResumesAsPauseDoes) {
  StartRun();
  P().showNextFrame();
  Key(Qt::Key_Space);
  EXPECT_TRUE(P().paused());
  P().showNextFrame();
  EXPECT_EQ(Shown(), 0);
  Key(Qt::Key_Space);
  EXPECT_FALSE(P().paused());
  P().showNextFrame();
  EXPECT_EQ(Shown(), 1);
}

// The control bar: only a move of the mouse shows it, during a run; each control does
// what its key does; the time line holds the run at the frame it is dragged to.
TEST_F(PlaybackKeys, TheControlBarComesWithAMoveOfTheMouse) {
  StartRun();
  P().showNextFrame();
  EXPECT_FALSE(P().controlBarShown());
  // A move to where the pointer already is is no move.
  QTest::mouseMove(View(), View()->mapFromGlobal(QCursor::pos()));
  EXPECT_FALSE(P().controlBarShown());
  QTest::mouseMove(View(), QPoint(300, 200));
  QTest::mouseMove(View(), QPoint(310, 210));
  ASSERT_TRUE(P().controlBarShown());
  // The frames themselves are untouched: the bar is a widget over them.
  for (int32_t y = 16; y < 80; ++y) ASSERT_EQ(at(700, y) & 0xFFFFFF, y == Frames()[0][700] ? 0xFFFFFFu : 0u);

  struct Case {
    const char* name;
    int32_t shown;
    bool paused;
    const char* speed;
  };
  const Case cases[] = {
      {.name = "En bild framåt", .shown = 1, .paused = true, .speed = "×1"},
      {.name = "En bild framåt", .shown = 2, .paused = true, .speed = "×1"},
      {.name = "En bild bakåt", .shown = 1, .paused = true, .speed = "×1"},
      {.name = "Paus / fortsätt", .shown = 1, .paused = false, .speed = "×1"},
      {.name = "Snabbare", .shown = 1, .paused = false, .speed = "×2"},
      {.name = "Långsammare", .shown = 1, .paused = false, .speed = "×1"},
      {.name = "Långsammare", .shown = 1, .paused = false, .speed = "×½"},
      {.name = "Från början", .shown = -1, .paused = false, .speed = "×½"},  // frame 0 at the next tick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlatButton* button = Button(c.name);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->toolTip().isEmpty());
    Click(button);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(P().paused(), c.paused);
    EXPECT_STREQ(P().speedText(), c.speed);
    // Play while held, pause while playing: as media players write them (▶▶ is fast forward).
    EXPECT_EQ(Button("Paus / fortsätt")->text(), c.paused ? QStringLiteral("▶") : QStringLiteral("❚❚"));
  }
  Click(Button("Visa: |ψ|² / realdel"));
  EXPECT_EQ(P().view(), WaveView::RealPart);
  Click(Button("Markörer av / på"));
  EXPECT_TRUE(P().markers());

  auto* timeLine = Named<QSlider>(QStringLiteral("Tidslinje"));
  ASSERT_TRUE(timeLine);
  EXPECT_EQ(timeLine->maximum(), 28);
  timeLine->setValue(17);  // as a drag moves it
  EXPECT_EQ(Shown(), 17);
  EXPECT_TRUE(P().paused());
  EXPECT_TRUE(Ticks().isActive());

  Click(Button("Tillbaka till panelen"));
  EXPECT_FALSE(P().controlBarShown());
  EXPECT_TRUE(Panel()->isVisible());
  EXPECT_TRUE(errors.empty());
}

TEST_F(PlaybackKeys, TheControlBarHidesWhenTheMouseRestsAndNeverWhileComputing) {
  StartRun();
  QTest::mouseMove(View(), QPoint(300, 200));
  QTest::mouseMove(View(), QPoint(320, 220));
  ASSERT_TRUE(P().controlBarShown());
  EXPECT_TRUE(Until([this] { return !P().controlBarShown(); }, ControlBarPresenter::kBarRestMs + 2000));
  // Not while the pointer rests on the bar: someone is about to click it.
  auto* bar = P().findChild<ControlBar*>();
  ASSERT_TRUE(bar);
  QTest::mouseMove(View(), QPoint(330, View()->height() - ControlBar::kHeight / 2));
  ASSERT_TRUE(P().controlBarShown());
  QTest::mouseMove(bar, QPoint(400, ControlBar::kHeight / 2 + 1));
  EXPECT_FALSE(Until([this] { return !P().controlBarShown(); }, ControlBarPresenter::kBarRestMs + 1000));
  // Off the bar, the rest hides it again.
  QTest::mouseMove(View(), QPoint(300, 200));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(bar, &leave);
  EXPECT_TRUE(Until([this] { return !P().controlBarShown(); }, ControlBarPresenter::kBarRestMs + 2000));
  // A new run begins without it, however the mouse moved before.
  QTest::mouseMove(View(), QPoint(340, 240));
  Key(Qt::Key_Escape);
  Click(Button("Påbörja simulation"));
  EXPECT_FALSE(P().controlBarShown());
}

TEST_F(PlaybackKeys, CtrlPlusAndMinusSizeTheLinesAndCtrl0ResetsThem) {
  StartRun();
  P().showNextFrame();
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double scale;
  };
  const Case cases[] = {
      {.key = Qt::Key_Plus, .modifiers = Qt::ControlModifier, .scale = 1.5},
      {.key = Qt::Key_Plus, .modifiers = Qt::ControlModifier | Qt::ShiftModifier, .scale = 2.0},
      {.key = Qt::Key_Equal, .modifiers = Qt::ControlModifier, .scale = 3.0},
      {.key = Qt::Key_Plus, .modifiers = Qt::ControlModifier, .scale = 3.0},
      {.key = Qt::Key_Minus, .modifiers = Qt::ControlModifier, .scale = 2.0},
      {.key = Qt::Key_Minus, .modifiers = Qt::ControlModifier, .scale = 1.5},
      {.key = Qt::Key_Minus, .modifiers = Qt::ControlModifier, .scale = 1.0},
      {.key = Qt::Key_Minus, .modifiers = Qt::ControlModifier, .scale = 1.0},
      {.key = Qt::Key_Equal, .modifiers = Qt::ControlModifier, .scale = 1.5},
      {.key = Qt::Key_0, .modifiers = Qt::ControlModifier, .scale = 1.0},
      {.key = Qt::Key_Plus, .modifiers = Qt::ControlModifier, .scale = 1.5},
  };
  for (const Case& c : cases) {
    Key(c.key, c.modifiers);
    EXPECT_EQ(P().lineScale(), c.scale) << QKeySequence(c.key | c.modifiers).toString().toStdString();
  }
  // At once on the held frame: the curve is thicker.
  const int32_t y = Frames()[0][700];
  EXPECT_EQ(at(700, y + 1), 0xFFFFFFu);
  // A new run keeps the size chosen last.
  Key(Qt::Key_Escape);
  Click(Button("Påbörja simulation"));
  EXPECT_EQ(P().lineScale(), 1.5);
}

TEST_F(PlaybackKeys, TheIntervalFollowsTheSpeed) {
  StartRun();
  EXPECT_EQ(Ticks().interval(), 50);
  Key(Qt::Key_Down);
  EXPECT_EQ(Ticks().interval(), 100);
  Key(Qt::Key_Down);
  EXPECT_EQ(Ticks().interval(), 200);
  for (int i = 0; i < 4; ++i) Key(Qt::Key_Up);
  // x4: 12 and 13 ms by turns, 12.5 ms a frame.
  std::vector<int> intervals;
  for (int i = 0; i < 4; ++i) {
    P().showNextFrame();
    intervals.push_back(Ticks().interval());
  }
  EXPECT_EQ(intervals, (std::vector<int>{13, 12, 13, 12}));
  // The next run starts at x1 again.
  Key(Qt::Key_Escape);
  Click(Button("Påbörja simulation"));
  EXPECT_EQ(Ticks().interval(), 50);
  EXPECT_STREQ(P().speedText(), "×1");
}

TEST_F(PlaybackKeys, AKeyShowsItsEffectAtOnceAlsoWhenHeld) {
  StartRun();
  P().showNextFrame();
  P().showNextFrame();
  Key(Qt::Key_Pause);
  const FrameRow& modulus = Frames()[1];
  EXPECT_EQ(at(700, modulus[700]), 0xFFFFFFu);
  Key(Qt::Key_R);  // held, frame 1 again as the real part
  const FrameRow& real = Run().realRows[1];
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
  P().showNextFrame();
  // Only the curve and the grid: nothing at the top left or the markers' places.
  const QImage& image = View()->image();
  for (int32_t y = 16; y < 80; ++y)
    for (int32_t x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, 0u) << x << ", " << y;
}

TEST_F(PlaybackKeys, ThePanelsPairsChooseWhatTheRunShows) {
  EXPECT_TRUE(Button("Visa: |ψ|²")->isChecked());
  EXPECT_FALSE(Button("Visa: Realdel")->isChecked());
  EXPECT_TRUE(Button("Markörer: Av")->isChecked());
  EXPECT_FALSE(Button("Markörer: På")->isChecked());
  EXPECT_EQ(Button("Visa: Realdel")->geometry(), QRect(1000, 328, 105, 24));
  EXPECT_EQ(Button("Markörer: Av")->geometry(), QRect(880, 356, 105, 24));
  EXPECT_EQ(Button("Visa: |ψ|²")->accessibleName(), "Visa: |ψ|²");
  EXPECT_EQ(Button("Markörer: På")->accessibleName(), "Markörer: På");
  Click(Button("Visa: Realdel"));
  Click(Button("Markörer: På"));
  EXPECT_TRUE(Button("Visa: Realdel")->isChecked());
  EXPECT_FALSE(Button("Visa: |ψ|²")->isChecked());
  EXPECT_TRUE(Button("Markörer: På")->isChecked());
  StartRun();
  EXPECT_EQ(P().view(), WaveView::RealPart);
  EXPECT_TRUE(P().markers());
  P().showNextFrame();
  EXPECT_EQ(at(700, Run().realRows[0][700]), 0xFFFFFFu);
  // R during the run, seen on the panel afterwards.
  Key(Qt::Key_R);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Button("Visa: |ψ|²")->isChecked());
  EXPECT_FALSE(Button("Visa: Realdel")->isChecked());
}

TEST_F(PlaybackKeys, WhileThePanelIsShownTheyAreTheControlsKeys) {
  Edit("Proportionalitetskonstant:")->setFocus();
  Edit("Proportionalitetskonstant:")->selectAll();
  Type(Edit("Proportionalitetskonstant:"), "M");
  Key(Qt::Key_R);
  Key(Qt::Key_Up);
  EXPECT_EQ(Edit("Proportionalitetskonstant:")->text(), "Mr");
  EXPECT_EQ(P().view(), WaveView::Modulus);
  EXPECT_FALSE(P().markers());
  EXPECT_STREQ(P().speedText(), "×1");
}

}  // namespace
}  // namespace ondrova

namespace ondrova {
namespace {

// The run's commands: which one a key press finds, with the modifiers the window saw,
// during a run and on the panel.
TEST(KeyTable, AKeyPressFindsItsCommand) {
  struct Case {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::optional<KeyAction> action;  // none: the key does nothing of ours
    int amount = 0;
    bool running = true;
  };
  const Case cases[] = {
      {.key = Qt::Key_Left, .modifiers = {}, .action = KeyAction::Step, .amount = -1},
      {.key = Qt::Key_Left, .modifiers = Qt::KeypadModifier, .action = KeyAction::Step, .amount = -1},
      {.key = Qt::Key_Right, .modifiers = Qt::ShiftModifier, .action = KeyAction::Step, .amount = 10},
      // Ctrl with the arrows moves and chooses the measuring tools' points.
      {.key = Qt::Key_Left, .modifiers = Qt::ControlModifier, .action = KeyAction::MoveToolPoint, .amount = -1},
      {.key = Qt::Key_Right, .modifiers = Qt::ControlModifier | Qt::ShiftModifier, .action = KeyAction::MoveToolPoint,
       .amount = 10},
      {.key = Qt::Key_Down, .modifiers = Qt::ControlModifier, .action = KeyAction::ChooseToolPoint, .amount = 1},
      {.key = Qt::Key_Left, .modifiers = Qt::ControlModifier | Qt::AltModifier, .action = std::nullopt},
      {.key = Qt::Key_Up, .modifiers = Qt::ShiftModifier, .action = KeyAction::ChangeSpeed, .amount = 1},
      {.key = Qt::Key_R, .modifiers = Qt::AltModifier, .action = std::nullopt},
      {.key = Qt::Key_S, .modifiers = {}, .action = KeyAction::ToggleProbes},
      {.key = Qt::Key_S, .modifiers = Qt::ShiftModifier, .action = KeyAction::ToggleProbes},
      {.key = Qt::Key_S, .modifiers = Qt::AltModifier, .action = std::nullopt},
      {.key = Qt::Key_T, .modifiers = {}, .action = KeyAction::ToggleCrest},
      {.key = Qt::Key_B, .modifiers = {}, .action = KeyAction::ToggleWidthChart},
      {.key = Qt::Key_L, .modifiers = {}, .action = KeyAction::ToggleRuler},
      {.key = Qt::Key_S, .modifiers = Qt::ControlModifier | Qt::ShiftModifier, .action = KeyAction::Save},
      {.key = Qt::Key_Escape, .modifiers = Qt::ControlModifier, .action = KeyAction::BackToPanel},
      {.key = Qt::Key_Home, .modifiers = Qt::ShiftModifier, .action = KeyAction::Replay},
      {.key = Qt::Key_Space, .modifiers = {}, .action = KeyAction::Pause},
      {.key = Qt::Key_Space, .modifiers = Qt::ControlModifier, .action = std::nullopt},
      {.key = Qt::Key_A, .modifiers = {}, .action = KeyAction::ToggleAxisNumbers},
      {.key = Qt::Key_Equal, .modifiers = Qt::ControlModifier, .action = KeyAction::ScaleLines, .amount = 1},
      {.key = Qt::Key_0, .modifiers = Qt::ControlModifier, .action = KeyAction::ScaleLines, .amount = 0},
      // On the panel only Esc, Pause and Ctrl+S.
      {.key = Qt::Key_Escape, .modifiers = {}, .action = KeyAction::BackToPanel, .running = false},
      {.key = Qt::Key_Pause, .modifiers = Qt::ShiftModifier, .action = KeyAction::Pause, .running = false},
      {.key = Qt::Key_S, .modifiers = Qt::ControlModifier, .action = KeyAction::Save, .running = false},
      {.key = Qt::Key_Space, .modifiers = {}, .action = std::nullopt, .running = false},
      {.key = Qt::Key_S, .modifiers = {}, .action = std::nullopt, .running = false},
      {.key = Qt::Key_Home, .modifiers = {}, .action = std::nullopt, .running = false},
      {.key = Qt::Key_Left, .modifiers = Qt::ShiftModifier, .action = std::nullopt, .running = false},
      // A lesson's keys, on the panel and during a run.
      {.key = Qt::Key_O, .modifiers = Qt::ControlModifier, .action = KeyAction::OpenLesson, .running = false},
      {.key = Qt::Key_PageDown, .modifiers = Qt::ControlModifier, .action = KeyAction::ChangeLessonRun, .amount = 1},
      {.key = Qt::Key_PageUp, .modifiers = Qt::ControlModifier, .action = KeyAction::ChangeLessonRun, .amount = -1,
       .running = false},
      {.key = Qt::Key_PageDown, .modifiers = {}, .action = std::nullopt},
      {.key = Qt::Key_O, .modifiers = {}, .action = std::nullopt},
      // The views of a run: only during one, Shift alike.
      {.key = Qt::Key_V, .modifiers = {}, .action = KeyAction::ToggleFrame},
      {.key = Qt::Key_J, .modifiers = Qt::ShiftModifier, .action = KeyAction::ToggleComparison},
      {.key = Qt::Key_V, .modifiers = {}, .action = std::nullopt, .running = false},
      {.key = Qt::Key_J, .modifiers = Qt::ControlModifier, .action = std::nullopt},
  };
  for (const Case& c : cases) {
    const RunCommand* command = runCommandForKey(c.key, c.modifiers, c.running);
    SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString() + (c.running ? "" : " on the panel"));
    ASSERT_EQ(command != nullptr, c.action.has_value());
    if (!command) continue;
    EXPECT_EQ(command->action, *c.action);
    EXPECT_EQ(command->amount, c.amount);
  }
}

TEST(KeyTable, TheKeyBoxListsTheBindingsRows) {
  std::vector<std::string> keys;
  for (const render::KeyRow& row : render::keyBoxRows()) keys.push_back(row.key.toStdString());
  EXPECT_EQ(keys, (std::vector<std::string>{"Pause", "Mellanslag", "Home", "Esc", "Ctrl+S", "← →", "↑ ↓", "R", "M",
                                            "F1", "A", "Ctrl+Plus / Minus", "Ctrl+0", "P", "V J", "K", "S T B L"}));
}

}  // namespace
}  // namespace ondrova
