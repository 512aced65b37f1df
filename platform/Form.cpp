#include "platform/Form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWindow>
#include <algorithm>

#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/qt/CanvasWidget.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

namespace {

class FormWidget : public CanvasWidget {
 public:
  explicit FormWidget(TCustomForm* form) : form_(form) {}

 protected:
  // Only the window system's own reports: the form has dealt with its assignments.
  void resizeEvent(QResizeEvent* event) override {
    if (event->spontaneous()) detail::Bridge::FormResizedBySystem(form_, event->size());
  }
  void moveEvent(QMoveEvent* event) override {
    if (event->spontaneous()) detail::Bridge::FormMovedBySystem(form_);
  }
  void closeEvent(QCloseEvent* event) override {
    if (detail::Bridge::FormMayClose(form_)) {
      event->accept();
    } else {
      event->ignore();
    }
  }
  void keyPressEvent(QKeyEvent* event) override { detail::Bridge::FormKeyPressed(form_, *event); }

 private:
  TCustomForm* form_;
};

}  // namespace

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner, new FormWidget(this)), canvasWidget_(static_cast<CanvasWidget*>(Handle())) {
  visible_ = false;
  SetParentColor(false);
  SetParentFont(false);
  canvas_ = std::make_unique<TCanvas>(canvasWidget_->Image(), [w = canvasWidget_](const TRect& area) { w->CanvasChanged(area); });
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() { Application->FormDestroyed(this); }

std::string TCustomForm::Caption() const { return FromQString(Handle()->windowTitle()); }

void TCustomForm::SetCaption(const std::string& caption) { Handle()->setWindowTitle(ToQString(caption)); }

TCustomForm::Margins TCustomForm::FrameMargins() const {
  if (borderStyle_ == bsNone) return {0, 0, 0, 0};
  if (const QWindow* window = Handle()->windowHandle(); window && window->isVisible()) {
    const QMargins margins = window->frameMargins();
    if (!margins.isNull()) return {margins.left(), margins.top(), margins.right(), margins.bottom()};
  }
  return {8, 28, 8, 8};
}

void TCustomForm::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft != left_ || ATop != top_) {
    left_ = ALeft;
    top_ = ATop;
    Handle()->move(left_, top_);
  }
  width_ = AWidth;
  height_ = AHeight;
  const Margins frame = FrameMargins();
  ApplyClientSize(std::max(0, AWidth - frame.left - frame.right),
                  std::max(0, AHeight - frame.top - frame.bottom));
}

void TCustomForm::SetClientWidth(int32_t value) {
  const Margins frame = FrameMargins();
  SetBounds(left_, top_, std::max(value, 0) + frame.left + frame.right, height_);
}

void TCustomForm::SetClientHeight(int32_t value) {
  const Margins frame = FrameMargins();
  SetBounds(left_, top_, width_, std::max(value, 0) + frame.top + frame.bottom);
}

void TCustomForm::ApplyClientSize(int32_t width, int32_t height) {
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  if (Handle()->windowHandle()) {
    pendingSizes_.push_back({width, height});
    if (pendingSizes_.size() > 16) pendingSizes_.erase(pendingSizes_.begin());
  }
  Handle()->resize(width, height);
  canvasWidget_->ResizeImage(width, height);
  AlignControls();
  RaiseResize(true);
}

void TCustomForm::RaiseResize(bool fromAssignment) {
  if (Application->BuildingForm()) return;
  Application->Dispatch(this, [this] { if (OnResize) OnResize(this); },
                        fromAssignment ? TCallTiming::Immediate : TCallTiming::Deferrable);
}

void TCustomForm::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window;
  if (borderStyle_ == bsNone) flags |= Qt::FramelessWindowHint;
  QWidget* widget = Handle();
  if (QWindow* window = widget->windowHandle()) {
    // Changing the flags of an existing window through QWidget would hide it.
    widget->overrideWindowFlags(flags);
    window->setFlags(flags);
  } else {
    widget->setWindowFlags(flags);
  }
}

void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  ApplyWindowFlags();
  // The outer rectangle stays; the client area takes what the frame gave up or needs.
  const Margins frame = FrameMargins();
  ApplyClientSize(std::max(0, width_ - frame.left - frame.right), std::max(0, height_ - frame.top - frame.bottom));
}

void TCustomForm::SetVisible(bool visible) {
  if (visible == visible_ && visible == Handle()->isVisible()) return;
  visible_ = visible;
  if (!visible) {
    Handle()->hide();
    return;
  }
  const bool first = !shown_;
  if (first) {
    shown_ = true;
    if (position_ == poScreenCenter) {
      left_ = (Screen->Width() - width_) / 2;
      top_ = (Screen->Height() - height_) / 2;
    }
    Handle()->move(left_, top_);
  }
  Handle()->show();
  if (first) RaiseResize(false);  // the window system reports the size as it shows the window
}

void TCustomForm::SetParent(TWinControl*) {}

void TCustomForm::Repaint() { canvasWidget_->RepaintAll(); }

TWinControl* TCustomForm::ActiveControl() const {
  return dynamic_cast<TWinControl*>(ControlOf(Handle()->focusWidget()));
}

void TCustomForm::Close() { Handle()->close(); }

// ---- From the widget --------------------------------------------------------------

void detail::Bridge::FormResizedBySystem(TCustomForm* form, const QSize& clientSize) {
  const TSize reported{clientSize.width(), clientSize.height()};
  auto& pending = form->pendingSizes_;
  if (reported == TSize{form->clientWidth_, form->clientHeight_}) {
    pending.clear();
    return;
  }
  // The window system catching up with an earlier assignment.
  const auto late = std::find(pending.begin(), pending.end(), reported);
  if (late != pending.end()) {
    pending.erase(pending.begin(), late + 1);
    return;
  }
  pending.clear();
  const TCustomForm::Margins frame = form->FrameMargins();
  form->clientWidth_ = reported.cx;
  form->clientHeight_ = reported.cy;
  form->width_ = reported.cx + frame.left + frame.right;
  form->height_ = reported.cy + frame.top + frame.bottom;
  form->canvasWidget_->ResizeImage(reported.cx, reported.cy);
  form->AlignControls();
  form->RaiseResize(false);
}

void detail::Bridge::FormMovedBySystem(TCustomForm* form) {
  form->left_ = form->Handle()->x();
  form->top_ = form->Handle()->y();
  const TCustomForm::Margins frame = form->FrameMargins();
  form->width_ = form->clientWidth_ + frame.left + frame.right;
  form->height_ = form->clientHeight_ + frame.top + frame.bottom;
}

bool detail::Bridge::FormMayClose(TCustomForm* form) {
  if (Application->HoldsInput()) {
    Application->Defer(form, [form] { form->Close(); });
    return false;
  }
  form->visible_ = false;
  if (Application->MainForm() == form) Application->Terminate();
  return true;
}

void detail::Bridge::FormKeyPressed(TCustomForm* form, const QKeyEvent& event) {
  const uint16_t virtualKey = VirtualKeyOf(event);
  if (virtualKey == 0 || !form->OnKeyDown) return;
  const TShiftState shift = ShiftStateOf(event.modifiers());
  Application->Dispatch(form, [form, virtualKey, shift] {
    uint16_t key = virtualKey;
    if (form->OnKeyDown) form->OnKeyDown(form, key, shift);
  });
}

}  // namespace ondrova::platform
