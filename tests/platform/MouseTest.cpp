// Mouse rules of a custom control: release inside clicks, outside not; a double-click
// clicks once; the right button never clicks; a press leaves the focus alone. A panel's
// OnDblClick belongs to its own background.

#include <gtest/gtest.h>

#include <functional>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::ProbeControl;
using test::ShownForm;

// One table row: a test name, the input sequence played on an 80 x 30 control, and the exact log
// the ProbeControl must record, each press as "b:down" plus the button number, with "d" when the
// press carries ssDouble.
struct Gesture {
  const char* name;
  std::function<void(TControl*)> perform;  // on a 80 x 30 control
  std::vector<std::string> log;
};

class MouseGestures : public ShownForm, public testing::WithParamInterface<Gesture> {};

// Each row gets a fresh control at (20, 20) in the shown form. OnClick only checks that the sender
// is the control; the log comparison fixes both the order and the number of events.
TEST_P(MouseGestures, FollowTheClickRules) {
  auto* button = Make<ProbeControl>(form.get(), "b", 20, 20, 80, 30);
  int clicks = 0;
  button->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  };
  GetParam().perform(button);
  EXPECT_EQ(button->log, GetParam().log);
}

// Left clicks log down0 then click; right presses log down1 and never a click. A double-click logs
// a single click, followed by a flagged press and dblclick.
INSTANTIATE_TEST_SUITE_P(
    Table, MouseGestures,
    testing::Values(
        Gesture{"ClickInside", [](TControl* c) { ui_test::MouseClick(c, 40, 15); }, {"b:down0", "b:click"}},
        Gesture{"ReleaseOutside",
                [](TControl* c) {
                  ui_test::MousePress(c, 40, 15);
                  // x = 120 lies beyond the control's 80-pixel width, so this release is outside
                  // and must produce no click.
                  ui_test::MouseRelease(c, 120, 15);  // the press captured the mouse
                },
                {"b:down0"}},
        Gesture{"ReleaseOnTheLastPixel",
                [](TControl* c) {
                  ui_test::MousePress(c, 40, 15);
                  // Coordinates run 0..79 by 0..29, so (79, 29) is the last pixel inside and still
                  // clicks.
                  ui_test::MouseRelease(c, 79, 29);
                },
                {"b:down0", "b:click"}},
        Gesture{"DoubleClick", [](TControl* c) { ui_test::MouseDoubleClick(c, 40, 15); },
                {"b:down0", "b:click", "b:down0d", "b:dblclick"}},
        Gesture{"RightClick", [](TControl* c) { ui_test::MouseClick(c, 40, 15, mbRight); }, {"b:down1"}},
        Gesture{"RightDoubleClick", [](TControl* c) { ui_test::MouseDoubleClick(c, 40, 15, mbRight); },
                {"b:down1", "b:down1d"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShownForm, APressLeavesTheKeyboardFocusWhereItWas) {
  auto* edit = Make<TEdit>(form.get(), "edit", 10, 100, 100, 24);
  auto* button = Make<ProbeControl>(form.get(), "b", 20, 20, 80, 30);
  edit->SetFocus();
  ui_test::MouseClick(button, 40, 15);
  EXPECT_TRUE(edit->Focused());
  EXPECT_FALSE(button->Focused());
}

TEST_F(ShownForm, MouseDownCanTakeTheFocusWithSetFocus) {
  auto* edit = Make<TEdit>(form.get(), "edit", 10, 100, 100, 24);
  auto* button = Make<ProbeControl>(form.get(), "b", 20, 20, 80, 30);
  // OnMouseDown fires for any button. CanFocus guards the SetFocus call, so only the handler moves
  // focus.
  button->OnMouseDown = [button](TObject*, TMouseButton, TShiftState, int32_t, int32_t) {
    if (button->CanFocus()) button->SetFocus();
  };
  edit->SetFocus();
  // The right button is used so that any focus change comes from the handler and not from a click.
  ui_test::MouseClick(button, 40, 15, mbRight);
  EXPECT_TRUE(button->Focused());
}

// The panel covers the whole 400 x 300 client area, so every point of it outside the label and the
// button is panel background.
class PanelDoubleClicks : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    panel = Make<TPanel>(form.get(), "panel", 0, 0, 400, 300);
    panel->OnDblClick = [this](TObject* sender) {
      EXPECT_EQ(sender, panel);
      ++panelDoubleClicks;
    };
    label = Make<TLabel>(panel, "label", 100, 100, 60, 20);
    label->SetCaption("Vågtal:");
    button = Make<ProbeControl>(panel, "b", 200, 100, 80, 30);
  }
  TPanel* panel = nullptr;
  TLabel* label = nullptr;
  ProbeControl* button = nullptr;
  int panelDoubleClicks = 0;
};

TEST_F(PanelDoubleClicks, OnTheBackgroundReachThePanel) {
  // (20, 250) misses both children: the label spans x 100..159 and the button y 100..129.
  ui_test::MouseDoubleClick(panel, 20, 250);
  EXPECT_EQ(panelDoubleClicks, 1);
}

TEST_F(PanelDoubleClicks, OnAChildBelongToTheChild) {
  ui_test::MouseDoubleClick(label, 5, 5);
  ui_test::MouseDoubleClick(button, 5, 5);
  // A double-click on the label reaches the panel no more than one on the button does.
  EXPECT_EQ(panelDoubleClicks, 0);
  // ProbeControl's DblClick override only logs, so the button's entry proves it took the
  // double-click.
  EXPECT_EQ(button->log.back(), "b:dblclick");
}

}  // namespace
}  // namespace ondrova::platform
