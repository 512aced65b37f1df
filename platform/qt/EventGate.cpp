#include "platform/qt/EventGate.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Application.h"
#include "platform/qt/Bridge.h"
#include "platform/qt/KeyMapping.h"

namespace ondrova::platform {

namespace {

bool IsUserInput(QEvent::Type type) {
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

bool IsKeyboardInput(QEvent::Type type) {
  return type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::InputMethod;
}

// Held keys go where the keyboard focus is when they are delivered, as typing does: a
// Tab typed meanwhile moves the later keys on to the next control.
QWidget* KeyboardReceiver(QWidget* original) {
  QWidget* focus = QApplication::focusWidget();
  if (original && focus && focus->window() == original->window()) return focus;
  return original;
}

}  // namespace

bool EventGate::notify(QObject* receiver, QEvent* event) {
  // Closing a window of ours in busy mode stops the work; the close itself waits.
  if (event->type() == QEvent::Close && receiver->isWidgetType() &&
      ControlOf(static_cast<QWidget*>(receiver))) {
    Application->RequestCancel();
  }
  if (receiver->isWidgetType() && IsUserInput(event->type())) {
    auto* widget = static_cast<QWidget*>(receiver);
    if (TControl* control = ControlOf(widget)) {
      if (Application->HoldsInput()) {
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
          Application->RequestCancel();
        }
        // Delivered later as it came, after what is already waiting.
        std::shared_ptr<QEvent> copy(event->clone());
        QPointer<QWidget> target(widget);
        const bool keyboard = IsKeyboardInput(event->type());
        Application->Defer(nullptr, [this, target, copy, keyboard] {
          QWidget* receiver = keyboard ? KeyboardReceiver(target) : target.data();
          if (receiver) notify(receiver, copy.get());
        });
        event->accept();
        return true;
      }
      if (event->type() == QEvent::KeyPress && RouteKeyPress(control, static_cast<QKeyEvent*>(event))) {
        return true;
      }
    }
  }
  return QApplication::notify(receiver, event);
}

}  // namespace ondrova::platform
