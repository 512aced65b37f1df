#pragma once
// TLabel: one line of text on the label's colour (by default its parent's). With
// AutoSize (the default) the label takes the size of its text in its font.

#include <string>

#include "platform/Control.h"

namespace ondrova::platform {

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* AOwner);
  std::string ClassName() const override { return "TLabel"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool value);

 protected:
  void FontChanged() override { AdjustSize(); }

 private:
  void AdjustSize();

  std::string caption_;
  bool autoSize_ = true;
};

}  // namespace ondrova::platform
