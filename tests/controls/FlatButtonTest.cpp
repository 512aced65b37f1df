// The flat button: its three looks pixel by pixel, the caption's place, repaints only
// on real changes, and the click and focus rules through real mouse and key events.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "controls/FlatButton.h"
#include "platform/Platform.h"
#include "platform/testing/TestInput.h"

namespace ondrova::controls {
namespace {

using namespace ondrova::platform;

// Every SetUp button gets this size, and the Looks tests walk exactly kW by kH pixels. Both
// numbers are odd, so the halves in the caption centring drop a pixel: 129 div 2 is 64.
constexpr int32_t kW = 129;  // the panel's button size
constexpr int32_t kH = 33;

// A button that counts its paints.
class CountingButton : public TFlatButton {
 public:
  using TFlatButton::TFlatButton;
  // Raised on each Paint before the base class draws. Tests read the paints an action causes as
  // the difference before and after it.
  int paints = 0;

 protected:
  // Calling the base Paint keeps the drawn pixels the same as a plain TFlatButton's, so the pixel
  // tests on this subclass check the real drawing.
  void Paint() override {
    ++paints;
    TFlatButton::Paint();
  }
};

class FlatButtonTest : public testing::Test {
 protected:
  // Builds a 400 by 200 black form with an edit below the button, so the focus has somewhere else
  // to go. ShowActive must succeed, because every focus check depends on an active form.
  // ProcessMessages lets pending show and paint work finish before a test starts.
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetClientWidth(400);
    form->SetClientHeight(200);
    form->SetColor(clBlack);
    edit = Make<TEdit>("edit", 10, 150, 100, 24);
    button = Make<CountingButton>("button", 10, 10, kW, kH);
    ASSERT_TRUE(ui_test::ShowActive(form.get()));
    Application->ProcessMessages();
  }
  // Make keeps only raw pointers and hands the form to each control's constructor, so no control
  // is deleted here directly. Messages are drained after the reset, before the next test builds
  // its form.
  void TearDown() override {
    form.reset();
    Application->ProcessMessages();
  }

  // Hands the form to the constructor and sets it as parent, then names and places the control.
  // The name is what the Arrows test prints when a focus check fails.
  template <class T>
  T* Make(const std::string& name, int32_t left, int32_t top, int32_t width, int32_t height) {
    auto* control = new T(form.get());
    control->SetName(name);
    control->SetParent(form.get());
    control->SetBounds(left, top, width, height);
    return control;
  }

  // Reads the button's own canvas, so coordinates are the button's: (0, 0) is its top-left outline
  // pixel.
  TColor Pixel(int32_t x, int32_t y) { return button->Canvas()->Pixels(x, y); }

  std::unique_ptr<TForm> form;
  TEdit* edit = nullptr;
  CountingButton* button = nullptr;
};

// A control made with no owner shows the plain defaults; the SetUp button is compared last to show
// ParentColor at work on the black form.
TEST_F(FlatButtonTest, StartsUpAsTheControlsDefaultsSay) {
  TFlatButton fresh(nullptr);
  EXPECT_EQ(fresh.Caption(), "");
  EXPECT_FALSE(fresh.Down());
  EXPECT_FALSE(fresh.ClickFocus());
  EXPECT_FALSE(fresh.TabStop());
  EXPECT_EQ(fresh.Color(), clWindow);
  EXPECT_TRUE(fresh.ParentColor());
  // On the black form it takes the form's colour.
  EXPECT_EQ(button->Color(), clBlack);
}

// ---- Looks ---------------------------------------------------------------------------

struct Look {
  const char* name;
  TColor color;
  bool down;
  bool focused;
  // Differs from color when the down or focused look replaces it, or when a system colour is
  // painted as its real colour.
  TColor fill;  // as painted
  TColor ink;   // outline and text
};
// gtest finds this PrintTo by argument lookup and prints the row's name, not raw bytes, in failure
// messages.
void PrintTo(const Look& c, std::ostream* os) { *os << c.name; }

class Looks : public FlatButtonTest, public testing::WithParamInterface<Look> {
 protected:
  // Sets colour, down state and focus, then drains messages so the focus change has repainted
  // before pixels are read. A failing ASSERT only returns from Arrange, so the calling test still
  // runs and reports pixel failures too.
  void Arrange() {
    const Look& look = GetParam();
    button->SetColor(look.color);
    button->SetDown(look.down);
    if (look.focused) button->SetFocus();
    Application->ProcessMessages();
    ASSERT_EQ(button->Focused(), look.focused);
  }
};

// With no caption every pixel is known: outline, fill and the dotted focus outline.
TEST_P(Looks, PaintEveryPixelOfAnEmptyButton) {
  Arrange();
  const Look& look = GetParam();
  // Every mismatch is counted, but only the first five are reported so one wrong look does not
  // flood the log. The final check still fails on the total.
  int wrong = 0;
  for (int32_t y = 0; y < kH; ++y) {
    for (int32_t x = 0; x < kW; ++x) {
      const bool outline = x == 0 || y == 0 || x == kW - 1 || y == kH - 1;
      // The focus outline is a rectangle inset by 4. With kW 129 and kH 33 its columns are 4 and
      // 123 and its rows are 4 and 27, each spanning 4 to size minus 6 inclusive.
      const bool onFocusOutline = (x == 4 || x == kW - 6) ? (y >= 4 && y <= kH - 6)
                                  : (y == 4 || y == kH - 6) ? (x >= 4 && x <= kW - 6)
                                                            : false;
      TColor expected = outline ? look.ink : look.fill;
      // Only pixels with an even x + y are dotted: (4, 4) is, (5, 4) is not. XOR with 0xFFFFFF
      // inverts all three channels, so the Focused row's 0x666666 becomes 0x999999.
      if (look.focused && onFocusOutline && (x + y) % 2 == 0) expected = look.fill ^ 0xFFFFFF;
      // The counter only rises on a mismatch, because && skips its right side when the pixel is
      // right.
      if (Pixel(x, y) != expected && ++wrong <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << Pixel(x, y) << ", expected "
                      << expected;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
}

// The caption is written in the outline's colour. Its edges are smoothed, so every
// pixel of the text lies between the fill and the ink, channel by channel, and the
// strokes come at least halfway to the ink.
TEST_P(Looks, WriteTheCaptionInTheOutlineColour) {
  Arrange();
  const Look& look = GetParam();
  button->SetCaption("HHHH");
  // Inclusive in either order, since the ink may be lighter or darker than the fill.
  auto between = [](int channel, int a, int b) { return channel >= std::min(a, b) && channel <= std::max(a, b); };
  auto channels = [](TColor c) { return std::array<int, 3>{GetRValue(c), GetGValue(c), GetBValue(c)}; };
  const auto fill = channels(look.fill);
  const auto ink = channels(look.ink);
  int outside = 0, strong = 0;
  // Starts at 6 and stops before size minus 6, so the focus outline at 4 and at size minus 6 is
  // never taken for text.
  for (int32_t y = 6; y < kH - 6; ++y) {
    for (int32_t x = 6; x < kW - 6; ++x) {
      const auto p = channels(Pixel(x, y));
      bool near = true;
      for (int i = 0; i < 3; ++i) {
        outside += !between(p[i], fill[i], ink[i]);
        // near holds when the pixel is at least as close to the ink as to the fill in every
        // channel.
        near = near && std::abs(p[i] - ink[i]) <= std::abs(p[i] - fill[i]);
      }
      // When fill equals ink, as in the ClWindow row, every pixel is near. Such rows add nothing
      // here, and the stroke check below is skipped for them.
      strong += near && look.fill != look.ink;
    }
  }
  EXPECT_EQ(outside, 0);
  if (look.fill != look.ink) {
    // More than ten strong pixels shows that a caption was drawn at all, not only that nothing
    // left the range.
    EXPECT_GT(strong, 10);
  }
}

// The lambda names each case after its row, so names must stay unique and usable as test names.
// Both Down rows expect the same fill and black ink whatever the colour set.
INSTANTIATE_TEST_SUITE_P(
    Table, Looks,
    testing::Values(
        // The mean of the stored bytes decides: 127 is dark, 128 is light.
        Look{"Grey127", RGB(127, 127, 127), false, false, RGB(127, 127, 127), clWhite},
        Look{"Gray128", clGray, false, false, clGray, clBlack},
        Look{"UnevenBytesMean128", RGB(255, 129, 0), false, false, RGB(255, 129, 0), clBlack},
        // 383 / 3 is 127 and some: the remainder is dropped.
        Look{"UnevenBytesSum383", RGB(255, 128, 0), false, false, RGB(255, 128, 0), clWhite},
        Look{"Black", clBlack, false, false, clBlack, clWhite},
        // A system colour counts by its stored bytes: clWindow is $FF000005, mean 1,
        // so white on the white it paints.
        Look{"ClWindow", clWindow, false, false, clWhite, clWhite},
        Look{"Focused", clSilver, false, true, 0x666666, clWhite},
        Look{"Down", clBlack, true, false, 0x89D3FF, clBlack},
        Look{"DownAndFocused", clBlack, true, true, 0x89D3FF, clBlack}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Caption placement -----------------------------------------------------------------

struct Placement {
  const char* name;
  int32_t width, height;
  const char* caption;
};
void PrintTo(const Placement& c, std::ostream* os) { *os << c.name; }

// Reuses the SetUp button and only changes its size and caption.
class Captions : public FlatButtonTest, public testing::WithParamInterface<Placement> {};

// The inside of the button equals the caption written alone at
// ((W div 2) - (TextWidth div 2), (H div 2) - (TextHeight div 2)).
TEST_P(Captions, AreCentredWithIntegerHalves) {
  const Placement& p = GetParam();
  button->SetBounds(10, 10, p.width, p.height);
  // Black gives white ink, as the Black look row says, so the reference below writes white on
  // black.
  button->SetColor(clBlack);
  button->SetCaption(p.caption);
  // Forces a paint now, so the pixels reflect the new size and caption.
  button->Repaint();

  TBitmap expected;
  expected.SetSize(p.width, p.height);
  TCanvas& canvas = *expected.Canvas();
  canvas.Brush()->SetColor(clBlack);
  canvas.FillRect(Rect(0, 0, p.width, p.height));
  // Copies the button's font, because exact pixel equality needs the same glyphs and smoothing.
  canvas.Font()->Assign(*button->Font());
  canvas.Font()->SetColor(clWhite);
  // Each half is truncated on its own. If the text were 51 pixels wide in a 128 button, x would be
  // 64 - 25 = 39, where (128 - 51) div 2 would give 38. Text wider than the button gives a
  // negative x.
  const int32_t x = p.width / 2 - canvas.TextWidth(p.caption) / 2;
  const int32_t y = p.height / 2 - canvas.TextHeight(p.caption) / 2;
  canvas.TextOut(x, y, p.caption);

  int differing = 0, lit = 0;
  // Skips the one-pixel border, because the reference bitmap has no outline.
  for (int32_t row = 1; row < p.height - 1; ++row) {
    for (int32_t col = 1; col < p.width - 1; ++col) {
      differing += Pixel(col, row) != canvas.Pixels(col, row);
      lit += Pixel(col, row) != clBlack;
    }
  }
  EXPECT_EQ(differing, 0);
  // Guards against both images being blank, which would make them equal trivially.
  EXPECT_GT(lit, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Captions,
                         testing::Values(Placement{"PanelButton", kW, kH, "Påbörja simulation"},
                                         Placement{"EvenSize", 128, 32, "Avsluta"},
                                         Placement{"OddText", 101, 27, "Linjär"},
                                         // Wider than the button: still centred, cut at both sides.
                                         Placement{"WiderThanTheButton", 40, 20, "Påbörja simulation"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Repaints --------------------------------------------------------------------------

TEST_F(FlatButtonTest, RepaintsAtOnceOnlyWhenDownOrCaptionChange) {
  struct Step {
    const char* what;
    std::function<void()> act;
    int paints;
  };
  // Paints are counted without draining messages, so only repaints done at once count. Steps share
  // one button in order, and the "again" and "same" steps rely on the step before.
  const std::vector<Step> steps = {
      {"Down true", [&] { button->SetDown(true); }, 1},
      {"Down true again", [&] { button->SetDown(true); }, 0},
      {"Down false", [&] { button->SetDown(false); }, 1},
      {"Caption new", [&] { button->SetCaption("Linjär"); }, 1},
      {"Caption same", [&] { button->SetCaption("Linjär"); }, 0},
      {"ClickFocus", [&] { button->SetClickFocus(true); }, 0},
  };
  for (const Step& step : steps) {
    const int before = button->paints;
    step.act();
    EXPECT_EQ(button->paints - before, step.paints) << step.what;
  }
  // The down look shows without waiting for the event loop.
  button->SetDown(true);
  // (2, 2) lies inside the outline and off the focus dots, so it shows the fill.
  EXPECT_EQ(Pixel(2, 2), TFlatButton::kDownColor);
}

TEST_F(FlatButtonTest, ANewCaptionIsAlsoTheControlsOwnText) {
  button->SetCaption("Kvadratisk");
  EXPECT_EQ(button->Caption(), "Kvadratisk");
  EXPECT_EQ(button->AccessibleName(), "Kvadratisk");
}

TEST_F(FlatButtonTest, TheFocusedLookComesAndGoesWithTheFocus) {
  button->SetColor(clSilver);
  button->SetFocus();
  Application->ProcessMessages();
  // Focusing the silver button switches its fill, and moving the focus to the edit brings silver
  // back.
  EXPECT_EQ(Pixel(2, 2), 0x666666);
  edit->SetFocus();
  Application->ProcessMessages();
  EXPECT_EQ(Pixel(2, 2), clSilver);
}

// ---- Clicks ------------------------------------------------------------------------------

struct Gesture {
  const char* name;
  bool clickFocus;
  // Mouse rows start with the edit focused, so taking the focus is visible. Key rows start with
  // the button focused.
  bool buttonFocusedFirst;  // otherwise the edit has the focus
  std::function<void(TControl*)> perform;
  int clicks;
  bool buttonFocusedAfter;
};
void PrintTo(const Gesture& c, std::ostream* os) { *os << c.name; }

class Gestures : public FlatButtonTest, public testing::WithParamInterface<Gesture> {};

TEST_P(Gestures, ClickAsTheRulesSay) {
  const Gesture& g = GetParam();
  int clicks = 0;
  // Captures the local counter by reference and checks that the click comes from this button.
  button->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, button);
    ++clicks;
  };
  // Set before the focus is placed, so it is in force for the whole gesture.
  button->SetClickFocus(g.clickFocus);
  if (g.buttonFocusedFirst) {
    button->SetFocus();
  } else {
    edit->SetFocus();
  }
  Application->ProcessMessages();
  g.perform(button);
  Application->ProcessMessages();
  EXPECT_EQ(clicks, g.clicks);
  EXPECT_EQ(button->Focused(), g.buttonFocusedAfter);
  // Exactly one of the two controls must hold the focus after every gesture.
  EXPECT_EQ(edit->Focused(), !g.buttonFocusedAfter);
}

// One press, then two more with the last argument true. The held-down rows expect all three to
// click.
void Repeat(TControl* c, uint16_t key) {
  ui_test::KeyPress(c, key);
  ui_test::KeyPress(c, key, 0, true);
  ui_test::KeyPress(c, key, 0, true);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Gestures,
    testing::Values(
        Gesture{"Click", false, false, [](TControl* c) { ui_test::MouseClick(c, 60, 16); }, 1, false},
        Gesture{"ClickTakesTheFocusWhenAsked", true, false, [](TControl* c) { ui_test::MouseClick(c, 60, 16); },
                1, true},
        Gesture{"DoubleClickClicksOnce", false, false,
                [](TControl* c) { ui_test::MouseDoubleClick(c, 60, 16); }, 1, false},
        Gesture{"RightButton", false, false, [](TControl* c) { ui_test::MouseClick(c, 60, 16, mbRight); }, 0,
                false},
        Gesture{"RightButtonTakesTheFocusWhenAsked", true, false,
                [](TControl* c) { ui_test::MouseClick(c, 60, 16, mbRight); }, 0, true},
        Gesture{"ReleasedOutside", false, false,
                [](TControl* c) {
                  // Pressed at (60, 16) inside the button and released 20 pixels right of its
                  // edge, which must not click.
                  ui_test::MousePress(c, 60, 16);
                  ui_test::MouseRelease(c, kW + 20, 16);
                },
                0, false},
        Gesture{"Space", false, true, [](TControl* c) { ui_test::KeyClick(c, VK_SPACE); }, 1, true},
        Gesture{"Return", false, true, [](TControl* c) { ui_test::KeyClick(c, VK_RETURN); }, 1, true},
        Gesture{"ShiftReturn", false, true, [](TControl* c) { ui_test::KeyClick(c, VK_RETURN, ssShift); }, 1,
                true},
        Gesture{"SpaceHeldDown", false, true, [](TControl* c) { Repeat(c, VK_SPACE); }, 3, true},
        Gesture{"ReturnHeldDown", false, true, [](TControl* c) { Repeat(c, VK_RETURN); }, 3, true},
        Gesture{"OtherKey", false, true, [](TControl* c) { ui_test::KeyClick(c, 'A'); }, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FlatButtonTest, OnKeyDownDecidesWhichKeyClicks) {
  int clicks = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  // The key is passed by reference: set to 0 it is swallowed, set to VK_RETURN it clicks. The 'A'
  // test comes second, so a swallowed space cannot match it.
  button->OnKeyDown = [](TObject*, uint16_t& key, TShiftState) {
    if (key == VK_SPACE) key = 0;          // swallowed
    if (key == 'A') key = VK_RETURN;       // turned into a click
  };
  button->SetFocus();
  ui_test::KeyClick(button, VK_SPACE);
  EXPECT_EQ(clicks, 0);
  ui_test::KeyClick(button, 'A');
  EXPECT_EQ(clicks, 1);
}

// No OnClick is assigned; pressing space must leave the button working and focused.
TEST_F(FlatButtonTest, SpaceWithoutOnClickIsHarmless) {
  button->SetFocus();
  ui_test::KeyClick(button, VK_SPACE);
  EXPECT_TRUE(button->Focused());
}

// ---- Arrow keys ------------------------------------------------------------------------

struct Arrow {
  const char* name;
  // from and to index the vector of controls built inside the test.
  int from;  // index into the tab order below
  uint16_t key;
  int to;
};
void PrintTo(const Arrow& c, std::ostream* os) { *os << c.name; }

class Arrows : public FlatButtonTest, public testing::WithParamInterface<Arrow> {};

// Tab order: edit, first, second (not a tab stop), last.
TEST_P(Arrows, MoveTheFocusAlongTheTabOrder) {
  auto* first = Make<TFlatButton>("first", 150, 10, 60, 20);
  auto* second = Make<TFlatButton>("second", 150, 40, 60, 20);
  auto* last = Make<TFlatButton>("last", 150, 70, 60, 20);
  // Creation order differs from the tab order on purpose.
  button->SetTabOrder(10);
  edit->SetTabOrder(0);
  first->SetTabOrder(1);
  second->SetTabOrder(2);
  last->SetTabOrder(3);
  // second keeps the default TabStop of false, yet RightToANonTabStop expects the arrows to reach
  // it.
  first->SetTabStop(true);
  last->SetTabStop(true);
  const std::vector<TWinControl*> order = {edit, first, second, last, button};

  int clicks = 0;
  for (TWinControl* c : order) {
    // The edit fails the cast and gets no handler; no button may click, since arrows only move the
    // focus.
    if (auto* b = dynamic_cast<TFlatButton*>(c)) b->OnClick = [&](TObject*) { ++clicks; };
  }
  order[GetParam().from]->SetFocus();
  Application->ProcessMessages();
  ui_test::KeyClick(nullptr, GetParam().key);
  Application->ProcessMessages();
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Exactly the target control is focused, and every other control in the list is not.
    EXPECT_EQ(order[i]->Focused(), static_cast<int>(i) == GetParam().to) << order[i]->Name();
  }
  EXPECT_EQ(clicks, 0);
}

// DownWrapsPastTheEnd starts on the SetUp button, last in the order, and expects the focus to wrap
// to the edit at index 0.
INSTANTIATE_TEST_SUITE_P(Table, Arrows,
                         testing::Values(Arrow{"RightToANonTabStop", 1, VK_RIGHT, 2},
                                         Arrow{"DownToNext", 2, VK_DOWN, 3},
                                         Arrow{"LeftToPrevious", 3, VK_LEFT, 2},
                                         Arrow{"UpIntoTheEdit", 1, VK_UP, 0},
                                         Arrow{"DownWrapsPastTheEnd", 4, VK_DOWN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrova::controls
