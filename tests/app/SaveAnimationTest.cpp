// SPDX-License-Identifier: GPL-3.0-or-later
// Ctrl+S in the window: the frames of the last run computed to its end, saved through
// the save dialog (answered by the test) with the progress panel, and nothing else of
// the window changed.

#include <gif_lib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "app/SaveAnimation.h"
#include "tests/app/WindowFixture.h"
#include "tests/support/AddressSpace.h"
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
  bool Playing() const { return Ticks().isActive(); }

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
    return {P().nextFrame(),
            Progress()->bar()->maximum(),
            Progress()->bar()->value(),
            Playing(),
            Panel()->isVisible(),
            Progress()->isVisible(),
            Progress()->caption()->text(),
            Frames().size()};
  }

  void StartShortRun() {
    Edit("Längd [s]:")->setText("1");
    Click(Button("Påbörja simulation"));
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
  // No run yet: nothing to save, no dialog, a short note that says so.
  CtrlS();
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(notices, std::vector<std::string>{kNothingToSaveText});
  notices.clear();

  StartShortRun();
  ASSERT_EQ(Frames().size(), 6u);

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
  Edit("Vågtal: Min")->setText("5");
  Edit("Upplösning [1/s]:")->setText("7");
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
  ASSERT_TRUE(Until([&] { return P().markers(); }));
  answer = folder.File("taught.gif");
  CtrlS();
  // The window keeps its view, its markers and the real part they draw from.
  EXPECT_EQ(P().view(), WaveView::RealPart);
  EXPECT_TRUE(P().markers());
  EXPECT_EQ(Run().realRows.size(), 6u);
  Key(Qt::Key_R);
  Key(Qt::Key_M);
  ASSERT_TRUE(Until([&] { return !P().markers(); }));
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
    frameWhenAsked = P().nextFrame();
    for (int tick = 0; tick < 4; ++tick) DriveTick();  // the user reads the dialog: ticks fall due
    QCoreApplication::processEvents();
    EXPECT_EQ(P().nextFrame(), frameWhenAsked);
    return std::nullopt;
  });
  CtrlS();
  ASSERT_GE(frameWhenAsked, 0);
  EXPECT_EQ(P().nextFrame(), frameWhenAsked);
}

TEST_F(SaveAnimationTest, AFailureGoesToTheErrorHandlerAndLeavesTheWindowAsItWas) {
  StartShortRun();
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  const Look before = Now();
  answer = folder.File("missing/run.mp4");
  CtrlS();
  EXPECT_EQ(errors, std::vector<std::string>{"Kan inte skriva " + *answer + ": mappen eller filen finns inte"});
  EXPECT_EQ(Now(), before);
  EXPECT_TRUE(folder.Names().empty());
}

TEST_F(SaveAnimationTest, ARefusedRunKeepsTheLastRunButACancelledOneLeavesNothingToSave) {
  StartShortRun();
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  Key(Qt::Key_Escape);

  // Refused before anything changes: the frames of the run before are still its own.
  Edit("Antal vågor:")->setText("1e9");
  Click(Button("Påbörja simulation"));
  ASSERT_EQ(errors.size(), 1u);
  answer.reset();
  CtrlS();
  EXPECT_EQ(prompts, 1);

  // Cancelled with Esc once its first frame is shown: no frames, nothing to save.
  Edit("Antal vågor:")->setText("5000");  // still computing when its first frame is counted
  Edit("Längd [s]:")->setText("40");
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (Progress()->isVisible() && Progress()->bar()->value() >= 1) {
      poll.stop();
      Key(Qt::Key_Escape);
    }
  });
  poll.start();
  Click(Button("Påbörja simulation"));
  ASSERT_TRUE(Frames().empty());
  CtrlS();
  EXPECT_EQ(prompts, 1);
  // The keys typed while the computation stopped come afterwards.
  EXPECT_TRUE(Until([&] { return !notices.empty(); }, 3000));
  EXPECT_EQ(notices, std::vector<std::string>{kNothingToSaveText});
}

// A computation that fails leaves the frames before its error to play, but no run to
// save: the run before it is gone, and what came is not a run.
TEST_F(SaveAnimationTest, AFailedComputationLeavesNothingToSave) {
  StartShortRun();
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  Key(Qt::Key_Escape);
  // No waves, no vertical scale: the first column of the first frame fails.
  Edit("Antal vågor:")->setText(QStringLiteral("0") + QString::fromStdString(decimalSeparator()) + QStringLiteral("0"));
  Click(Button("Påbörja simulation"));
  ASSERT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
  EXPECT_EQ(Frames().size(), 6u);  // the row table of the run as far as it came
  CtrlS();
  EXPECT_TRUE(Until([&] { return !notices.empty(); }, 3000));
  EXPECT_EQ(prompts, 0);
  EXPECT_EQ(notices, std::vector<std::string>{kNothingToSaveText});
  // Home plays what came and ends the run as a run without its frames would.
  Key(Qt::Key_Home);
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  EXPECT_EQ(P().nextFrame(), 5);
}

// Esc while the save panel is up stops the save at once: the frames stop where the key
// came, the old file is whole, nothing else is written, and the run stays on the screen.
TEST_F(SaveAnimationTest, EscStopsTheSaveAtOnceAndLeavesTheOldFileWhole) {
  Edit("Längd [s]:")->setText("40");
  Click(Button("Påbörja simulation"));
  ASSERT_EQ(Frames().size(), 240u);
  Key(Qt::Key_Pause);  // the frame stays put while the save runs
  const std::string path = folder.File("run.gif");
  std::ofstream(path) << "old";
  answer = path;

  QProgressBar& bar = *Progress()->bar();
  int escapeAt = -1, highest = 0, total = 0;
  QObject::connect(&bar, &QProgressBar::valueChanged, [&](int value) {
    if (Progress()->caption()->text() != "Sparar animation...") return;
    highest = std::max(highest, value);
    total = bar.maximum();
    if (value >= 3 && escapeAt < 0) {
      escapeAt = value;
      Key(Qt::Key_Escape);
    }
  });
  const Look before = Now();
  CtrlS();
  QCoreApplication::processEvents();  // what the hold kept back is replayed
  EXPECT_EQ(escapeAt, 3);
  EXPECT_EQ(highest, escapeAt) << "of " << total;
  EXPECT_EQ(total, 2 * 239);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(Slurp(path) == "old");  // not printed: binary when it fails
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"run.gif"});
  // The key was for the save: the run is still shown, as it was.
  EXPECT_EQ(Now(), before);
  EXPECT_FALSE(Panel()->isVisible());

  // The next save is not stopped by that Esc.
  escapeAt = 0;
  CtrlS();
  EXPECT_EQ(highest, total);
  int width = 0, height = 0;
  EXPECT_EQ(GifFrames(path, width, height), 239);
}

// The real save dialog, answered as a user would: the filter, the name typed, Return,
// and the answer to a question if one comes.
class SaveDialogTest : public SaveAnimationTest {
 protected:
  void SetUp() override {
    SaveAnimationTest::SetUp();
    static const bool swedish = useLanguage(*qApp, Language::Swedish);
    ASSERT_TRUE(swedish) << "Qt's Swedish translations are missing (qt6-translations-l10n)";
    window->setSavePrompt({});
  }

  // A button's text without its mnemonic marker.
  static std::string Caption(const QAbstractButton* button) { return button->text().remove('&').toStdString(); }

  struct Seen {
    std::vector<std::string> dialogButtons;
    std::string question;  // empty when none was asked
    std::vector<std::string> questionButtons;
    bool openAfterAnswer = false;
  };
  Seen SaveThroughTheDialog(const QString& in, const char* filter, const QString& typed,
                            QMessageBox::StandardButton answer) {
    Seen seen;
    QTimer atDialog, atQuestion;
    atQuestion.setInterval(5);
    QObject::connect(&atQuestion, &QTimer::timeout, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      atQuestion.stop();
      seen.question = box->text().toStdString();
      for (QAbstractButton* b : box->buttons()) seen.questionButtons.push_back(Caption(b));
      std::sort(seen.questionButtons.begin(), seen.questionButtons.end());
      box->button(answer)->click();
    });
    atDialog.setInterval(5);
    QObject::connect(&atDialog, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      atDialog.stop();
      dialog->setDirectory(in);
      dialog->selectNameFilter(QString::fromUtf8(filter));
      auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      ASSERT_NE(name, nullptr);
      name->setText(typed);
      for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
        seen.dialogButtons.push_back(Caption(b));
      std::sort(seen.dialogButtons.begin(), seen.dialogButtons.end());
      atQuestion.start();
      QTest::keyClick(name, Qt::Key_Return);
      atQuestion.stop();
      seen.openAfterAnswer = dialog->isVisible();
      if (seen.openAfterAnswer) dialog->reject();
    });
    atDialog.start();
    QCoreApplication::processEvents();  // the ticks held behind the last dialog are replayed first
    CtrlS();
    return seen;
  }
};

// The question comes for the file that will be written, the extension added first,
// in Swedish with Qt's own words; No keeps the dialog open and the file as it was.
TEST_F(SaveDialogTest, TheOverwriteQuestionIsAskedForTheNameThatWillBeWritten) {
  StartShortRun();
  ASSERT_EQ(Frames().size(), 6u);
  const std::vector<std::string> yesNo = {"Ja", "Nej"};
  struct Case {
    const char* filter;
    QString typed;
    std::vector<std::string> existing;
    QMessageBox::StandardButton answer;
    std::string question;  // empty: none
    std::string written;   // empty: nothing
  };
  const Case cases[] = {
      {kGifFilter, "x", {"x.gif"}, QMessageBox::No, "x.gif finns redan. \nVill du ersätta den?", ""},
      {kGifFilter, "x", {"x.gif"}, QMessageBox::Yes, "x.gif finns redan. \nVill du ersätta den?", "x.gif"},
      {kMp4Filter, "x", {"x.gif", "x.mp4"}, QMessageBox::No, "x.mp4 finns redan. \nVill du ersätta den?", ""},
      {kMp4Filter, "x", {"x.gif"}, QMessageBox::No, "", "x.mp4"},
      {kGifFilter, "run.v2", {"run.v2", "run.v2.gif"}, QMessageBox::No, "run.v2.gif finns redan. \nVill du ersätta den?", ""},
      {kGifFilter, "x.gif", {"x.gif"}, QMessageBox::Yes, "x.gif finns redan. \nVill du ersätta den?", "x.gif"},
      {kGifFilter, "new", {}, QMessageBox::No, "", "new.gif"},
      // An extension in any case is kept, and chooses the format.
      {kGifFilter, "x.Mp4", {}, QMessageBox::No, "", "x.Mp4"},
      // A name with controls in it is quoted on one line, escaped.
      {kGifFilter, "a\x1b[2J\tb.gif", {"a\x1b[2J\tb.gif"}, QMessageBox::No,
       "a\\x1b[2J\\tb.gif finns redan. \nVill du ersätta den?", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString() + " with " + c.filter + ", answered " + (c.answer == QMessageBox::Yes ? "Ja" : "Nej"));
    ScratchFolder in;
    for (const std::string& name : c.existing) std::ofstream(in.File(name)) << "old";
    const Seen seen = SaveThroughTheDialog(QString::fromStdString(in.path().string()), c.filter, c.typed, c.answer);
    EXPECT_EQ(seen.dialogButtons, (std::vector<std::string>{"Avbryt", "Spara"}));
    EXPECT_EQ(seen.question, c.question);
    if (!c.question.empty()) {
      EXPECT_EQ(seen.questionButtons, yesNo);
    }
    EXPECT_EQ(seen.openAfterAnswer, c.written.empty());
    std::vector<std::string> names = c.existing;
    if (!c.written.empty() && std::find(names.begin(), names.end(), c.written) == names.end()) names.push_back(c.written);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(in.Names(), names);
    for (const std::string& name : c.existing) {
      if (name != c.written) {
        EXPECT_TRUE(Slurp(in.File(name)) == "old") << name;
      }
    }
    if (!c.written.empty()) {
      EXPECT_TRUE(Slurp(in.File(c.written)).starts_with(c.written.ends_with(".gif") ? "GIF89a" : std::string("\0\0\0", 3)));
    }
  }
  EXPECT_TRUE(errors.empty());
}

// Ctrl+S after a run with little memory left (a limit on the address space, as
// `ulimit -v` sets it, a few megabytes above what the process holds): Qt's dialog needs
// memory of its own, some of it in a thread of Qt's where a failure ends the process.
// At every room the save says "Out of memory." or shows the dialog and saves; the
// process goes on, its run kept. Each room in a child process of its own (a death-test style case).
TEST_F(SaveDialogTest, CtrlSWithLittleMemoryLeftSaysOutOfMemoryOrSaves) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "address-space limits do not apply under a sanitizer's allocator";
#endif
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr int64_t kMB = int64_t{1} << 20;
  for (const int64_t room : {0, 1, 2, 3, 4, 5, 6, 8, 10, 12, 16, 24, 32, 48}) {
    const auto body = [&]() -> std::string {
      StartShortRun();
      if (Frames().size() != 6u) return "no run";
      QCoreApplication::processEvents();  // the ticks held behind the run are replayed first
      const std::string path = folder.File("run.gif");
      bool dialogShown = false;
      QTimer atDialog;
      atDialog.setInterval(5);
      QObject::connect(&atDialog, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        atDialog.stop();
        dialogShown = true;
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name) return dialog->reject();
        name->setText(QString::fromStdString(path));
        QTest::keyClick(name, Qt::Key_Return);
      });
      atDialog.start();
      rlimit limit{};
      getrlimit(RLIMIT_AS, &limit);
      limit.rlim_cur = static_cast<rlim_t>(AddressSpaceInUse() + room * kMB);
      setrlimit(RLIMIT_AS, &limit);
      CtrlS();
      limit.rlim_cur = limit.rlim_max;
      setrlimit(RLIMIT_AS, &limit);
      atDialog.stop();
      int width = 0, height = 0;
      const bool saved = dialogShown && GifFrames(path, width, height) == 5;
      std::string finding = saved ? "saved" : dialogShown ? "dialog shown" : "no dialog";
      for (const std::string& e : errors) finding += ", " + e;
      // The window goes on: the run is still there to play.
      return finding + (Frames().size() == 6u ? ", run kept" : ", run lost");
    };
    const auto report = [](const std::string& finding) {
      std::fprintf(stderr, "finding: %s\n", finding.c_str());
      std::fflush(stderr);
      std::_Exit(0);
    };
    // With room to spare the save is made, not refused.
    const std::string expected = room >= 48 ? "finding: saved, run kept\n"
                                            : "finding: (no dialog, Out of memory|dialog shown, Out of memory|saved), run kept\n";
    EXPECT_EXIT(report(body()), testing::ExitedWithCode(0), expected)
        << room << " MB of room";
  }
}

TEST(SaveAnimationDialog, ANameWithoutExtensionTakesTheChosenFilters) {
  EXPECT_EQ(withFilterExtension("/a/run", kGifFilter), "/a/run.gif");
  EXPECT_EQ(withFilterExtension("/a/run", kMp4Filter), "/a/run.mp4");
  EXPECT_EQ(withFilterExtension("/a/run.GIF", kMp4Filter), "/a/run.GIF");
  EXPECT_EQ(withFilterExtension("/a/run.mp4", kGifFilter), "/a/run.mp4");
}

}  // namespace
}  // namespace ondrova
