/*
 * Implements a top-level form on a Qt CanvasWidget, keeping its outer bounds and client size in
 * step with the window system. Assignments go through SetBounds into ApplyClientSize, which
 * resizes the widget and records the size in pendingSizes_ so that later reports of that size are
 * recognised and dropped; user resizes arrive through resizeEvent. Every client-size change
 * resizes the canvas image, runs Realign and raises OnResize. The client size at first show
 * becomes designClient_, the area that scroll bars and an application-wide wheel filter scroll
 * through when the window is smaller and a visible alClient child exists.
 */
#include "platform/Form.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMoveEvent>
#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "platform/Application.h"
#include "platform/Screen.h"
#include "platform/qt/CanvasWidget.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

namespace {

// An application-wide event filter that hands events to a function; deleted with its
// parent widget.
class EventHook : public QObject {
 public:
  EventHook(QObject* parent, std::function<bool(QObject*, QEvent*)> hook)
      : QObject(parent), hook_(std::move(hook)) {}

 protected:
  // Returning true stops the event from reaching the watched object; the hook decides.
  bool eventFilter(QObject* watched, QEvent* event) override { return hook_(watched, event); }

 private:
  std::function<bool(QObject*, QEvent*)> hook_;
};

// Each form gets two hidden bars; UpdateScrollBars decides when they show and where.
QScrollBar* MakeScrollBar(Qt::Orientation orientation, QWidget* parent) {
  auto* bar = new QScrollBar(orientation, parent);
  bar->setFocusPolicy(Qt::NoFocus);  // keeps out of the tab order
  bar->setSingleStep(20);
  bar->hide();
  return bar;
}

}  // namespace

// The form's window: the one way the window system reaches the form.
class TCustomForm::Widget : public CanvasWidget {
 public:
  explicit Widget(TCustomForm* form) : form_(form) {}

 protected:
  // Only the window system's own reports: the form has dealt with its assignments.
  void resizeEvent(QResizeEvent* event) override {
    if (event->spontaneous())
      form_->ApplyClientSize(event->size().width(), event->size().height(), SizeOrigin::WindowSystem);
  }
  // A user move stores the widget position; width_ and height_ are rebuilt from the client size
  // and the current frame margins, which become the real ones once the window is visible.
  void moveEvent(QMoveEvent* event) override {
    if (!event->spontaneous()) return;
    form_->left_ = x();
    form_->top_ = y();
    const Margins frame = form_->FrameMargins();
    form_->width_ = form_->clientWidth_ + frame.left + frame.right;
    form_->height_ = form_->clientHeight_ + frame.top + frame.bottom;
  }
  // When Application->Hold returns true it has taken a callback that calls Close, and this close
  // is refused. Otherwise the form becomes invisible, and closing the main form ends the
  // application.
  void closeEvent(QCloseEvent* event) override {
    if (Application->Hold(form_, [form = form_] { form->Close(); })) {
      event->ignore();
      return;
    }
    form_->visible_ = false;
    if (Application->MainForm() == form_) Application->Terminate();
    event->accept();
  }
  // A key without a virtual code, or a form without OnKeyDown, is left alone. OnKeyDown is checked
  // again inside the lambda, since it may be cleared before the dispatched call runs.
  void keyPressEvent(QKeyEvent* event) override {
    const uint16_t virtualKey = VirtualKeyOf(*event);
    if (virtualKey == 0 || !form_->OnKeyDown) return;
    const TShiftState shift = ShiftStateOf(event->modifiers());
    TCustomForm* form = form_;
    Application->Dispatch(form, [form, virtualKey, shift] {
      uint16_t key = virtualKey;
      if (form->OnKeyDown) form->OnKeyDown(form, key, shift);
    });
  }

 private:
  TCustomForm* form_;
};

TCustomForm::TCustomForm(TComponent* AOwner)
    : TWinControl(AOwner, new Widget(this)),
      canvasWidget_(static_cast<CanvasWidget*>(Handle())),
      hScroll_(MakeScrollBar(Qt::Horizontal, Handle())),
      vScroll_(MakeScrollBar(Qt::Vertical, Handle())) {
  // A form starts hidden, and its first SetVisible(true) does the first-show work.
  visible_ = false;
  SetParentColor(false);
  SetParentFont(false);
  canvasWidget_->SetDevicePixels();
  canvas_ = std::make_unique<TCanvas>(canvasWidget_->Image(), [w = canvasWidget_](const TRect& area) { w->CanvasChanged(area); });
  // Moving either bar repositions the children for the new scroll offset.
  QObject::connect(hScroll_, &QScrollBar::valueChanged, Handle(), [this] { ApplyChildGeometry(); });
  QObject::connect(vScroll_, &QScrollBar::valueChanged, Handle(), [this] { ApplyChildGeometry(); });
  // Whenever focus moves to any widget, ScrollIntoView decides whether it belongs to this form and
  // brings it into the viewport.
  QObject::connect(qApp, &QApplication::focusChanged, Handle(), [this](QWidget*, QWidget* now) {
    if (now) ScrollIntoView(now);
  });
  // The controls keep the wheel from their parents; a scrolling form takes it first.
  wheelHook_ = new EventHook(Handle(), [this](QObject* watched, QEvent* event) {
    // The event is consumed only when ForwardWheel has passed it to a bar.
    return event->type() == QEvent::Wheel && watched->isWidgetType() &&
           ForwardWheel(static_cast<QWidget*>(watched), static_cast<QWheelEvent*>(event));
  });
  // Installed on qApp, so the filter sees wheel events for every object in the application,
  // including other forms' widgets.
  qApp->installEventFilter(wheelHook_);
  // The default size goes through the usual path; before the window is visible the assumed frame
  // of 8, 28, 8, 8 applies, so the client size becomes 304 x 204.
  SetBounds(0, 0, 320, 240);
}

TCanvas* TCustomForm::Canvas() {
  canvasWidget_->ResizeImage(clientWidth_, clientHeight_);  // follows a new pixel ratio
  return canvas_.get();
}

double TCustomForm::PixelRatio() const { return Handle()->devicePixelRatioF(); }

// Client size in device pixels, as CanvasWidget::ImageSizeFor computes it for the logical client
// size.
int32_t TCustomForm::DeviceClientWidth() const {
  return canvasWidget_->ImageSizeFor(clientWidth_, clientHeight_).width();
}

int32_t TCustomForm::DeviceClientHeight() const {
  return canvasWidget_->ImageSizeFor(clientWidth_, clientHeight_).height();
}

// ---- Scrolling --------------------------------------------------------------------

bool TCustomForm::HasAlignedChildShown() const {
  for (int i = 0; i < ControlCount(); ++i) {
    const TControl* child = Controls(i);
    if (child->Visible() && child->Align() == alClient) return true;
  }
  return false;
}

// While scrolling, the client area less the bars; otherwise the whole client area.
TSize TCustomForm::ViewportSize() const {
  return scrolling_ ? viewport_ : TSize{clientWidth_, clientHeight_};
}

// Children align in an area at least as large as the size at first show, so an alClient child
// keeps its design size and the viewport scrolls over it. Example: design 400 x 300 with viewport
// 250 x 300 gives 400 x 300.
TSize TCustomForm::AlignArea() const {
  if (!scrolling_) return {clientWidth_, clientHeight_};
  return {std::max(viewport_.cx, designClient_.cx), std::max(viewport_.cy, designClient_.cy)};
}

// Reports (0, 0) whenever scrolling is off, whatever values the bars hold.
TPoint TCustomForm::ScrollPosition() const {
  if (!scrolling_) return {0, 0};
  return {hScroll_->value(), vScroll_->value()};
}

void TCustomForm::UpdateScrollBars() {
  bool needH = false;
  bool needV = false;
  int32_t viewWidth = clientWidth_;
  int32_t viewHeight = clientHeight_;
  // Scrolling needs a first show (designClient_ is zero before it) and a visible alClient child;
  // otherwise both needs stay false and the viewport is the whole client area.
  if (designClient_.cx > 0 && HasAlignedChildShown()) {
    const int32_t extent = Handle()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, hScroll_);
    // One bar takes room from the other direction, which may then need a bar too.
    for (int pass = 0; pass < 2; ++pass) {
      // Example: client 300 x 200, design 290 x 250, extent 16. Pass one: only needV, width 284.
      // Pass two: 290 > 284 adds needH, height 184. Both bars show and the viewport is 284 x 184.
      needH = designClient_.cx > viewWidth;
      needV = designClient_.cy > viewHeight;
      viewWidth = std::max(0, clientWidth_ - (needV ? extent : 0));
      viewHeight = std::max(0, clientHeight_ - (needH ? extent : 0));
    }
    // The bars fill the strips outside the viewport; an unneeded bar gets zero thickness and is
    // hidden below.
    hScroll_->setGeometry(0, viewHeight, viewWidth, clientHeight_ - viewHeight);
    vScroll_->setGeometry(viewWidth, 0, clientWidth_ - viewWidth, viewHeight);
  }
  scrolling_ = needH || needV;
  viewport_ = {viewWidth, viewHeight};
  // Blocking signals keeps range changes, which can clamp a bar's value, from running
  // ApplyChildGeometry before Realign does.
  const QSignalBlocker blockH(hScroll_);
  const QSignalBlocker blockV(vScroll_);
  // The range is the part of the design size that does not fit: 290 in a 284-wide view gives 0 to
  // 6.
  hScroll_->setRange(0, needH ? designClient_.cx - viewWidth : 0);
  hScroll_->setPageStep(std::max(1, viewWidth));
  vScroll_->setRange(0, needV ? designClient_.cy - viewHeight : 0);
  vScroll_->setPageStep(std::max(1, viewHeight));
  hScroll_->setVisible(needH);
  vScroll_->setVisible(needV);
  // Raised above their siblings so no child widget covers them.
  if (needH) hScroll_->raise();
  if (needV) vScroll_->raise();
}

// Order matters: AlignControls works in AlignArea, which depends on scrolling_ and viewport_ from
// UpdateScrollBars, and ApplyChildGeometry then places the children.
void TCustomForm::Realign() {
  UpdateScrollBars();
  AlignControls();
  ApplyChildGeometry();
}

// Acts only on widgets inside this form, never on its own bars.
void TCustomForm::ScrollIntoView(QWidget* widget) {
  if (!scrolling_ || widget == hScroll_ || widget == vScroll_ || !Handle()->isAncestorOf(widget)) return;
  const QRect shown(widget->mapTo(Handle(), QPoint(0, 0)), widget->size());
  // A little room around the control, as far as the scroll range allows.
  constexpr int kMargin = 8;
  // A widget starting before the view scrolls back past it by the margin. A widget ending past the
  // view scrolls forward by the overflow plus margin, but never further than its own start.
  // Example: view 200, widget 150 to 260 gives min(150, 68), a scroll of 68.
  const auto bring = [](QScrollBar* bar, int first, int last, int viewLength) {
    if (first < 0) {
      bar->setValue(bar->value() + first - kMargin);
    } else if (last > viewLength) {
      bar->setValue(bar->value() + std::min(first, last - viewLength + kMargin));
    }
  };
  bring(hScroll_, shown.left(), shown.left() + shown.width(), viewport_.cx);
  bring(vScroll_, shown.top(), shown.top() + shown.height(), viewport_.cy);
}

bool TCustomForm::ForwardWheel(QWidget* target, QWheelEvent* event) {
  if (!scrolling_) return false;
  if (target != Handle() && !Handle()->isAncestorOf(target)) return false;
  if (target == hScroll_ || target == vScroll_) return false;  // they scroll themselves
  // Vertical wins ties. It goes to the vertical bar only while that bar is shown, so with only the
  // horizontal bar a vertical wheel scrolls sideways.
  const bool vertical = std::abs(event->angleDelta().y()) >= std::abs(event->angleDelta().x());
  QScrollBar* bar = vertical && vScroll_->isVisible() ? vScroll_ : hScroll_;
  if (!bar->isVisible()) return false;
  // The copy keeps the deltas, buttons, modifiers and phase but has no local position; returning
  // true consumes the original.
  QWheelEvent forwarded(QPointF(), event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                        event->buttons(), event->modifiers(), event->phase(), event->inverted(),
                        event->source());
  QCoreApplication::sendEvent(bar, &forwarded);
  return true;
}

TCustomForm::~TCustomForm() {
  // The widgets outlive this part of the form while the base class destroys them, and
  // their focus changes, scroll values and wheel events must not reach it meanwhile.
  QObject::disconnect(qApp, nullptr, Handle(), nullptr);
  hScroll_->disconnect();
  vScroll_->disconnect();
  delete wheelHook_;
  // Application is told only after every link from the widgets to this form is cut.
  Application->FormDestroyed(this);
}

std::string TCustomForm::Caption() const { return FromQString(Handle()->windowTitle()); }

void TCustomForm::SetCaption(const std::string& caption) { Handle()->setWindowTitle(ToQString(caption)); }

// The real frame is used only once the window is visible and reports non-zero margins; before
// that, sizes rest on an assumed 8, 28, 8, 8.
TCustomForm::Margins TCustomForm::FrameMargins() const {
  if (borderStyle_ == bsNone) return {0, 0, 0, 0};
  if (const QWindow* window = Handle()->windowHandle(); window && window->isVisible()) {
    const QMargins margins = window->frameMargins();
    if (!margins.isNull()) return {margins.left(), margins.top(), margins.right(), margins.bottom()};
  }
  return {8, 28, 8, 8};
}

// Negative sizes become zero. The widget moves only when the position changes, and the client size
// is the outer size less the frame, never below zero.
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
                  std::max(0, AHeight - frame.top - frame.bottom), SizeOrigin::Assignment);
}

// Only the width changes: with the assumed frame, SetClientWidth(300) sets width 316.
void TCustomForm::SetClientWidth(int32_t value) {
  const Margins frame = FrameMargins();
  SetBounds(left_, top_, std::max(value, 0) + frame.left + frame.right, height_);
}

void TCustomForm::SetClientHeight(int32_t value) {
  const Margins frame = FrameMargins();
  SetBounds(left_, top_, width_, std::max(value, 0) + frame.top + frame.bottom);
}

// Assignments are recorded once a native window exists, keeping at most 16 and dropping the
// oldest. A report equal to the current size clears the list; a report matching a pending size
// drops it and all older ones and changes nothing; any other report is a user resize and clears
// the list.
void TCustomForm::ApplyClientSize(int32_t width, int32_t height, SizeOrigin origin) {
  const bool bySystem = origin == SizeOrigin::WindowSystem;
  const TSize size{width, height};
  if (bySystem) {
    if (size == TSize{clientWidth_, clientHeight_}) {
      pendingSizes_.clear();
      return;
    }
    // The window system catching up with an earlier assignment.
    const auto late = std::find(pendingSizes_.begin(), pendingSizes_.end(), size);
    // Example: assign 400 x 300, then 500 x 300. A report of 400 x 300 is dropped and leaves 500 x
    // 300 pending; the report of 500 x 300 equals the current size and clears the list.
    if (late != pendingSizes_.end()) {
      pendingSizes_.erase(pendingSizes_.begin(), late + 1);
      return;
    }
    pendingSizes_.clear();
  } else if (width == clientWidth_ && height == clientHeight_) {
    return;
  }
  clientWidth_ = width;
  clientHeight_ = height;
  if (bySystem) {
    // The user dragged the frame: the outer size follows the client area.
    const Margins frame = FrameMargins();
    width_ = width + frame.left + frame.right;
    height_ = height + frame.top + frame.bottom;
  } else {
    // Sizes are recorded only while a native window exists, since only then is the window system
    // expected to report them back.
    if (Handle()->windowHandle()) {
      pendingSizes_.push_back(size);
      if (pendingSizes_.size() > 16) pendingSizes_.erase(pendingSizes_.begin());
    }
    Handle()->resize(width, height);
  }
  canvasWidget_->ResizeImage(width, height);
  Realign();
  // Assignments raise OnResize with Immediate timing and user resizes with Deferrable.
  RaiseResize(!bySystem);
}

// No OnResize is raised while Application->BuildingForm() is true.
void TCustomForm::RaiseResize(bool fromAssignment) {
  if (Application->BuildingForm()) return;
  Application->Dispatch(this, [this] { if (OnResize) OnResize(this); },
                        fromAssignment ? TCallTiming::Immediate : TCallTiming::Deferrable);
}

void TCustomForm::ApplyWindowFlags() {
  Qt::WindowFlags flags = Qt::Window;
  // Any border style other than bsNone keeps the standard frame.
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

// Example: with width_ 320 and the assumed frame, switching to bsNone makes the margins zero, and
// the client width grows from 304 to 320.
void TCustomForm::SetBorderStyle(TFormBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  ApplyWindowFlags();
  // The outer rectangle stays; the client area takes what the frame gave up or needs.
  const Margins frame = FrameMargins();
  ApplyClientSize(std::max(0, width_ - frame.left - frame.right), std::max(0, height_ - frame.top - frame.bottom),
                  SizeOrigin::Assignment);
}

// Returns early only when the stored flag and the widget already agree. The first show fixes
// designClient_ to the client size at that moment, fits the bounds to the work area and moves the
// window before showing it.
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
    designClient_ = {clientWidth_, clientHeight_};
    FitToWorkArea();
    Handle()->move(left_, top_);
  }
  Handle()->show();
  if (first) RaiseResize(false);  // the window system reports the size as it shows the window
}

// Shrinks the outer size to the work area, centres on the whole screen for poScreenCenter (screen
// width 1920, form width 320 gives left 800), then keeps left and top at least at the work area's
// corner. A work area with no extent leaves the bounds alone. left_ and top_ are only stored here,
// and SetVisible moves the window afterwards.
void TCustomForm::FitToWorkArea() {
  const TRect area = Screen->WorkAreaRect();
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const int32_t width = static_cast<int32_t>(std::min<int64_t>(width_, area.Width()));
  const int32_t height = static_cast<int32_t>(std::min<int64_t>(height_, area.Height()));
  if (width != width_ || height != height_) SetBounds(left_, top_, width, height);
  if (position_ == poScreenCenter) {
    left_ = (Screen->Width() - width_) / 2;
    top_ = (Screen->Height() - height_) / 2;
  }
  // The caption bar and the top-left corner stay reachable.
  left_ = std::max(left_, area.Left);
  top_ = std::max(top_, area.Top);
}

// A form ignores any parent it is given.
void TCustomForm::SetParent(TWinControl*) {}

void TCustomForm::Repaint() { canvasWidget_->RepaintAll(); }

// Maps the focused widget in this window back to its control; the result is null when that control
// is not a TWinControl.
TWinControl* TCustomForm::ActiveControl() const {
  return dynamic_cast<TWinControl*>(ControlOf(Handle()->focusWidget()));
}

// Goes through closeEvent, so Hold and the main-form termination apply here as well.
void TCustomForm::Close() { Handle()->close(); }

}  // namespace ondrova::platform
