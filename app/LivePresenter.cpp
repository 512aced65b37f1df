// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/LivePresenter.h"

#include <QEvent>

#include <QKeyEvent>

#include "app/Player.h"
#include "i18n/TranslatedText.h"

namespace ondrova {

LivePresenter::LivePresenter(Host host, QObject* parent)
    : QObject(parent), host_(std::move(host)), controls_(new LiveControls(host_.separator, &host_.player)) {
  connect(controls_, &LiveControls::changed, this, [this](LiveControl control, const LiveValues& values) {
    host_.guard([&] { change(control, values); });
  });
  connect(controls_, &LiveControls::closeRequested, this, [this] { host_.guard([this] { toggle(); }); });
  controls_->installEventFilter(this);  // the frame's texts keep below the strip while it is shown
  connect(&computation_, &LiveComputation::computed, this,
          [this](std::shared_ptr<const ComputedRun> run) { host_.guard([&] { showRun(std::move(run)); }); });
  // The computation failed where the checks could not see it (memory, an overflow in a
  // frame): the old run plays on, and the line says why.
  connect(&computation_, &LiveComputation::failed, this, [this](std::exception_ptr error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      controls_->showMessage(tr("Ändringen togs inte: %1").arg(QString::fromStdString(translated(textOf(e)))));
    }
  });
}

LivePresenter::~LivePresenter() = default;

bool LivePresenter::shown() const { return controls_->isVisible(); }

bool LivePresenter::eventFilter(QObject* watched, QEvent* event) {
  if (watched == controls_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
                               event->type() == QEvent::Move || event->type() == QEvent::Resize))
    host_.player.setCoveredTop(controls_->isVisible() ? controls_->geometry().bottom() + 1 : 0);
  return QObject::eventFilter(watched, event);
}

void LivePresenter::toggle() {
  if (shown()) {
    controls_->hide();
    host_.player.window()->setFocus(Qt::OtherFocusReason);  // the run's keys again
    return;
  }
  const std::shared_ptr<const ComputedRun> run = host_.player.completeRun();
  if (!run) return;
  // Scales around the run on the screen, or around the change still computed.
  if (!computing()) {
    accepted_ = liveValuesOf(*run);
    acceptedTexts_ = host_.texts();
  }
  showAccepted();
  controls_->showMessage({});
  controls_->place();
  controls_->show();
  controls_->focusFirst();
}

void LivePresenter::end() {
  computation_.cancel();
  if (controls_->isVisible()) controls_->hide();
}

void LivePresenter::showAccepted() {
  LiveControls::Scales scales;
  scales.centre = centreScale(accepted_);
  scales.width = widthScale(accepted_);
  scales.constant = constantScale(accepted_);
  scales.waveCount = waveCountScale(accepted_, acceptedTexts_, host_.separator, host_.player.runGeometry().width);
  acceptedScales_ = scales;
  controls_->showValues(accepted_, scales);
}

bool LivePresenter::takesKey(const QKeyEvent& event) const {
  if (!controls_->isVisible() || !controls_->hasFocusWithin() || event.modifiers() & Qt::ControlModifier) return false;
  switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

// Read and checked as the panel's update and a start read and check it, at the width
// the run is drawn at; refused, the controls go back to the run that plays on.
void LivePresenter::change(LiveControl control, const LiveValues& values) {
  const ParameterTexts texts = liveTexts(acceptedTexts_, control, values, host_.separator);
  SimulationState next;
  try {
    next = liveRunState(host_.state(), texts, values.relation, values.amplitudes, host_.separator,
                        host_.player.runGeometry().width);
  } catch (const std::exception& error) {
    controls_->showMessage(tr("Ändringen togs inte: %1").arg(QString::fromStdString(translated(textOf(error)))));
    controls_->showValues(accepted_, acceptedScales_);
    return;
  }
  accepted_ = values;
  acceptedTexts_ = texts;
  acceptedScales_ = controls_->scales();
  controls_->showMessage({});
  computation_.start(next, host_.runInput(values.relation, values.amplitudes), workers_);
}

void LivePresenter::showRun(std::shared_ptr<const ComputedRun> run) {
  host_.player.continueWithRun(run);
  // Esc shows the panel with what the class saw last, its review and graph with it.
  host_.showOnPanel(run->dispersion, acceptedTexts_, run->amplitudes);
  emit runChanged();
}

}  // namespace ondrova
