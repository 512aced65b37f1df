/*
 * Drives widget tests with real Qt input. Each helper turns this layer's virtual keys, shift
 * states and mouse buttons into QTest events and sends them to a control's widget. With nullptr,
 * keys go to the focused widget or else the active window, as the window system would route them.
 * ProcessEventsUntil spins the event loop for results that arrive later, and WindowPixel reads
 * back what a window last painted.
 */
#include "platform/testing/TestInput.h"

#include <chrono>
#include <thread>

#include <QBackingStore>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform::ui_test {

namespace {

// Every button other than right and middle, mbLeft included, becomes the left button.
Qt::MouseButton QtButton(TMouseButton button) {
  switch (button) {
    case mbRight: return Qt::RightButton;
    case mbMiddle: return Qt::MiddleButton;
    default: return Qt::LeftButton;
  }
}

Qt::KeyboardModifiers QtModifiers(TShiftState shift) {
  Qt::KeyboardModifiers modifiers;
  if (shift & ssShift) modifiers |= Qt::ShiftModifier;
  if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
  if (shift & ssAlt) modifiers |= Qt::AltModifier;
  return modifiers;
}

// Reverses VirtualKeyOf for the keys tests need. Letters and digits share codes in both schemes,
// and F1 to F24 keep their order; any other code gives Key_unknown.
Qt::Key QtKey(uint16_t virtualKey, TShiftState shift) {
  if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9')) {
    return static_cast<Qt::Key>(virtualKey);
  }
  if (virtualKey >= VK_F1 && virtualKey < VK_F1 + 24) return static_cast<Qt::Key>(Qt::Key_F1 + (virtualKey - VK_F1));
  switch (virtualKey) {
    case VK_BACK: return Qt::Key_Backspace;
    // Shift+Tab is sent as Backtab, the way Qt reports it, so VirtualKeyOf maps it back to VK_TAB.
    case VK_TAB: return (shift & ssShift) ? Qt::Key_Backtab : Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_PAUSE: return Qt::Key_Pause;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_OEM_COMMA: return Qt::Key_Comma;
    case VK_OEM_PERIOD: return Qt::Key_Period;
    case VK_OEM_MINUS: return Qt::Key_Minus;
    default: return Qt::Key_unknown;
  }
}

// Can return null when no control is given and no window is active.
QWidget* Target(TControl* control) {
  if (control) return control->Handle();
  if (QWidget* focused = QApplication::focusWidget()) return focused;
  return QApplication::activeWindow();
}

}  // namespace

bool ProcessEventsUntil(const std::function<bool()>& condition) {
  // The condition is checked before each round, so one that already holds returns true at once
  // without handling events. Between rounds the thread sleeps 5 ms.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool ShowActive(TCustomForm* form) {
  form->Show();
  QWidget* window = form->Handle();
  window->activateWindow();
  return QTest::qWaitForWindowActive(window);
}

void MousePress(TControl* control, int32_t X, int32_t Y, TMouseButton button) {
  // Sent without modifiers; the point is in the widget's own coordinates.
  QTest::mousePress(control->Handle(), QtButton(button), {}, QPoint(X, Y));
}

void MouseRelease(TControl* control, int32_t X, int32_t Y, TMouseButton button) {
  QTest::mouseRelease(control->Handle(), QtButton(button), {}, QPoint(X, Y));
}

void MouseClick(TControl* control, int32_t X, int32_t Y, TMouseButton button) {
  MousePress(control, X, Y, button);
  MouseRelease(control, X, Y, button);
}

void MouseDoubleClick(TControl* control, int32_t X, int32_t Y, TMouseButton button) {
  MousePress(control, X, Y, button);
  MouseRelease(control, X, Y, button);
  QTest::mouseDClick(control->Handle(), QtButton(button), {}, QPoint(X, Y));
  MouseRelease(control, X, Y, button);
}

void KeyClick(TControl* target, uint16_t virtualKey, TShiftState shift) {
  QTest::keyClick(Target(target), QtKey(virtualKey, shift), QtModifiers(shift));
}

void KeyPress(TControl* target, uint16_t virtualKey, TShiftState shift, bool autoRepeat) {
  const Qt::Key key = QtKey(virtualKey, shift);
  // The key's text is the character keyToAscii gives it, or empty when that is 0.
  const char ascii = QTest::keyToAscii(key);
  const QString text = ascii ? QString(QChar(ascii)) : QString();
  // Only a press is sent, with no release, so calls can be repeated the way a held key produces
  // them.
  QTest::simulateEvent(Target(target), true, key, QtModifiers(shift), text, autoRepeat);
}

void TypeText(TControl* target, const std::string& text) {
  QWidget* widget = Target(target);
  for (const QChar character : ToQString(text)) {
    const QString single(character);
    // The uppercase code serves as the key, as Qt reports letters: 'a' is sent as Key_A with text
    // "a". Characters beyond ASCII go as Key_unknown carrying only their text.
    const ushort code = single.toUpper().at(0).unicode();
    const Qt::Key key = code < 0x80 ? static_cast<Qt::Key>(code) : Qt::Key_unknown;
    QTest::sendKeyEvent(QTest::Press, widget, key, single, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, key, single, Qt::NoModifier);
  }
}

TColor WindowPixel(TCustomForm* form, int32_t X, int32_t Y) {
  QBackingStore* store = form->Handle()->backingStore();
  // Only a backing store painted into a QImage can be read; without one the result is -1.
  if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image) return -1;
  const auto* image = static_cast<const QImage*>(store->paintDevice());
  if (X < 0 || Y < 0 || X >= image->width() || Y >= image->height()) return -1;
  return FromQRgb(image->pixel(X, Y));
}

}  // namespace ondrova::platform::ui_test
