// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a user drives it: the review follows the texts, the buttons and
// keys do what they say, a run starts, plays, is refused or cancelled, and the panel
// keeps its look.

#include <QScreen>
#include <QTimer>
#include <cmath>
#include <thread>

#include "model/FrameSet.h"
#include "model/Prediction.h"
#include "model/RunNotes.h"
#include "model/Velocities.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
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
    for (QLineEdit* e : ReviewFields()) texts.push_back(e->text().toStdString());
    return texts;
  }
  bool PanelShown() const { return Panel()->isVisible(); }
  bool Playing() const { return Ticks().isActive(); }
  bool FullScreen() const { return window->windowFlags() & Qt::FramelessWindowHint; }

  // A red frame: red just outside the edit's left edge, where the panel is black otherwise.
  bool Marked(QLineEdit* edit) const {
    const QImage shot = Panel()->grab().toImage();
    const QColor left = shot.pixelColor(edit->geometry().left() - 2, edit->geometry().center().y());
    return left.red() > 200 && left.green() < 100;
  }
  std::string NoteText() const {
    const auto* note = Named<PanelLabel>(QStringLiteral("Anmärkning"));
    return note && note->isVisible() ? note->text().toStdString() : std::string();
  }

  // A short run: six frames of a narrow packet.
  void StartShortRun() {
    Edit("Längd [s]:")->setText("1");
    Click(Button("Påbörja simulation"));
  }
};

TEST_F(MainWindowTest, StartsWithTheReviewOfTheInitialTexts) {
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
  EXPECT_TRUE(Button("Kvadratisk")->isChecked());
  EXPECT_FALSE(Button("Linjär")->isChecked());
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(Progress()->isVisible());
  EXPECT_FALSE(Playing());
  EXPECT_EQ(window->size(), QSize(1126, 620));
  EXPECT_EQ(P().backBuffer().size(), QSize(1126, 620));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, DispersionButtonsActAsAPair) {
  Click(Button("Linjär"));
  EXPECT_TRUE(Button("Linjär")->isChecked());
  EXPECT_FALSE(Button("Kvadratisk")->isChecked());
  EXPECT_EQ(Review(), Localised(kLinearReview));
  EXPECT_EQ(State().drift, 1.0L / 6);
  Click(Button("Linjär"));
  EXPECT_TRUE(Button("Linjär")->isChecked());
  EXPECT_FALSE(Button("Kvadratisk")->isChecked());
  Click(Button("Kvadratisk"));
  EXPECT_TRUE(Button("Kvadratisk")->isChecked());
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
}

TEST_F(MainWindowTest, PresetsWriteTheProportionalityConstant) {
  Click(Button("3E8"));
  EXPECT_EQ(Edit("Proportionalitetskonstant:")->text(), "299792458");
  EXPECT_EQ(State().proportionality, 299792458);
  // The same text again raises no change, so nothing is derived again.
  ReviewField(0)->setText("untouched");
  Click(Button("3E8"));
  EXPECT_EQ(ReviewField(0)->text(), "untouched");

  // With the user's separator (the tests run with "," and with "."): the run uses the
  // constant the button names, never the one the edit held before.
  Click(Button("5,788E-5"));
  EXPECT_EQ(Edit("Proportionalitetskonstant:")->text().toStdString(), Localised({"5,78838175239E-5"})[0]);
  EXPECT_EQ(State().proportionality, 5.78838175239E-5L);
  EXPECT_EQ(Review(), Localised(kElectronReview));

  Click(Button("1"));
  EXPECT_EQ(Edit("Proportionalitetskonstant:")->text(), "1");
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, TypingUpdatesTheReview) {
  Edit("Vågtal: Min")->setFocus();
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(errors.empty());  // an empty text is left alone
  Type(Edit("Vågtal: Min"), "5");
  EXPECT_EQ(ReviewField(10)->text(), "5");
  EXPECT_EQ(ReviewField(4)->text(), "25");
  Key(Qt::Key_Backspace);
  Type(Edit("Vågtal: Min"), "6");
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
}

TEST_F(MainWindowTest, DoubleClickOnThePanelGoesFullScreenOnce) {
  SetPaused(true);
  DoubleClick(Panel(), {600, 20});
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(window->geometry().topLeft(), QPoint(0, 0));
  EXPECT_EQ(window->size(), ScreenSize());
  EXPECT_EQ(P().backBuffer().size(), ScreenSize());
  EXPECT_FALSE(P().paused());  // the resize made a new back buffer
  EXPECT_TRUE(PanelShown());
  // The credit line follows the bottom-right corner; the rest stays.
  EXPECT_EQ(Label("Ondrova 1.0: vågpaket i rörelse")->x(), Panel()->width() - 222);
  EXPECT_EQ(Label("Ondrova 1.0: vågpaket i rörelse")->y(), Panel()->height() - 44);
  EXPECT_EQ(Edit("Vågtal: Min")->x(), 264);

  SetPaused(true);
  const qint64 before = P().backBuffer().cacheKey();
  DoubleClick(Panel(), {600, 20});
  EXPECT_TRUE(P().paused());  // no resize, no new back buffer
  EXPECT_EQ(P().backBuffer().cacheKey(), before);
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, ARunPlaysAndTheKeysDriveIt) {
  StartShortRun();
  EXPECT_TRUE(FullScreen());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Progress()->isVisible());
  ASSERT_EQ(Frames().size(), 6u);
  EXPECT_EQ(Frames()[0].size(), static_cast<size_t>(ScreenSize().width()));
  EXPECT_EQ(Progress()->bar()->maximum(), 6);
  EXPECT_EQ(Progress()->bar()->value(), 5);
  EXPECT_TRUE(Playing());

  // Playing to the end: frames 0 .. 4, then the end message.
  ASSERT_TRUE(Until([&] { return !Playing(); }));
  EXPECT_EQ(P().nextFrame(), 5);

  // Home after the end replays; Pause holds; Home while held replays too.
  Key(Qt::Key_Home);
  EXPECT_TRUE(Playing());
  EXPECT_EQ(P().nextFrame(), 0);
  Key(Qt::Key_Pause);
  EXPECT_TRUE(P().paused());
  const int32_t held = P().nextFrame();
  for (int tick = 0; tick < 3; ++tick) DriveTick();
  EXPECT_EQ(P().nextFrame(), held);
  Key(Qt::Key_Home);
  EXPECT_EQ(P().nextFrame(), 0);
  EXPECT_FALSE(P().paused());
  ASSERT_TRUE(Until([&] { return P().nextFrame() > 0; }));

  // Esc: back to the panel, full screen kept, frame and frames kept.
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(PanelShown());
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(Frames().size(), 6u);
  const int32_t kept = P().nextFrame();
  Key(Qt::Key_Home);  // the panel is shown: nothing happens
  EXPECT_FALSE(Playing());
  EXPECT_EQ(P().nextFrame(), kept);
  EXPECT_TRUE(errors.empty());
}

// Pause pressed on the panel never holds the next run: a run starts playing.
TEST_F(MainWindowTest, APausePressedOnThePanelDoesNotHoldAStartFromFullScreen) {
  DoubleClick(Panel(), {600, 20});  // full screen first
  Key(Qt::Key_Pause);
  StartShortRun();
  EXPECT_TRUE(Playing());
  EXPECT_FALSE(P().paused());
  DriveTick();
  EXPECT_EQ(P().nextFrame(), 1);
}

TEST_F(MainWindowTest, StartWithKMinReadAsZeroReportsEachFailingStep) {
  Edit("Vågtal: Min")->setText("00");
  ASSERT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
  errors.clear();
  const Extended xMin = State().xMin;

  Click(Button("Påbörja simulation"));
  // The resize of the switch to full screen re-reads the parameters and fails; then
  // the view window cannot be set up and the run stops there.
  ASSERT_GE(errors.size(), 2u);
  for (const std::string& e : errors) EXPECT_EQ(e, "Floating point division by zero");
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(window->width(), ScreenSize().width());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Playing());
  EXPECT_EQ(State().xMin, xMin);
  EXPECT_TRUE(Frames().empty());

  // Home over no frames at all draws nothing that does not exist.
  Key(Qt::Key_Home);
  ASSERT_TRUE(Until([&] { return !Playing(); }));

  errors.clear();
  Key(Qt::Key_Escape);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});

  // The same start from full screen: only the view window's error.
  errors.clear();
  Click(Button("Påbörja simulation"));
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
}

TEST_F(MainWindowTest, ARefusedStartChangesNothing) {
  struct Case {
    const char* edit;  // its accessible name
    const char* text;
    const char* refusal;  // how the message starts
  };
  const Case cases[] = {
      {"Antal vågor:", "-5", "Summan över vågtalen tar aldrig slut"},
      {"Längd [s]:", "1E9", "Körningen har 6\u00A0000\u00A0000\u00A0000 bilder"},
      {"Upplösning [1/s]:", "1E9", "Körningen har 40\u00A0000\u00A0000\u00A0000 bilder"},
      {"Antal vågor:", "2000000", "Varje summa över vågtalen skulle få"},
  };
  SetPaused(true);
  const QSize size = window->size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    QLineEdit* edit = Edit(c.edit);
    const QString saved = edit->text();
    edit->setText(c.text);
    errors.clear();
    Click(Button("Påbörja simulation"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind(c.refusal, 0), 0u) << errors[0];
    EXPECT_FALSE(FullScreen());
    EXPECT_EQ(window->size(), size);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(P().paused());  // no resize made a new back buffer
    EXPECT_TRUE(Frames().empty());
    edit->setText(saved);
  }
}

// A frameless window made smaller from outside (a window manager, xdotool windowsize)
// still computes its run full screen: the limits are checked at the screen's width,
// before anything changes. The run here fits the memory limit at the window's width
// and not at the screen's.
TEST_F(MainWindowTest, ARunIsRefusedAtTheScreensWidthWhenTheFullScreenWindowWasMadeSmaller) {
  DoubleClick(Panel(), {600, 20});
  ASSERT_TRUE(FullScreen());
  const QSize smaller(ScreenSize().width() - 154, ScreenSize().height() - 404);
  window->resize(smaller);
  QCoreApplication::processEvents();
  ASSERT_EQ(window->size(), smaller);
  Edit("Antal vågor:")->setText("2");
  Edit("Längd [s]:")->setText("210000");
  Edit("Upplösning [1/s]:")->setText("1");
  ASSERT_EQ(ScreenSize().width(), 1280) << "the case is chosen for a screen 1 280 pixels wide";
  SetPaused(true);
  errors.clear();
  Click(Button("Påbörja simulation"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Körningen har 210\u00A0000 bilder med 1\u00A0280 punkter var", 0), 0u) << errors[0];
  EXPECT_TRUE(FullScreen());
  EXPECT_EQ(window->size(), smaller);
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(Progress()->isVisible());
  EXPECT_FALSE(Playing());
  EXPECT_TRUE(P().paused());  // no resize made a new back buffer
  EXPECT_TRUE(Frames().empty());

  // The same run at the window's width fits: with the screen's width in reach it runs.
  Edit("Längd [s]:")->setText("1");
  errors.clear();
  Click(Button("Påbörja simulation"));
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(window->size(), ScreenSize());
  EXPECT_EQ(Run().clientWidth, ScreenSize().width());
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
    // Work enough to be still computing when the first frame is counted: about half a
    // second on two cores, where 500 waves now take less than the first serving of events.
    Edit("Antal vågor:")->setText("5000");
    bool acted = false;
    // Acts once the computation has shown its first frame.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      if (Progress()->isVisible() && Progress()->bar()->value() >= 1) {
        poll.stop();
        acted = true;
        c.act();
      }
    });
    poll.start();
    Click(Button("Påbörja simulation"));
    ASSERT_TRUE(acted);
    EXPECT_LT(Progress()->bar()->value(), Progress()->bar()->maximum() - 1);
    EXPECT_TRUE(Frames().empty());
    EXPECT_EQ(Run().simTime, 0);
    EXPECT_FALSE(Progress()->isVisible());
    if (c.closes) {
      ASSERT_TRUE(Until([&] { return !window->isVisible(); }));
      break;
    }
    ASSERT_TRUE(Until([&] { return PanelShown(); }));
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(FullScreen());
    EXPECT_TRUE(errors.empty());
    Edit("Antal vågor:")->setText("50");
  }
}

TEST_F(MainWindowTest, EscHidesTheProgressPanelAFailedComputationLeftUp) {
  // No waves, no vertical scale: with Gaussian amplitudes too, whose scale is the sum of
  // the weights, never a packet made of the last update's wave numbers.
  for (FlatButton* amplitudes : {Button("Amplituder: Lika"), Button("Amplituder: Gauss")}) {
    SCOPED_TRACE(amplitudes->text().toStdString());
    Click(amplitudes);
    Edit("Antal vågor:")->setText(QString::fromStdString("0" + decimalSeparator() + "0"));
    errors.clear();
    Click(Button("Påbörja simulation"));
    EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
    EXPECT_TRUE(Progress()->isVisible());  // the failure leaves it up
    Key(Qt::Key_Escape);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Progress()->isVisible());
    Edit("Antal vågor:")->setText("50");
  }
}

TEST_F(MainWindowTest, TheProgressPanelStandsInTheMiddleOfTheScreen) {
  Edit("Antal vågor:")->setText(QString::fromStdString("0" + decimalSeparator() + "0"));
  Click(Button("Påbörja simulation"));  // fails with the panel up
  const QSize screen = ScreenSize();
  EXPECT_EQ(Progress()->pos(), QPoint(screen.width() / 2 - 409 / 2, screen.height() / 2 - 121 / 2));
}

TEST_F(MainWindowTest, TheEndMessageIsReadableBeforeAnyRun) {
  Edit("Vågtal: Min")->setText("00");
  Click(Button("Påbörja simulation"));  // fails: no frame set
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
  const std::pair<QLabel*, QLineEdit*> rows[] = {{Label("Periodtid:"), ReviewField(0)},
                                                 {Label("Vågtal:"), Edit("Vågtal: Min")}};
  Button("Påbörja simulation")->setFocus();  // no caret in the edits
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
  const std::vector<QWidget*> order = {
      Edit("Vågtal: Min"), Edit("Vågtal: Max"), Button("Linjär"), Button("Kvadratisk"),
      Edit("Proportionalitetskonstant:"), Button("1"), Button("3E8"), Button("5,788E-5"), Edit("Antal vågor:"),
      Edit("Längd [s]:"), Edit("Upplösning [1/s]:"), Button("Påbörja simulation"), Button("Avsluta"),
      // Past the review, which Tab passes by: the pairs under it.
      Button("Visa: |ψ|²"), Button("Visa: Realdel"), Button("Markörer: Av"), Button("Markörer: På"),
      Button("Vy: Följer gruppen"), Button("Vy: Står still"), Button("Jämför: Av"), Button("Jämför: Utan dispersion"),
      Button("Amplituder: Lika"), Button("Amplituder: Gauss"),
      // Then the relations and the examples that came after all of these.
      Button("Djupt vatten"), Button("Kapillär"), Button("Exempel: Ljus i vakuum"), Button("Exempel: Elektron"),
      Button("Exempel: Havsvågor"), Button("Exempel: Kapillärvågor"),
      // Then the language of the interface.
      Button("Språk: Svenska"), Button("Språk: English"),
      // Last, how a run looks: the theme, the size, the numbered axes, and setting them back.
      Button("Tema: Mörkt"), Button("Tema: Ljust"), Button("Storlek: ×1"),
      Button(("Storlek: ×1" + decimalSeparator() + "5").c_str()), Button("Storlek: ×2"), Button("Storlek: ×3"),
      Button("Numrerade axlar: Av"), Button("Numrerade axlar: På"),
      Button("Återställ storlek, axlar, vy och markörer"), Edit("Vågtal: Min")};
  Edit("Vågtal: Min")->setFocus();
  for (size_t i = 1; i < order.size(); ++i) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(order[i]->hasFocus()) << "tab stop " << i;
  }
  Button("Avsluta")->setFocus();
  Key(Qt::Key_Right);
  EXPECT_TRUE(ReviewField(0)->hasFocus());  // arrows pass by tab stops
  Button("Kvadratisk")->setFocus();
  Key(Qt::Key_Left);
  EXPECT_TRUE(Button("Linjär")->hasFocus());
  Key(Qt::Key_Down);
  EXPECT_TRUE(Button("Kvadratisk")->hasFocus());
}

// The four relations are one latched group, and the review follows the chosen omega.
TEST_F(MainWindowTest, TheFourRelationsAreOneGroup) {
  const char* const relations[] = {"Linjär", "Kvadratisk", "Djupt vatten", "Kapillär"};
  struct Case {
    const char* button;
    std::vector<std::string> angularFrequency;  // Min, Max at the initial texts
  };
  for (const Case& c : {Case{"Djupt vatten", {"2,44949", "2,64575"}}, Case{"Kapillär", {"14,6969", "18,5203"}},
                        Case{"Linjär", {"6", "7"}}, Case{"Kvadratisk", {"36", "49"}}}) {
    SCOPED_TRACE(c.button);
    Click(Button(c.button));
    for (const char* r : relations) EXPECT_EQ(Button(r)->isChecked(), std::string(r) == c.button) << r;
    EXPECT_EQ(Review()[4], Localised(c.angularFrequency)[0]);
    EXPECT_EQ(Review()[5], Localised(c.angularFrequency)[1]);
    EXPECT_TRUE(GraphWidget()->graphLayout());
  }
  EXPECT_EQ(Review(), Localised(kQuadraticReview));
  EXPECT_TRUE(errors.empty());
}

// The constant's unit, as its relation gives it, stands right of its edit on its row.
TEST_F(MainWindowTest, TheConstantsUnitFollowsTheRelation) {
  const QRect edit = Edit("Proportionalitetskonstant:")->geometry();
  const auto unitBeside = [&]() -> std::string {
    for (PanelLabel* label : Panel()->findChildren<PanelLabel*>())
      if (label->isVisible() && label->y() == edit.y() && label->x() > edit.right() && label->x() < edit.right() + 20)
        return label->text().toStdString();
    return {};
  };
  EXPECT_EQ(unitBeside(), "m²/s");  // the relation chosen at start: quadratic
  struct Case {
    const char* relation;
    const char* unit;
  };
  for (const Case& c : {Case{"Linjär", "m/s"}, Case{"Djupt vatten", "m/s²"}, Case{"Kapillär", "m³/s²"},
                        Case{"Kvadratisk", "m²/s"}}) {
    Click(Button(c.relation));
    EXPECT_EQ(unitBeside(), c.unit) << c.relation;
  }
  Click(Button("Exempel: Havsvågor"));
  EXPECT_EQ(unitBeside(), "m/s²");
}

// A relation without meaning at the texts: the review and the state's frequencies stay,
// the graph is an empty frame, and a start is refused with the reason, the window as it was.
TEST_F(MainWindowTest, AnUndefinedRelationIsRefusedBeforeTheWindowChanges) {
  struct Case {
    const char* relation;
    const char* edit;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"Djupt vatten", "Proportionalitetskonstant:", "-9", "negativ proportionalitetskonstant"},
      {"Kapillär", "Proportionalitetskonstant:", "-1", "negativ proportionalitetskonstant"},
      {"Djupt vatten", "Vågtal: Min", "-7", "k0 = (Min + Max) / 2 = 0"},
  };
  const QSize size = window->size();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.relation) + " " + c.text);
    Click(Button(c.relation));
    const std::vector<std::string> review = Review();
    const SimulationState before = State();
    QLineEdit* edit = Edit(c.edit);
    const QString saved = edit->text();
    edit->setText(c.text);
    // A negative constant is marked at once, with the reason the start gives.
    const bool constant = std::string(c.edit) == "Proportionalitetskonstant:";
    EXPECT_EQ(Marked(edit), constant);
    EXPECT_EQ(edit->toolTip().contains(QString::fromUtf8(c.reason)), constant) << edit->toolTip().toStdString();
    EXPECT_EQ(NoteText().find(c.reason) != std::string::npos, constant) << NoteText();
    EXPECT_EQ(Review(), review);
    EXPECT_EQ(State().omegaMin, before.omegaMin);
    EXPECT_EQ(State().drift, before.drift);
    EXPECT_FALSE(GraphWidget()->graphLayout());
    // The empty frame says why.
    EXPECT_NE(GraphWidget()->accessibleDescription().toStdString().find(c.reason), std::string::npos)
        << GraphWidget()->accessibleDescription().toStdString();
    EXPECT_FALSE(GraphWidget()->whyEmptyRect().isEmpty());
    EXPECT_TRUE(errors.empty());
    Click(Button("Påbörja simulation"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_FALSE(FullScreen());
    EXPECT_EQ(window->size(), size);
    EXPECT_TRUE(PanelShown());
    EXPECT_TRUE(Frames().empty());
    errors.clear();
    // Under a relation without a root the constant may be negative.
    Click(Button("Linjär"));
    EXPECT_FALSE(Marked(edit));
    Click(Button(c.relation));
    EXPECT_EQ(Marked(edit), constant);
    edit->setText(saved);
    EXPECT_FALSE(Marked(edit));
    EXPECT_TRUE(GraphWidget()->graphLayout());
  }
  EXPECT_TRUE(errors.empty());
}

// A text in a red frame that a run would not take (it is not read, or it skips the
// update) is not run with what stood there before: Start refuses, naming the edit and
// why, before anything changes; the reason stands on the panel too.
TEST_F(MainWindowTest, StartRefusesATextInARedFrameThatTheRunWouldNotTake) {
  const std::string sep = decimalSeparator();
  const std::string other = sep == "," ? "." : ",";
  struct Case {
    const char* edit;
    std::string text;
    std::string named;  // how the message names the edit
    std::string problem;
  };
  const Case cases[] = {
      {"Vågtal: Min", "6" + other + "5", "Vågtal: Min", "decimaltecknet är '" + sep + "'"},
      {"Vågtal: Max", "sju", "Vågtal: Max", "inte ett tal"},
      {"Antal vågor:", "0", "Antal vågor", "måste vara större än 0"},
      {"Längd [s]:", "", "Längd [s]", "inte ett tal"},
  };
  SetPaused(true);
  const QSize size = window->size();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.text);
    QLineEdit* edit = Edit(c.edit);
    const QString saved = edit->text();
    edit->setText(QString::fromStdString(c.text));
    ASSERT_TRUE(Marked(edit));
    EXPECT_NE(NoteText().find(c.named + ": " + c.problem), std::string::npos) << NoteText();
    errors.clear();
    Click(Button("Påbörja simulation"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.named + ": " + c.problem +
                             ". Körningen startar först när texten i den röda ramen är ett tal");
    EXPECT_FALSE(FullScreen());
    EXPECT_EQ(window->size(), size);
    EXPECT_TRUE(PanelShown());
    EXPECT_FALSE(Progress()->isVisible());
    EXPECT_TRUE(P().paused());  // no resize made a new back buffer
    EXPECT_TRUE(Frames().empty());
    edit->setText(saved);
  }
  // Every text taken: the run starts.
  errors.clear();
  StartShortRun();
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(FullScreen());
  EXPECT_FALSE(Frames().empty());
}

// Each example sets every text and the relation as typing and pressing would, and runs.
TEST_F(MainWindowTest, EachExampleSetsItsRunAndRunsIt) {
  struct Case {
    const char* example;
    const char* relation;
    ParameterTexts texts;  // with a decimal comma
    DispersionRelation dispersion;
  };
  const Case cases[] = {
      {"Exempel: Ljus i vakuum", "Linjär", {"1,1E7", "1,25E7", "299792458", "50", "8E-14", "3E15"},
       DispersionRelation::Linear},
      {"Exempel: Elektron", "Kvadratisk", {"1E9", "1,5E9", "5,78838175239E-5", "80", "3E-12", "1E14"},
       DispersionRelation::Quadratic},
      {"Exempel: Havsvågor", "Djupt vatten", {"0,09", "0,13", "9,81", "80", "640", "0,5"},
       DispersionRelation::DeepWater},
      {"Exempel: Kapillärvågor", "Kapillär", {"3000", "3600", "7,29E-5", "50", "0,24", "1000"},
       DispersionRelation::Capillary},
  };
  const char* const edits[] = {"Vågtal: Min", "Vågtal: Max", "Proportionalitetskonstant:",
                               "Antal vågor:", "Längd [s]:", "Upplösning [1/s]:"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    Click(Button(c.example));
    const std::vector<std::string> texts = Localised({c.texts.begin(), c.texts.end()});
    ParameterTexts typed;
    for (size_t i = 0; i < texts.size(); ++i) {
      EXPECT_EQ(Edit(edits[i])->text().toStdString(), texts[i]);
      typed[i] = texts[i];
    }
    EXPECT_TRUE(Button(c.relation)->isChecked());
    // What the model makes of those texts and that relation from scratch.
    SimulationState fresh;
    const UpdateResult expected = applyParameterTexts(fresh, typed, c.dispersion, decimalSeparator(), decimalSeparator());
    ASSERT_EQ(expected.outcome, UpdateOutcome::Completed);
    EXPECT_EQ(Review(), expected.review);
    EXPECT_EQ(State().drift, fresh.drift);
    ASSERT_TRUE(GraphWidget()->graphLayout());
    EXPECT_TRUE(errors.empty());

    Click(Button("Påbörja simulation"));
    ASSERT_TRUE(errors.empty()) << errors[0];
    EXPECT_TRUE(FullScreen());
    EXPECT_GE(Frames().size(), 240u);
    EXPECT_EQ(static_cast<int64_t>(Frames().size()), frameCount(fresh));
    // The packet stays in view: the middle column of the last frame lies above the
    // axis (y = 0 at five sixths of the height).
    const FrameRow& last = Frames().back();
    EXPECT_LT(last[last.size() / 2], ScreenSize().height() * 5 / 6);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Review(), expected.review);
  }
  EXPECT_TRUE(errors.empty());
}

// What the README says each example shows, measured on its run on a 1920 x 1080 screen:
// the half-maximum width of |ψ|² at the first and the last frame, in world units, and
// how far the crests slip against the envelope in a frame.
TEST_F(MainWindowTest, EachExampleShowsWhatTheReadmeSaysOfIt) {
  constexpr int32_t kWidth = 1920, kHeight = 1080;
  struct Case {
    const char* example;
    DispersionRelation relation;
    double minGrowth, maxGrowth;  // last width / first width
  };
  const Case cases[] = {
      // The crests stand still in the envelope and nothing spreads.
      {"Exempel: Ljus i vakuum", DispersionRelation::Linear, 0.98, 1.02},
      // A short packet that spreads as v_g differs across the wide band.
      {"Exempel: Elektron", DispersionRelation::Quadratic, 2, 10},
      // Eight minutes and more of sea, in which the group widens by half or more.
      {"Exempel: Havsvågor", DispersionRelation::DeepWater, 1.5, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.example);
    Click(Button(c.example));
    SimulationState s = State();
    initViewWindow(s, Amplitudes::Equal);
    WindowlessHost host;
    const std::shared_ptr<const ComputedRun> run = computeRun(s, RunInput{kWidth, kHeight, c.relation}, host);
    ASSERT_GE(run->frames.size(), 2u);
    const int32_t baseline = valueToRow(ViewEdges{0, 1, s.yMax}, 0, kHeight);
    FrameClockCursor cursor;
    const auto widthAt = [&](int32_t j) -> double {
      const FrameClock clock = cursor.at(run->clock, j);
      const auto half = halfMaximumAt(run->frames[static_cast<size_t>(j)], baseline, kSquaredModulusLevel);
      if (!half) return 0;
      return static_cast<double>(columnsToWorld(half->width(), clock.xMin, clock.xMax, kWidth));
    };
    const int32_t last = static_cast<int32_t>(run->frames.size()) - 1;
    const double first = widthAt(0), end = widthAt(last);
    ASSERT_GT(first, 0);
    ASSERT_GT(end, 0);
    EXPECT_GE(end / first, c.minGrowth) << first << " -> " << end;
    EXPECT_LE(end / first, c.maxGrowth) << first << " -> " << end;
    // Where the crests move against the envelope, about a radian a frame or less.
    const Velocities v = velocitiesAt(s.kMin, s.kMax, s.proportionality, c.relation);
    const double slip = std::abs(static_cast<double>(v.k0 * (v.phase - v.group) / s.framesPerSecond));
    EXPECT_LE(slip, 1.1);
  }
  EXPECT_TRUE(errors.empty());
}

// The example chosen stays latched while the texts and the relation are its own, the
// other examples not; a change away from it unlatches it, a change back latches it again.
TEST_F(MainWindowTest, TheExampleChosenIsShownAsChosen) {
  const char* const examples[] = {"Exempel: Ljus i vakuum", "Exempel: Elektron", "Exempel: Havsvågor",
                                  "Exempel: Kapillärvågor"};
  const auto latched = [&] {
    std::vector<std::string> names;
    for (const char* e : examples)
      if (Button(e)->isChecked()) names.push_back(e);
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(latched(), Names{});  // the initial texts are no example's
  for (const char* e : examples) {
    SCOPED_TRACE(e);
    Click(Button(e));
    EXPECT_EQ(latched(), Names{e});
    Click(Button(e));  // chosen again: still chosen
    EXPECT_EQ(latched(), Names{e});
  }
  QLineEdit* waves = Edit("Antal vågor:");
  const QString own = waves->text();
  waves->setText(own + "1");
  EXPECT_EQ(latched(), Names{});
  waves->setText(own);
  EXPECT_EQ(latched(), Names{"Exempel: Kapillärvågor"});
  Click(Button("Linjär"));
  EXPECT_EQ(latched(), Names{});
  Click(Button("Kapillär"));
  EXPECT_EQ(latched(), Names{"Exempel: Kapillärvågor"});
  EXPECT_TRUE(errors.empty());
}

TEST_F(MainWindowTest, SpaceOnAFocusedButtonClicksIt) {
  Button("Linjär")->setFocus();
  Key(Qt::Key_Space);
  EXPECT_TRUE(Button("Linjär")->isChecked());
  EXPECT_EQ(Review(), Localised(kLinearReview));
  // A mouse click leaves the focus where it was.
  Edit("Proportionalitetskonstant:")->setFocus();
  Click(Button("Kvadratisk"));
  EXPECT_TRUE(Edit("Proportionalitetskonstant:")->hasFocus());
}

TEST_F(MainWindowTest, TheExitButtonClosesTheWindow) {
  Click(Button("Avsluta"));
  EXPECT_FALSE(window->isVisible());
}

// A text that is not taken shows it: a red frame and a tooltip that says why, the review
// dimmed where it no longer matches the texts; notes under the start button for a run
// that is not refused but will not show a packet. Never a message box.
TEST_F(MainWindowTest, BadInputShowsWhereItIs) {
  const std::string sep = decimalSeparator();
  const std::string other = sep == "," ? "." : ",";
  struct Case {
    const char* edit;
    std::string text;
    QString problem;  // the tooltip; empty: no mark
    bool reviewCurrent;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {.edit = "Vågtal: Min", .text = "sex", .problem = "inte ett tal", .reviewCurrent = false},
      {.edit = "Vågtal: Min", .text = "", .problem = "inte ett tal", .reviewCurrent = false},
      {.edit = "Proportionalitetskonstant:", .text = "1" + other + "5",
       .problem = QString::fromStdString("decimaltecknet är '" + sep + "'"), .reviewCurrent = false},
      {.edit = "Längd [s]:", .text = "-4", .problem = "måste vara större än 0", .reviewCurrent = true},
      {.edit = "Antal vågor:", .text = "0", .problem = "måste vara större än 0", .reviewCurrent = false},
      {.edit = "Antal vågor:", .text = "1", .problem = "", .reviewCurrent = true, .notes = {kOneWaveNote.source}},
      // Above Max the sum ends after its first wave too.
      // Min above Max: the cause is named, not the number of waves; k0 lies outside.
      {.edit = "Vågtal: Min", .text = "8", .problem = "", .reviewCurrent = true,
       .notes = {kMinNotBelowMaxNote.source, kOneWaveAtMinNote.source, kVelocitiesOutsideSumNote.source}},
      {.edit = "Vågtal: Min", .text = "7", .problem = "", .reviewCurrent = true,
       .notes = {kMinNotBelowMaxNote.source, kOneWaveAtMinNote.source}},
      {.edit = "Vågtal: Min", .text = "1" + sep + "5", .problem = "", .reviewCurrent = true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.text);
    QLineEdit* edit = Edit(c.edit);
    const QString before = edit->text();
    edit->setText(QString::fromStdString(c.text));
    EXPECT_EQ(edit->toolTip(), c.problem);
    // The frame: red just outside the edit's left edge, where the panel is black otherwise.
    EXPECT_EQ(Marked(edit), !c.problem.isEmpty());
    EXPECT_EQ(Panel()->reviewCurrent(0), c.reviewCurrent);
    // The reason of a red frame stands under the start button too, before the notes.
    std::string notes;
    if (!c.problem.isEmpty()) {
      std::string name = c.edit;
      if (name.back() == ':') name.pop_back();
      notes = name + ": " + c.problem.toStdString();
    }
    for (const std::string& n : c.notes) notes += (notes.empty() ? "" : "  ") + n;
    auto* note = Named<PanelLabel>(QStringLiteral("Anmärkning"));
    ASSERT_TRUE(note);
    EXPECT_EQ(note->isVisible(), !notes.empty());
    if (!notes.empty()) EXPECT_EQ(note->text().toStdString(), notes);
    // A screen reader finds it and what it says.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(note);
    ASSERT_TRUE(accessible);
    EXPECT_EQ(accessible->text(QAccessible::Description).toStdString(), notes);
    EXPECT_EQ(accessible->state().invisible, notes.empty());
    edit->setText(before);
    EXPECT_TRUE(edit->toolTip().isEmpty());
    EXPECT_TRUE(Panel()->reviewCurrent(0));
  }
  EXPECT_FALSE(Named<PanelLabel>(QStringLiteral("Anmärkning"))->isVisible());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ondrova
