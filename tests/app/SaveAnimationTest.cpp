// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+S in the window: the frames of the last run computed to its end, saved through
// the save dialog (answered by the test) with the progress panel, and nothing else of
// the window changed.

#include <gif_lib.h>

#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "tests/app/WindowFixture.h"
#include "tests/export/ExportSupport.h"

namespace ondrova {
namespace {

using exporting::test::ScratchFolder;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class SaveAnimationTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    window->setSavePrompt([this](QWidget& parent) -> std::optional<std::string> {
      EXPECT_EQ(&parent, window.get());
      ++prompts;
      return answer;
    });
  }

  void CtrlS() { Key(Qt::Key_S, Qt::ControlModifier); }
  bool Playing() const { return window->playbackTimer.isActive(); }

  // What Ctrl+S must leave as it found it.
  struct Look {
    int32_t frame;
    int max, position;
    bool timer, panel, progress;
    QString caption;
    size_t frames;
    bool operator==(const Look&) const = default;
  };
  Look Now() {
    return {State().Frame,
            window->progressPanel->bar()->maximum(),
            window->progressPanel->bar()->value(),
            Playing(),
            window->parameterPanel->isVisible(),
            window->progressPanel->isVisible(),
            window->progressPanel->caption()->text(),
            State().Sets.size()};
  }

  void StartShortRun() {
    window->durationEdit->setText("1");
    Click(window->startButton);
  }

  int prompts = 0;
  std::optional<std::string> answer;
  ScratchFolder folder;
};

int GifFrames(const std::string& path, int& width, int& height) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return -1;
  const int count = DGifSlurp(gif) == GIF_OK ? gif->ImageCount : -1;
  width = gif->SWidth;
  height = gif->SHeight;
  DGifCloseFile(gif, &error);
  return count;
}

TEST_F(SaveAnimationTest, CtrlSSavesTheLastCompletedRunAndChangesNothingElse) {
  // No run yet: nothing to save, no dialog.
  CtrlS();
  EXPECT_EQ(prompts, 0);

  StartShortRun();
  ASSERT_EQ(State().Sets.size(), 6u);

  // While it plays: the frames are saved, the playback goes on from where it was.
  answer = folder.File("playing.gif");
  const Look playing = Now();
  CtrlS();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(Now(), playing);
  int width = 0, height = 0;
  EXPECT_EQ(GifFrames(folder.File("playing.gif"), width, height), 5);
  EXPECT_EQ(width, window->width());
  EXPECT_EQ(height, window->height());

  // After the end.
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  answer = folder.File("ended.gif");
  const Look ended = Now();
  CtrlS();
  EXPECT_EQ(Now(), ended);
  EXPECT_TRUE(Slurp(folder.File("ended.gif")) == Slurp(folder.File("playing.gif")));  // not printed: binary

  // Back on the panel, with other parameters typed: still the frames of that run, drawn
  // with its own view.
  Key(Qt::Key_Escape);
  window->kMinEdit->setText("5");
  window->frameRateEdit->setText("7");
  answer = folder.File("panel.gif");
  const Look panel = Now();
  CtrlS();
  EXPECT_EQ(Now(), panel);
  EXPECT_TRUE(Slurp(folder.File("panel.gif")) == Slurp(folder.File("playing.gif")));  // not printed: binary

  // Cancelled: nothing written.
  answer.reset();
  CtrlS();
  EXPECT_EQ(prompts, 4);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"ended.gif", "panel.gif", "playing.gif"}));
}

TEST_F(SaveAnimationTest, CtrlSSavesWhatTheWindowShows) {
  StartShortRun();
  answer = folder.File("plain.gif");
  CtrlS();
  // Keys typed after a save wait for what the save held back (a tick) to run first.
  Key(Qt::Key_R);
  Key(Qt::Key_M);
  ASSERT_TRUE(Until([&] { return State().Teaching.Markers; }));
  answer = folder.File("taught.gif");
  CtrlS();
  // The window keeps its view, its markers and the real part they draw from.
  EXPECT_EQ(State().Teaching.View, WaveView::RealPart);
  EXPECT_TRUE(State().Teaching.Markers);
  EXPECT_EQ(State().Teaching.Real.size(), 6u);
  Key(Qt::Key_R);
  Key(Qt::Key_M);
  ASSERT_TRUE(Until([&] { return !State().Teaching.Markers; }));
  answer = folder.File("plain-again.gif");
  CtrlS();
  int width = 0, height = 0;
  EXPECT_EQ(GifFrames(folder.File("taught.gif"), width, height), 5);
  EXPECT_FALSE(Slurp(folder.File("taught.gif")) == Slurp(folder.File("plain.gif")));  // not printed: binary
  EXPECT_TRUE(Slurp(folder.File("plain-again.gif")) == Slurp(folder.File("plain.gif")));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SaveAnimationTest, PlaybackWaitsBehindTheDialog) {
  StartShortRun();
  int32_t frameWhenAsked = -1;
  window->setSavePrompt([&](QWidget&) -> std::optional<std::string> {
    frameWhenAsked = State().Frame;
    QTest::qWait(200);  // the user reads the dialog: four ticks fall due
    EXPECT_EQ(State().Frame, frameWhenAsked);
    return std::nullopt;
  });
  CtrlS();
  ASSERT_GE(frameWhenAsked, 0);
  EXPECT_EQ(State().Frame, frameWhenAsked);
}

TEST_F(SaveAnimationTest, AFailureGoesToTheErrorHandlerAndLeavesTheWindowAsItWas) {
  StartShortRun();
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  const Look before = Now();
  answer = folder.File("missing/run.mp4");
  CtrlS();
  EXPECT_EQ(errors, std::vector<std::string>{"Kan inte skriva " + *answer + ": " + std::strerror(ENOENT)});
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(SaveAnimationTest, ARefusedRunKeepsTheLastRunButACancelledOneLeavesNothingToSave) {
  StartShortRun();
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  Key(Qt::Key_Escape);

  // Refused before anything changes: the frames of the run before are still its own.
  window->waveCountEdit->setText("1e9");
  Click(window->startButton);
  ASSERT_EQ(errors.size(), 1u);
  answer.reset();
  CtrlS();
  EXPECT_EQ(prompts, 1);

  // Cancelled with Esc once its first frame is shown: no frames, nothing to save.
  window->waveCountEdit->setText("500");
  window->durationEdit->setText("40");
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (window->progressPanel->isVisible() && window->progressPanel->bar()->value() >= 1) {
      poll.stop();
      Key(Qt::Key_Escape);
    }
  });
  poll.start();
  Click(window->startButton);
  ASSERT_TRUE(State().Sets.empty());
  CtrlS();
  EXPECT_EQ(prompts, 1);
}

TEST(SaveAnimationDialog, ANameWithoutExtensionTakesTheChosenFilters) {
  EXPECT_EQ(WithFilterExtension("/a/run", kGifFilter), "/a/run.gif");
  EXPECT_EQ(WithFilterExtension("/a/run", kMp4Filter), "/a/run.mp4");
  EXPECT_EQ(WithFilterExtension("/a/run.GIF", kMp4Filter), "/a/run.GIF");
  EXPECT_EQ(WithFilterExtension("/a/run.mp4", kGifFilter), "/a/run.mp4");
}

}  // namespace
}  // namespace ondrova
