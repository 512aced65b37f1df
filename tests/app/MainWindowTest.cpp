// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user drives it: the review follows the texts, the buttons and
// keys do what they say, a run starts, plays, is refused or cancelled, and the panel
// keeps its look.

#include <QScreen>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <thread>

#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

using test::Localised;

const std::vector<std::string> kQuadraticReview = {
    "0,174533", "0,128228", "5,72958", "7,79859", "36", "49",
    "1,0472",   "0,897598", "0,95493", "1,11408", "6",  "7"};
const std::vector<std::string> kLinearReview = {
    "1,0472", "0,897598", "0,95493", "1,11408", "6", "7",
    "1,0472", "0,897598", "0,95493", "1,11408", "6", "7"};
const std::vector<std::string> kElectronReview = {
    "3015,23", "2215,27", "0,00033165", "0,000451412", "0,00208382", "0,00283631",
    "1,0472",  "0,897598", "0,95493",   "1,11408",     "6",          "7"};

QSize ScreenSize() { return QGuiApplication::primaryScreen()->size(); }

class MainWindowTest : public test::WindowTest {
 protected:
  std::vector<std::string> Review() const {
    std::vector<std::string> texts;
    for (QLineEdit* e : window->reviewFields) texts.push_back(e->text().toStdString());
    return texts;
  }
  bool PanelShown() const { return window->parameterPanel->isVisible(); }
  bool Playing() const { return window->playbackTimer.isActive(); }
  bool FullScreen() const { return window->windowFlags() & Qt::FramelessWindowHint; }

  // A short run: six frames of a narrow packet.
  void StartShortRun() {
    window->durationEdit->setText("1");
    Click(window->startButton);
  }
};

TEST_F(MainWindowTest, StartsWithTheReviewOfTheInitialTexts) {
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
  EXPECT_TRUE(window->quadraticButton->isChecked());
  EXPECT_FALSE(window->linearButton->isChecked());
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(window->progressPanel->isVisible());
  EXPECT_FALSE(Playing());
  EXPECT_EQ(window->size(), QSize(1126, 620));
  EXPECT_EQ(window->backBuffer().size(), QSize(1126, 620));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, DispersionButtonsActAsAPair) {
  Click(window->linearButton);
  EXPECT_TRUE(window->linearButton->isChecked());
  EXPECT_FALSE(window->quadraticButton->isChecked());
  EXPECT_EQ(Review(), Localised(kLinearReview));
  EXPECT_EQ(State().drift, 1.0L / 6);
  Click(window->linearButton);
  EXPECT_TRUE(window->linearButton->isChecked());
  EXPECT_FALSE(window->quadraticButton->isChecked());
  Click(window->quadraticButton);
  EXPECT_TRUE(window->quadraticButton->isChecked());
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
}

TEST_F(MainWindowTest, PresetsWriteTheProportionalityConstant) {
  Click(window->speedOfLightPreset);
  EXPECT_EQ(window->proportionalityEdit->text(), "299792458");
  EXPECT_EQ(State().proportionality, 299792458);
  // The same text again raises no change, so nothing is derived again.
  window->reviewFields[0]->setText("untouched");
  Click(window->speedOfLightPreset);
  EXPECT_EQ(window->reviewFields[0]->text(), "untouched");

  Click(window->electronPreset);
  EXPECT_EQ(window->proportionalityEdit->text(), "5,78838175239E-5");
  if (DecimalSeparator() == ",")
    EXPECT_EQ(Review(), kElectronReview);
  else
    EXPECT_EQ(window->reviewFields[0]->text(), "untouched");  // not a number here: nothing derived

  Click(window->unityPreset);
  EXPECT_EQ(window->proportionalityEdit->text(), "1");
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, TypingUpdatesTheReview) {
  window->kMinEdit->setFocus();
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(errors.empty());  // an empty text is left alone
  Type(window->kMinEdit, "5");
  EXPECT_EQ(window->reviewFields[10]->text(), "5");
  EXPECT_EQ(window->reviewFields[4]->text(), "25");
  Key(Qt::Key_Backspace);
  Type(window->kMinEdit, "6");
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
}

TEST_F(MainWindowTest, DoubleClickOnThePanelGoesFullScreenOnce) {
  State().paused = true;
  DoubleClick(window->parameterPanel, {600, 20});
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(window->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(window->size(), ScreenSize());
  EXPECT_EQ(window->backBuffer().size(), ScreenSize());
  EXPECT_FALSE(State().paused);  // the resize made a new back buffer
  EXPECT_TRUE(PanelShown());
  // The credit line follows the bottom-right corner; the rest stays.
  EXPECT_EQ(window->creditLabel->x(), window->parameterPanel->width() - 222);
  EXPECT_EQ(window->creditLabel->y(), window->parameterPanel->height() - 44);
  EXPECT_EQ(window->kMinEdit->x(), 264);

  State().paused = true;
  const qint64 before = window->backBuffer().cacheKey();
  DoubleClick(window->parameterPanel, {600, 20});
  EXPECT_TRUE(State().paused);  // no resize, no new back buffer
  EXPECT_EQ(window->backBuffer().cacheKey(), before);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, ARunPlaysAndTheKeysDriveIt) {
  StartShortRun();
  EXPECT_TRUE(FullScreen());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(window->progressPanel->isVisible());
  ASSERT_EQ(State().frames.size(), 6u);
  EXPECT_EQ(State().frames[0].size(), static_cast<size_t>(ScreenSize().width()));
  EXPECT_EQ(window->progressPanel->bar()->maximum(), 6);
  EXPECT_EQ(window->progressPanel->bar()->value(), 5);
  EXPECT_TRUE(Playing());

  // Playing to the end: frames 0 .. 4, then the end message.
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  EXPECT_EQ(State().nextFrame, 5);

  // Home after the end replays; Pause holds; Home while held waits for the next Pause.
  Key(Qt::Key_Home);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(State().nextFrame, 0);
  Key(Qt::Key_Pause);
  EXPECT_TRUE(State().paused);
  QTest::qWait(120);
  const int32_t held = State().nextFrame;
  QTest::qWait(120);
  EXPECT_EQ(State().nextFrame, held);
  Key(Qt::Key_Home);
  EXPECT_EQ(State().nextFrame, 0);
  Key(Qt::Key_Pause);
  EXPECT_FALSE(State().paused);
  ASSERT_TRUE(Until([&] { return State().nextFrame > 0; }));

  // Esc: back to the panel, full screen kept, frame and frames kept.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(State().frames.size(), 6u);
  const int32_t kept = State().nextFrame;
  Key(Qt::Key_Home);  // the panel is shown: nothing happens
  EXPECT_FALSE(Playing());
  EXPECT_EQ(State().nextFrame, kept);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, APauseKeptFromTheLastRunHoldsAStartFromFullScreen) {
  DoubleClick(window->parameterPanel, {600, 20});  // full screen first
  Key(Qt::Key_Pause);
  StartShortRun();
  EXPECT_TRUE(Playing());
  EXPECT_TRUE(State().paused);
  QTest::qWait(150);
  EXPECT_EQ(State().nextFrame, 0);
  Key(Qt::Key_Pause);
  ASSERT_TRUE(Until([&] { return State().nextFrame > 0; }));
}

TEST_F(MainWindowTest, StartWithKMinReadAsZeroReportsEachFailingStep) {
  window->kMinEdit->setText("00");
  ASSERT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
  errors.clear();
  const Extended xMin = State().xMin;

  Click(window->startButton);
  // The resize of the switch to full screen re-reads the parameters and fails; then
  // the view window cannot be set up and the run stops there.
  ASSERT_GE(errors.size(), 2u);
  for (const std::string& e : errors) EXPECT_EQ(e, "Floating point division by zero");
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(window->width(), ScreenSize().width());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Playing());
  EXPECT_EQ(State().xMin, xMin);
  EXPECT_TRUE(State().frames.empty());

  // Home over no frames at all draws nothing that does not exist.
  Key(Qt::Key_Home);
  ASSERT_TRUE(Until([&] { return !Playing(); }));

  errors.clear();
  Key(Qt::Key_Escape);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});

  // The same start from full screen: only the view window's error.
  errors.clear();
  Click(window->startButton);
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
}

TEST_F(MainWindowTest, ARefusedStartChangesNothing) {
  struct Case {
    QLineEdit* MainWindow::*edit;
    const char* text;
    const char* refusal;  // how the message starts
  };
  const Case cases[] = {
      {&MainWindow::waveCountEdit, "-5", "Summan över vågtalen tar aldrig slut"},
      {&MainWindow::durationEdit, "1E9", "Körningen har 6 000 000 000 bilder"},
      {&MainWindow::frameRateEdit, "1E9", "Körningen har 40 000 000 000 bilder"},
      {&MainWindow::waveCountEdit, "2000000", "Varje summa över vågtalen skulle få"},
  };
  State().paused = true;
  const QSize size = window->size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QLineEdit* edit = (*window).*c.edit;
    const QString saved = edit->text();
    edit->setText(c.text);
    errors.clear();
    Click(window->startButton);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.refusal, 0), 0u) << errors[0];
    EXPECT_FALSE(FullScreen());
    EXPECT_EQ(window->size(), size);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(window->progressPanel->isVisible());
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(State().paused);  // no resize made a new back buffer
    EXPECT_TRUE(State().frames.empty());
    edit->setText(saved);
  }
}

TEST_F(MainWindowTest, EscOrClosingDuringTheComputationCancelsIt) {
  struct Case {
    const char* name;
    std::function<void()> act;
    bool closes;
  };
  const Case cases[] = {
      {"Esc", [&] { Key(Qt::Key_Escape); }, false},
      {"closing the window", [&] { window->close(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(window->isVisible());
    window->waveCountEdit->setText("500");  // some seconds of work
    std::chrono::steady_clock::time_point acted;
    // Acts once the computation has shown its first frame.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (window->progressPanel->isVisible() && window->progressPanel->bar()->value() >= 1) {
        poll.stop();
        acted = std::chrono::steady_clock::now();
        c.act();
      }
    });
    poll.start();
    Click(window->startButton);
    ASSERT_NE(acted, std::chrono::steady_clock::time_point{});
    EXPECT_LT(window->progressPanel->bar()->value(), window->progressPanel->bar()->maximum() - 1);
    EXPECT_TRUE(State().frames.empty());
    EXPECT_EQ(State().simTime, 0);
    EXPECT_FALSE(window->progressPanel->isVisible());
    if (c.closes) {
      ASSERT_TRUE(Until([&] { return !window->isVisible(); }));
      break;
    }
    ASSERT_TRUE(Until([&] { return PanelShown(); }));
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - acted).count();
    std::printf("Esc to the panel at waveCount 500, %d columns: %.1f ms\n", window->width(), ms);
    RecordProperty("EscToPanelMilliseconds", std::to_string(ms));
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(FullScreen());
    EXPECT_TRUE(errors.empty());
    window->waveCountEdit->setText("50");
  }
}

TEST_F(MainWindowTest, EscHidesTheProgressPanelAFailedComputationLeftUp) {
  // No waves, no vertical scale: with Gaussian amplitudes too, whose scale is the sum of
  // the weights, never a packet made of the last update's wave numbers.
  for (FlatButton* amplitudes : {window->equalAmplitudesButton, window->gaussAmplitudesButton}) {
    SCOPED_TRACE(amplitudes->text().toStdString());
    Click(amplitudes);
    window->waveCountEdit->setText(QString::fromStdString("0" + DecimalSeparator() + "0"));
    errors.clear();
    Click(window->startButton);
    EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
    EXPECT_TRUE(window->progressPanel->isVisible());  // the failure leaves it up
    Key(Qt::Key_Escape);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(window->progressPanel->isVisible());
    window->waveCountEdit->setText("50");
  }
}

TEST_F(MainWindowTest, TheProgressPanelStandsInTheMiddleOfTheScreen) {
  window->waveCountEdit->setText(QString::fromStdString("0" + DecimalSeparator() + "0"));
  Click(window->startButton);  // fails with the panel up
  const QSize screen = ScreenSize();
  EXPECT_EQ(window->progressPanel->pos(), QPoint(screen.width() / 2 - 409 / 2, screen.height() / 2 - 121 / 2));
}

TEST_F(MainWindowTest, TheEndMessageIsReadableBeforeAnyRun) {
  window->kMinEdit->setText("00");
  Click(window->startButton);  // fails: no frame set
  errors.clear();
  Key(Qt::Key_Home);
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  QCoreApplication::processEvents();
  const QImage shot = Shot();
  int white = 0, black = 0;
  for (int y = 100; y < 151; ++y)
    for (int x = 100; x < 481; ++x) {
      const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
      white += c == 0xFFFFFF;
      black += c == 0;
    }
  EXPECT_GT(white, 50);         // the text
  EXPECT_GT(black, 4 * white);  // on black
}

// The pixel rows with ink of a widget on the panel, in window coordinates.
std::vector<int> InkRows(const QImage& shot, const QWidget* widget, const QWidget* window) {
  const QRect r(widget->mapTo(window, QPoint(0, 0)), widget->size());
  std::vector<int> rows;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if ((shot.pixel(x, y) & 0xFFFFFF) != 0) {
        rows.push_back(y - r.top());
        break;
      }
  return rows;
}

// A value stands where its label would put the same text: same baseline, same rows.
TEST_F(MainWindowTest, ReviewValuesStandAtTheHeightOfTheirLabels) {
  const std::pair<QLabel*, QLineEdit*> rows[] = {{window->periodLabel, window->reviewFields[0]},
                                                 {window->waveNumberLabel, window->kMinEdit}};
  window->startButton->setFocus();  // no caret in the edits
  for (auto [label, field] : rows) {
    ASSERT_EQ(label->y(), field->y());
    label->setText(field->text());
    label->resize(label->fontMetrics().horizontalAdvance(field->text()), label->height());
    QCoreApplication::processEvents();
    const QImage shot = Shot();
    const std::vector<int> ink = InkRows(shot, label, window.get());
    ASSERT_FALSE(ink.empty());
    EXPECT_EQ(InkRows(shot, field, window.get()), ink) << field->text().toStdString();
  }
}

TEST_F(MainWindowTest, TabOrderAndArrowKeys) {
  MainWindow& w = *window;
  const std::vector<QWidget*> order = {w.kMinEdit,      w.kMaxEdit,    w.linearButton,       w.quadraticButton,
                                       w.proportionalityEdit, w.unityPreset, w.speedOfLightPreset, w.electronPreset,
                                       w.waveCountEdit, w.durationEdit, w.frameRateEdit,      w.startButton,
                                       w.exitButton,
                                       // Past the review, which Tab passes by: the pairs under it.
                                       w.modulusViewButton, w.realViewButton, w.markersOffButton, w.markersOnButton,
                                       w.equalAmplitudesButton, w.gaussAmplitudesButton,
                                       w.kMinEdit};
  w.kMinEdit->setFocus();
  for (size_t i = 1; i < order.size(); ++i) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(order[i]->hasFocus()) << "tab stop " << i;
  }
  w.exitButton->setFocus();
  Key(Qt::Key_Right);
  EXPECT_TRUE(w.reviewFields[0]->hasFocus());  // arrows pass by tab stops
  w.quadraticButton->setFocus();
  Key(Qt::Key_Left);
  EXPECT_TRUE(w.linearButton->hasFocus());
  Key(Qt::Key_Down);
  EXPECT_TRUE(w.quadraticButton->hasFocus());
}

TEST_F(MainWindowTest, SpaceOnAFocusedButtonClicksIt) {
  window->linearButton->setFocus();
  Key(Qt::Key_Space);
  EXPECT_TRUE(window->linearButton->isChecked());
  EXPECT_EQ(Review(), Localised(kLinearReview));
  // A mouse click leaves the focus where it was.
  window->proportionalityEdit->setFocus();
  Click(window->quadraticButton);
  EXPECT_TRUE(window->proportionalityEdit->hasFocus());
}

TEST_F(MainWindowTest, TheExitButtonClosesTheWindow) {
  Click(window->exitButton);
  EXPECT_FALSE(window->isVisible());
}

}  // namespace
}  // namespace ondrova
