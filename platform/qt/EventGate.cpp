#include "platform/qt/EventGate.h"

#include <QKeyEvent>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Keys.h"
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

// Key preview, Tab navigation and arrow-key navigation for a key press on the widget
// of target. Returns true when the key has been used up and must go no further.
bool RouteKeyPress(TControl* target, QKeyEvent* event) {
  TCustomForm* form = target->GetParentForm();
  if (!form) return false;
  const uint16_t virtualKey = VirtualKeyOf(*event);

  // Key preview: the form's OnKeyDown sees the key before the focused control, which
  // gets it only if the handler left Key alone and raised nothing.
  if (target != form && form->KeyPreview() && form->OnKeyDown && virtualKey != 0) {
    uint16_t key = virtualKey;
    const TShiftState shift = ShiftStateOf(event->modifiers());
    const bool ran = Application->Dispatch(form, [&] { form->OnKeyDown(form, key, shift); },
                                           TCallTiming::Immediate);
    if (!ran || key == 0) {
      event->accept();
      return true;
    }
  }

  auto* current = dynamic_cast<TWinControl*>(target);
  const bool plainTab = virtualKey == VK_TAB && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (plainTab) {
    const bool backwards = event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
    SelectNextTabStop(form, current == form ? nullptr : current, !backwards);
    event->accept();
    return true;
  }

  const bool arrow = virtualKey >= VK_LEFT && virtualKey <= VK_DOWN;
  if (arrow && current && current != form && !current->WantsArrowKeys()) {
    SelectNext(current, virtualKey == VK_RIGHT || virtualKey == VK_DOWN);
    event->accept();
    return true;
  }
  return false;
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
      // Held, it is delivered later as it came, after what is already waiting.
      std::shared_ptr<QEvent> copy(event->clone());
      QPointer<QWidget> target(widget);
      const bool keyboard = IsKeyboardInput(event->type());
      if (Application->Hold(nullptr, [this, target, copy, keyboard] {
            QWidget* receiver = keyboard ? KeyboardReceiver(target) : target.data();
            if (receiver) notify(receiver, copy.get());
          })) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
          Application->RequestCancel();
        }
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
