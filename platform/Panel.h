#pragma once
// TPanel: a plain container filled with its colour; no bevel, border or caption.
// OnDblClick fires for a double-click on the panel's own background only; one on a
// child control belongs to that child.

#include <string>

#include "platform/Control.h"

namespace ondrova::platform {

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* AOwner);
  std::string ClassName() const override { return "TPanel"; }

  TNotifyEvent OnDblClick;

 private:
  class Widget;  // the window, with the hooks the window system calls
};

}  // namespace ondrova::platform
