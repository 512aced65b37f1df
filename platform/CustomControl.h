#pragma once
// TCustomControl: a windowed control that draws itself. Paint() is called whenever the
// control must be painted, with Canvas bound to the control's area (origin top-left)
// and already filled with the control's colour.
// Mouse rules: a press captures the mouse; releasing the left button inside the
// control clicks, outside does not; the second press of a double-click arrives as a
// MouseDown with ssDouble and gives no click of its own (a double-click fires OnClick
// once, then OnDblClick); the right button never clicks. A press does not move the
// keyboard focus: the control decides with SetFocus.
// Keys: Tab and the arrow keys are taken by focus navigation and never reach KeyDown.
// Defaults: Color clWindow until a parent passes on its colour, TabStop false,
// Visible true, size 0 x 0.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Control.h"

class QAccessibleInterface;
class QObject;
class QString;

namespace ondrova::platform {

class CanvasWidget;

// What a custom control is to screen readers (AT-SPI): a plain area, or a push button
// whose "Press" action clicks it.
enum TAccessibleRole { arClient, arButton };

class TCustomControl : public TWinControl {
 public:
  explicit TCustomControl(TComponent* AOwner);
  ~TCustomControl() override;
  std::string ClassName() const override { return "TCustomControl"; }

  TCanvas* Canvas() { return canvas_.get(); }
  // Invalidates the control and paints it before returning.
  void Repaint() override;
  bool WantsArrowKeys() const override { return false; }
  TAccessibleRole AccessibleRole() const { return accessibleRole_; }
  void SetAccessibleRole(TAccessibleRole role) { accessibleRole_ = role; }

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseEvent OnMouseUp;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

 protected:
  virtual void Paint() {}
  // The default handling raises the matching event.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
  virtual void KeyDown(uint16_t& Key, TShiftState Shift);
  virtual void KeyUp(uint16_t& Key, TShiftState Shift);
  virtual void KeyPress(char16_t& Key);
  virtual void Click();
  virtual void DblClick();

  void Resized() override;

 private:
  class Widget;  // the window, with the hooks the window system calls
  static QAccessibleInterface* AccessibleFor(const QString& key, QObject* object);

  CanvasWidget* canvasWidget_;
  std::unique_ptr<TCanvas> canvas_;
  bool leftPressed_ = false;  // a left press waiting for its release
  TAccessibleRole accessibleRole_ = arClient;
};

}  // namespace ondrova::platform
