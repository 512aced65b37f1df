#pragma once
// The link between Qt widgets and the controls they stand for, used only inside
// platform/. Every widget of a control also derives from ControlLink, so any QObject
// can be traced back to its control. Each control's widget is a nested class of the
// control (TCustomForm::Widget, TCustomControl::Widget...): it alone reaches the hooks
// of its own control.

#include <Qt>

#include "platform/Types.h"

class QObject;

namespace ondrova::platform {

class TControl;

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

}  // namespace ondrova::platform
