// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InputHold.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>
#include <memory>

namespace ondrova {

namespace {

bool isUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
      return true;
    default:
      return false;
  }
}

bool isKeyboardInput(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

}  // namespace

InputHold::InputHold(QWidget* window, QTimer* ticks) : window_(window), ticks_(ticks) {
  qApp->installEventFilter(this);
}

InputHold::~InputHold() {
  if (qApp) qApp->removeEventFilter(this);
}

void InputHold::begin() {
  if (depth_++ == 0) cancelRequested_ = false;
}

void InputHold::end() {
  if (depth_ > 0 && --depth_ == 0 && !waiting_.empty()) scheduleDrain();
}

void InputHold::serveEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void InputHold::runOrHold(std::function<void()> work) {
  if (mustWait()) {
    hold(std::move(work));
    return;
  }
  work();
}

void InputHold::hold(std::function<void()> work) {
  waiting_.push_back(std::move(work));
  if (depth_ == 0) scheduleDrain();
}

void InputHold::scheduleDrain() {
  if (drainScheduled_) return;
  drainScheduled_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        drainScheduled_ = false;
        drain();
      },
      Qt::QueuedConnection);
}

// Runs in the event loop, never inside the code that ended the hold; stops where a
// replayed event starts holding again (a held click on the start button).
void InputHold::drain() {
  if (depth_ > 0 || draining_) return;
  draining_ = true;
  while (!waiting_.empty() && depth_ == 0) {
    const std::function<void()> work = std::move(waiting_.front());
    waiting_.pop_front();
    work();
  }
  draining_ = false;
}

bool InputHold::isOurs(QObject* object) const {
  return window_ && object->isWidgetType() && static_cast<QWidget*>(object)->window() == window_;
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
  if (ticks_ && watched == ticks_ && event->type() == QEvent::Timer) return filterTick(event);
  if (!isOurs(watched)) return false;
  auto* target = static_cast<QWidget*>(watched);
  if (event->type() == QEvent::Close && target == window_) {
    if (depth_ > 0) cancelRequested_ = true;
    if (!mustWait()) return false;
    hold([window = window_] {
      if (window) window->close();
    });
    event->ignore();
    return true;
  }
  if (isUserInput(event->type())) return filterInput(target, event);
  return false;
}

// One tick waits, however many fall due; it runs only if playback still wants it.
bool InputHold::filterTick(QEvent* event) {
  if (!mustWait()) return false;
  if (!tickWaiting_) {
    tickWaiting_ = true;
    const int id = static_cast<QTimerEvent*>(event)->timerId();
    hold([this, id] {
      tickWaiting_ = false;
      if (!ticks_ || !ticks_->isActive() || ticks_->timerId() != id) return;
      QTimerEvent tick(id);
      QCoreApplication::sendEvent(ticks_, &tick);
    });
  }
  return true;
}

bool InputHold::filterInput(QWidget* target, QEvent* event) {
  const QEvent::Type type = event->type();
  if (mustWait()) {
    const bool escape = (type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && depth_ > 0;
    if (escape && type == QEvent::KeyPress) cancelRequested_ = true;
    if (escape && escape_ == Escape::OnlyCancels) {
      event->accept();
      return true;
    }
    // Delivered later as it came; keys go where the focus is by then, as typing does
    // (a Tab typed meanwhile moves the later keys on to the next control).
    std::shared_ptr<QEvent> copy(event->clone());
    QPointer<QWidget> original(target);
    const bool keyboard = isKeyboardInput(type);
    hold([this, original, copy, keyboard] {
      QWidget* receiver = original.data();
      QWidget* focus = QApplication::focusWidget();
      if (keyboard && focus && window_ && focus->window() == window_) receiver = focus;
      if (receiver) QCoreApplication::sendEvent(receiver, copy.get());
    });
    event->accept();
    return true;
  }
  if (type == QEvent::KeyPress && preview_) {
    // The first receiver only: an ignored key travels on to the parents.
    QWidget* focus = QApplication::focusWidget();
    QWidget* first = focus && focus->window() == window_ ? focus : window_.data();
    if (target == first) preview_(static_cast<QKeyEvent*>(event));
  }
  return false;
}

}  // namespace ondrova
