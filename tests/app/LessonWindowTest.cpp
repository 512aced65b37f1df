// SPDX-License-Identifier: GPL-3.0-or-later
// Lessons in the window: opened (Ctrl+O), gone through run by run (Ctrl+PageDown,
// Ctrl+PageUp) on the panel and during a run, refused without a change, saved and
// opened again to the same bits; and without a lesson, the panel and its keys as before.
// Run once with a decimal comma and once with a point (comma. and point.).

#include <QDir>
#include <QTemporaryDir>
#include <cstring>
#include <fstream>

#include "app/LessonControl.h"
#include "lesson/LessonFile.h"
#include "model/ComputedRun.h"
#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

using test::Localised;

constexpr const char* kThreeRuns = R"(format = "1.0"
title = "Tre körningar"
[[run]]
title = "Förval, kort"
note = "Sex bilder."
duration = "1"
[[run]]
title = "Gauss"
note = """
Två rader
för klassen."""
kmin = "6.5"
kmax = "7.25"
waves = "40"
duration = "1.5"
amplitudes = "gauss"
markers = true
[[run]]
title = "Linjär"
kmin = "5.5"
prop = "2.5"
duration = "1"
dispersion = "linear"
view = "real"
axis-numbers = true
line-scale = 1.5
)";

class LessonWindowTest : public test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    window->lessons().setOpenPrompt([this](QWidget&) { return answer; });
    window->lessons().setSavePrompt([this](QWidget&) { return answer; });
  }
  std::string Write(const char* name, const std::string& bytes) {
    const std::string path = QDir(folder.path()).filePath(QString::fromUtf8(name)).toStdString();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  PanelLabel* Counter() const { return Named<PanelLabel>(QStringLiteral("Körning i lektionen")); }
  QString RunTitle() const { return Named<PanelLabel>(QStringLiteral("Körningens titel"))->text(); }
  bool HasLessonRow() const {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
      if (accessible && accessible->text(QAccessible::Name) == QStringLiteral("Körning i lektionen")) return true;
    }
    return false;
  }
  bool Running() const { return !Panel()->isVisible(); }
  // The state a run's texts give with '.' read as the separator, as the model reads them.
  static SimulationState StateOf(const LessonRun& run) {
    SimulationState s;
    applyParameterTexts(s, run.texts, run.dispersion, ".", ".");
    return s;
  }
  static bool SameBits(const SimulationState& a, const SimulationState& b) {
    const Extended x[] = {a.kMin, a.kMax, a.waveNumberStep, a.proportionality, a.waveCount, a.duration,
                          a.framesPerSecond, a.omegaMin, a.omegaMax, a.drift};
    const Extended y[] = {b.kMin, b.kMax, b.waveNumberStep, b.proportionality, b.waveCount, b.duration,
                          b.framesPerSecond, b.omegaMin, b.omegaMax, b.drift};
    for (size_t i = 0; i < std::size(x); ++i)
      if (std::memcmp(&x[i], &y[i], 10) != 0) return false;
    return true;
  }

  QTemporaryDir folder;
  std::optional<std::string> answer;
};

// Open a lesson of three runs, go to the third, play it, go back a run during it: the
// previous run is computed and played; Esc shows it on the panel.
TEST_F(LessonWindowTest, OpensALessonAndGoesFromRunToRunOnThePanelAndDuringARun) {
  answer = Write("tre.ondrova", kThreeRuns);
  const Lesson lesson = readLessonFile(*answer);
  EXPECT_FALSE(HasLessonRow());
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(Counter()->text(), "1 / 3");
  EXPECT_EQ(RunTitle(), "Förval, kort");
  EXPECT_EQ(Edit("Längd [s]:")->text(), "1");
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(Counter()->text(), "2 / 3");
  EXPECT_EQ(Edit("Vågtal: Min")->text().toStdString(), Localised({"6,5"})[0]);
  EXPECT_TRUE(Button("Amplituder: Gauss")->isChecked());
  EXPECT_TRUE(Button("Markörer: På")->isChecked());
  EXPECT_EQ(Named<PanelLabel>(QStringLiteral("Körningens anteckning"))->accessibleDescription(),
            "Två rader\nför klassen.");
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  EXPECT_EQ(Counter()->text(), "3 / 3");
  Key(Qt::Key_PageDown, Qt::ControlModifier);  // past the last: nothing
  EXPECT_EQ(Counter()->text(), "3 / 3");
  EXPECT_EQ(RunTitle(), "Linjär");
  EXPECT_TRUE(Button("Linjär")->isChecked());
  EXPECT_TRUE(Button("Visa: Realdel")->isChecked());
  EXPECT_TRUE(SameBits(State(), StateOf(lesson.runs[2])));

  Click(Button("Påbörja simulation"));
  ASSERT_TRUE(Until([&] { return !Frames().empty() && P().nextFrame() > 0; }));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(SameBits(Run().parameters, StateOf(lesson.runs[2])));
  EXPECT_EQ(Run().dispersion, DispersionRelation::Linear);
  EXPECT_TRUE(P().axisNumbers());
  EXPECT_EQ(P().lineScale(), 1.5);
  EXPECT_EQ(P().view(), WaveView::RealPart);

  Key(Qt::Key_PageUp, Qt::ControlModifier);  // during the run: the previous run, computed and played
  ASSERT_TRUE(Until([&] { return !Frames().empty() && P().nextFrame() > 0; }));
  EXPECT_TRUE(Running());
  EXPECT_TRUE(SameBits(Run().parameters, StateOf(lesson.runs[1])));
  EXPECT_EQ(Run().amplitudes, Amplitudes::Gauss);
  EXPECT_FALSE(P().axisNumbers());
  EXPECT_EQ(P().lineScale(), 1.0);
  EXPECT_TRUE(P().markers());

  Key(Qt::Key_Escape);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Counter()->text(), "2 / 3");
  EXPECT_EQ(RunTitle(), "Gauss");
  EXPECT_TRUE(errors.empty());
}

// A refused file says which file, which line and what; the panel keeps what it had,
// also a lesson opened before.
TEST_F(LessonWindowTest, ARefusedFileChangesNothing) {
  Edit("Antal vågor:")->setText("33");
  answer = Write("fel.ondrova", "format = \"1.0\"\n[[run]]\ndispersion = \"cubic\"\n");
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], *answer + ", rad 3: dispersion: \"cubic\" ska vara linear | quadratic | deep-water | capillary");
  EXPECT_EQ(Edit("Antal vågor:")->text(), "33");
  EXPECT_FALSE(HasLessonRow());

  answer = Write("tre.ondrova", kThreeRuns);
  Key(Qt::Key_O, Qt::ControlModifier);
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  const std::string kMin = Edit("Vågtal: Min")->text().toStdString();
  answer = Write("stor.ondrova", std::string(kMaxLessonBytes + 1, '#'));
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[1], *answer + ": filen är större än 1048576 byte");
  EXPECT_EQ(Counter()->text(), "2 / 3");
  EXPECT_EQ(Edit("Vågtal: Min")->text().toStdString(), kMin);
  EXPECT_EQ(window->lessons().path(), Write("tre.ondrova", kThreeRuns));
}

// Saved from the panel with the user's separator, the file holds '.'; opened again,
// the same run to the bit. Unknown keys are one notice.
TEST_F(LessonWindowTest, SavedAndOpenedAgainIsTheSameRun) {
  Edit("Vågtal: Min")->setText(QString::fromStdString(Localised({"6,25"})[0]));
  Edit("Proportionalitetskonstant:")->setText(QString::fromStdString(Localised({"1,5E-1"})[0]));
  Click(Button("Amplituder: Gauss"));
  Click(Button("Markörer: På"));
  const SimulationState typed = State();
  answer = QDir(folder.path()).filePath(QStringLiteral("egen.ondrova")).toStdString();
  window->lessons().save();  // the panel's menu: a new lesson of one run
  ASSERT_TRUE(errors.empty()) << errors.front();
  const Lesson saved = readLessonFile(*answer);
  ASSERT_EQ(saved.runs.size(), 1u);
  EXPECT_EQ(saved.title, "egen");
  EXPECT_EQ(saved.runs[0].texts[kMinText], "6.25");
  EXPECT_EQ(saved.runs[0].texts[proportionalityText], "1.5E-1");
  EXPECT_EQ(saved.runs[0].amplitudes, Amplitudes::Gauss);
  EXPECT_TRUE(saved.runs[0].markers);
  EXPECT_EQ(Counter()->text(), "1 / 1");

  Edit("Vågtal: Min")->setText("3");
  Click(Button("Amplituder: Lika"));
  Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(SameBits(State(), typed));
  EXPECT_TRUE(Button("Amplituder: Gauss")->isChecked());

  // With a lesson open Ctrl+Shift+S saves it, the run's choices as they are now.
  Edit("Antal vågor:")->setText("20");
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(readLessonFile(*answer).runs[0].texts[waveCountText], "20");

  answer = Write("ny.ondrova", "format = \"1.2\"\ntwin = true\n[[run]]\nduration = \"1\"\n");
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0], *answer + ": okända nycklar hoppas över: twin (2)");
  EXPECT_TRUE(errors.empty());
}

// Saved during a run in the still view beside its twin, at the size ×3, with a probe
// moved, the crest follower and the ruler on: opened again after the panel was set back,
// the run is computed for the same view and twin and plays with the same tools at the
// same world places, to the bit.
TEST_F(LessonWindowTest, SavedDuringARunWithTheStillViewTheTwinAndToolsAndOpenedAgain) {
  Edit("Längd [s]:")->setText("4");
  Click(Button("Vy: Står still"));
  Click(Button("Jämför: Utan dispersion"));
  Click(Button("Påbörja simulation"));
  ASSERT_TRUE(Until([&] { return P().completeRun() != nullptr; }));
  SetPaused(true);
  Key(Qt::Key_Right);
  Key(Qt::Key_S);                               // two probes ahead of the packet
  Key(Qt::Key_Right, Qt::ControlModifier);      // the first moved on by a step
  Key(Qt::Key_T);
  Key(Qt::Key_L);
  Key(Qt::Key_Right, Qt::ControlModifier);      // the ruler's start, chosen with it
  for (int step = 0; step < 3; ++step) Key(Qt::Key_Plus, Qt::ControlModifier);  // ×3
  ASSERT_EQ(P().lineScale(), 3.0);
  const ToolChoices tools = P().measureTools().choices();
  ASSERT_TRUE(tools.probes && tools.probes->size() == 2u);
  ASSERT_TRUE(tools.ruler && tools.ruler->size() == 2u);
  answer = QDir(folder.path()).filePath(QStringLiteral("vyer.ondrova")).toStdString();
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(Running());
  const Lesson saved = readLessonFile(*answer);
  ASSERT_EQ(saved.runs.size(), 1u);
  EXPECT_EQ(saved.runs[0].frame, ViewFrame::Lab);
  EXPECT_EQ(saved.runs[0].comparison, Comparison::Nondispersive);
  EXPECT_EQ(saved.runs[0].lineScale, 3.0);
  EXPECT_EQ(saved.runs[0].tools, tools);

  // Back on the panel, every choice set back; the lesson opened again.
  Key(Qt::Key_Escape);
  Click(Button("Vy: Följer gruppen"));
  Click(Button("Jämför: Av"));
  Edit("Längd [s]:")->setText("2");
  Key(Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(Button("Vy: Står still")->isChecked());
  EXPECT_TRUE(Button("Jämför: Utan dispersion")->isChecked());
  Click(Button("Påbörja simulation"));
  ASSERT_TRUE(Until([&] { return P().completeRun() != nullptr; }));
  EXPECT_EQ(Run().frame, ViewFrame::Lab);
  EXPECT_EQ(Run().twinState, TwinState::Computed);
  EXPECT_EQ(P().lineScale(), 3.0);
  const ToolChoices shown = P().measureTools().choices();
  EXPECT_EQ(shown, tools);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(std::memcmp(&(*shown.probes)[i], &(*tools.probes)[i], 10), 0);
    EXPECT_EQ(std::memcmp(&(*shown.ruler)[i], &(*tools.ruler)[i], 10), 0);
  }
  // They measure the new run where they stand.
  const std::shared_ptr<const RunMeasurements> measured = P().measureTools().picture().measurements;
  ASSERT_TRUE(measured);
  EXPECT_EQ(measured->probes, *tools.probes);
  EXPECT_TRUE(errors.empty());
}

// Tools on without places stand where their keys put them once the run is there; a run
// of a file of format 1.0 goes back to the travelling view alone, without tools, also
// when reached during a run.
TEST_F(LessonWindowTest, ToolsWithoutPlacesArePlacedAndAnOldRunHasNone) {
  answer = Write("verktyg.ondrova", R"(format = "1.1"
[[run]]
duration = "2"
frame = "lab"
probe = []
width-chart = true
ruler = []
[[run]]
duration = "2"
)");
  Key(Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(errors.empty()) << errors.front();
  Click(Button("Påbörja simulation"));
  ASSERT_TRUE(Until([&] { return P().completeRun() != nullptr; }));
  EXPECT_EQ(Run().frame, ViewFrame::Lab);
  EXPECT_EQ(Run().twinState, TwinState::NotAsked);
  ToolChoices tools = P().measureTools().choices();
  ASSERT_TRUE(tools.probes);
  EXPECT_EQ(tools.probes->size(), 2u);
  EXPECT_TRUE(tools.widthChart);
  EXPECT_FALSE(tools.crest);
  ASSERT_TRUE(tools.ruler);
  ASSERT_EQ(tools.ruler->size(), 2u);
  EXPECT_LT((*tools.ruler)[0], (*tools.ruler)[1]);  // across the packet

  Key(Qt::Key_PageDown, Qt::ControlModifier);
  ASSERT_TRUE(Until([&] { return P().completeRun() != nullptr && Run().frame == ViewFrame::Comoving; }));
  EXPECT_TRUE(Running());
  EXPECT_EQ(Run().twinState, TwinState::NotAsked);
  EXPECT_FALSE(P().measureTools().anyOn());
  EXPECT_EQ(P().measureTools().choices(), ToolChoices{});
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Button("Vy: Följer gruppen")->isChecked());
  EXPECT_TRUE(Button("Jämför: Av")->isChecked());
  EXPECT_TRUE(errors.empty());
}

// The shipped examples lesson is the panel's worked examples, run for run: each run
// sets what its example button sets.
TEST_F(LessonWindowTest, TheExamplesLessonIsThePanelsExamples) {
  answer = ONDROVA_EXAMPLES_LESSON;
  const Lesson lesson = readLessonFile(*answer);
  ASSERT_EQ(lesson.runs.size(), 4u);
  for (size_t i = 0; i < lesson.runs.size(); ++i) {
    const std::string title = lesson.runs[i].title;
    SCOPED_TRACE(title);
    Click(Button(("Exempel: " + title).c_str()));
    const ParameterTexts fromButton = Panel()->texts();
    const std::optional<DispersionRelation> relation = Panel()->dispersion();
    Edit("Antal vågor:")->setText("3");
    Key(Qt::Key_O, Qt::ControlModifier);
    for (size_t step = 0; step < i; ++step) Key(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Panel()->texts(), fromButton);
    EXPECT_EQ(Panel()->dispersion(), relation);
  }
  EXPECT_TRUE(errors.empty());
}

// Without a lesson the run keys do nothing and no lesson row is made; Ctrl+Shift+S then
// saves a new lesson of the one run on the panel, and Ctrl+S is still the animation's.
TEST_F(LessonWindowTest, WithoutALessonTheKeysAreAsBeforeAndCtrlShiftSMakesOne) {
  const ParameterTexts before = Panel()->texts();
  Key(Qt::Key_PageDown, Qt::ControlModifier);
  Key(Qt::Key_PageUp, Qt::ControlModifier);
  EXPECT_EQ(Panel()->texts(), before);
  EXPECT_FALSE(HasLessonRow());
  Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_EQ(notices.size(), 1u);  // nothing to save yet: the animation's notice

  answer = QDir(folder.path()).filePath(QStringLiteral("ny.ondrova")).toStdString();
  Key(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  const Lesson saved = readLessonFile(*answer);
  ASSERT_EQ(saved.runs.size(), 1u);
  EXPECT_EQ(saved.runs[0].texts, before);
  EXPECT_TRUE(HasLessonRow());
  EXPECT_EQ(notices.size(), 1u);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ondrova
