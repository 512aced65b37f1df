#pragma once
// TControl and TWinControl: the common ground of every control.
//  - Position and size relative to the parent's client area (Left, Top, Width, Height).
//  - Align alClient fills the parent; Anchors with akRight / akBottom keep the distance
//    to the parent's right / bottom edge as it was when the control was last placed
//    (with akLeft as well, the control stretches; without, it moves).
//  - Color and Font follow the parent while ParentColor / ParentFont hold; assigning
//    Color or changing Font turns them off. System colours are resolved when painting.
//  - Tab order: TabOrder sorts the children of a parent (unset = -1, after the others in
//    creation order). Tab / Shift+Tab walk the form's tab stops depth first, wrapping.
//  - Hiding or disabling the control that holds the focus (or a parent of it) leaves the
//    focus with the form itself.
//  - Destroying a control detaches its children; their owner destroys them.
// Properties are getter / setter pairs (Width(), SetWidth(w)); events are public
// std::function members (OnEnter = ...).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Colors.h"
#include "platform/Component.h"
#include "platform/Font.h"
#include "platform/Types.h"

class QWidget;

namespace ondrova::platform {

class TWinControl;
class TCustomForm;

// A window message as WndProc sees it.
struct TMessage {
  uint32_t Msg = 0;
  uintptr_t WParam = 0;
  intptr_t LParam = 0;
  intptr_t Result = 0;
};
inline constexpr uint32_t WM_SETFOCUS = 7;   // the control gained the keyboard focus
inline constexpr uint32_t WM_KILLFOCUS = 8;  // the control lost the keyboard focus

class TControl : public TComponent {
 public:
  ~TControl() override;
  std::string ClassName() const override { return "TControl"; }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int32_t Left() const { return left_; }
  int32_t Top() const { return top_; }
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetLeft(int32_t value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int32_t value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int32_t value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int32_t value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  virtual int32_t ClientWidth() const { return width_; }
  virtual int32_t ClientHeight() const { return height_; }
  virtual void SetClientWidth(int32_t value) { SetWidth(value); }
  virtual void SetClientHeight(int32_t value) { SetHeight(value); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  TAlign Align() const { return align_; }
  void SetAlign(TAlign align);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors anchors);

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  TFont* Font() { return &font_; }
  const TFont* Font() const { return &font_; }
  void SetFont(const TFont& font) { font_.Assign(font); }
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  // Stored only; no tooltips are shown.

  // The name screen readers announce (AT-SPI).
  std::string AccessibleName() const;
  void SetAccessibleName(const std::string& name);

  // Invalidate: paint soon; Repaint: paint now, before returning.
  void Invalidate();
  virtual void Repaint();

  // The form the control lies on (the control itself for a form), or nullptr.
  TCustomForm* GetParentForm() const;

  // The Qt widget behind the control, for this layer and for tests.
  ::QWidget* Handle() const { return widget_; }

 protected:
  // widget: the control's Qt widget, made by the derived class, owned from now on.
  TControl(TComponent* AOwner, ::QWidget* widget);

  // Hooks run after the size, colour or font has changed.
  virtual void Resized() {}
  virtual void ColorChanged() {}
  virtual void FontChanged() {}

  // Changes the bounds without updating the anchor distances (layout by the parent).
  void PlaceBounds(int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight);
  // Called by the parent when its client area changed size.
  void ParentResized();
  // Sets the colour without touching ParentColor.
  void InheritColor(TColor color);
  void ApplyVisibility();
  // Puts the widget where left_ and top_ say, less the parent's scroll position.
  void ApplyGeometry();

  int32_t left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;

 private:
  friend class TWinControl;

  void RememberAnchorDistances();
  bool HoldsFocus() const;
  void LeaveFocusToForm();
  void ApplyPalette();
  void FontWasChanged();

  ::QWidget* widget_;
  TWinControl* parent_ = nullptr;
  bool enabled_ = true;
  TAlign align_ = alNone;
  TAnchors anchors_ = akLeft | akTop;
  int32_t rightDistance_ = 0, bottomDistance_ = 0;
  TColor color_ = clBtnFace;
  bool parentColor_ = true;
  TFont font_;
  bool parentFont_ = true;
  bool inheritingFont_ = false;
};

class TWinControl : public TControl {
 public:
  ~TWinControl() override;
  std::string ClassName() const override { return "TWinControl"; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(index); }

  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool value) { tabStop_ = value; }
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int value) { tabOrder_ = value; }

  // This control's widget has the keyboard focus.
  bool Focused() const;
  // On a form, and it and every parent up to the form visible and enabled.
  virtual bool CanFocus() const;
  // Makes the control the form's focused control; EInvalidFocus when it cannot be.
  void SetFocus();

  // Whether the control keeps the arrow keys (edits) or leaves them to focus
  // navigation (custom controls: SelectNext among the siblings).
  virtual bool WantsArrowKeys() const { return true; }

  // Every message of the control passes here; this layer sends WM_SETFOCUS and
  // WM_KILLFOCUS. The base handling does nothing.
  virtual void WndProc(TMessage& Message);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

  // The children in tab order (TabOrder, then creation order).
  std::vector<TWinControl*> TabOrderedChildren() const;

 protected:
  TWinControl(TComponent* AOwner, ::QWidget* widget);
  void Resized() override { AlignControls(); }
  void ColorChanged() override;
  void FontChanged() override;
  void AlignControls();

  // Scrolling, for a parent that scrolls its children (a form smaller than its design
  // size): the area children are aligned and anchored in, and how far it is scrolled.
  // Without scrolling these are the client area and (0, 0).
  virtual TSize AlignArea() const { return {ClientWidth(), ClientHeight()}; }
  virtual TPoint ScrollPosition() const { return {0, 0}; }
  // A child was shown or hidden.
  virtual void ChildVisibilityChanged() {}
  // Places every child's widget again, after the scroll position moved.
  void ApplyChildGeometry();
  // The widget gained or lost the focus, for the given Qt::FocusReason.
  void FocusMoved(bool gained, int reason);

 private:
  friend class TControl;

  std::vector<TControl*> controls_;
  bool tabStop_ = false;
  int tabOrder_ = -1;
};

// Moves the focus to the previous / next control of current's parent in tab order,
// regardless of TabStop, wrapping around; controls that cannot take the focus are
// passed over. Returns whether the focus moved.
bool SelectNext(TWinControl* current, bool forward);

// Moves the focus to the previous / next tab stop of the form, depth first through
// its containers, wrapping around. current may be nullptr.
bool SelectNextTabStop(TCustomForm* form, TWinControl* current, bool forward);

}  // namespace ondrova::platform
