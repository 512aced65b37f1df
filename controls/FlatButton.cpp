/*
 * Draws and drives the owner-drawn button. SetCaption and SetDown store and repaint only on a real
 * change. Paint takes its fill from the down state, then the focus, then Color, and derives the
 * outline and caption ink from that fill. Focus messages, mouse presses and Space or Return keys
 * feed back into repainting, taking the focus and calling OnClick.
 */
#include "controls/FlatButton.h"

#include "platform/Canvas.h"
#include "platform/Keys.h"

namespace ondrova::controls {

using namespace ondrova::platform;

void TFlatButton::SetCaption(const std::string& value) {
  if (value == caption_) return;
  caption_ = value;
  // The control's own text: what assistive technology announces.
  SetAccessibleName(value);
  Repaint();
}

void TFlatButton::SetDown(bool value) {
  if (value == down_) return;
  down_ = value;
  Repaint();
}

TColor TFlatButton::PenColorFor(TColor fill) {
  // An integer mean of the three stored bytes: kDownColor gives (255 + 211 + 137) / 3 = 201, above
  // 127, so black ink; kFocusedColor gives 102, so white.
  const int mean = (GetRValue(fill) + GetGValue(fill) + GetBValue(fill)) / 3;
  return mean > 127 ? clBlack : clWhite;
}

void TFlatButton::Paint() {
  TCustomControl::Paint();
  TCanvas& canvas = *Canvas();
  const bool focused = Focused();

  // Down outranks focus, so a focused button that is down shows the down fill.
  const TColor fill = down_ ? kDownColor : focused ? kFocusedColor : Color();
  canvas.Brush()->SetColor(fill);
  canvas.Brush()->SetStyle(bsSolid);
  const TColor ink = PenColorFor(fill);
  canvas.Pen()->SetColor(ink);
  canvas.Pen()->SetMode(pmCopy);
  canvas.Pen()->SetWidth(1);
  canvas.Rectangle(0, 0, Width(), Height());

  canvas.Font()->Assign(*Font());
  canvas.Font()->SetColor(ink);
  const int32_t X = Width() / 2 - canvas.TextWidth(caption_) / 2;
  const int32_t Y = Height() / 2 - canvas.TextHeight(caption_) / 2;
  canvas.TextOut(X, Y, caption_);

  // The dotted frame sits 4 pixels inside the one-pixel outline.
  if (focused) canvas.DrawFocusRect(Rect(4, 4, Width() - 5, Height() - 5));
}

void TFlatButton::WndProc(TMessage& Message) {
  TCustomControl::WndProc(Message);
  // The focused look comes and goes with the focus, also when the application
  // itself gains or loses it.
  if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) {
    Repaint();
    Message.Result = 0;
  }
}

void TFlatButton::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (clickFocus_ && CanFocus()) SetFocus();
}

void TFlatButton::KeyDown(uint16_t& Key, TShiftState Shift) {
  // OnKeyDown runs first and may change or swallow the key.
  TCustomControl::KeyDown(Key, Shift);
  // The key is tested after the base call, so a handler that zeroes it stops the click.
  if ((Key == VK_SPACE || Key == VK_RETURN) && OnClick) OnClick(this);
}

}  // namespace ondrova::controls
