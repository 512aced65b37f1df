// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's choices of how a run looks, right of the edits under the examples: the
// theme, the size of the lines and texts, the numbered axes, and a button that sets the
// size, the axes, the view and the markers back.

#include <QString>
#include <iterator>

#include "app/FlatButton.h"
#include "app/PanelLook.h"
#include "app/ParameterPanel.h"
#include "app/ViewChoices.h"

namespace ondrova {

namespace {

// The label stands 58 pixels left of its buttons.
constexpr int kLabelLeft = 508, kButtonsLeft = 566, kRowHeight = 24;
// The rows are 32 apart, each row 24 high.
constexpr int kThemeTop = 440, kSizeTop = 472, kAxesTop = 504, kResetTop = 536;
constexpr int kPairWidth = 73, kSizeWidth = 36, kSizeGap = 2;

}  // namespace

std::vector<QWidget*> ParameterPanel::buildRunLookChoices() {
  std::vector<QWidget*> order;
  // Every button made here is added to order, so the function returns them in the order they were
  // created, which becomes their Tab order.
  const auto makeChoice = [this, &order](int left, int top, int width, const char* caption, bool translated) {
    FlatButton* button = makeButton(left, top, caption, translated);
    button->resize(width, kRowHeight);
    order.push_back(button);
    return button;
  };

  addLabel(kLabelLeft, kThemeTop, QT_TR_NOOP("Tema:"), 13, kReviewGray);
  int left = kButtonsLeft;
  for (const render::ThemeChoice& choice : render::kThemes) {
    FlatButton* button = makeChoice(left, kThemeTop, kPairWidth, choice.name, true);
    // texts_ runs this again after a language change, so the accessible name follows the
    // translated caption.
    texts_.add([button] { button->setAccessibleName(tr("Tema: %1").arg(button->text())); });
    themeGroup_.add(button, choice.theme);
    connect(button, &FlatButton::clicked, this, [this, theme = choice.theme] {
      showTheme(theme);
      emit themeChosen(theme);
    });
    // Each step is 73 + 4 = 77, so the second theme button starts at 643.
    left += kPairWidth + 4;
  }

  addLabel(kLabelLeft, kSizeTop, QT_TR_NOOP("Storlek:"), 13, kReviewGray);
  left = kButtonsLeft;
  for (const double scale : kLineScales) {
    // QString::number writes a '.', which is then swapped for the user's separator. With a comma
    // separator, 1.5 becomes "×1,5". The caption is not passed through tr.
    QString caption = QStringLiteral("×") + QString::number(scale);
    caption.replace(QLatin1Char('.'), QString::fromStdString(separator_));
    FlatButton* button = makeChoice(left, kSizeTop, kSizeWidth, "", false);
    button->setText(caption);
    texts_.add([button] { button->setAccessibleName(tr("Storlek: %1").arg(button->text())); });
    lineScaleGroup_.add(button, scale);
    connect(button, &FlatButton::clicked, this, [this, scale] {
      lineScaleGroup_.check(scale);
      emit lineScaleChosen(scale);
    });
    // Each step is 36 + 2 = 38 pixels.
    left += kSizeWidth + kSizeGap;
  }

  addLabel(kLabelLeft, kAxesTop, QT_TR_NOOP("Axlar:"), 13, kReviewGray);
  FlatButton* off = makeChoice(kButtonsLeft, kAxesTop, kPairWidth, QT_TR_NOOP("Av"), true);
  FlatButton* on = makeChoice(kButtonsLeft + kPairWidth + 4, kAxesTop, kPairWidth, QT_TR_NOOP("På"), true);
  texts_.add([off, on] {
    off->setAccessibleName(tr("Numrerade axlar: Av"));
    on->setAccessibleName(tr("Numrerade axlar: På"));
  });
  axisNumbersGroup_.add(off, false);
  axisNumbersGroup_.add(on, true);
  for (const auto& [button, shown] : {std::pair{off, false}, std::pair{on, true}})
    connect(button, &FlatButton::clicked, this, [this, shown] {
      axisNumbersGroup_.check(shown);
      emit axisNumbersChosen(shown);
    });

  // The width, 2 × 73 + 4 = 150, spans both axis buttons above it.
  FlatButton* reset = makeChoice(kButtonsLeft, kResetTop, 2 * kPairWidth + 4, QT_TR_NOOP("Återställ"), true);
  texts_.add([reset] {
    reset->setAccessibleName(tr("Återställ storlek, axlar, vy och markörer"));
    reset->setToolTip(tr("Storlek ×1, axlar utan tal, |ψ|², inga markörer (Ctrl+0 under en körning: storleken)"));
  });
  // Only emits the signal; nothing on the panel is latched here.
  connect(reset, &FlatButton::clicked, this, &ParameterPanel::runLookResetRequested);

  // Starting latches: the dark theme, size 1.0 and axis numbers off.
  showTheme(render::Theme::Dark);
  showRunLook(1.0, false);
  return order;
}

void ParameterPanel::showTheme(render::Theme theme) { themeGroup_.check(theme); }

// Only sets the latches and emits no signal, unlike a click.
void ParameterPanel::showRunLook(double lineScale, bool axisNumbers) {
  lineScaleGroup_.check(lineScale);
  axisNumbersGroup_.check(axisNumbers);
}

}  // namespace ondrova
