// TCustomControl: painting through Paint on its own canvas, focus messages, CanFocus
// and SetFocus, defaults.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::ProbeControl;
using test::ShownForm;

// Repaint must call Paint before it returns, on a canvas that is local to the 20x10 control and
// already filled with the control's colour.
TEST_F(ShownForm, RepaintPaintsBeforeReturningOnACanvasOfTheControlsArea) {
  auto* control = Make<ProbeControl>(form.get(), "c", 30, 40, 20, 10);
  control->SetColor(0x112233);
  // Lets pending paints run first, so the count taken below covers only Repaint's own paint.
  Application->ProcessMessages();
  TColor before = -1;
  TRect area;
  control->onPaint = [&](ProbeControl& self) {
    // (19,9) is the control's bottom-right pixel. It is read before anything is drawn, to show the
    // whole area was filled with the colour first.
    before = self.Canvas()->Pixels(19, 9);
    area = self.Canvas()->ClipRect();
    self.Canvas()->Brush()->SetColor(clWhite);
    // Fills exactly one pixel. Form pixel (30,40) turns white, while (31,40) next to it keeps the
    // control's colour.
    self.Canvas()->FillRect({0, 0, 1, 1});
  };
  const int paints = control->paints;
  control->Repaint();
  EXPECT_EQ(control->paints, paints + 1);
  EXPECT_EQ(before, 0x112233) << "the canvas is filled with the control's colour first";
  EXPECT_EQ(area, (TRect{0, 0, 20, 10}));
  EXPECT_EQ(ui_test::WindowPixel(form.get(), 30, 40), clWhite) << "origin at the control's top-left";
  EXPECT_EQ(ui_test::WindowPixel(form.get(), 31, 40), 0x112233);
}

// Only a has OnEnter and OnExit, so events holds a's entries only. Each log holds the focus
// messages its control's WndProc saw, tagged with its name.
TEST_F(ShownForm, FocusChangesReachWndProcAndTheEnterExitEvents) {
  auto* a = Make<ProbeControl>(form.get(), "a", 0, 0, 20, 20);
  auto* b = Make<ProbeControl>(form.get(), "b", 30, 0, 20, 20);
  std::vector<std::string> events;
  a->OnEnter = [&](TObject*) { events.push_back("a:enter"); };
  a->OnExit = [&](TObject*) { events.push_back("a:exit"); };
  a->SetFocus();
  EXPECT_TRUE(a->Focused());
  b->SetFocus();
  EXPECT_TRUE(b->Focused());
  EXPECT_FALSE(a->Focused());
  EXPECT_EQ(a->log, (std::vector<std::string>{"a:focus", "a:unfocus"}));
  EXPECT_EQ(b->log, std::vector<std::string>{"b:focus"});
  EXPECT_EQ(events, (std::vector<std::string>{"a:enter", "a:exit"}));
}

// CanFocus is false when an ancestor is hidden or disabled, or when the control is on no form. In
// that state SetFocus throws EInvalidFocus instead of doing nothing.
TEST_F(ShownForm, CanFocusNeedsAFormAndAVisibleEnabledChain) {
  auto* panel = Make<TPanel>(form.get(), "panel", 0, 0, 100, 100);
  auto* control = Make<ProbeControl>(panel, "c", 0, 0, 20, 20);
  EXPECT_TRUE(control->CanFocus());
  panel->Hide();
  EXPECT_FALSE(control->CanFocus());
  EXPECT_THROW(control->SetFocus(), EInvalidFocus);
  panel->Show();
  panel->SetEnabled(false);
  EXPECT_FALSE(control->CanFocus());
  // The panel is enabled again before the detach, so the last check fails only because the control
  // is on no form.
  panel->SetEnabled(true);
  control->SetParent(nullptr);
  EXPECT_FALSE(control->CanFocus()) << "not on a form";
}

TEST(CustomControl, Defaults) {
  // Built with no owner and no parent, so these are the control's own defaults, with no colour or
  // font inherited from a parent.
  TCustomControl control(nullptr);
  EXPECT_EQ(control.Color(), clWindow);
  EXPECT_TRUE(control.ParentColor());
  EXPECT_FALSE(control.TabStop());
  EXPECT_EQ(control.TabOrder(), -1);
  EXPECT_TRUE(control.Visible());
  EXPECT_EQ(control.Width(), 0);
  EXPECT_EQ(control.Height(), 0);
  EXPECT_EQ(control.Anchors(), akLeft | akTop);
  EXPECT_EQ(control.Align(), alNone);
}

// Setting the accessible role to arButton makes assistive tools see a button with its accessible
// name. Their press action reaches the control as a click, which ProbeControl logs as
// "<name>:click".
TEST(CustomControl, ScreenReadersSeeAButtonByNameThatTheyCanPress) {
  test::ProbeControl control(nullptr);
  control.SetName("btnBegin");
  control.SetAccessibleName("Påbörja simulation");
  control.SetAccessibleRole(arButton);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control.Handle());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Button);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString("Påbörja simulation"));
  ASSERT_NE(accessible->actionInterface(), nullptr);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(control.log, std::vector<std::string>{"btnBegin:click"});
}

// No role is set, yet an edit shows itself as editable text. AccessibleName returns the name it
// was given.
TEST(Edit, ScreenReadersSeeAnEditByName) {
  TEdit edit(nullptr);
  edit.SetAccessibleName("Vågtal min");
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit.Handle());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_EQ(accessible->text(QAccessible::Name), QString("Vågtal min"));
  EXPECT_EQ(edit.AccessibleName(), "Vågtal min");
}

}  // namespace
}  // namespace ondrova::platform
