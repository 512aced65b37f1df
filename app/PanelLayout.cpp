// SPDX-License-Identifier: GPL-3.0-or-later
// The parameter panel as it is designed: every control with its place, text, tab order,
// accessible name and handler. Places are for 96 pixels per inch.

#include <array>

#include "app/MainWindow.h"
#include "model/ParameterUpdate.h"

namespace ondrova {

namespace {

// The review column: six rows, each a gray label (left 728) with a Min field (left 880)
// and a Max field (left 1000).
struct ReviewRow {
  const char* label;  // also part of its fields' accessible names
  int top;
};
constexpr std::array<ReviewRow, 6> kReviewRows = {{
    {"Periodtid:", 128},
    {"Frekvens:", 160},
    {"Vinkelfrekvens:", 192},
    {"Våglängd:", 224},
    {"Inverterad våglängd:", 256},
    {"Vågtal:", 288},
}};

enum ReviewColumn { kMin, kMax };
struct ReviewField {
  size_t row;  // in kReviewRows
  ReviewColumn column;
  size_t Written() const { return 2 * row + column; }  // its place in the update's review
};
// In tab order, after the controls of the left column.
constexpr std::array<ReviewField, 12> kReviewTabOrder = {{
    {0, kMin}, {0, kMax}, {1, kMax}, {1, kMin}, {2, kMax}, {2, kMin},
    {3, kMin}, {3, kMax}, {4, kMax}, {4, kMin}, {5, kMax}, {5, kMin},
}};

}  // namespace

FlatButton* MainWindow::makeButton(int left, int top, const QString& caption, void (MainWindow::*handler)()) {
  auto* button = new FlatButton(caption, parameterPanel);
  button->setGeometry(left, top, 129, 33);
  connect(button, &FlatButton::clicked, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
  return button;
}

void MainWindow::buildPanel() {
  QWidget* p = parameterPanel;
  MakeLabel(p, 112, 64, "Ange simulationens parametrar.", 16, Qt::white, true);
  MakeLabel(p, 264, 128, "Min", 16, Qt::white);
  MakeLabel(p, 392, 128, "Max", 16, Qt::white);
  waveNumberLabel = MakeLabel(p, 112, 168, "Vågtal:", 16, Qt::white);
  MakeLabel(p, 112, 224, "Dispersionsrelation:", 16, Qt::white);
  MakeLabel(p, 112, 328, "Proportionalitetskonstant:", 16, Qt::white);
  MakeLabel(p, 112, 440, "Antal vågor:", 16, Qt::white);
  MakeLabel(p, 112, 472, "Längd [s]:", 16, Qt::white);
  MakeLabel(p, 112, 504, "Upplösning [1/s]:", 16, Qt::white);
  MakeLabel(p, 728, 64, "Parametergranskning:", 16, Qt::white);
  MakeLabel(p, 880, 104, "Min", 13, kReviewGray);
  MakeLabel(p, 1000, 104, "Max", 13, kReviewGray);
  std::array<PanelLabel*, kReviewRows.size()> rowLabels{};
  for (size_t row = 0; row < kReviewRows.size(); ++row)
    rowLabels[row] = MakeLabel(p, 728, kReviewRows[row].top, kReviewRows[row].label, 13, kReviewGray);
  periodLabel = rowLabels[0];
  creditLabel = MakeLabel(p, 904, 576, "Ondrova 1.0: vågpaket i rörelse", 13, kReviewGray);

  // The six inputs: white 16 on black.
  const auto input = [p](const QRect& bounds, const std::string& text, const char* name) {
    QLineEdit* edit = MakeEdit(p, bounds, QString::fromStdString(text), 16, Qt::white);
    edit->setAccessibleName(name);
    return edit;
  };
  const ParameterTexts& initial = kInitialParameterTexts;
  kMinEdit = input({264, 168, 121, 24}, initial[kMinText], "Vågtal: Min");
  kMaxEdit = input({392, 168, 121, 24}, initial[kMaxText], "Vågtal: Max");
  proportionalityEdit = input({328, 328, 161, 24}, initial[proportionalityText], "Proportionalitetskonstant:");
  waveCountEdit = input({328, 440, 161, 24}, initial[waveCountText], "Antal vågor:");
  durationEdit = input({328, 472, 161, 24}, initial[durationText], "Längd [s]:");
  frameRateEdit = input({328, 504, 161, 24}, initial[frameRateText], "Upplösning [1/s]:");

  // The review: gray 13 on black, read-only; a click gives it the focus, Tab passes it by.
  std::array<QLineEdit*, kReviewTabOrder.size()> reviewInTabOrder{};
  for (size_t i = 0; i < kReviewTabOrder.size(); ++i) {
    const ReviewField field = kReviewTabOrder[i];
    const ReviewRow& row = kReviewRows[field.row];
    QLineEdit* edit = MakeEdit(p, {field.column == kMin ? 880 : 1000, row.top, 105, 24}, "0", 13, kReviewGray);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setAccessibleName(QStringLiteral("Parametergranskning, ") + row.label +
                            (field.column == kMin ? " Min" : " Max"));
    reviewFields[field.Written()] = edit;
    reviewInTabOrder[i] = edit;
  }

  // A latched pair; not an exclusive QButtonGroup, whose unchecked member Tab would skip.
  linearButton = makeButton(160, 256, "Linjär", &MainWindow::chooseLinear);
  quadraticButton = makeButton(304, 256, "Kvadratisk", &MainWindow::chooseQuadratic);
  linearButton->setCheckable(true);
  quadraticButton->setCheckable(true);
  quadraticButton->setChecked(true);
  unityPreset = makeButton(160, 368, "1", &MainWindow::setUnityConstant);
  speedOfLightPreset = makeButton(304, 368, "3E8", &MainWindow::setSpeedOfLightConstant);
  electronPreset = makeButton(448, 368, "5,788E-5", &MainWindow::setElectronConstant);
  startButton = makeButton(112, 552, "Påbörja simulation", &MainWindow::startRun);
  exitButton = makeButton(256, 552, "Avsluta", &MainWindow::exitProgram);

  // Tab walks the inputs and buttons; the arrow keys on a button also reach the review.
  QWidget* const order[] = {kMinEdit,       kMaxEdit,      linearButton,  quadraticButton, proportionalityEdit,
                            unityPreset,    speedOfLightPreset, electronPreset, waveCountEdit, durationEdit,
                            frameRateEdit,  startButton,   exitButton};
  QWidget* previous = nullptr;
  for (QWidget* next : order) {
    if (previous) setTabOrder(previous, next);
    previous = next;
  }
  for (QLineEdit* edit : reviewInTabOrder) {
    setTabOrder(previous, edit);
    previous = edit;
  }
  buildTeachingChoices(previous);
  buildSpectrumRows(previous);
}

// The teaching views' choices in the empty area under the review, each row a gray
// label with a latched pair aligned with the review's Min and Max columns; after the
// review in the focus chain, so Tab from "Avsluta" reaches them.
void MainWindow::buildTeachingChoices(QWidget*& previous) {
  struct Choice {
    FlatButton*& button;
    int left, top;
    const char* caption;
    const char* name;
    void (MainWindow::*handler)();
  };
  MakeLabel(parameterPanel, 728, 328, "Visa:", 13, kReviewGray);
  MakeLabel(parameterPanel, 728, 356, "Markörer:", 13, kReviewGray);
  const Choice choices[] = {
      {modulusViewButton, 880, 328, "|ψ|²", "Visa: |ψ|²", &MainWindow::chooseModulusView},
      {realViewButton, 1000, 328, "Realdel", "Visa: Realdel", &MainWindow::chooseRealView},
      {markersOffButton, 880, 356, "Av", "Markörer: Av", &MainWindow::chooseMarkersOff},
      {markersOnButton, 1000, 356, "På", "Markörer: På", &MainWindow::chooseMarkersOn},
  };
  for (const Choice& c : choices) {
    c.button = makeButton(c.left, c.top, QString::fromUtf8(c.caption), c.handler);
    c.button->setGeometry(c.left, c.top, 105, 24);
    c.button->setCheckable(true);
    c.button->setAccessibleName(QString::fromUtf8(c.name));
    setTabOrder(previous, c.button);
    previous = c.button;
  }
  showTeachingChoices();
}

// Under the review: the choice of amplitudes, a latched pair in the review's Min and
// Max columns, and the dispersion graph. Tab reaches the pair after the review fields.
void MainWindow::buildSpectrumRows(QWidget*& lastInTabOrder) {
  QWidget* p = parameterPanel;
  MakeLabel(p, 728, 384, "Amplituder:", 13, kReviewGray);
  equalAmplitudesButton = makeButton(880, 384, "Lika", &MainWindow::chooseEqualAmplitudes);
  gaussAmplitudesButton = makeButton(1000, 384, "Gauss", &MainWindow::chooseGaussAmplitudes);
  for (FlatButton* button : {equalAmplitudesButton, gaussAmplitudesButton}) {
    button->resize(105, 24);
    button->setCheckable(true);
    button->setAccessibleName(QStringLiteral("Amplituder: ") + button->text());
    setTabOrder(lastInTabOrder, button);
    lastInTabOrder = button;
  }
  equalAmplitudesButton->setChecked(true);
  dispersionGraph = new DispersionGraph(p);
  dispersionGraph->move(728, 414);
}

void MainWindow::chooseLinear() { chooseDispersion(linearButton); }
void MainWindow::chooseQuadratic() { chooseDispersion(quadraticButton); }

void MainWindow::chooseDispersion(FlatButton* chosen) {
  linearButton->setChecked(chosen == linearButton);
  quadraticButton->setChecked(chosen == quadraticButton);
  updateParameters();
}

void MainWindow::chooseEqualAmplitudes() { chooseAmplitudes(equalAmplitudesButton); }
void MainWindow::chooseGaussAmplitudes() { chooseAmplitudes(gaussAmplitudesButton); }

void MainWindow::chooseAmplitudes(FlatButton* chosen) {
  equalAmplitudesButton->setChecked(chosen == equalAmplitudesButton);
  gaussAmplitudesButton->setChecked(chosen == gaussAmplitudesButton);
  showGraph();  // the bars; the review does not depend on the amplitudes
}

void MainWindow::showGraph() {
  if (!graphParameters_) return dispersionGraph->showEmpty();
  GraphParameters p = *graphParameters_;
  p.amplitudes = amplitudes();
  dispersionGraph->showParameters(p, separator_);
}

Amplitudes MainWindow::amplitudes() const {
  return gaussAmplitudesButton->isChecked() ? Amplitudes::Gauss : Amplitudes::Equal;
}

void MainWindow::setUnityConstant() { proportionalityEdit->setText(QStringLiteral("1")); }
void MainWindow::setSpeedOfLightConstant() { proportionalityEdit->setText(QStringLiteral("299792458")); }
// With a decimal comma whatever the user's separator, as the button's caption.
void MainWindow::setElectronConstant() { proportionalityEdit->setText(QStringLiteral("5,78838175239E-5")); }
void MainWindow::exitProgram() { close(); }

}  // namespace ondrova
