#pragma once
// TEdit: a single-line edit box without border, in its colour and font.
// OnChange fires on every change of the text, typed or assigned, but not while a form
// is being built (the text a form is built with raises none) and not when the text
// assigned is the text already held. The edit keeps the arrow keys for its caret.

#include <string>

#include "platform/Control.h"

namespace ondrova::platform {

class TEdit : public TWinControl {
 public:
  explicit TEdit(TComponent* AOwner);
  std::string ClassName() const override { return "TEdit"; }

  std::string Text() const;
  void SetText(const std::string& text);
  bool ReadOnly() const;
  void SetReadOnly(bool value);

  TNotifyEvent OnChange;

 private:
  class Widget;  // the window, with the hooks the window system calls
  bool assigning_ = false;  // the change comes from SetText
};

}  // namespace ondrova::platform
