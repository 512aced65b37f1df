// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

#include "app/FlatButton.h"
#include "app/PanelLook.h"
#include "render/Fonts.h"

namespace ondrova {

namespace {

// In the bar's order, left to right; the time line lies under them.
constexpr BarControl kBarControls[] = {
    {.action = KeyAction::Replay, .caption = "|◀", .name = "Från början", .key = "Home"},
    {.action = KeyAction::Step, .amount = -1, .caption = "◀", .name = "En bild bakåt", .key = "←"},
    {.action = KeyAction::Pause, .caption = "❚❚", .name = "Paus / fortsätt", .key = "Mellanslag, Pause"},
    {.action = KeyAction::Step, .amount = 1, .caption = "▶", .name = "En bild framåt", .key = "→"},
    {.action = KeyAction::ChangeSpeed, .amount = -1, .caption = "−", .name = "Långsammare", .key = "↓"},
    {.action = KeyAction::ChangeSpeed, .caption = nullptr},
    {.action = KeyAction::ChangeSpeed, .amount = 1, .caption = "+", .name = "Snabbare", .key = "↑"},
    {.action = KeyAction::ToggleView, .caption = "Realdel", .name = "Visa: |ψ|² / realdel", .key = "R"},
    {.action = KeyAction::ToggleMarkers, .caption = "Markörer", .name = "Markörer av / på", .key = "M"},
    {.action = KeyAction::Predict, .caption = "Förutsäg", .name = "Förutsäg", .key = "P"},
    {.action = KeyAction::Save, .caption = "Spara", .name = "Spara som animation", .key = "Ctrl+S"},
    {.action = KeyAction::BackToPanel, .caption = "Panelen", .name = "Tillbaka till panelen", .key = "Esc"},
};

constexpr int kPad = 8, kButtonHeight = 26, kGap = 4, kSymbolWidth = 36, kWordWidth = 84, kSpeedWidth = 44;
const QColor kBarFill{0x20, 0x20, 0x20};

}  // namespace

std::span<const BarControl> ControlBar::controls() { return kBarControls; }

ControlBar::ControlBar(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setPanelColors(*this, Qt::white);
  setFont(render::panelFont(13));
  QPalette fill = palette();
  fill.setColor(QPalette::Window, kBarFill);
  int x = kPad;
  for (const BarControl& control : kBarControls) {
    if (!control.caption) {
      speedLabel_ = new QLabel(this);
      speedLabel_->setAlignment(Qt::AlignCenter);
      speedLabel_->setGeometry(x, kPad, kSpeedWidth, kButtonHeight);
      speedLabel_->setAccessibleName(QStringLiteral("Hastighet"));
      speedLabel_->setPalette(fill);
      x += kSpeedWidth + kGap;
      buttons_.push_back(nullptr);
      continue;
    }
    auto* button = new FlatButton(QString::fromUtf8(control.caption), this);
    const bool word = QString::fromUtf8(control.caption).size() > 2;
    button->setGeometry(x, kPad, word ? kWordWidth : kSymbolWidth, kButtonHeight);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay the run's
    button->setPalette(fill);
    button->setAccessibleName(QString::fromUtf8(control.name));
    button->setToolTip(QString::fromUtf8(control.name) + QStringLiteral(" (") + QString::fromUtf8(control.key) +
                       QStringLiteral(")"));
    button->setMouseTracking(true);
    x += button->width() + kGap;
    connect(button, &FlatButton::clicked, this,
            [this, action = control.action, amount = control.amount] { emit triggered(action, amount); });
    if (control.action == KeyAction::Pause) pauseButton_ = button;
    if (control.action == KeyAction::ToggleView) viewButton_ = button;
    if (control.action == KeyAction::ToggleMarkers) {
      markersButton_ = button;
      button->setCheckable(true);  // checked while the markers are shown
    }
    buttons_.push_back(button);
  }
  frameLabel_ = new QLabel(this);
  frameLabel_->setPalette(fill);
  frameLabel_->setAccessibleName(QStringLiteral("Bild och tid"));
  timeLine_ = new QSlider(Qt::Horizontal, this);
  timeLine_->setFocusPolicy(Qt::NoFocus);
  timeLine_->setAccessibleName(QStringLiteral("Tidslinje"));
  timeLine_->setToolTip(QStringLiteral("Dra till en bild (← →, Skift: tio)"));
  timeLine_->setMouseTracking(true);
  connect(timeLine_, &QSlider::valueChanged, this, &ControlBar::frameChosen);
  resize(x + kPad, kHeight);
}

bool ControlBar::dragging() const { return timeLine_->isSliderDown(); }

void ControlBar::showState(const BarState& state) {
  if (pauseButton_) pauseButton_->setText(state.paused ? QStringLiteral("▶▶") : QStringLiteral("❚❚"));
  if (viewButton_) viewButton_->setText(state.realPart ? QStringLiteral("|ψ|²") : QStringLiteral("Realdel"));
  if (markersButton_) markersButton_->setChecked(state.markers);
  if (speedLabel_) speedLabel_->setText(QString::fromUtf8(state.speed));
  frameLabel_->setText(QStringLiteral("Bild %1 / %2  t = %3 s").arg(state.frame).arg(state.lastFrame).arg(state.time));
  const QSignalBlocker quiet(timeLine_);  // only the user's moves choose a frame
  timeLine_->setRange(0, state.lastFrame);
  if (!timeLine_->isSliderDown()) timeLine_->setValue(state.frame);
}

void ControlBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kBarFill);
  painter.fillRect(QRect(0, 0, width(), 1), QColor(0x80, 0x80, 0x80));
}

void ControlBar::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->globalPosition().toPoint()); }

void ControlBar::resizeEvent(QResizeEvent*) {
  const int top = kPad + kButtonHeight + kGap;
  const int labelWidth = 220;
  frameLabel_->setGeometry(kPad, top, labelWidth, height() - top - kPad);
  timeLine_->setGeometry(kPad + labelWidth + kGap, top, std::max(width() - 2 * kPad - labelWidth - kGap, 10),
                         height() - top - kPad);
}

}  // namespace ondrova
