#pragma once
// TCustomForm / TForm: a top-level window.
//  - Left, Top, Width, Height are the outer rectangle (frame included); ClientWidth and
//    ClientHeight the inside. With bsNone there is no frame, so both are equal. The
//    frame of bsSizeable is the window system's once the window is shown, before that
//    8 pixels at the sides and bottom and 28 at the top.
//  - The form keeps its client size itself: an assignment that changes it (Width,
//    Height, ClientWidth, ClientHeight, BorderStyle) takes effect at once, children are
//    realigned and OnResize runs before the assignment returns. Assigning the value
//    already held changes nothing and raises nothing. A size change by the window
//    system (the user drags the frame) raises OnResize too, and so does the first show.
//  - Canvas draws on the client area and shows at once. A repaint asked for by the
//    window system (first show, resize, a child hidden) shows the form's Color there,
//    not the last drawing: the form has no paint handler of its own.
//  - KeyPreview: OnKeyDown sees every key press before the focused control; setting Key
//    to 0 keeps it from the control.
//  - Closing the main form ends Application->Run.
//  - Screens: Left, Top, Width, Height and ClientWidth / ClientHeight are logical
//    pixels, which the toolkit scales to the screen (fractional scales too). Canvas is
//    in device pixels: DeviceClientWidth x DeviceClientHeight, equal to the client size
//    at scale 1. A new pixel ratio (the window moved to another screen) reaches the
//    canvas the next time Canvas is asked for.
//  - The first show keeps the window inside the screen's work area: larger than it, the
//    window is made to fit; its top-left corner is never off it.
//  - Children aligned to the client keep at least the client size the form had when it
//    was first shown (its design size). When the client area is smaller, the form
//    scrolls: scroll bars of the platform's style, the wheel, and the focused control
//    is scrolled into view. Without such a child shown there is nothing to scroll.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Control.h"

class QObject;
class QScrollBar;
class QWheelEvent;
class QWidget;

namespace ondrova::platform {

class CanvasWidget;

class TCustomForm : public TWinControl {
 public:
  explicit TCustomForm(TComponent* AOwner);
  ~TCustomForm() override;
  std::string ClassName() const override { return "TCustomForm"; }

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TPosition Position() const { return position_; }
  void SetPosition(TPosition position) { position_ = position; }
  bool KeyPreview() const { return keyPreview_; }
  void SetKeyPreview(bool value) { keyPreview_ = value; }

  void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) override;
  int32_t ClientWidth() const override { return clientWidth_; }
  int32_t ClientHeight() const override { return clientHeight_; }
  void SetClientWidth(int32_t value) override;
  void SetClientHeight(int32_t value) override;
  void SetVisible(bool visible) override;
  void SetParent(TWinControl* parent) override;  // forms have no parent: ignored
  void Repaint() override;

  TCanvas* Canvas();
  // Device pixels per logical pixel of the form's screen: 1 at 96 dpi.
  double PixelRatio() const;
  int32_t DeviceClientWidth() const;
  int32_t DeviceClientHeight() const;
  // The design size that aligned children keep (0 x 0 before the first show).
  TSize DesignClientSize() const { return designClient_; }
  // The part of the client area the children show in: the client area less the
  // scroll bars, when there are any.
  TSize ViewportSize() const;
  // The control that has the keyboard focus in this form, or nullptr.
  TWinControl* ActiveControl() const;
  void Close();

  TNotifyEvent OnCreate;
  TNotifyEvent OnResize;
  TKeyEvent OnKeyDown;

 private:
  class Widget;  // the window, with the hooks the window system calls

  // Who changes the client size: the program, at once, or the window system, whose
  // late reports of sizes the program asked for raise nothing.
  enum class SizeOrigin { Assignment, WindowSystem };
  struct Margins {
    int32_t left, top, right, bottom;
  };
  Margins FrameMargins() const;
  void ApplyClientSize(int32_t width, int32_t height, SizeOrigin origin);
  void RaiseResize(bool fromAssignment);
  void ApplyWindowFlags();
  void FitToWorkArea();

  // Scrolling.
  TSize AlignArea() const override;
  TPoint ScrollPosition() const override;
  void ChildVisibilityChanged() override { Realign(); }
  bool HasAlignedChildShown() const;
  // Scroll bars for the current client size, then the children.
  void Realign();
  void UpdateScrollBars();
  void ScrollIntoView(::QWidget* widget);
  bool ForwardWheel(::QWidget* target, ::QWheelEvent* event);

  CanvasWidget* canvasWidget_;
  std::unique_ptr<TCanvas> canvas_;
  int32_t clientWidth_ = 0;
  int32_t clientHeight_ = 0;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TPosition position_ = poDesigned;
  bool keyPreview_ = false;
  bool shown_ = false;
  // Client sizes asked of the window system and not yet confirmed, oldest first: its
  // late reports of these are not news and raise nothing.
  std::vector<TSize> pendingSizes_;
  TSize designClient_;
  ::QScrollBar* hScroll_;
  ::QScrollBar* vScroll_;
  ::QObject* wheelHook_;  // the application-wide filter that hands the wheel to the form
  bool scrolling_ = false;  // the scroll bars are in use
  TSize viewport_;
};

class TForm : public TCustomForm {
 public:
  using TCustomForm::TCustomForm;
  std::string ClassName() const override { return "TForm"; }
};

}  // namespace ondrova::platform
