// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlBar.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/FlatButton.h"
#include "app/PanelLook.h"
#include "render/Fonts.h"

namespace ondrova {

namespace {

// Logical pixels at scale 1; setScale and resizeEvent scale from these.
constexpr int kPad = 8, kButtonHeight = 26, kGap = 4, kSymbolWidth = 36, kWordWidth = 84, kSpeedWidth = 44;

}  // namespace

ControlBar::ControlBar(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  // paintEvent fills the whole rectangle, so Qt does not need to clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setPanelColors(*this, Qt::white);
  setFont(render::panelFont(13));
  // The buttons in their places, left to right; the speed's text right after the
  // button that slows down. The time line lies under them.
  std::vector<const RunCommand*> buttons;
  // Only commands with a positive place get a button; stable_sort keeps runCommands order among
  // equal places.
  for (const RunCommand& command : runCommands())
    if (command.bar.place > 0) buttons.push_back(&command);
  std::ranges::stable_sort(buttons, {}, [](const RunCommand* command) { return command->bar.place; });
  // x runs left to right across the top row, and its final value sets the bar's width.
  int x = kPad;
  for (const RunCommand* command : buttons) {
    const BarButton& control = command->bar;
    auto* button = new FlatButton(QString::fromUtf8(control.caption), this);
    // A word is translated and wider; a symbol (▶, ❚◀◀ ...) stays as it is.
    const QString caption = QString::fromUtf8(control.caption);
    // Any letter marks a word, so "▶" gets 36 px and a word 84 px; only words are retranslated
    // below.
    const bool word = std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); });
    button->setGeometry(x, kPad, word ? kWordWidth : kSymbolWidth, kButtonHeight);
    button->setFocusPolicy(Qt::NoFocus);  // the keys stay the run's
    setBarColors(*button);
    // Stored in texts_, which changeEvent applies again when the language changes.
    texts_.add([button, &control, word] {
      if (word) button->setText(runCommandText(control.caption));  // symbols stay as they are
      button->setAccessibleName(runCommandText(control.name));
      button->setToolTip(tr("%1 (%2)").arg(runCommandText(control.name), runCommandText(control.key)));
    });
    button->setMouseTracking(true);
    x += button->width() + kGap;
    // A click emits the same action and amount as the command's key.
    connect(button, &FlatButton::clicked, this,
            [this, action = command->action, amount = command->amount] { emit triggered(action, amount); });
    // The buttons remembered here are the ones showState updates; any may stay null if no command
    // has that action.
    if (command->action == KeyAction::Pause) pauseButton_ = button;
    if (command->action == KeyAction::ToggleView) viewButton_ = button;
    if (command->action == KeyAction::ToggleMarkers) {
      markersButton_ = button;
      button->setCheckable(true);  // checked while the markers are shown
    }
    if (command->action == KeyAction::ToggleFrame || command->action == KeyAction::ToggleComparison) {
      (command->action == KeyAction::ToggleFrame ? frameButton_ : twinButton_) = button;
      button->setCheckable(true);
    }
    // The tools' buttons are checked while their tool is on.
    for (auto [action, tool] : {std::pair{KeyAction::ToggleProbes, &probesButton_},
                                std::pair{KeyAction::ToggleCrest, &crestButton_},
                                std::pair{KeyAction::ToggleWidthChart, &widthButton_},
                                std::pair{KeyAction::ToggleRuler, &rulerButton_}}) {
      if (command->action != action) continue;
      *tool = button;
      button->setCheckable(true);
    }
    // The speed label goes right after the button with a negative amount and pushes later buttons
    // right by 48 px.
    if (command->action == KeyAction::ChangeSpeed && command->amount < 0) {
      speedLabel_ = new QLabel(this);
      speedLabel_->setAlignment(Qt::AlignCenter);
      speedLabel_->setGeometry(x, kPad, kSpeedWidth, kButtonHeight);
      texts_.add([this] { speedLabel_->setAccessibleName(tr("Hastighet")); });
      setBarColors(*speedLabel_);
      x += kSpeedWidth + kGap;
    }
  }
  // Placed by resizeEvent in the lower row, not by x.
  frameLabel_ = new QLabel(this);
  setBarColors(*frameLabel_);
  timeLine_ = new QSlider(Qt::Horizontal, this);
  timeLine_->setFocusPolicy(Qt::NoFocus);
  texts_.add([this] {
    frameLabel_->setAccessibleName(tr("Bild och tid"));
    timeLine_->setAccessibleName(tr("Tidslinje"));
    timeLine_->setToolTip(tr("Dra till en bild (← →, Skift: tio)"));
  });
  timeLine_->setMouseTracking(true);
  // showState blocks this signal, so only the user's moves choose a frame.
  connect(timeLine_, &QSlider::valueChanged, this, &ControlBar::frameChosen);
  // At scale 1 the width is the last x plus 8 px of padding, and the height is 72.
  resize(x + kPad, kHeight);
}

bool ControlBar::dragging() const { return timeLine_->isSliderDown(); }

void ControlBar::showState(const BarState& state) {
  // Kept so a language change can show it again with translated texts.
  state_ = state;
  if (pauseButton_) pauseButton_->setText(state.paused ? QStringLiteral("▶") : QStringLiteral("❚❚"));
  if (viewButton_) viewButton_->setText(state.realPart ? QStringLiteral("|ψ|²") : tr("Realdel"));
  if (markersButton_) markersButton_->setChecked(state.markers);
  if (frameButton_) frameButton_->setChecked(state.labFrame);
  if (twinButton_) twinButton_->setChecked(state.twin);
  if (probesButton_) probesButton_->setChecked(state.probes);
  if (crestButton_) crestButton_->setChecked(state.crest);
  if (widthButton_) widthButton_->setChecked(state.widthChart);
  if (rulerButton_) rulerButton_->setChecked(state.ruler);
  if (speedLabel_) speedLabel_->setText(QString::fromUtf8(state.speed));
  frameLabel_->setText(tr("Bild %1 / %2  t = %3").arg(state.frame).arg(state.lastFrame).arg(state.time));
  const QSignalBlocker quiet(timeLine_);  // only the user's moves choose a frame
  // The range is set first so the value is not clamped to the old range; the value is left alone
  // while the user drags, so the handle stays under the pointer.
  timeLine_->setRange(0, state.lastFrame);
  if (!timeLine_->isSliderDown()) timeLine_->setValue(state.frame);
}

void ControlBar::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    texts_.apply();
    // Texts chosen in showState, such as the view button's word and the frame label, are only
    // retranslated by showing the state again.
    if (state_) showState(*state_);
  }
  QWidget::changeEvent(event);
}

void ControlBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgb(render::colours().barFill));
  // A one-pixel line along the top edge separates the bar from the run above.
  painter.fillRect(QRect(0, 0, width(), 1), QColor::fromRgb(render::colours().barEdge));
}

// A global position, so the presenter can compare it with where the cursor was before.
void ControlBar::mouseMoveEvent(QMouseEvent* event) { emit pointerMoved(event->globalPosition().toPoint()); }

void ControlBar::leaveEvent(QEvent* event) {
  emit pointerLeft();
  QWidget::leaveEvent(event);
}

void ControlBar::resizeEvent(QResizeEvent*) {
  const auto scaled = [this](int length) { return static_cast<int>(std::lround(length * scale_)); };
  const int pad = scaled(kPad), gap = scaled(kGap);
  // At scale 1 the lower row starts at 8+26+4 = 38 px and is 72-38-8 = 26 px high; the slider
  // takes what the 220 px label leaves, but never less than 10 px.
  const int top = pad + scaled(kButtonHeight) + gap;
  const int labelWidth = scaled(220);
  frameLabel_->setGeometry(pad, top, labelWidth, height() - top - pad);
  timeLine_->setGeometry(pad + labelWidth + gap, top, std::max(width() - 2 * pad - labelWidth - gap, 10),
                         height() - top - pad);
}

// For example, 72 * 1.5 gives 108.
int ControlBar::scaledHeight() const { return static_cast<int>(std::lround(kHeight * scale_)); }

void ControlBar::setScale(double scale) {
  if (scale == scale_) return;
  // The first call records the buttons and speed label while scale_ is still 1, so later scales
  // start from those rectangles and rounding does not accumulate.
  if (baseGeometry_.empty())
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child != frameLabel_ && child != timeLine_) baseGeometry_.emplace_back(child, child->geometry());
  scale_ = scale;
  const auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
  // Scales the 13-point font, e.g. 13 * 1.5 = 19.5 rounds to 20.
  setFont(render::panelFont(scaled(13)));
  for (const auto& [child, base] : baseGeometry_) {
    child->setFont(font());
    child->setGeometry(scaled(base.x()), scaled(base.y()), scaled(base.width()), scaled(base.height()));
  }
  frameLabel_->setFont(font());
  resize(width(), scaledHeight());
  // Called directly because the lower row depends on scale_, and a resize that does not change the
  // size sends no event.
  resizeEvent(nullptr);
}

}  // namespace ondrova
