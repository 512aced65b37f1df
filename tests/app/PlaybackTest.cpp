// SPDX-License-Identifier: GPL-3.0-or-later
// Playback: which frame each tick shows, when the run ends with its message, and what
// Pause and Home do in every state.

#include <ostream>
#include <string>
#include <vector>

#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

constexpr int32_t kProbeColumn = 50;  // left of the end message
constexpr int32_t kFirstRow = 20;     // below the top ticks
constexpr int32_t kRowCycle = 70;     // frame rows stay above the end message

// A run of N frames in which frame j is a flat line at row 20 + j mod 70, played on the
// window full screen after a short real run, ticks driven by the test.
class Playback : public test::WindowTest {
 protected:
  void Load(int frames) {
    Edit("Längd [s]:")->setText("1");
    Click(Button("Påbörja simulation"));
    Ticks().stop();
    const QSize size = window->deviceClientSize();
    View()->showFrame(render::makeFrameImage(size.width(), size.height()));
    // The run computed, its frames replaced by flat rows, one row a frame.
    auto run = std::make_shared<ComputedRun>(*P().run());
    run->frames.assign(static_cast<size_t>(frames), FrameRow(static_cast<size_t>(size.width())));
    for (int j = 0; j < frames; ++j) run->frames[static_cast<size_t>(j)].assign(size.width(), kFirstRow + j % kRowCycle);
    P().showRun(run, true);
    P().replay();
    Ticks().start();
  }

  // The frame the window shows (mod 70), or -1 when it shows none.
  int Shown() const {
    const QImage& image = View()->image();
    for (int32_t y = kFirstRow; y < kFirstRow + kRowCycle; ++y)
      if ((image.pixel(kProbeColumn, y) & 0xFFFFFF) == 0xFFFFFF) return y - kFirstRow;
    return -1;
  }

  // The end message: white text at (100, 100) on the window.
  bool MessageShown() const {
    const QImage& image = View()->image();
    for (int32_t y = 100; y < 150; ++y)
      for (int32_t x = 100; x < 400; ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) return true;
    return false;
  }

  bool TimerOn() const { return Ticks().isActive(); }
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
      case Tick: P().showNextFrame(); break;
      case Pause: P().togglePause(); break;
      case Home: P().replay(); break;
      // What a resize of the window does to a held run.
      case Unpause: P().windowResized(window->deviceClientSize()); break;
    }
    EXPECT_EQ(Shown(), step.shown) << "step " << n;
    EXPECT_EQ(P().nextFrame(), step.frame) << "step " << n;
    EXPECT_EQ(TimerOn(), step.timerOn) << "step " << n;
    EXPECT_EQ(MessageShown(), step.message) << "step " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scripts,
    testing::Values(
        // Frame N - 1 is never shown: the run ends in the tick that shows frame N - 2.
        Script{.name = "TwoFrames",
               .frames = 2,
               .steps = {{.action = Tick, .shown = 0, .frame = 1, .timerOn = false, .message = true}}},
        Script{.name = "OneFrame",
               .frames = 1,
               .steps = {{.action = Tick, .shown = 0, .frame = 1, .timerOn = false, .message = true}}},
        // No frames: nothing is drawn, the run ends at once; so it does after Home.
        Script{.name = "NoFrames",
               .frames = 0,
               .steps = {{.action = Tick, .shown = -1, .frame = 0, .timerOn = false, .message = true},
                         {.action = Home, .shown = -1, .frame = 0, .timerOn = true, .message = true},
                         {.action = Tick, .shown = -1, .frame = 0, .timerOn = false, .message = true}}},
        Script{.name = "PauseHoldsAndResumes",
               .frames = 10,
               .steps = {{.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         {.action = Pause, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         {.action = Pause, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 2, .frame = 3, .timerOn = true, .message = false}}},
        Script{.name = "HomeWhilePlaying",
               .frames = 10,
               .steps = {{.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         {.action = Home, .shown = 1, .frame = 0, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false}}},
        Script{.name = "HomeWhileHeld",
               .frames = 10,
               .steps = {{.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         {.action = Pause, .shown = 1, .frame = 2, .timerOn = true, .message = false},
                         // Home replays whether the run was held or not.
                         {.action = Home, .shown = 1, .frame = 0, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = true, .message = false}}},
        // The replay's first frame covers the end message; the run ends again with it.
        Script{.name = "HomeAfterTheEnd",
               .frames = 3,
               .steps = {{.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = false, .message = true},
                         {.action = Home, .shown = 1, .frame = 0, .timerOn = true, .message = true},
                         {.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = false, .message = true}}},
        Script{.name = "PauseAfterTheEndThenHome",
               .frames = 3,
               .steps = {{.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 1, .frame = 2, .timerOn = false, .message = true},
                         {.action = Pause, .shown = 1, .frame = 2, .timerOn = false, .message = true},
                         {.action = Home, .shown = 1, .frame = 0, .timerOn = true, .message = true},
                         {.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false}}},
        Script{.name = "HeldUntilPausedIsCleared",
               .frames = 10,
               .steps = {{.action = Pause, .shown = -1, .frame = 0, .timerOn = true, .message = false},
                         {.action = Tick, .shown = -1, .frame = 0, .timerOn = true, .message = false},
                         {.action = Unpause, .shown = -1, .frame = 0, .timerOn = true, .message = false},
                         {.action = Tick, .shown = 0, .frame = 1, .timerOn = true, .message = false}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Playback, DefaultRunShowsFrames0To238) {
  Load(240);
  for (int j = 0; j <= 238; ++j) {
    ASSERT_TRUE(TimerOn()) << "before frame " << j;
    P().showNextFrame();
    ASSERT_EQ(Shown(), j % kRowCycle);
  }
  EXPECT_EQ(P().nextFrame(), 239);
  EXPECT_FALSE(TimerOn());
  EXPECT_TRUE(MessageShown());
}

}  // namespace
}  // namespace ondrova
