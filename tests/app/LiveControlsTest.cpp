// SPDX-License-Identifier: GPL-3.0-or-later
// The live controls over a run: each control's change computed in the background and
// shown at the same simulated time, as a start from the panel's new texts would compute
// it; a newer change in place of an older one; a refused change that leaves the run
// playing and says why; the panel that follows; a prediction that ends with a notice.

#include <QComboBox>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/LiveControls.h"
#include "app/LivePresenter.h"
#include "model/Amplitudes.h"
#include "model/Measurement.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"
#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

class LiveControlsTest : public test::WindowTest {
 protected:
  // A run of 30 frames, held by the test at frame kAt with the ticks stopped; the
  // controls open with K.
  static constexpr int32_t kAt = 7;
  void StartRun() {
    Edit("Längd [s]:")->setText("5");
    Click(Button("Påbörja simulation"));
    Ticks().stop();
    ASSERT_EQ(Frames().size(), 30u);
    P().replay();
    Ticks().stop();
    for (int32_t j = 0; j <= kAt; ++j) P().showNextFrame();
    ASSERT_EQ(P().nextFrame() - 1, kAt);
    Key(Qt::Key_K);
    ASSERT_TRUE(Live().shown());
    window->live().setWorkers(2);
  }
  LivePresenter& Live() const { return window->live(); }
  QString Message() const { return Live().controls().message(); }
  // Waits until the change at work is on the screen.
  bool Changed(const ComputedRun* before) {
    return Until([&] { return !Live().computing() && P().run().get() != before; });
  }
  QString Text(const char* edit) const { return Edit(edit)->text(); }
  QString Localised(const char* text) const {
    return QString::fromUtf8(text).replace(QLatin1Char(','), QString::fromStdString(decimalSeparator()));
  }
  // The run a start from the panel as it stands now computes, at the run's size.
  std::shared_ptr<const ComputedRun> RunOfThePanel() const {
    SimulationState s = window->state();
    const Amplitudes amplitudes = Panel()->amplitudes();
    initViewWindow(s, amplitudes);
    RunInput input{P().runGeometry().width, P().runGeometry().height, *Panel()->dispersion(), amplitudes};
    input.realPart = true;
    WindowlessHost host;
    return computeRun(s, input, host);
  }
  // Frame j of run as the player draws it now.
  QImage Drawn(const ComputedRun& run, int32_t j) const {
    QImage image = render::makeFrameImage(P().runGeometry().width, P().runGeometry().height);
    render::FramePainter painter;
    painter.drawFrame(image, run, j, P().frameOptions(), P().runGeometry());
    return image;
  }
};

// A control anywhere in the application, by its accessible name.
template <class Control>
Control* ByName(const char* name) {
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* control = dynamic_cast<Control*>(widget);
    if (control && control->accessibleName() == QString::fromUtf8(name)) return control;
  }
  ADD_FAILURE() << "no control named " << name;
  return nullptr;
}

void FocusAnd(const char* name, Qt::Key key) {
  QWidget* control = ByName<QWidget>(name);
  control->setFocus();
  QTest::keyClick(control, key);
}

void MoveSlider(const char* name, int steps) {
  auto* slider = ByName<QSlider>(name);
  slider->setValue(slider->value() + steps);
}

struct ControlCase {
  const char* name;
  std::function<void()> change;
  // The panel's texts afterwards (a comma for the separator), and its relation and amplitudes.
  const char *kMin, *kMax, *constant, *waves;
  DispersionRelation relation;
  Amplitudes amplitudes;
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.name; }

class EachControl : public LiveControlsTest, public testing::WithParamInterface<ControlCase> {};

TEST_P(EachControl, RecomputesAndGoesOnAtTheSameTime) {
  StartRun();
  const ControlCase& c = GetParam();
  const std::shared_ptr<const ComputedRun> before = P().run();
  c.change();
  ASSERT_TRUE(Changed(before.get())) << Message().toStdString();
  EXPECT_TRUE(Message().isEmpty()) << Message().toStdString();
  EXPECT_TRUE(errors.empty());
  // Still the run screen, at the same frame, neither held nor stepped by the control's keys.
  EXPECT_FALSE(Panel()->isVisible());
  EXPECT_TRUE(Live().shown());
  EXPECT_EQ(P().nextFrame() - 1, kAt);
  EXPECT_FALSE(P().paused());
  // The panel follows ...
  EXPECT_EQ(Text("Vågtal: Min"), Localised(c.kMin));
  EXPECT_EQ(Text("Vågtal: Max"), Localised(c.kMax));
  EXPECT_EQ(Text("Proportionalitetskonstant:"), Localised(c.constant));
  EXPECT_EQ(Text("Antal vågor:"), Localised(c.waves));
  EXPECT_EQ(Panel()->dispersion(), c.relation);
  EXPECT_EQ(Panel()->amplitudes(), c.amplitudes);
  // ... and the run is the one a start from it computes, its frame at that time on the screen.
  const std::shared_ptr<const ComputedRun> fresh = RunOfThePanel();
  const ComputedRun& now = *P().run();
  ASSERT_EQ(now.frameCount(), fresh->frameCount());
  EXPECT_EQ(now.frames, fresh->frames);
  EXPECT_EQ(now.drift(), fresh->drift());
  EXPECT_EQ(now.clock.xMin, fresh->clock.xMin);
  EXPECT_NE(now.frames[kAt], before->frames[kAt]);
  EXPECT_EQ(View()->image(), Drawn(*fresh, kAt));
}

INSTANTIATE_TEST_SUITE_P(
    LiveControls, EachControl,
    testing::Values(
        // k0 6,5 one step of 0,1 up, from the keyboard.
        ControlCase{"centre", [] { FocusAnd("Bandets mitt k₀", Qt::Key_Right); }, "6,1",
                    "7,1", "1", "50", DispersionRelation::Quadratic, Amplitudes::Equal},
        // The width 1 in steps of 0,1: five up.
        ControlCase{"width",
                    [] { MoveSlider("Bandets bredd Max − Min", 5); },
                    "5,75", "7,25", "1", "50", DispersionRelation::Quadratic, Amplitudes::Equal},
        // A decade up on the logarithmic scale.
        ControlCase{"constant",
                    [] { MoveSlider("Konstanten c, logaritmisk", 20); },
                    "6", "7", "10", "50", DispersionRelation::Quadratic, Amplitudes::Equal},
        ControlCase{"waves", [] { FocusAnd("Antal vågor", Qt::Key_Up); }, "6", "7", "1",
                    "51", DispersionRelation::Quadratic, Amplitudes::Equal},
        ControlCase{"relation", [] { FocusAnd("Dispersionsrelation", Qt::Key_Up); }, "6",
                    "7", "1", "50", DispersionRelation::Linear, Amplitudes::Equal},
        ControlCase{"amplitudes", [] { FocusAnd("Amplituder", Qt::Key_Down); }, "6", "7",
                    "1", "50", DispersionRelation::Quadratic, Amplitudes::Gauss}),
    [](const testing::TestParamInfo<ControlCase>& info) { return std::string(info.param.name); });

// Two changes in a row: the first is cancelled, only the second's run is ever shown.
TEST_F(LiveControlsTest, ANewerChangeCancelsTheOlder) {
  StartRun();
  int shown = 0;
  QObject::connect(&Live(), &LivePresenter::runChanged, [&shown] { ++shown; });
  const std::shared_ptr<const ComputedRun> before = P().run();
  auto* width = ByName<QSlider>("Bandets bredd Max − Min");
  width->setValue(width->value() + 5);
  EXPECT_TRUE(Live().computing());
  width->setValue(width->value() + 5);  // 2
  ASSERT_TRUE(Changed(before.get()));
  QTest::qWait(300);  // nothing of the first arrives later
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(P().run()->parameters.kMin, 5.5L);
  EXPECT_EQ(P().run()->parameters.kMax, 7.5L);
  EXPECT_EQ(Text("Vågtal: Min"), Localised("5,5"));
}

// The old run plays on, the controls go back to it, and one line says why.
TEST_F(LiveControlsTest, ARefusedChangeKeepsTheRunAndSaysWhy) {
  Edit("Proportionalitetskonstant:")->setText("-1");  // quadratic
  StartRun();
  const std::shared_ptr<const ComputedRun> before = P().run();
  FocusAnd("Dispersionsrelation", Qt::Key_Down);  // deep water: the root of -1
  EXPECT_FALSE(Live().computing());
  QTest::qWait(100);
  EXPECT_EQ(P().run(), before);
  EXPECT_TRUE(Message().startsWith(QStringLiteral("Ändringen togs inte: "))) << Message().toStdString();
  EXPECT_TRUE(Message().contains(QStringLiteral("negativ"))) << Message().toStdString();
  EXPECT_FALSE(Message().contains(u'\n'));
  EXPECT_EQ(ByName<QComboBox>("Dispersionsrelation")->currentIndex(), 1);
  EXPECT_EQ(Panel()->dispersion(), DispersionRelation::Quadratic);
  EXPECT_TRUE(errors.empty());
  // The run goes on as before.
  P().showNextFrame();
  EXPECT_EQ(P().nextFrame() - 1, kAt + 1);
  // The next change that is taken clears the line.
  FocusAnd("Antal vågor", Qt::Key_Up);
  ASSERT_TRUE(Changed(before.get()));
  EXPECT_TRUE(Message().isEmpty());
}

TEST_F(LiveControlsTest, EscShowsThePanelWithTheNewValues) {
  StartRun();
  const std::shared_ptr<const ComputedRun> before = P().run();
  auto* width = ByName<QSlider>("Bandets bredd Max − Min");
  width->setValue(width->value() + 10);  // 2
  ASSERT_TRUE(Changed(before.get()));
  window->setFocus();
  Key(Qt::Key_Escape);
  ASSERT_TRUE(Panel()->isVisible());
  EXPECT_FALSE(Live().shown());
  EXPECT_EQ(Text("Vågtal: Min"), Localised("5,5"));
  EXPECT_EQ(Text("Vågtal: Max"), Localised("7,5"));
  // The review with them.
  EXPECT_EQ(ReviewField(10)->text(), Localised("5,5"));
  EXPECT_EQ(ReviewField(11)->text(), Localised("7,5"));
  EXPECT_TRUE(errors.empty());
}

TEST_F(LiveControlsTest, APredictionEndsWithANotice) {
  StartRun();
  P().startPrediction();
  ASSERT_TRUE(P().prediction().active());
  const std::shared_ptr<const ComputedRun> before = P().run();
  FocusAnd("Antal vågor", Qt::Key_Up);
  ASSERT_TRUE(Changed(before.get()));
  EXPECT_FALSE(P().prediction().active());
  EXPECT_NE(P().notice().find("Förutsägelsen avslutades"), std::string::npos);
  EXPECT_EQ(P().nextFrame() - 1, kAt);
}

// K again closes them; the arrows are the run's again; the bar's button opens them.
// The measuring tools measure the new packet at the same world places.
TEST_F(LiveControlsTest, TheToolsMeasureTheNewPacketWhereTheyStood) {
  StartRun();
  P().perform(KeyAction::ToggleProbes, 0);
  P().perform(KeyAction::ToggleWidthChart, 0);
  const std::vector<Extended> probes = P().measureTools().probes();
  ASSERT_FALSE(probes.empty());
  const std::shared_ptr<const ComputedRun> before = P().run();
  auto* width = ByName<QSlider>("Bandets bredd Max − Min");
  width->setValue(width->value() + 5);
  ASSERT_TRUE(Changed(before.get()));
  EXPECT_EQ(P().measureTools().probes(), probes);
  const std::shared_ptr<const RunMeasurements> shown = P().measureTools().picture().measurements;
  ASSERT_TRUE(shown);
  const RunMeasurements expected = measureRun(*P().run(), probes);
  ASSERT_EQ(shown->frames.size(), expected.frames.size());
  EXPECT_EQ(shown->frames[kAt].width, expected.frames[kAt].width);
  EXPECT_EQ(shown->frames[kAt].probes, expected.frames[kAt].probes);
  EXPECT_NE(shown->frames[kAt].width, measureRun(*before, probes).frames[kAt].width);
}

// Home replays the run while a control of the strip has the focus, as it does anywhere
// in a run, and moves no control: a teacher replaying must not get the narrowest band.
TEST_F(LiveControlsTest, HomeReplaysAndMovesNoControl) {
  StartRun();
  const ComputedRun* before = P().run().get();
  for (const char* name : {"Bandets mitt k₀", "Bandets bredd Max − Min", "Antal vågor", "Dispersionsrelation"}) {
    SCOPED_TRACE(name);
    for (int32_t j = P().nextFrame(); j <= kAt; ++j) P().showNextFrame();
    QWidget* control = ByName<QWidget>(name);
    const char* setting = dynamic_cast<QComboBox*>(control) ? "currentIndex" : "value";
    const QVariant value = control->property(setting);
    FocusAnd(name, Qt::Key_Home);
    EXPECT_EQ(P().nextFrame(), 0);
    EXPECT_EQ(control->property(setting), value);
    EXPECT_FALSE(Live().computing());
    EXPECT_EQ(P().run().get(), before);
    EXPECT_TRUE(Live().shown());
  }
}

// The run's texts (the time line, the markers' line, a prediction's prompt, the notices)
// keep below the strip while it is shown, where the class can read them; closed, they
// stand where they stood.
TEST_F(LiveControlsTest, TheRunsTextsKeepBelowTheStrip) {
  Click(Button("Markörer: På"));
  StartRun();
  const QWidget& strip = Live().controls();
  const int stripBottom = static_cast<int>(std::ceil((strip.geometry().bottom() + 1) * strip.devicePixelRatioF()));
  ASSERT_GT(stripBottom, 0);
  const std::vector<QRect> below = P().painter().teaching().textRects();
  ASSERT_GE(below.size(), 3u);  // the markers' line, the time line, the markers
  for (const QRect& r : below) EXPECT_GE(r.top(), stripBottom) << r.x() << ", " << r.y();
  Key(Qt::Key_K);
  const std::vector<QRect> free = P().painter().teaching().textRects();
  EXPECT_TRUE(std::any_of(free.begin(), free.end(), [&](const QRect& r) { return r.top() < stripBottom; }));
}

TEST_F(LiveControlsTest, KClosesAndTheArrowsStepAgain) {
  StartRun();
  Key(Qt::Key_K);
  EXPECT_FALSE(Live().shown());
  Key(Qt::Key_Right);
  EXPECT_TRUE(P().paused());
  EXPECT_EQ(P().nextFrame() - 1, kAt + 1);
  // The control bar's button opens them as K does.
  Click(Button("Reglage under körningen"));
  EXPECT_TRUE(Live().shown());
  EXPECT_TRUE(Live().controls().hasFocusWithin());
}

}  // namespace
}  // namespace ondrova
