// Ctrl+S in the window: the frames of the last run computed to its end, saved through
// the save dialog (answered by the test) with the progress panel, and nothing else of
// the window changed.

#include <gif_lib.h>

#include <QTimer>

#include <fstream>
#include <iterator>

#include "app/mainWin.h"
#include "export/Animation.h"
#include "platform/SaveAnimationDialog.h"
#include "platform/testing/TestInput.h"
#include "tests/export/ExportSupport.h"

namespace ondrova {
namespace {

using namespace platform;
namespace ui = platform::ui_test;
using exporting::test::ScratchFolder;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowExport : public testing::Test {
 protected:
  void SetUp() override {
    State() = SimulationState{};
    Application->SetErrorHandler([this](const std::string& m) { errors.push_back(m); });
    SetSaveAnimationPrompt([this](TCustomForm& owner) -> std::optional<std::string> {
      EXPECT_EQ(&owner, form);
      ++prompts;
      return answer;
    });
    Application->CreateForm(form);
    ASSERT_TRUE(ui::ShowActive(form));
  }
  void TearDown() override {
    SetSaveAnimationPrompt({});
    delete form;
    mainFrm = nullptr;
  }

  void CtrlS() { ui::KeyClick(nullptr, 'S', ssCtrl); }

  // What Ctrl+S must leave as it found it.
  struct Window {
    int32_t frame, max, position;
    bool timer, panel, progress;
    std::string caption;
    size_t frames;
    bool operator==(const Window&) const = default;
  };
  Window Now() const {
    return {State().Frame,         form->PB->Max(),        form->PB->Position(),      form->WaveUpdater->Enabled(),
            form->pnctrl->Visible(), form->pnpb->Visible(), form->Label22->Caption(), State().Sets.size()};
  }

  TmainFrm* form = nullptr;
  std::vector<std::string> errors;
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

TEST_F(WindowExport, CtrlSSavesTheLastCompletedRunAndChangesNothingElse) {
  // No run yet: nothing to save, no dialog.
  CtrlS();
  EXPECT_EQ(prompts, 0);

  form->pDur->SetText("1");
  ui::MouseClick(form->btnBegin, 10, 10);
  ASSERT_EQ(State().Sets.size(), 6u);

  // While it plays: the frames are saved, the playback goes on from where it was.
  answer = folder.File("playing.gif");
  const Window playing = Now();
  CtrlS();
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(Now(), playing);
  int width = 0, height = 0;
  EXPECT_EQ(GifFrames(folder.File("playing.gif"), width, height), 5);
  EXPECT_EQ(width, form->ClientWidth());
  EXPECT_EQ(height, form->ClientHeight());

  // After the end.
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return !form->WaveUpdater->Enabled(); }));
  answer = folder.File("ended.gif");
  const Window ended = Now();
  CtrlS();
  EXPECT_EQ(Now(), ended);
  EXPECT_TRUE(Slurp(folder.File("ended.gif")) == Slurp(folder.File("playing.gif")));  // not printed: binary

  // Back on the panel, with other parameters typed: still the frames of that run, drawn
  // with its own view.
  ui::KeyClick(nullptr, VK_ESCAPE);
  form->pKMIN->SetText("5");
  form->pres->SetText("7");
  answer = folder.File("panel.gif");
  const Window panel = Now();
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

TEST_F(WindowExport, AFailureGoesToTheErrorHandlerAndLeavesTheWindowAsItWas) {
  form->pDur->SetText("1");
  ui::MouseClick(form->btnBegin, 10, 10);
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return !form->WaveUpdater->Enabled(); }));
  const Window before = Now();
  answer = folder.File("missing/run.mp4");
  CtrlS();
  EXPECT_EQ(errors, std::vector<std::string>{"Kan inte skriva " + *answer + ": No such file or directory"});
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(WindowExport, ARefusedRunKeepsTheLastRunButACancelledOneLeavesNothingToSave) {
  form->pDur->SetText("1");
  ui::MouseClick(form->btnBegin, 10, 10);
  ASSERT_TRUE(ui::ProcessEventsUntil([&] { return !form->WaveUpdater->Enabled(); }));
  ui::KeyClick(nullptr, VK_ESCAPE);

  // Refused before anything changes: the frames of the run before are still its own.
  form->pn->SetText("1e9");
  ui::MouseClick(form->btnBegin, 10, 10);
  ASSERT_EQ(errors.size(), 1u);
  answer.reset();
  CtrlS();
  EXPECT_EQ(prompts, 1);

  // Cancelled with Esc once its first frame is shown: no frames, nothing to save.
  form->pn->SetText("500");
  form->pDur->SetText("40");
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (form->pnpb->Visible() && form->PB->Position() >= 1) {
      poll.stop();
      ui::KeyClick(nullptr, VK_ESCAPE);
    }
  });
  poll.start();
  ui::MouseClick(form->btnBegin, 10, 10);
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
