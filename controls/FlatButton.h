#pragma once
// TFlatButton: the owner-drawn push button of the parameter panel. A flat rectangle
// with a one-pixel outline and a centred caption, in one of three looks (down,
// focused, plain). It can stay down like a toggle, clicks on a mouse click and on
// Space or Return while focused, and takes the focus on a mouse press only when
// ClickFocus asks for it.
//
// Everything else (Align, Anchors, Color and ParentColor, Font and ParentFont,
// TabStop, TabOrder, Visible and the events) is the custom control's own.
// A new button is not a tab stop and has Color clWindow until a parent passes its
// colour on.

#include <cstdint>
#include <string>

#include "platform/Colors.h"
#include "platform/CustomControl.h"

namespace ondrova::controls {

class TFlatButton : public platform::TCustomControl {
 public:
  using platform::TCustomControl::TCustomControl;
  std::string ClassName() const override { return "TFlatButton"; }

  // The fill of the down look and of the focused look.
  static constexpr platform::TColor kDownColor = 0x0089D3FF;
  static constexpr platform::TColor kFocusedColor = 0x00666666;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& value);
  bool Down() const { return down_; }
  void SetDown(bool value);
  bool ClickFocus() const { return clickFocus_; }
  void SetClickFocus(bool value) { clickFocus_ = value; }

  void WndProc(platform::TMessage& Message) override;

 protected:
  void Paint() override;
  void MouseDown(platform::TMouseButton Button, platform::TShiftState Shift, int32_t X,
                 int32_t Y) override;
  void KeyDown(uint16_t& Key, platform::TShiftState Shift) override;

 private:
  // Outline and text colour on a fill: black on a light fill, white on a dark one,
  // judged from the stored bytes of the value, so a system colour counts by its index.
  static platform::TColor PenColorFor(platform::TColor fill);

  std::string caption_;
  bool down_ = false;
  bool clickFocus_ = false;
};

}  // namespace ondrova::controls
