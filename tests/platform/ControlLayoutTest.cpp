// Layout and inheritance: alClient, anchors, parent colour and font, label sizes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <QWidget>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

// Holds a control's left, top, width and height. The defaulted == lets EXPECT_EQ compare a whole
// placement in one step.
struct Place {
  int left, top, width, height;
  bool operator==(const Place&) const = default;
};
// Reads a placement from the control's accessors, so every check sees the geometry the control
// reports at that moment.
Place PlaceOf(const TControl& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }
// Lets gtest print a failed placement as "left,top WxH" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << p.left << "," << p.top << " " << p.width << "x" << p.height;
}

// Fixture with a borderless 1126x620 form whose client area equals its outer size, and an alClient
// panel that every test builds on.
class Layout : public testing::Test {
 protected:
  // SetBorderStyle(bsNone) comes before SetBounds, so the 1126x620 bounds are the client size and
  // the panel can fill exactly that.
  void SetUp() override {
    form.SetBorderStyle(bsNone);
    form.SetBounds(0, 0, 1126, 620);
    panel = new TPanel(&form);
    panel->SetParent(&form);
    panel->SetAlign(alClient);
  }
  TForm form{nullptr};
  TPanel* panel = nullptr;
};

TEST_F(Layout, AClientAlignedPanelFillsTheFormAndFollowsIt) {
  EXPECT_EQ(PlaceOf(*panel), (Place{0, 0, 1126, 620}));
  form.SetWidth(800);
  EXPECT_EQ(PlaceOf(*panel), (Place{0, 0, 800, 620}));
  // The frame is 8 on the left, 28 on top, 8 on the right and 8 on the bottom, so the outer
  // 800x620 leaves a client area of 784x584 for the panel.
  form.SetBorderStyle(bsSizeable);  // the frame takes its share of the outer size
  EXPECT_EQ(PlaceOf(*panel), (Place{0, 0, 800 - 16, 620 - 36}));
}

struct AnchorCase {
  const char* name;
  TAnchors anchors;
  // The panel grows by 1920 - 1126 = 794 across and 1080 - 620 = 460 down. A label anchored to an
  // edge keeps its distance to it: 13 on the right (1126 - 1113) and 28 at the bottom (620 - 592).
  Place after;  // placed at 904,576 209x16 on 1126x620, panel grown to 1920x1080
};

class Anchoring : public Layout, public testing::WithParamInterface<AnchorCase> {};

TEST_P(Anchoring, KeepsTheDistancesToTheAnchoredEdges) {
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  // AutoSize is turned off so that SetBounds alone sets the label's size and the caption cannot
  // change it.
  label->SetAutoSize(false);
  label->SetBounds(904, 576, 209, 16);
  label->SetAnchors(GetParam().anchors);
  // The panel is alClient, so resizing the form resizes the panel, and the label's anchors then
  // act on that change.
  form.SetBounds(0, 0, 1920, 1080);
  EXPECT_EQ(PlaceOf(*label), GetParam().after);
  // Going back to the first size must restore the first placement exactly. This shows the
  // distances are kept as they were set, not recomputed from rounded intermediate results.
  form.SetBounds(0, 0, 1126, 620);
  EXPECT_EQ(PlaceOf(*label), (Place{904, 576, 209, 16})) << "and back";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Anchoring,
    testing::Values(AnchorCase{"LeftTop", akLeft | akTop, {904, 576, 209, 16}},
                    AnchorCase{"RightBottom", akRight | akBottom, {904 + 794, 576 + 460, 209, 16}},
                    AnchorCase{"LeftTopRight", akLeft | akTop | akRight, {904, 576, 209 + 794, 16}},
                    AnchorCase{"AllFour", akLeft | akTop | akRight | akBottom, {904, 576, 209 + 794, 16 + 460}}),
    [](const auto& info) { return std::string(info.param.name); });

// The label starts at left 10 with width 100, so its right edge is 1016 from the right of the 1126
// panel. At width 50 that gives 50 - 10 - 1016 < 0, which is held at 0. Restoring 1126 must bring
// back 100, because the kept distance stays 1016.
TEST_F(Layout, AShrinkingParentDoesNotLoseTheAnchorDistance) {
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  label->SetAutoSize(false);
  label->SetBounds(10, 10, 100, 16);
  label->SetAnchors(akLeft | akTop | akRight);
  form.SetWidth(50);  // narrower than the label's place: width clamps at 0
  EXPECT_EQ(label->Width(), 0);
  form.SetWidth(1126);
  EXPECT_EQ(label->Width(), 100);
}

TEST_F(Layout, ChildrenTakeTheParentsColourUntilGivenTheirOwn) {
  auto* button = new TCustomControl(&form);
  // With no parent yet, the control shows its own default colour.
  EXPECT_EQ(button->Color(), clWindow) << "before it has a parent";
  panel->SetColor(clBlack);
  button->SetParent(panel);
  EXPECT_EQ(button->Color(), clBlack);
  panel->SetColor(clGray);
  EXPECT_EQ(button->Color(), clGray) << "follows a change of the parent";
  // Setting a colour of its own clears ParentColor, so the later change of the panel's colour no
  // longer reaches the button.
  button->SetColor(clWhite);
  EXPECT_FALSE(button->ParentColor());
  panel->SetColor(clBlack);
  EXPECT_EQ(button->Color(), clWhite);
}

TEST_F(Layout, ChildrenTakeTheParentsFontUntilTheirOwnChanges) {
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  TFont white16;
  white16.SetColor(clWhite);
  white16.SetHeight(16);
  // The font is set on the form and must reach the label in two steps, form to panel and panel to
  // label.
  form.SetFont(white16);
  EXPECT_TRUE(panel->Font()->SameAs(white16));
  EXPECT_TRUE(label->Font()->SameAs(white16)) << "through the panel";
  // Changing the label's own font clears ParentFont. From then on the label keeps height 16, while
  // the panel still follows the form's new height of 13.
  label->Font()->SetStyle(fsBold);
  EXPECT_FALSE(label->ParentFont());
  form.Font()->SetHeight(13);
  EXPECT_EQ(label->Font()->Height(), 16);
  EXPECT_EQ(panel->Font()->Height(), 13);
}

struct LabelCase {
  const char* caption;
  int height;
  TFontStyles style;
  // The width and the full line height the label is expected to take for that caption, font height
  // and style.
  int width, fullHeight;  // as laid out at design in the original
};

class LabelAutoSize : public Layout, public testing::WithParamInterface<LabelCase> {};

TEST_P(LabelAutoSize, TakesTheSizeOfItsTextInItsFont) {
  auto* label = new TLabel(&form);
  label->SetParent(panel);
  label->Font()->SetHeight(GetParam().height);
  label->Font()->SetStyle(GetParam().style);
  label->SetCaption(GetParam().caption);
  // Widths follow the face's own advances; the original's renderer differs by a few pixels.
  EXPECT_NEAR(label->Width(), GetParam().width, std::max(2, GetParam().width * 3 / 100)) << GetParam().caption;
  EXPECT_EQ(label->Height(), GetParam().fullHeight);
}

INSTANTIATE_TEST_SUITE_P(
    DesignSizes, LabelAutoSize,
    testing::Values(LabelCase{"Min", 16, 0, 25, 19}, LabelCase{"Vågtal:", 16, 0, 50, 19},
                    LabelCase{"Ange simulationens parametrar.", 16, fsBold, 263, 19},
                    LabelCase{"Periodtid:", 13, 0, 55, 16}, LabelCase{"Inverterad våglängd:", 13, 0, 119, 16}),
    [](const auto& info) {
      // gtest names allow only letters, digits and underscores, so spaces and punctuation are
      // dropped and the font height is added. "Min" at 16 becomes Min16.
      std::string name;
      for (const char* c = info.param.caption; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name + std::to_string(info.param.height);
    });

TEST_F(Layout, HiddenOrDetachedControlsAreNotShown) {
  // The form is shown first, so a child's visibility depends only on its parent chain and its own
  // Visible.
  form.Show();
  auto* child = new TPanel(&form);
  EXPECT_FALSE(child->Handle()->isVisible()) << "no parent yet";
  child->SetParent(panel);
  EXPECT_TRUE(child->Handle()->isVisible());
  child->Hide();
  EXPECT_FALSE(child->Visible());
  EXPECT_FALSE(child->Handle()->isVisible());
  child->Show();
  // Deleting the panel leaves the child with no parent but keeps it alive. The form owns the
  // child, so the form still frees it.
  delete panel;  // the child is detached, not destroyed
  EXPECT_EQ(child->Parent(), nullptr);
  EXPECT_FALSE(child->Handle()->isVisible());
}

}  // namespace
}  // namespace ondrova::platform
