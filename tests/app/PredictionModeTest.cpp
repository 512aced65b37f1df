// SPDX-License-Identifier: GPL-3.0-or-later
// Predict, then see, in the window: the keys and clicks of a prediction and the state
// each leaves (ticks driven by the test), the result measured on the frame it names,
// the run view's description, and a picture of a shown result saved with Ctrl+S.

#include <QFile>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/SaveAnimation.h"
#include "model/Prediction.h"
#include "model/ViewWindow.h"
#include "render/TeachingOverlay.h"
#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

using Phase = PredictionMode::Phase;

// A run of 60 frames (10 s at 6 a second): playback shows frames 0 .. 58.
class Predicting : public test::WindowTest {
 protected:
  void StartRun() {
    Edit("Längd [s]:")->setText("10");
    Click(Button("Påbörja simulation"));
    Ticks().stop();
    ASSERT_EQ(Frames().size(), 60u);
    P().replay();
    Ticks().start();
  }
  int32_t Shown() const { return P().nextFrame() - 1; }
  const PredictionMode& Mode() const { return P().prediction(); }
  uint32_t At(int32_t x, int32_t y) const { return View()->image().pixel(x, y) & 0xFFFFFF; }
};

enum Action { Tick, Press, ClickAt, Drag };

struct Step {
  Action action;
  Qt::Key key = Qt::Key_unknown;
  Qt::KeyboardModifiers modifiers = {};
  int32_t x = 0, toX = 0;  // a click, or a drag from x to toX, in the run view
  Phase phase;
  int32_t shown;
  bool paused;
  // While a prediction is on: its frames, and how far its lines moved from where they
  // started (crest, left edge, right edge).
  int32_t from = -1, target = -1;
  int32_t crest = 0, left = 0, right = 0;
  std::optional<int32_t> crestAt;  // where a click put the crest, in device columns
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class PredictionScripts : public Predicting, public testing::WithParamInterface<Script> {};

constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

TEST_P(PredictionScripts, LeaveTheirState) {
  StartRun();
  for (int i = 0; i < 9; ++i) P().showNextFrame();  // frame 8 on the screen
  std::optional<int32_t> crest0, left0, right0;
  int n = 0;
  for (const Step& s : GetParam().steps) {
    ++n;
    SCOPED_TRACE("step " + std::to_string(n));
    switch (s.action) {
      case Tick:
        P().showNextFrame();
        break;
      case Press:
        Key(s.key, s.modifiers);
        break;
      case ClickAt:
        QTest::mouseClick(View(), Qt::LeftButton, {}, QPoint(s.x, 300));
        break;
      case Drag:
        QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(s.x, 300));
        QMouseEvent move(QEvent::MouseMove, QPointF(s.toX, 310), View()->mapToGlobal(QPointF(s.toX, 310)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(View(), &move);
        QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(s.toX, 310));
        break;
    }
    // A new prediction starts its lines anew.
    if (Mode().phase() == Phase::Off) crest0.reset();
    if (Mode().phase() == Phase::Asking && !crest0) {
      crest0 = Mode().crestColumn();
      left0 = Mode().leftEdge();
      right0 = Mode().rightEdge();
    }
    EXPECT_EQ(Mode().phase(), s.phase);
    EXPECT_EQ(Shown(), s.shown);
    EXPECT_EQ(P().paused(), s.paused);
    if (s.phase != Phase::Off) {
      EXPECT_EQ(Mode().startFrame(), s.from);
      EXPECT_EQ(Mode().targetFrame(), s.target);
      if (s.crestAt)
        EXPECT_EQ(Mode().crestColumn(), *s.crestAt);
      else
        EXPECT_EQ(Mode().crestColumn() - *crest0, s.crest);
      EXPECT_EQ(Mode().leftEdge() - *left0, s.left);
      EXPECT_EQ(Mode().rightEdge() - *right0, s.right);
      EXPECT_EQ(P().view(), WaveView::RealPart);
    }
    // The run stays on the screen.
    EXPECT_FALSE(Panel()->isVisible());
  }
  EXPECT_TRUE(errors.empty());
}

constexpr Phase Off = Phase::Off, Asking = Phase::Asking, Revealing = Phase::Revealing, Showing = Phase::Showing;

INSTANTIATE_TEST_SUITE_P(
    Table, PredictionScripts,
    testing::Values(
        // From frame 8 of 0 .. 58: under ω = c·k² at 6 frames a second the crest slides
        // 1.1 wavelengths against the packet in a frame, so ΔT is one frame.
        Script{"KeysMoveThePredictionsAndEnterShows",
               {{.action = Press, .key = Qt::Key_P, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Tick, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Up, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 10},
                {.action = Press, .key = Qt::Key_Up, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 20},
                {.action = Press, .key = Qt::Key_Down, .modifiers = kShift, .phase = Asking, .shown = 8,
                 .paused = true, .from = 8, .target = 10},
                {.action = Press, .key = Qt::Key_Down, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Right, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 9, .crest = 1},
                {.action = Press, .key = Qt::Key_Left, .modifiers = kShift, .phase = Asking, .shown = 8,
                 .paused = true, .from = 8, .target = 9, .crest = -9},
                // X C the left edge, B N the right one: letters every layout has unshifted.
                {.action = Press, .key = Qt::Key_X, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 9, .crest = -9, .left = -1},
                {.action = Press, .key = Qt::Key_X, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 9, .crest = -9, .left = -11},
                {.action = Press, .key = Qt::Key_C, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 9, .crest = -9, .left = -10},
                {.action = Press, .key = Qt::Key_B, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 9, .crest = -9, .left = -10, .right = -1},
                {.action = Press, .key = Qt::Key_N, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 9, .crest = -9, .left = -10, .right = 9},
                // The brackets as before, where they are easy.
                {.action = Press, .key = Qt::Key_BracketLeft, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 9, .crest = -9, .left = -11, .right = 9},
                {.action = Press, .key = Qt::Key_BracketRight, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 9, .crest = -9, .left = -10, .right = 9},
                {.action = Press, .key = Qt::Key_BracketRight, .modifiers = kShift, .phase = Asking, .shown = 8,
                 .paused = true, .from = 8, .target = 9, .crest = -9, .left = -10, .right = 10},
                // Shift+] types a brace on many layouts.
                {.action = Press, .key = Qt::Key_BraceRight, .modifiers = kShift, .phase = Asking, .shown = 8,
                 .paused = true, .from = 8, .target = 9, .crest = -9, .left = -10, .right = 11},
                {.action = Press, .key = Qt::Key_BraceLeft, .modifiers = kShift, .phase = Asking, .shown = 8,
                 .paused = true, .from = 8, .target = 9, .crest = -9, .left = -10, .right = 10},
                {.action = Press, .key = Qt::Key_Up, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 19, .crest = -9, .left = -10, .right = 10},
                {.action = Press, .key = Qt::Key_Return, .phase = Revealing, .shown = 8, .paused = false, .from = 8,
                 .target = 19, .crest = -9, .left = -10, .right = 10},
                {.action = Press, .key = Qt::Key_Left, .phase = Revealing, .shown = 8, .paused = false, .from = 8,
                 .target = 19, .crest = -9, .left = -10, .right = 10},
                // Space neither holds nor plays on while the frames play to the target.
                {.action = Press, .key = Qt::Key_Space, .phase = Revealing, .shown = 8, .paused = false, .from = 8,
                 .target = 19, .crest = -9, .left = -10, .right = 10},
                {.action = Tick, .phase = Revealing, .shown = 9, .paused = false, .from = 8, .target = 19, .crest = -9,
                 .left = -10, .right = 10}}},
        Script{"PlaysToTheTargetHoldsAndEscLeaves",
               {{.action = Press, .key = Qt::Key_P, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Up, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 10},
                {.action = Press, .key = Qt::Key_Enter, .phase = Revealing, .shown = 8, .paused = false, .from = 8,
                 .target = 10},
                {.action = Tick, .phase = Revealing, .shown = 9, .paused = false, .from = 8, .target = 10},
                {.action = Tick, .phase = Showing, .shown = 10, .paused = true, .from = 8, .target = 10},
                {.action = Tick, .phase = Showing, .shown = 10, .paused = true, .from = 8, .target = 10},
                {.action = Press, .key = Qt::Key_Escape, .phase = Off, .shown = 10, .paused = true},
                // P again asks anew from there; Esc while asking leaves it held.
                {.action = Press, .key = Qt::Key_P, .phase = Asking, .shown = 10, .paused = true, .from = 10,
                 .target = 11},
                {.action = Press, .key = Qt::Key_Escape, .phase = Off, .shown = 10, .paused = true},
                {.action = Press, .key = Qt::Key_Pause, .phase = Off, .shown = 10, .paused = false},
                {.action = Tick, .phase = Off, .shown = 11, .paused = false}}},
        // During a prediction Space does what Enter does: the frames play to the target
        // and stop there, whatever is pressed or ticks afterwards.
        Script{"SpaceShowsAndNothingPlaysPastTheTarget",
               {{.action = Press, .key = Qt::Key_P, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Space, .phase = Revealing, .shown = 8, .paused = false, .from = 8,
                 .target = 9},
                {.action = Tick, .phase = Showing, .shown = 9, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Space, .phase = Showing, .shown = 9, .paused = true, .from = 8,
                 .target = 9},
                {.action = Press, .key = Qt::Key_Pause, .phase = Showing, .shown = 9, .paused = true, .from = 8,
                 .target = 9},
                {.action = Tick, .phase = Showing, .shown = 9, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Return, .phase = Showing, .shown = 9, .paused = true, .from = 8,
                 .target = 9},
                {.action = Tick, .phase = Showing, .shown = 9, .paused = true, .from = 8, .target = 9}}},
        // Home throws the class's answer away only when pressed twice in a row.
        Script{"HomeTwiceReplays",
               {{.action = Press, .key = Qt::Key_P, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Home, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Up, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 10},
                {.action = Press, .key = Qt::Key_Home, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 10},
                {.action = Press, .key = Qt::Key_Home, .phase = Off, .shown = -1, .paused = false},
                {.action = Tick, .phase = Off, .shown = 0, .paused = false}}},
        Script{"DownStopsAtOneFrameUpAtTheLast",
               {{.action = Press, .key = Qt::Key_P, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Down, .modifiers = kShift, .phase = Asking, .shown = 8,
                 .paused = true, .from = 8, .target = 9},
                {.action = Press, .key = Qt::Key_Up, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 19},
                {.action = Press, .key = Qt::Key_Up, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 29},
                {.action = Press, .key = Qt::Key_Up, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 39},
                {.action = Press, .key = Qt::Key_Up, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 49},
                {.action = Press, .key = Qt::Key_Up, .modifiers = kShift, .phase = Asking, .shown = 8, .paused = true,
                 .from = 8, .target = 58},
                // Alt+Right is a key of neither; after Esc, Shift+Right steps as ever.
                {.action = Press, .key = Qt::Key_Right, .modifiers = Qt::AltModifier, .phase = Asking, .shown = 8,
                 .paused = true, .from = 8, .target = 58},
                {.action = Press, .key = Qt::Key_Escape, .phase = Off, .shown = 8, .paused = true},
                {.action = Press, .key = Qt::Key_Right, .modifiers = kShift, .phase = Off, .shown = 18, .paused = true}}},
        Script{"ClicksPlaceTheCrestAndDragTheEdges",
               {{.action = Press, .key = Qt::Key_P, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9},
                {.action = ClickAt, .x = 100, .phase = Asking, .shown = 8, .paused = true, .from = 8, .target = 9,
                 .crestAt = 100},
                {.action = Drag, .x = 200, .toX = 260, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 9, .crestAt = 260},
                {.action = Press, .key = Qt::Key_Left, .phase = Asking, .shown = 8, .paused = true, .from = 8,
                 .target = 9, .crestAt = 259}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The crest starts on the marked crest, in the middle of the co-moving view at frame 8;
// the drag of an edge, found by where the edges stand.
TEST_F(Predicting, AnEdgeIsDraggedWhereItStands) {
  StartRun();
  for (int i = 0; i < 9; ++i) P().showNextFrame();
  Key(Qt::Key_P);
  ASSERT_EQ(Mode().phase(), Phase::Asking);
  EXPECT_NEAR(Mode().crestColumn(), 640, 6);
  const int32_t left = Mode().leftEdge(), right = Mode().rightEdge();
  EXPECT_LT(left, right);
  QTest::mousePress(View(), Qt::LeftButton, {}, QPoint(left + 3, 300));
  QMouseEvent move(QEvent::MouseMove, QPointF(left - 40, 300), View()->mapToGlobal(QPointF(left - 40, 300)),
                   Qt::NoButton, Qt::LeftButton, {});
  QApplication::sendEvent(View(), &move);
  QTest::mouseRelease(View(), Qt::LeftButton, {}, QPoint(left - 40, 300));
  EXPECT_EQ(Mode().leftEdge(), left - 40);
  EXPECT_EQ(Mode().rightEdge(), right);
  // Dashes of the colour of v_g on the new edge.
  int dashes = 0;
  for (int y = 100; y < 200; ++y) dashes += At(left - 40, y) == (render::kGroupVelocityColour & 0xFFFFFF);
  EXPECT_GT(dashes, 40);
  EXPECT_LT(dashes, 100);
}

// In the still view the packet crosses the screen and is cut at its edge before the
// view steps on; wherever the prediction starts, its edges start around the marked
// crest, the packet's measured width where it can be measured and a guess around the
// crest where not, never around the middle of an empty screen.
TEST_F(Predicting, TheEdgesStartAroundTheCrestInTheStillView) {
  Click(Button("Vy: Står still"));
  StartRun();
  Ticks().stop();
  int asked = 0;
  for (int32_t j = 0; j < 58; ++j) {
    if (P().paused())
      Key(Qt::Key_Right);  // held after the prediction: a frame on
    else
      P().showNextFrame();
    Key(Qt::Key_P);
    if (Mode().phase() != Phase::Asking) continue;
    ++asked;
    SCOPED_TRACE("frame " + std::to_string(Shown()));
    EXPECT_LT(Mode().leftEdge(), Mode().crestColumn());
    EXPECT_GT(Mode().rightEdge(), Mode().crestColumn());
    Key(Qt::Key_Escape);
  }
  EXPECT_GT(asked, 40);
}

// The result names what the frame shows: the crest asked about, followed on the drawn
// real part, stands as a solid line on its column, within a quarter wavelength of where
// (v_f − v_g)·ΔT puts it, and stays marked in the colour of v_f; the width is the
// frame's measured one.
TEST_F(Predicting, TheResultIsTheFramesOwn) {
  StartRun();
  for (int i = 0; i < 9; ++i) P().showNextFrame();
  Key(Qt::Key_P);
  const ComputedRun& t = Run();
  FrameClockCursor cursor;
  const Extended t0 = cursor.at(t.clock, 8).simTime;
  const Extended t9 = cursor.at(t.clock, 9).simTime;
  const std::string prompt = Mode().line();
  EXPECT_EQ(View()->accessibleDescription().toStdString(), prompt);
  EXPECT_EQ(prompt, predictionPrompt(t9, t9 - t0, decimalSeparator()).swedish());
  Key(Qt::Key_Up);  // frame 10: the crest still inside the packet
  Key(Qt::Key_Return);
  P().showNextFrame();
  P().showNextFrame();
  ASSERT_EQ(Mode().phase(), Phase::Showing);
  ASSERT_EQ(Shown(), 10);
  const FrameClock c0 = cursor.at(t.clock, 8);
  const FrameClock c1 = cursor.at(t.clock, 10);
  const PredictionOutcome& o = Mode().outcome();
  const Extended wavelength = *carrierWavelength(t.velocities);
  EXPECT_NEAR(static_cast<double>(o.trueCrest), static_cast<double>(crestDisplacement(t.velocities, c1.simTime - t0)),
              static_cast<double>(wavelength / 4));
  const int32_t marked = worldToColumn(ViewEdges{c0.xMin, c0.xMax, 0}, *markerPlacesAt(t.velocities, t0).phase, 1280);
  const std::vector<Extended> followed = followDrawnCrest(t, 8, marked, 10);
  ASSERT_EQ(followed.size(), 3u);
  const int32_t column = static_cast<int32_t>(std::llrint(followed.back()));
  const uint32_t yellow = render::kPhaseVelocityColour & 0xFFFFFF;
  for (const int y : {300, 301, 302, 600}) EXPECT_EQ(At(column, y), yellow) << y;
  // On a crest of the drawn real part, which is marked beside the line.
  const FrameRow& real = t.realRows[10];
  for (int d = -3; d <= 3; ++d) EXPECT_LE(real[column], real[column + d]) << d;
  EXPECT_EQ(At(column + 4, real[column + 4]), yellow);
  const auto half = halfMaximumAt(t.upperRows[10], 512, kEnvelopeLevel);
  ASSERT_TRUE(half);
  ASSERT_TRUE(o.trueWidth);
  EXPECT_EQ(*o.trueWidth, columnsToWorld(half->width(), c1.xMin, c1.xMax, 1280));
  EXPECT_EQ(Mode().line(), predictionResult(o, decimalSeparator()).swedish());
  EXPECT_EQ(Mode().line().rfind("Vågtoppen: förutsagd ", 0), 0u);
  EXPECT_EQ(View()->accessibleDescription().toStdString(), Mode().line());
  Key(Qt::Key_Escape);
  EXPECT_TRUE(View()->accessibleDescription().isEmpty());
  EXPECT_TRUE(errors.empty());
}

// The electron example: its packet spreads, and the envelope's own phase moves the drawn
// crests off the places v_f·ΔT names by up to half a wavelength. The default ΔT slides
// the marked crest a wavelength and a half against the packet, the true line stands on
// the crest that was marked, inside the envelope, and the crest stays marked while the
// frames play to it.
TEST_F(Predicting, OnTheElectronTheTrueLineStandsOnTheMarkedCrest) {
  Click(Button("Exempel: Elektron"));
  Click(Button("Påbörja simulation"));
  Ticks().stop();
  const ComputedRun& t = Run();
  ASSERT_EQ(t.frameCount(), 300);
  ASSERT_TRUE(t.hasRealPart(20));
  P().replay();
  for (int i = 0; i < 21; ++i) P().showNextFrame();
  ASSERT_EQ(Shown(), 20);
  Key(Qt::Key_P);
  ASSERT_EQ(Mode().phase(), Phase::Asking);
  const Extended wavelength = *carrierWavelength(t.velocities);
  FrameClockCursor cursor;
  const FrameClock c0 = cursor.at(t.clock, 20);
  const FrameClock c1 = cursor.at(t.clock, Mode().targetFrame());
  const Extended moved = std::fabs(crestDisplacement(t.velocities, c1.simTime - c0.simTime)) / wavelength;
  EXPECT_GT(moved, 1.0L);
  EXPECT_LT(moved, 2.0L);
  const uint32_t yellow = render::kPhaseVelocityColour & 0xFFFFFF;
  const auto markedAround = [&](int32_t column, int32_t j) {
    const FrameRow& real = t.realRows[static_cast<size_t>(j)];
    int marked = 0;
    for (int32_t x = column - 3; x <= column + 3; ++x) marked += At(x, real[static_cast<size_t>(x)]) == yellow;
    return marked;
  };
  EXPECT_GE(markedAround(Mode().crestColumn(), 20), 5);
  Key(Qt::Key_Return);
  P().showNextFrame();
  ASSERT_EQ(Mode().phase(), Phase::Revealing);
  // Marked on the way: yellow on the curve about where the crest has slid to.
  int onTheWay = 0;
  for (int32_t x = 1; x < 1280; ++x) onTheWay += At(x, t.realRows[21][static_cast<size_t>(x)]) == yellow;
  EXPECT_GE(onTheWay, 5);
  while (Mode().phase() == Phase::Revealing) P().showNextFrame();
  ASSERT_EQ(Mode().phase(), Phase::Showing);
  const int32_t j1 = Mode().targetFrame();
  ASSERT_EQ(Shown(), j1);
  const FrameRow& real = t.realRows[static_cast<size_t>(j1)];
  const FrameRow& upper = t.upperRows[static_cast<size_t>(j1)];
  // The solid line: the one column of v_f's colour from top to bottom.
  const int32_t h = t.clientHeight;
  std::optional<int32_t> line;
  for (int32_t x = 1; x < t.clientWidth - 1 && !line; ++x) {
    bool solid = true;
    for (int32_t y = h - 44; y <= h - 30; ++y) solid = solid && At(x, y) == yellow;
    if (solid) line = x;
  }
  ASSERT_TRUE(line);
  // A crest of the drawn real part (the highest point around), where the envelope is
  // more than half its height.
  for (int d = -3; d <= 3; ++d) EXPECT_LE(real[*line], real[*line + d]) << d;
  const int32_t base = h / 2, peak = *std::min_element(upper.begin() + 1, upper.end());
  EXPECT_GT(base - upper[*line], (base - peak) / 2);
  EXPECT_GE(markedAround(*line, j1), 5);
  EXPECT_TRUE(errors.empty());
}

// P before the first frame, or at the last one shown, asks nothing.
TEST_F(Predicting, NothingToAskWithoutTimeAhead) {
  StartRun();
  Key(Qt::Key_P);
  EXPECT_EQ(Mode().phase(), Phase::Off);
  Key(Qt::Key_Right, kShift);
  for (int i = 0; i < 6; ++i) Key(Qt::Key_Right, kShift);
  ASSERT_EQ(Shown(), 58);
  const QImage before = View()->image();
  Key(Qt::Key_P);
  EXPECT_EQ(Mode().phase(), Phase::Off);
  // Said on the screen and to a screen reader, until the next key.
  EXPECT_NE(P().notice(), "");
  EXPECT_EQ(View()->accessibleDescription().toStdString(), P().notice());
  EXPECT_NE(View()->image(), before);
  Key(Qt::Key_Left);
  Key(Qt::Key_P);
  EXPECT_EQ(Mode().phase(), Phase::Asking);
  EXPECT_EQ(P().notice(), "");
  EXPECT_EQ(Mode().targetFrame(), 58);
  EXPECT_TRUE(errors.empty());
}

// F1 during a prediction lists its keys too, the edges' among them.
TEST_F(Predicting, TheKeyBoxListsThePredictionsKeys) {
  StartRun();
  for (int i = 0; i < 9; ++i) P().showNextFrame();
  Key(Qt::Key_R);  // the real part, as a prediction shows it
  const auto differing = [](const QImage& a, const QImage& b) {
    int n = 0;
    for (int32_t y = 0; y < a.height(); ++y)
      for (int32_t x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  };
  const QImage off = View()->image();
  Key(Qt::Key_F1);
  const int box = differing(off, View()->image());
  Key(Qt::Key_F1);
  Key(Qt::Key_P);
  const QImage asking = View()->image();
  Key(Qt::Key_F1);
  const int predictionBox = differing(asking, View()->image());
  const std::vector<render::KeyRow> rows = render::predictionKeyBoxRows();
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const render::KeyRow& r) { return r.key == "X C"; }));
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const render::KeyRow& r) { return r.key == "B N"; }));
  // The box is larger by its rows.
  EXPECT_GT(predictionBox, box + 1000);
  Key(Qt::Key_F1);
  EXPECT_TRUE(errors.empty());
}

// A resize resumes a held run; the prediction asked on it is left, and its line with it.
TEST_F(Predicting, AResizeLeavesThePrediction) {
  StartRun();
  for (int i = 0; i < 9; ++i) P().showNextFrame();
  Key(Qt::Key_P);
  ASSERT_EQ(Mode().phase(), Phase::Asking);
  window->resize(window->size() - QSize(10, 10));
  Until([&] { return P().backBuffer().size() == window->deviceClientSize(); });
  EXPECT_EQ(Mode().phase(), Phase::Off);
  EXPECT_FALSE(P().paused());
  EXPECT_TRUE(View()->accessibleDescription().isEmpty());
}

// Ctrl+S with a result on the screen: a PNG of the screen, whole; without one, the
// animation as ever.
TEST_F(Predicting, APictureOfAShownResult) {
  QTemporaryDir folder;
  const std::string path = (folder.path() + "/klassen.png").toStdString();
  int prompts = 0;
  window->setSavePrompt([&](QWidget&) -> std::optional<std::string> {
    ++prompts;
    return path;
  });
  StartRun();
  for (int i = 0; i < 9; ++i) P().showNextFrame();
  Key(Qt::Key_P);
  Key(Qt::Key_Return);
  for (int i = 0; i < 12; ++i) P().showNextFrame();
  ASSERT_EQ(Mode().phase(), Phase::Showing);
  const QImage screen = View()->image();
  Key(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(prompts, 1);
  QImage saved(QString::fromStdString(path));
  ASSERT_FALSE(saved.isNull());
  EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == screen);
  // Where it went, said on the screen (a line added under the result) and to a screen reader.
  EXPECT_EQ(P().notice(), "Sparad: " + path);
  EXPECT_NE(View()->image(), screen);
  EXPECT_NE(View()->accessibleDescription().toStdString().find(path), std::string::npos);
  // The picture is offered first, and chosen unless the user picks another.
  {
    SaveDialog offering(window.get(), true);
    EXPECT_EQ(offering.nameFilters().first(), saveText(kPngFilter));
    EXPECT_EQ(offering.selectedNameFilter(), saveText(kPngFilter));
    SaveDialog animation(window.get(), false);
    EXPECT_EQ(animation.selectedNameFilter(), saveText(kGifFilter));
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(withFilterExtension("/tmp/a", kPngFilter, true), "/tmp/a.png");
  EXPECT_EQ(withFilterExtension("/tmp/a.PNG", kGifFilter, true), "/tmp/a.PNG");
  EXPECT_EQ(withFilterExtension("/tmp/a.png", kGifFilter, false), "/tmp/a.png.gif");
}

}  // namespace
}  // namespace ondrova
