// Keys: key preview with virtual-key codes, Key = 0 keeping a key from the control,
// Tab order among tab stops, arrow keys between siblings.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::ProbeControl;
using test::ShownForm;

// With key preview, the form's OnKeyDown logs each key, keeps its shift state, and sets the key to
// 0 when it equals swallow. The button logs the keys that still reach it, while the edit has no
// handler.
class KeyPreview : public ShownForm {
 protected:
  void SetUp() override {
    ShownForm::SetUp();
    form->SetKeyPreview(true);
    form->OnKeyDown = [this](TObject* sender, uint16_t& key, TShiftState shift) {
      EXPECT_EQ(sender, form.get());
      log.push_back("form:key" + std::to_string(key));
      shifts.push_back({key, shift});
      // Zeroing the key by reference is what keeps it from the focused control.
      if (key == swallow) key = 0;
    };
    button = Make<ProbeControl>(form.get(), "button", 10, 10, 50, 20);
    button->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) { log.push_back("button:key" + std::to_string(key)); };
    edit = Make<TEdit>(form.get(), "edit", 10, 40, 100, 24);
  }
  std::vector<std::string> log;
  std::vector<std::pair<uint16_t, TShiftState>> shifts;  // also the modifier keys' own presses
  // 0xFFFF matches none of the keys these tests send, so by default nothing is swallowed.
  uint16_t swallow = 0xFFFF;
  ProbeControl* button = nullptr;
  TEdit* edit = nullptr;
};

struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  uint16_t virtualKey;
};

class VirtualKeys : public KeyPreview, public testing::WithParamInterface<KeyCase> {};

TEST_P(VirtualKeys, ReachTheFormWithTheirCodes) {
  edit->SetFocus();
  // The Qt key goes to the edit's widget. The form's preview must be the first entry, with the
  // key's virtual code.
  QTest::keyClick(edit->Handle(), GetParam().key, GetParam().modifiers);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front(), "form:key" + std::to_string(GetParam().virtualKey));
}

INSTANTIATE_TEST_SUITE_P(
    Table, VirtualKeys,
    testing::Values(KeyCase{Qt::Key_Escape, {}, 27}, KeyCase{Qt::Key_Pause, {}, 19},
                    KeyCase{Qt::Key_Home, {}, 36}, KeyCase{Qt::Key_Space, {}, 32},
                    KeyCase{Qt::Key_Return, {}, 13}, KeyCase{Qt::Key_Enter, Qt::KeypadModifier, 13},
                    KeyCase{Qt::Key_Left, {}, 37}, KeyCase{Qt::Key_Up, {}, 38},
                    KeyCase{Qt::Key_Right, {}, 39}, KeyCase{Qt::Key_Down, {}, 40},
                    KeyCase{Qt::Key_Tab, {}, 9}, KeyCase{Qt::Key_A, {}, 65}, KeyCase{Qt::Key_Z, {}, 90},
                    KeyCase{Qt::Key_5, {}, 53}, KeyCase{Qt::Key_F1, {}, 112},
                    KeyCase{Qt::Key_Backspace, {}, 8}),
    [](const auto& info) { return "Vk" + std::to_string(info.param.virtualKey) + "_" + std::to_string(info.index); });

TEST_F(KeyPreview, TheFormSeesTheKeyBeforeTheFocusedControl) {
  button->SetFocus();
  ui_test::KeyClick(nullptr, VK_SPACE);
  EXPECT_EQ(log, (std::vector<std::string>{"form:key32", "button:key32"}));
}

TEST_F(KeyPreview, AZeroedKeyGoesNoFurther) {
  // Letter keys come with the upper-case code, so 'A' (65) stops the "a" key, and the edit gets
  // only the "b".
  swallow = 'A';
  edit->SetFocus();
  ui_test::TypeText(nullptr, "ab");
  EXPECT_EQ(edit->Text(), "b");
  button->SetFocus();
  swallow = VK_SPACE;
  log.clear();
  ui_test::KeyClick(nullptr, VK_SPACE);
  EXPECT_EQ(log, std::vector<std::string>{"form:key32"});
}

TEST_F(KeyPreview, HomeStillMovesTheCaretOfAnEdit) {
  edit->SetText("1234");
  edit->SetFocus();
  ui_test::KeyClick(nullptr, VK_HOME);
  // The form previews Home once without zeroing it, and the edit still moves its caret to the
  // start.
  EXPECT_EQ(log, std::vector<std::string>{"form:key36"});
  EXPECT_EQ(static_cast<QLineEdit*>(edit->Handle())->cursorPosition(), 0);
}

TEST_F(KeyPreview, AKeyTheControlDoesNotUseStillReachesTheFormOnlyOnce) {
  // This handler never zeroes a key. Pause, which the edit does not use, must reach the form once,
  // not a second time after the edit passes it back. On the button, Pause goes to the form and
  // then to the button.
  form->OnKeyDown = [this](TObject*, uint16_t& key, TShiftState) { log.push_back("form:key" + std::to_string(key)); };
  edit->SetFocus();
  ui_test::KeyClick(nullptr, VK_PAUSE);
  button->SetFocus();
  ui_test::KeyClick(nullptr, VK_PAUSE);
  EXPECT_EQ(log, (std::vector<std::string>{"form:key19", "form:key19", "button:key19"}));
}

TEST_F(KeyPreview, HidingTheFocusedControlLeavesKeysToTheForm) {
  auto* panel = Make<TPanel>(form.get(), "panel", 0, 100, 200, 100);
  auto* inner = Make<TEdit>(panel, "inner", 10, 10, 100, 24);
  inner->SetFocus();
  // Hiding the panel takes focus away from its edit and leaves the form with no active control. A
  // key then reaches only the form's preview.
  panel->Hide();
  EXPECT_EQ(form->ActiveControl(), nullptr);
  ui_test::KeyClick(nullptr, 'A');
  EXPECT_EQ(log, std::vector<std::string>{"form:key65"});
  EXPECT_EQ(inner->Text(), "");
}

TEST_F(KeyPreview, ShiftStateComesAlong) {
  edit->SetFocus();
  ui_test::KeyClick(nullptr, VK_ESCAPE, ssShift);
  ui_test::KeyClick(nullptr, VK_HOME, ssCtrl);
  // shifts also holds the presses of the modifier keys themselves, so the lookup takes the first
  // entry for the given key. 0xFFFF marks a key that was never seen.
  auto shiftOf = [&](uint16_t key) {
    for (auto [k, shift] : shifts)
      if (k == key) return shift;
    return TShiftState{0xFFFF};
  };
  EXPECT_EQ(shiftOf(VK_ESCAPE), ssShift);
  EXPECT_EQ(shiftOf(VK_HOME), ssCtrl);
}

TEST_F(KeyPreview, EveryRepeatOfAHeldKeyIsAKeyDown) {
  button->SetFocus();
  // Every press after the first is sent as an auto-repeat. Each must go through the form and the
  // button like a fresh press.
  for (int i = 0; i < 3; ++i) ui_test::KeyPress(nullptr, VK_RETURN, 0, i > 0);
  EXPECT_EQ(log, (std::vector<std::string>{"form:key13", "button:key13", "form:key13", "button:key13",
                                           "form:key13", "button:key13"}));
}

TEST_F(KeyPreview, WithoutPreviewTheFormHearsNothing) {
  form->SetKeyPreview(false);
  button->SetFocus();
  ui_test::KeyClick(nullptr, VK_SPACE);
  EXPECT_EQ(log, std::vector<std::string>{"button:key32"});
}

// A panel of edits and buttons in a shuffled tab order, as on the parameter panel.
class Navigation : public ShownForm {
 protected:
  // Edits stand at x 10 and buttons at x 200, with y = 10 + 30 * tabOrder, so top-to-bottom order
  // follows tab order. eT, at order 5, is not a tab stop.
  void SetUp() override {
    ShownForm::SetUp();
    panel = Make<TPanel>(form.get(), "panel", 0, 0, 400, 300);
    auto edit = [&](const char* name, int tabOrder, bool tabStop) {
      auto* e = Make<TEdit>(panel, name, 10, 10 + 30 * tabOrder, 80, 24);
      e->SetTabOrder(tabOrder);
      e->SetTabStop(tabStop);
      return e;
    };
    auto button = [&](const char* name, int tabOrder) {
      auto* b = Make<ProbeControl>(panel, name, 200, 10 + 30 * tabOrder, 80, 24);
      b->SetTabOrder(tabOrder);
      b->SetTabStop(true);
      return b;
    };
    // Created out of order on purpose.
    button("btnExit", 4);
    edit("pKMIN", 0, true);
    edit("eT", 5, false);
    button("btnLinear", 2);
    edit("pKMAX", 1, true);
    edit("pProp", 3, true);
  }
  // Returns an empty string when no control is active.
  std::string FocusedName() {
    TWinControl* active = form->ActiveControl();
    return active ? active->Name() : "";
  }
  // Searches the panel's direct children by name and returns nullptr if none has that name.
  TControl* Named(const std::string& name) {
    for (int i = 0; i < panel->ControlCount(); ++i)
      if (panel->Controls(i)->Name() == name) return panel->Controls(i);
    return nullptr;
  }
  TPanel* panel = nullptr;
};

TEST_F(Navigation, TabWalksTheTabStopsInTabOrderAndWraps) {
  static_cast<TWinControl*>(Named("pKMIN"))->SetFocus();
  std::vector<std::string> forward;
  for (int i = 0; i < 6; ++i) {
    ui_test::KeyClick(nullptr, VK_TAB);
    forward.push_back(FocusedName());
  }
  // From pKMIN at order 0, Tab goes 1, 2, 3, 4. It passes over eT at 5, which is not a tab stop,
  // wraps to 0 and then goes to 1.
  EXPECT_EQ(forward, (std::vector<std::string>{"pKMAX", "btnLinear", "pProp", "btnExit", "pKMIN", "pKMAX"}));
  // From pKMAX, Shift+Tab goes back to pKMIN and then wraps. It passes over eT and lands on
  // btnExit.
  ui_test::KeyClick(nullptr, VK_TAB, ssShift);
  ui_test::KeyClick(nullptr, VK_TAB, ssShift);
  EXPECT_EQ(FocusedName(), "btnExit");
}

TEST_F(Navigation, TabPassesOverHiddenAndDisabledControls) {
  // A hidden control and a disabled control are both passed over, so Tab from order 0 reaches
  // order 3.
  Named("pKMAX")->Hide();
  Named("btnLinear")->SetEnabled(false);
  static_cast<TWinControl*>(Named("pKMIN"))->SetFocus();
  ui_test::KeyClick(nullptr, VK_TAB);
  EXPECT_EQ(FocusedName(), "pProp");
}

TEST_F(Navigation, ArrowsOnACustomControlMoveAmongSiblingsRegardlessOfTabStop) {
  // From btnExit at order 4, Right goes to eT at order 5 even though eT is not a tab stop. From
  // btnLinear at order 2, Up gives order 1 and Down gives order 3.
  static_cast<TWinControl*>(Named("btnExit"))->SetFocus();
  ui_test::KeyClick(nullptr, VK_RIGHT);
  EXPECT_EQ(FocusedName(), "eT") << "a field Tab never reaches";
  static_cast<TWinControl*>(Named("btnLinear"))->SetFocus();
  ui_test::KeyClick(nullptr, VK_UP);
  EXPECT_EQ(FocusedName(), "pKMAX");
  static_cast<TWinControl*>(Named("btnLinear"))->SetFocus();
  ui_test::KeyClick(nullptr, VK_DOWN);
  EXPECT_EQ(FocusedName(), "pProp");
  auto* exit = static_cast<ProbeControl*>(Named("btnExit"));
  // This fixture has no key preview. The arrow is used for moving focus, so btnExit's KeyDown
  // never logs key 39.
  EXPECT_EQ(std::count(exit->log.begin(), exit->log.end(), "btnExit:key39"), 0) << "arrows never reach KeyDown";
}

TEST_F(Navigation, EditsKeepTheArrowKeysForTheirCaret) {
  auto* edit = static_cast<TEdit*>(Named("pKMAX"));
  edit->SetText("789");
  edit->SetFocus();
  // Left stays in the edit: focus does not move, and the caret steps back from the end of "789" to
  // 2.
  ui_test::KeyClick(nullptr, VK_LEFT);
  EXPECT_EQ(FocusedName(), "pKMAX");
  EXPECT_EQ(static_cast<QLineEdit*>(edit->Handle())->cursorPosition(), 2);
}

TEST_F(Navigation, SelectNextWrapsAroundTheSiblings) {
  auto* first = static_cast<TWinControl*>(Named("pKMIN"));
  // Going backward from pKMIN at order 0 wraps to eT at order 5, which is not a tab stop. Going
  // forward from there wraps back to pKMIN.
  EXPECT_TRUE(SelectNext(first, false));
  EXPECT_EQ(FocusedName(), "eT");
  EXPECT_TRUE(SelectNext(form->ActiveControl(), true));
  EXPECT_EQ(FocusedName(), "pKMIN");
}

}  // namespace
}  // namespace ondrova::platform
