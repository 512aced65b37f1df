#pragma once
// The link between Qt widgets and the controls they stand for, used only inside
// platform/. Every widget of a control also derives from ControlLink, so any QObject
// can be traced back to its control; Bridge holds the entry points by which widgets
// reach the controls' protected parts.

#include <Qt>

#include "platform/Types.h"

class QObject;
class QWidget;
class QMouseEvent;
class QKeyEvent;
class QSize;

namespace ondrova::platform {

class TControl;
class TWinControl;
class TCustomControl;
class TCustomForm;
class TPanel;
class TEdit;

// Widgets are made before their control is constructed; TControl's constructor links
// them to it.
class ControlLink {
 public:
  virtual ~ControlLink() = default;
  TControl* LinkedControl() const { return control_; }
  void Link(TControl* control) { control_ = control; }

 private:
  TControl* control_ = nullptr;
};

// The control whose widget object is, or nullptr for a widget of someone else.
TControl* ControlOf(const QObject* object);

namespace detail {

struct Bridge {
  static void FocusChanged(TWinControl* control, bool gained, Qt::FocusReason reason);

  static void PaintCustomControl(TCustomControl* control);
  static void MousePressed(TCustomControl* control, const QMouseEvent& event, bool doubleClick);
  static void MouseReleased(TCustomControl* control, const QMouseEvent& event);
  static void KeyPressed(TCustomControl* control, const QKeyEvent& event);
  static void KeyReleased(TCustomControl* control, const QKeyEvent& event);
  static void AccessiblePress(TCustomControl* control);

  static void FormResizedBySystem(TCustomForm* form, const QSize& clientSize);
  static void FormMovedBySystem(TCustomForm* form);
  static bool FormMayClose(TCustomForm* form);
  static void FormKeyPressed(TCustomForm* form, const QKeyEvent& event);

  static void PanelDoubleClicked(TPanel* panel);
  static void EditTextChanged(TEdit* edit);
};

}  // namespace detail

}  // namespace ondrova::platform
