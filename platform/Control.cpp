/*
 * Ties each control to its Qt widget. Setters store the value in the control, then push geometry,
 * visibility, palette or font to the widget. A parent's Resized runs AlignControls, and each child
 * recomputes its bounds from alClient or from the anchor distances recorded when it was last
 * placed. Colour and font flow down while ParentColor and ParentFont hold. Tab navigation walks
 * tab-ordered lists cyclically, and focus changes become WndProc messages and OnEnter and OnExit
 * calls.
 */
#include "platform/Control.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>
#include <algorithm>
#include <climits>

#include "platform/Application.h"
#include "platform/Errors.h"
#include "platform/Form.h"
#include "platform/qt/Bridge.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

// Maps a Qt object back to its control through ControlLink; a null pointer or an object that is
// not a link gives nullptr.
TControl* ControlOf(const QObject* object) {
  const auto* link = dynamic_cast<const ControlLink*>(object);
  return link ? link->LinkedControl() : nullptr;
}

// ---- TControl -------------------------------------------------------------------

TControl::TControl(TComponent* AOwner, QWidget* widget) : TComponent(AOwner), widget_(widget) {
  // A reference dynamic_cast throws std::bad_cast when the widget is not a ControlLink.
  dynamic_cast<ControlLink&>(*widget_).Link(this);
  // A click or double-click belongs to the control under the pointer, never to its parent.
  widget_->setAttribute(Qt::WA_NoMousePropagation);
  // Every font change, whether from a setter or from inheritance, runs FontWasChanged.
  font_.OnChange = [this] { FontWasChanged(); };
  widget_->setFont(ToQFont(font_));
  ApplyPalette();
}

TControl::~TControl() {
  font_.OnChange = nullptr;
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  }
  delete widget_;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (!parent_) {
    widget_->setParent(nullptr);
    return;
  }
  parent_->controls_.push_back(this);
  widget_->setParent(parent_->widget_);
  // Applied after the Qt reparent so the new parent's scroll offset is used; alClient then fills
  // the new parent, or the anchor distances are measured against it.
  ApplyGeometry();
  if (parentColor_) InheritColor(parent_->color_);
  if (parentFont_) SetParentFont(true);
  if (align_ == alClient) {
    ParentResized();
  } else {
    RememberAnchorDistances();
  }
  ApplyVisibility();
}

void TControl::SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  PlaceBounds(ALeft, ATop, AWidth, AHeight);
  // With alClient the requested bounds are overridden by the parent's area; otherwise the new
  // bounds become the anchoring reference.
  if (align_ == alClient) {
    ParentResized();
  } else {
    RememberAnchorDistances();
  }
}

void TControl::PlaceBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight) {
  // Example: parent 100 wide, rightDistance_ 20, left 90 with akLeft|akRight gives width -10,
  // clamped to 0 rather than inverted.
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  const bool resized = AWidth != width_ || AHeight != height_;
  // A pure move skips Resized, so the children are not realigned.
  if (!resized && ALeft == left_ && ATop == top_) return;
  left_ = ALeft;
  top_ = ATop;
  width_ = AWidth;
  height_ = AHeight;
  ApplyGeometry();
  if (resized) Resized();
}

void TControl::ApplyGeometry() {
  const TPoint scrolled = parent_ ? parent_->ScrollPosition() : TPoint{0, 0};
  // Left and Top stay unscrolled; only the widget is shifted, e.g. left 300 with scroll X 100 puts
  // the widget at 200.
  widget_->setGeometry(left_ - scrolled.X, top_ - scrolled.Y, width_, height_);
}

void TControl::RememberAnchorDistances() {
  if (!parent_) return;
  const TSize area = parent_->AlignArea();
  // Example: align area 400 wide, left 50, width 100 gives rightDistance_ 250, which ParentResized
  // then holds fixed.
  rightDistance_ = area.cx - (left_ + width_);
  bottomDistance_ = area.cy - (top_ + height_);
}

void TControl::ParentResized() {
  if (!parent_) return;
  const TSize area = parent_->AlignArea();
  const int32_t parentWidth = area.cx;
  const int32_t parentHeight = area.cy;
  if (align_ == alClient) {
    PlaceBounds(0, 0, parentWidth, parentHeight);
    return;
  }
  int32_t left = left_, top = top_, width = width_, height = height_;
  // Example with rightDistance_ 250 and the parent now 500 wide: akLeft|akRight makes width
  // 500-250-50=200; akRight alone makes left 500-250-100=150.
  if (anchors_ & akRight) {
    if (anchors_ & akLeft) {
      width = parentWidth - rightDistance_ - left;
    } else {
      left = parentWidth - rightDistance_ - width;
    }
  }
  if (anchors_ & akBottom) {
    if (anchors_ & akTop) {
      height = parentHeight - bottomDistance_ - top;
    } else {
      top = parentHeight - bottomDistance_ - height;
    }
  }
  // PlaceBounds keeps the distances recorded at the last SetBounds as the reference; SetBounds
  // would re-measure them from these derived bounds.
  PlaceBounds(left, top, width, height);
}

void TControl::SetAlign(TAlign align) {
  align_ = align;
  if (align_ == alClient) {
    ParentResized();
  } else {
    RememberAnchorDistances();
  }
}

void TControl::SetAnchors(TAnchors anchors) {
  anchors_ = anchors;
  RememberAnchorDistances();
}

bool TControl::HoldsFocus() const {
  const QWidget* focus = QApplication::focusWidget();
  // Also true when a descendant widget holds the focus, so hiding a container around the focus
  // counts.
  return focus && (focus == widget_ || widget_->isAncestorOf(focus));
}

void TControl::LeaveFocusToForm() {
  // The focus goes to the form itself, as on the desktop, not on to whatever Qt would
  // pick; keys then reach the form.
  if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == widget_->window()) {
    focus->clearFocus();
  }
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  const bool hadFocus = !visible && HoldsFocus();
  visible_ = visible;
  ApplyVisibility();
  if (hadFocus) LeaveFocusToForm();
  if (parent_) parent_->ChildVisibilityChanged();
}

void TControl::ApplyVisibility() {
  // A control without a parent has no place on the screen.
  widget_->setVisible(visible_ && parent_ != nullptr);
}

void TControl::SetEnabled(bool enabled) {
  const bool hadFocus = !enabled && HoldsFocus();
  enabled_ = enabled;
  widget_->setEnabled(enabled);
  if (hadFocus) LeaveFocusToForm();
}

void TControl::SetColor(TColor color) {
  parentColor_ = false;
  InheritColor(color);
}

void TControl::InheritColor(TColor color) {
  color_ = color;
  ApplyPalette();
  // On a TWinControl, ColorChanged passes the colour to children that still inherit, so the change
  // cascades down the tree.
  ColorChanged();
}

void TControl::SetParentColor(bool value) {
  parentColor_ = value;
  if (value && parent_) InheritColor(parent_->color_);
}

void TControl::SetParentFont(bool value) {
  parentFont_ = value;
  if (value && parent_) {
    // The flag tells FontWasChanged that this Assign is inheritance, so ParentFont stays true; any
    // other font change clears it.
    inheritingFont_ = true;
    font_.Assign(parent_->font_);
    inheritingFont_ = false;
  }
}

void TControl::FontWasChanged() {
  if (!inheritingFont_) parentFont_ = false;
  widget_->setFont(ToQFont(font_));
  ApplyPalette();
  FontChanged();
}

void TControl::ApplyPalette() {
  QPalette palette = widget_->palette();
  const QColor back = ToQColor(color_);
  const QColor text = ToQColor(font_.Color());
  // All three groups are set so the colours stay the same in an inactive window or a disabled
  // control.
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, back);
    palette.setColor(group, QPalette::Base, back);
    palette.setColor(group, QPalette::Button, back);
    palette.setColor(group, QPalette::WindowText, text);
    palette.setColor(group, QPalette::Text, text);
    palette.setColor(group, QPalette::ButtonText, text);
  }
  widget_->setPalette(palette);
  widget_->update();
}

std::string TControl::AccessibleName() const { return FromQString(widget_->accessibleName()); }

void TControl::SetAccessibleName(const std::string& name) { widget_->setAccessibleName(ToQString(name)); }

void TControl::Invalidate() { widget_->update(); }

void TControl::Repaint() { widget_->repaint(); }

TCustomForm* TControl::GetParentForm() const {
  const TControl* top = this;
  while (top->parent_) top = top->parent_;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(top));
}

// ---- TWinControl ----------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner, QWidget* widget) : TControl(AOwner, widget) {}

TWinControl::~TWinControl() {
  // The children outlive this control's widget; their owner destroys them.
  for (TControl* child : controls_) {
    child->parent_ = nullptr;
    child->widget_->setParent(nullptr);
  }
  controls_.clear();
}

void TWinControl::AlignControls() {
  const std::vector<TControl*> children = controls_;
  for (TControl* child : children) child->ParentResized();
}

void TWinControl::ApplyChildGeometry() {
  for (TControl* child : controls_) child->ApplyGeometry();
}

void TWinControl::ColorChanged() {
  for (TControl* child : controls_) {
    if (child->parentColor_) child->InheritColor(Color());
  }
}

void TWinControl::FontChanged() {
  for (TControl* child : controls_) {
    if (child->parentFont_) child->SetParentFont(true);
  }
}

bool TWinControl::Focused() const { return Handle()->hasFocus(); }

bool TWinControl::CanFocus() const {
  const TCustomForm* form = GetParentForm();
  if (!form) return false;
  // Checks this control and each parent up to the form, but not the form itself.
  for (const TControl* control = this; control != form; control = control->Parent()) {
    if (!control->Visible() || !control->Enabled()) return false;
  }
  return true;
}

void TWinControl::SetFocus() {
  if (!CanFocus()) throw EInvalidFocus();
  Handle()->setFocus(Qt::OtherFocusReason);
}

void TWinControl::WndProc(TMessage&) {}

std::vector<TWinControl*> TWinControl::TabOrderedChildren() const {
  std::vector<TWinControl*> result;
  for (TControl* child : controls_) {
    if (auto* win = dynamic_cast<TWinControl*>(child)) result.push_back(win);
  }
  std::stable_sort(result.begin(), result.end(), [](const TWinControl* a, const TWinControl* b) {
    // A negative TabOrder sorts as INT_MAX, and stable_sort keeps creation order among equal keys:
    // orders 2, -1, 0 give 0, 2, -1.
    const int keyA = a->tabOrder_ < 0 ? INT_MAX : a->tabOrder_;
    const int keyB = b->tabOrder_ < 0 ? INT_MAX : b->tabOrder_;
    return keyA < keyB;
  });
  return result;
}

// ---- Focus navigation -----------------------------------------------------------

namespace {

// Starting after current (or at an end when current is not listed), the first entry in
// the given direction that accepts, wrapping around; nullptr when there is none.
template <class Accept>
TWinControl* NextInCycle(const std::vector<TWinControl*>& list, TWinControl* current, bool forward,
                         Accept accept) {
  const auto count = static_cast<std::ptrdiff_t>(list.size());
  if (count == 0) return nullptr;
  const auto found = std::find(list.begin(), list.end(), current);
  // A missing current starts just outside the list, so the first step lands on index 0 forward or
  // count-1 backward.
  std::ptrdiff_t index = found == list.end() ? (forward ? -1 : count) : found - list.begin();
  for (std::ptrdiff_t step = 0; step < count; ++step) {
    // Adding count keeps the result non-negative when stepping back from 0, e.g. count 3: (-1 % 3
    // + 3) % 3 = 2.
    index = ((forward ? index + 1 : index - 1) % count + count) % count;
    TWinControl* candidate = list[static_cast<std::size_t>(index)];
    // count steps visit each slot once; current is never returned, so a list holding only current
    // gives nullptr.
    if (candidate != current && accept(candidate)) return candidate;
  }
  return nullptr;
}

// Each child is listed before its own children, which gives the depth-first tab walk.
void CollectTabOrder(const TWinControl* parent, std::vector<TWinControl*>& out) {
  for (TWinControl* child : parent->TabOrderedChildren()) {
    out.push_back(child);
    CollectTabOrder(child, out);
  }
}

}  // namespace

bool SelectNext(TWinControl* current, bool forward) {
  if (!current || !current->Parent()) return false;
  TWinControl* next = NextInCycle(current->Parent()->TabOrderedChildren(), current, forward,
                                  [](TWinControl* c) { return c->CanFocus(); });
  if (!next) return false;
  next->SetFocus();
  return true;
}

bool SelectNextTabStop(TCustomForm* form, TWinControl* current, bool forward) {
  if (!form) return false;
  std::vector<TWinControl*> order;
  CollectTabOrder(form, order);
  TWinControl* next = NextInCycle(order, current, forward,
                                  [](TWinControl* c) { return c->TabStop() && c->CanFocus(); });
  if (!next) return false;
  next->SetFocus();
  return true;
}

// ---- Focus messages -------------------------------------------------------------

void TWinControl::FocusMoved(bool gained, int reason) {
  // The focus message reaches WndProc for every reason, window activation included; only Enter and
  // Exit are filtered below.
  Application->Dispatch(this, [this, gained] {
    TMessage message{gained ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0, 0};
    WndProc(message);
  });
  // Enter and exit are moves of the focus inside the application, not the
  // application's window gaining or losing the focus.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
  // OnEnter or OnExit is read when the dispatched call runs, not when the focus moved.
  Application->Dispatch(this, [this, gained] {
    const TNotifyEvent& handler = gained ? OnEnter : OnExit;
    if (handler) handler(this);
  });
}

}  // namespace ondrova::platform
