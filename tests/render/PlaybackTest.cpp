// Playback: which frame each tick shows, when the run ends with its message, and what
// Pause and Home do in every state.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "RenderSupport.h"

namespace ondrova::render {
namespace {

using namespace ondrova::platform;
using test::Window;

constexpr int32_t kCW = 400;
constexpr int32_t kCH = 300;
constexpr int32_t kProbeColumn = 50;  // left of the end message
constexpr int32_t kFirstRow = 20;     // below the top ticks
constexpr int32_t kRowCycle = 70;     // frame rows stay above the end message

// A run of N frames in which frame j is a flat line at row 20 + j mod 70.
class Playback : public testing::Test {
 protected:
  void Load(int frames) {
    window.state.Sets.assign(static_cast<size_t>(frames), FrameRow(kCW));
    for (int j = 0; j < frames; ++j) window.state.Sets[static_cast<size_t>(j)].assign(kCW, kFirstRow + j % kRowCycle);
    window.state.Frame = 0;
    window.state.Paused = false;
    window.timer->SetEnabled(true);
  }

  // The frame the window shows (mod 70), or -1 when it shows none.
  int Shown() {
    for (int32_t y = kFirstRow; y < kFirstRow + kRowCycle; ++y)
      if (window.WindowCanvas().Pixels(kProbeColumn, y) == clWhite) return y - kFirstRow;
    return -1;
  }

  // The end message: white text at (100, 100) on the window.
  bool MessageShown() {
    for (int32_t y = 100; y < 150; ++y)
      for (int32_t x = 100; x < kCW; ++x)
        if (window.WindowCanvas().Pixels(x, y) == clWhite) return true;
    return false;
  }

  Window window{kCW, kCH};
};

enum Action { Tick, Pause, Home, Unpause };

struct Step {
  Action action;
  int shown;  // frame on the window afterwards, -1 for none
  int32_t frame;
  bool timerOn;
  bool message;
};

struct Script {
  const char* name;
  int frames;
  std::vector<Step> steps;
};
void PrintTo(const Script& c, std::ostream* os) { *os << c.name; }

class Scripts : public Playback, public testing::WithParamInterface<Script> {};

TEST_P(Scripts, GoFromStateToState) {
  Load(GetParam().frames);
  int n = 0;
  for (const Step& step : GetParam().steps) {
    ++n;
    switch (step.action) {
      case Tick: window.scene->UpdateWaves(window.buffer); break;
      case Pause: window.scene->Pause(); break;
      case Home: window.scene->Home(); break;
      // What a resize of the window does to a held run.
      case Unpause: window.state.Paused = false; break;
    }
    EXPECT_EQ(Shown(), step.shown) << "step " << n;
    EXPECT_EQ(window.state.Frame, step.frame) << "step " << n;
    EXPECT_EQ(window.timer->Enabled(), step.timerOn) << "step " << n;
    EXPECT_EQ(MessageShown(), step.message) << "step " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scripts,
    testing::Values(
        // Frame N - 1 is never shown: the run ends in the tick that shows frame N - 2.
        Script{"TwoFrames", 2, {{Tick, 0, 1, false, true}}},
        Script{"OneFrame", 1, {{Tick, 0, 1, false, true}}},
        // No frames: nothing is drawn, the run ends at once; so it does after Home.
        Script{"NoFrames",
               0,
               {{Tick, -1, 0, false, true}, {Home, -1, 0, true, true}, {Tick, -1, 0, false, true}}},
        Script{"PauseHoldsAndResumes",
               10,
               {{Tick, 0, 1, true, false},
                {Tick, 1, 2, true, false},
                {Pause, 1, 2, true, false},
                {Tick, 1, 2, true, false},
                {Tick, 1, 2, true, false},
                {Pause, 1, 2, true, false},
                {Tick, 2, 3, true, false}}},
        Script{"HomeWhilePlaying",
               10,
               {{Tick, 0, 1, true, false},
                {Tick, 1, 2, true, false},
                {Home, 1, 0, true, false},
                {Tick, 0, 1, true, false}}},
        Script{"HomeWhileHeld",
               10,
               {{Tick, 0, 1, true, false},
                {Tick, 1, 2, true, false},
                {Pause, 1, 2, true, false},
                {Home, 1, 0, true, false},
                {Tick, 1, 0, true, false},
                {Pause, 1, 0, true, false},
                {Tick, 0, 1, true, false}}},
        // The replay's first frame covers the end message; the run ends again with it.
        Script{"HomeAfterTheEnd",
               3,
               {{Tick, 0, 1, true, false},
                {Tick, 1, 2, false, true},
                {Home, 1, 0, true, true},
                {Tick, 0, 1, true, false},
                {Tick, 1, 2, false, true}}},
        Script{"PauseAfterTheEndThenHome",
               3,
               {{Tick, 0, 1, true, false},
                {Tick, 1, 2, false, true},
                {Pause, 1, 2, false, true},
                {Home, 1, 0, true, true},
                {Tick, 1, 0, true, true},
                {Pause, 1, 0, true, true},
                {Tick, 0, 1, true, false}}},
        Script{"HeldUntilPausedIsCleared",
               10,
               {{Pause, -1, 0, true, false},
                {Tick, -1, 0, true, false},
                {Unpause, -1, 0, true, false},
                {Tick, 0, 1, true, false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playback, DefaultRunShowsFrames0To238) {
  Load(240);
  for (int j = 0; j <= 238; ++j) {
    ASSERT_TRUE(window.timer->Enabled()) << "before frame " << j;
    window.scene->UpdateWaves(window.buffer);
    ASSERT_EQ(Shown(), j % kRowCycle);
  }
  EXPECT_EQ(window.state.Frame, 239);
  EXPECT_FALSE(window.timer->Enabled());
  EXPECT_TRUE(MessageShown());
}

TEST_F(Playback, EndMessageIsTheWindowsFontAt32PointsOnAnOpaqueBackground) {
  Load(2);
  TCanvas& canvas = window.WindowCanvas();
  // Something white where the message's background will be.
  canvas.Brush()->SetColor(clWhite);
  canvas.FillRect(Rect(100, 100, kCW, kCH));
  canvas.Brush()->SetColor(clBlack);
  window.buffer.Canvas()->Brush()->SetColor(clWhite);  // the frame drawn fills the window white
  window.scene->UpdateWaves(window.buffer);

  // The window's font at 32 points.
  EXPECT_EQ(canvas.Font()->Size(), kEndMessageSize);
  EXPECT_EQ(canvas.Font()->Name(), "Tahoma");
  EXPECT_EQ(canvas.Font()->Color(), clWhite);
  EXPECT_EQ(canvas.Font()->Style(), 0);
  EXPECT_EQ(window.form->Font()->Height(), 13);  // the window's own font stays
  // The text's box starts at (100, 100), black behind the letters.
  const TSize box = canvas.TextExtent(kEndMessage);
  EXPECT_EQ(canvas.Pixels(100, 100), clBlack);
  EXPECT_EQ(canvas.Pixels(99, 100), clWhite);
  EXPECT_EQ(canvas.Pixels(100, 99), clWhite);
  EXPECT_EQ(canvas.Pixels(std::min(100 + box.cx, kCW) - 1, 100 + box.cy - 1), clBlack);
  EXPECT_EQ(canvas.Pixels(100, 100 + box.cy), clWhite);
}

}  // namespace
}  // namespace ondrova::render
