// Small screens and scales: the first show keeps the window inside the work area; a
// form smaller than its design size scrolls (bars, wheel, focus); the canvas is in
// device pixels, equal to the client area at scale 1. The offscreen screen is 800 x 800.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <cmath>
#include <memory>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::Settle;

TEST(ScreenScale, FractionalScalesPassThrough) {
  EXPECT_EQ(QGuiApplication::highDpiScaleFactorRoundingPolicy(),
            Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

TEST(ScreenScale, AtScaleOneTheCanvasIsTheClientArea) {
  TForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetBounds(0, 0, 321, 123);
  ASSERT_EQ(form.PixelRatio(), 1.0);
  EXPECT_EQ(form.DeviceClientWidth(), 321);
  EXPECT_EQ(form.DeviceClientHeight(), 123);
  EXPECT_EQ(form.Canvas()->ClipRect(), (TRect{0, 0, 321, 123}));
}

// Also run at scales 1.5 and 2 (QT_SCALE_FACTOR, see CMakeLists.txt): the form's canvas
// holds device pixels and reaches the window 1:1, so single-pixel detail stays single.
TEST(DevicePixels, TheFormCanvasReachesTheWindowOneToOne) {
  TForm form(nullptr);
  form.SetBorderStyle(bsNone);
  form.SetColor(clBlack);
  form.SetBounds(0, 0, 200, 100);
  ASSERT_TRUE(ui_test::ShowActive(&form));
  Settle();
  const double ratio = form.PixelRatio();
  RecordProperty("PixelRatio", std::to_string(ratio));
  const int32_t width = static_cast<int32_t>(std::lround(200 * ratio));
  const int32_t height = static_cast<int32_t>(std::lround(100 * ratio));
  EXPECT_EQ(form.DeviceClientWidth(), width);
  EXPECT_EQ(form.DeviceClientHeight(), height);
  EXPECT_EQ(form.Canvas()->ClipRect(), (TRect{0, 0, width, height}));

  // Every other pixel of one row, up to the last column.
  for (int32_t x = 0; x < width; x += 2) form.Canvas()->SetPixels(x, 7, clWhite);
  Application->ProcessMessages();
  int wrong = 0;
  for (int32_t x = 0; x < width; ++x) {
    wrong += ui_test::WindowPixel(&form, x, 7) != (x % 2 == 0 ? clWhite : clBlack);
    wrong += ui_test::WindowPixel(&form, x, 6) != clBlack;
    wrong += ui_test::WindowPixel(&form, x, 8) != clBlack;
  }
  EXPECT_EQ(wrong, 0) << "at pixel ratio " << ratio;
}

struct FitCase {
  const char* name;
  TPosition position;
  int32_t left, top, width, height;
  int32_t expectLeft, expectTop, expectWidth, expectHeight;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class FirstShow : public testing::TestWithParam<FitCase> {};

TEST_P(FirstShow, KeepsTheWindowInsideTheWorkArea) {
  const FitCase& c = GetParam();
  ASSERT_EQ(Screen->WorkAreaRect(), (TRect{0, 0, 800, 800}));
  TForm form(nullptr);
  form.SetPosition(c.position);
  form.SetBounds(c.left, c.top, c.width, c.height);
  form.Show();
  EXPECT_EQ(form.Left(), c.expectLeft);
  EXPECT_EQ(form.Top(), c.expectTop);
  EXPECT_EQ(form.Width(), c.expectWidth);
  EXPECT_EQ(form.Height(), c.expectHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FirstShow,
    testing::Values(
        // Sizes that fit change nothing.
        FitCase{"FitsCentred", poScreenCenter, 5, 5, 300, 200, 250, 300, 300, 200},
        FitCase{"FitsDesigned", poDesigned, 40, 30, 300, 200, 40, 30, 300, 200},
        // The design size of the panel on a smaller screen: fitted, at the corner.
        FitCase{"TooWideCentred", poScreenCenter, 192, 122, 1142, 656, 0, 72, 800, 656},
        FitCase{"TooTallCentred", poScreenCenter, 0, 0, 400, 900, 200, 0, 400, 800},
        // A designed place above or left of the screen is brought onto it.
        FitCase{"OffTheTopLeft", poDesigned, -251, -88, 300, 200, 0, 0, 300, 200}),
    [](const auto& info) { return info.param.name; });

// A window whose panel fills it, designed at 600 x 400 client pixels.
class ScrollingForm : public testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<TForm>(nullptr);
    form->SetBorderStyle(bsNone);
    form->SetBounds(0, 0, 600, 400);
    panel = new TPanel(form.get());
    panel->SetParent(form.get());
    panel->SetAlign(alClient);
    far = new TEdit(form.get());
    far->SetParent(panel);
    far->SetBounds(500, 350, 80, 24);
    near = new TEdit(form.get());
    near->SetParent(panel);
    near->SetBounds(10, 10, 80, 24);
    ASSERT_TRUE(ui_test::ShowActive(form.get()));  // focus changes reach only the active window
    Settle();
  }
  // Where the edit shows inside the form's client area.
  static QRect Shown(TEdit* edit, TForm& form) {
    return QRect(edit->Handle()->mapTo(form.Handle(), QPoint(0, 0)), edit->Handle()->size());
  }
  static bool Inside(const QRect& rect, TSize viewport) {
    return rect.left() >= 0 && rect.top() >= 0 && rect.right() < viewport.cx && rect.bottom() < viewport.cy;
  }

  std::unique_ptr<TForm> form;
  TPanel* panel;
  TEdit* far;
  TEdit* near;
};

TEST_F(ScrollingForm, AtItsDesignSizeNothingScrolls) {
  EXPECT_EQ(form->DesignClientSize(), (TSize{600, 400}));
  EXPECT_EQ(form->ViewportSize(), (TSize{600, 400}));
  EXPECT_EQ(panel->Width(), 600);
  EXPECT_EQ(panel->Height(), 400);
  EXPECT_EQ(panel->Handle()->pos(), QPoint(0, 0));
}

TEST_F(ScrollingForm, SmallerTheAlignedPanelKeepsTheDesignSizeAndScrolls) {
  form->SetBounds(0, 0, 300, 200);
  Settle();
  const TSize viewport = form->ViewportSize();
  EXPECT_LT(viewport.cx, 300) << "a vertical scroll bar takes room";
  EXPECT_LT(viewport.cy, 200) << "a horizontal scroll bar takes room";
  EXPECT_EQ(panel->Width(), 600);
  EXPECT_EQ(panel->Height(), 400);
  EXPECT_EQ(form->ClientWidth(), 300) << "the client area is the window's";
  EXPECT_FALSE(Inside(Shown(far, *form), viewport));

  // Focus on a control out of view scrolls it into view.
  near->SetFocus();
  Settle();
  far->SetFocus();
  Settle();
  ASSERT_TRUE(far->Focused());
  EXPECT_TRUE(Inside(Shown(far, *form), viewport)) << Shown(far, *form).x() << "," << Shown(far, *form).y();
  EXPECT_EQ(far->Left(), 500) << "scrolling moves no control";
  near->SetFocus();
  Settle();
  EXPECT_TRUE(Inside(Shown(near, *form), viewport));

  // Back at the design size, nothing scrolls any more.
  form->SetBounds(0, 0, 600, 400);
  Settle();
  EXPECT_EQ(form->ViewportSize(), (TSize{600, 400}));
  EXPECT_EQ(panel->Handle()->pos(), QPoint(0, 0));
}

TEST_F(ScrollingForm, TheWheelOverAControlScrollsTheForm) {
  form->SetBounds(0, 0, 300, 200);
  Settle();
  const int before = near->Handle()->mapTo(form->Handle(), QPoint(0, 0)).y();
  QWheelEvent down(QPointF(5, 5), near->Handle()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(near->Handle(), &down);
  Settle();
  EXPECT_LT(near->Handle()->mapTo(form->Handle(), QPoint(0, 0)).y(), before);
}

TEST_F(ScrollingForm, WithThePanelHiddenThereIsNothingToScroll) {
  form->SetBounds(0, 0, 300, 200);
  Settle();
  panel->Hide();
  Settle();
  EXPECT_EQ(form->ViewportSize(), (TSize{300, 200}));
  for (QScrollBar* bar : form->Handle()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_FALSE(bar->isVisible());
  }
  panel->Show();
  Settle();
  EXPECT_LT(form->ViewportSize().cx, 300);
}

}  // namespace
}  // namespace ondrova::platform
