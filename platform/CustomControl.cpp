/*
 * Bridges a Qt canvas widget to the control's virtual event methods and to screen readers. The
 * nested Widget turns Qt mouse, key and paint callbacks into calls on TCustomControl through
 * Application->Dispatch, and passes focus changes straight to FocusMoved. leftPressed_ is state
 * shared by press and release: a single left press sets it, and the release clears it and clicks
 * only inside the widget's rect. ControlAccessible comes from a factory installed at the first
 * control's construction and reads the control's role on every query, so SetAccessibleRole takes
 * effect without rebuilding the interface.
 */
#include "platform/CustomControl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <functional>

#include "platform/Application.h"
#include "platform/qt/CanvasWidget.h"
#include "platform/qt/KeyMapping.h"

namespace ondrova::platform {

namespace {

// Any button other than right or middle, including Qt::NoButton and extra buttons, maps to mbLeft.
TMouseButton ButtonOf(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
  }
}

}  // namespace

// The control's window: the one way mouse, keys, focus and paint reach the control.
class TCustomControl::Widget : public CanvasWidget {
 public:
  explicit Widget(TCustomControl* control) : control_(control) {
    // Focus by Tab (our own navigation) and SetFocus only, never by a click.
    setFocusPolicy(Qt::TabFocus);
  }
  // The press action of an accessible button.
  void Press() { Application->Dispatch(control_, [c = control_] { c->Click(); }); }

 protected:
  // Paint is the only hook dispatched with Immediate timing; the input hooks use Dispatch's
  // default timing.
  void PaintContent() override {
    Application->Dispatch(control_, [c = control_] { c->Paint(); }, TCallTiming::Immediate);
  }
  void mousePressEvent(QMouseEvent* event) override { MousePressed(*event, false); }
  void mouseDoubleClickEvent(QMouseEvent* event) override { MousePressed(*event, true); }
  // Click is dispatched before MouseUp, so OnClick comes ahead of OnMouseUp. A left release
  // outside rect() still clears leftPressed_ but gives no click, and right or middle releases
  // never touch the flag.
  void mouseReleaseEvent(QMouseEvent* event) override {
    const TMouseButton button = ButtonOf(event->button());
    const TShiftState shift = ShiftStateOf(event->modifiers(), event->buttons());
    const QPoint at = event->position().toPoint();
    TCustomControl* control = control_;
    if (button == mbLeft && control->leftPressed_) {
      control->leftPressed_ = false;
      if (rect().contains(at)) Application->Dispatch(control, [control] { control->Click(); });
    }
    Application->Dispatch(control, [=] { control->MouseUp(button, shift, at.x(), at.y()); });
  }
  // One Qt key press can raise both KeyDown and KeyPress. KeyDown is raised only when VirtualKeyOf
  // gives a non-zero code, and KeyPress only when the event carries text, with just its first
  // UTF-16 unit. The local copies exist because the handlers take non-const references and values
  // captured by a non-mutable lambda are const.
  void keyPressEvent(QKeyEvent* event) override {
    const uint16_t virtualKey = VirtualKeyOf(*event);
    const TShiftState shift = ShiftStateOf(event->modifiers());
    TCustomControl* control = control_;
    if (virtualKey != 0) {
      Application->Dispatch(control, [=] {
        uint16_t key = virtualKey;
        control->KeyDown(key, shift);
      });
    }
    const QString text = event->text();
    if (!text.isEmpty()) {
      const char16_t character = text.at(0).unicode();
      Application->Dispatch(control, [=] {
        char16_t key = character;
        control->KeyPress(key);
      });
    }
  }
  // A release without a virtual key raises nothing, and there is no release counterpart to
  // KeyPress.
  void keyReleaseEvent(QKeyEvent* event) override {
    const uint16_t virtualKey = VirtualKeyOf(*event);
    if (virtualKey == 0) return;
    const TShiftState shift = ShiftStateOf(event->modifiers());
    TCustomControl* control = control_;
    Application->Dispatch(control, [=] {
      uint16_t key = virtualKey;
      control->KeyUp(key, shift);
    });
  }
  // Focus is not dispatched: FocusMoved runs at once with Qt's focus reason.
  void focusInEvent(QFocusEvent* event) override { control_->FocusMoved(true, event->reason()); }
  void focusOutEvent(QFocusEvent* event) override { control_->FocusMoved(false, event->reason()); }

 private:
  // Trace of a double-click: first press sets leftPressed_ and raises MouseDown; its release
  // inside raises Click then MouseUp; the second press clears leftPressed_ and raises MouseDown
  // with ssDouble, then DblClick; its release raises only MouseUp.
  void MousePressed(const QMouseEvent& event, bool doubleClick) {
    const TMouseButton button = ButtonOf(event.button());
    TShiftState shift = ShiftStateOf(event.modifiers(), event.buttons());
    if (doubleClick) shift |= ssDouble;
    const QPoint at = event.position().toPoint();
    TCustomControl* control = control_;
    // Only a single press may end in a click; the second press of a double-click does not.
    if (button == mbLeft) control->leftPressed_ = !doubleClick;
    Application->Dispatch(control, [=] { control->MouseDown(button, shift, at.x(), at.y()); });
    if (doubleClick && button == mbLeft) Application->Dispatch(control, [control] { control->DblClick(); });
  }

  TCustomControl* control_;
};

namespace {

// Adds a press action only while the control reports arButton. press_ is the callback
// AccessibleFor supplies, which runs Widget::Press and so reaches Click through Dispatch.
class ControlAccessible : public QAccessibleWidget {
 public:
  ControlAccessible(QWidget* widget, TCustomControl* control, std::function<void()> press)
      : QAccessibleWidget(widget), control_(control), press_(std::move(press)) {}

  // Asked anew each time: the role may be set after the interface was made.
  QAccessible::Role role() const override {
    return control_->AccessibleRole() == arButton ? QAccessible::Button : QAccessible::Client;
  }
  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    // The press action is put ahead of the inherited actions.
    if (role() == QAccessible::Button) names.prepend(pressAction());
    return names;
  }
  // Any other name, or any name while the role is not a button, goes to QAccessibleWidget.
  void doAction(const QString& name) override {
    if (role() == QAccessible::Button && name == pressAction()) {
      press_();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }

 private:
  TCustomControl* control_;
  std::function<void()> press_;
};

}  // namespace

// Returns null for any object that is not a TCustomControl Widget, which lets Qt try its other
// factories. The control is the widget's LinkedControl, cast to TCustomControl.
QAccessibleInterface* TCustomControl::AccessibleFor(const QString&, QObject* object) {
  auto* widget = dynamic_cast<Widget*>(object);
  if (!widget) return nullptr;
  return new ControlAccessible(widget, static_cast<TCustomControl*>(widget->LinkedControl()),
                               [widget] { widget->Press(); });
}

// Handle() returns the Widget given to TWinControl, which is why the static_cast to CanvasWidget
// holds.
TCustomControl::TCustomControl(TComponent* AOwner)
    : TWinControl(AOwner, new Widget(this)),
      canvasWidget_(static_cast<CanvasWidget*>(Handle())) {
  // The static local runs installFactory once per process, at the first TCustomControl made; the
  // comma expression only gives it a bool to initialise.
  static const bool accessibleFactoryInstalled = (QAccessible::installFactory(AccessibleFor), true);
  (void)accessibleFactoryInstalled;
  InheritColor(clWindow);
  // The canvas draws into the widget's image and reports each changed area back to that widget.
  canvas_ = std::make_unique<TCanvas>(canvasWidget_->Image(), [w = canvasWidget_](const TRect& area) { w->CanvasChanged(area); });
}

TCustomControl::~TCustomControl() = default;

void TCustomControl::Repaint() { canvasWidget_->RepaintAll(); }

// The canvas image takes the new Width and Height before the base class handles the resize.
void TCustomControl::Resized() {
  canvasWidget_->ResizeImage(Width(), Height());
  TWinControl::Resized();
}

// These virtual handlers only raise the matching event when one is assigned; an override that does
// not call the base version raises no event.
void TCustomControl::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TCustomControl::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TCustomControl::KeyDown(uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TCustomControl::KeyUp(uint16_t& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TCustomControl::KeyPress(char16_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TCustomControl::Click() {
  if (OnClick) OnClick(this);
}

void TCustomControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

}  // namespace ondrova::platform
