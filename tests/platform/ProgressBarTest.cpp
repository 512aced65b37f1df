// TProgressBar: range errors with the platform's text, clamping, and every position
// painted the moment it is set.

#include <gtest/gtest.h>

#include "WidgetSupport.h"

namespace ondrova::platform {
namespace {

using test::ShownForm;

TEST(ProgressBar, AMaximumBelowTheMinimumIsRefusedWithTheClassName) {
  TProgressBar bar(nullptr);
  try {
    bar.SetMax(-6);
    FAIL() << "no error";
  } catch (const EPlatformError& error) {
    EXPECT_STREQ(error.what(), "TProgressBar property out of range");
  }
  EXPECT_EQ(bar.Max(), 100);
  EXPECT_NO_THROW(bar.SetMax(0));
  EXPECT_THROW(bar.SetMin(1), EPropertyOutOfRange);
}

TEST(ProgressBar, PositionsStayInTheRange) {
  TProgressBar bar(nullptr);
  bar.SetMax(240);
  bar.SetPosition(300);
  EXPECT_EQ(bar.Position(), 240);
  bar.SetPosition(-1);
  EXPECT_EQ(bar.Position(), 0);
  bar.SetPosition(239);
  bar.SetMax(10);
  EXPECT_EQ(bar.Position(), 10);
}

TEST_F(ShownForm, EachNewPositionIsPaintedBeforeTheAssignmentReturns) {
  auto* bar = Make<TProgressBar>(form.get(), "PB", 8, 40, 393, 33);
  bar->SetMax(100);
  Application->ProcessMessages();
  const int x = 8 + 393 * 3 / 4, y = 40 + 16;
  const TColor empty = ui_test::WindowPixel(form.get(), x, y);
  // No event is served from here on, as during a computation.
  bar->SetPosition(100);
  const TColor full = ui_test::WindowPixel(form.get(), x, y);
  EXPECT_NE(full, empty);
  bar->SetPosition(10);
  EXPECT_EQ(ui_test::WindowPixel(form.get(), x, y), empty);
  bar->SetMax(0);  // an empty range shows an empty bar, not a "busy" animation
  EXPECT_EQ(ui_test::WindowPixel(form.get(), x, y), empty);
}

TEST_F(ShownForm, TheWholeTrackShowsEvenAtPositionZero) {
  const int left = 8, top = 40, width = 193, height = 33;  // within the 400-pixel form
  auto* bar = Make<TProgressBar>(form.get(), "PB", left, top, width, height);
  bar->SetMax(240);
  Application->ProcessMessages();
  const TColor frame = 0x00808080, track = 0x00303030;
  const int right = left + width - 1, bottom = top + height - 1, middle = left + width / 2;
  struct Point {
    int x, y;
    TColor color;
  };
  for (const Point p : {Point{left, top, frame}, Point{right, bottom, frame}, Point{middle, top, frame},
                        Point{left, top + 16, frame}, Point{left + 1, top + 1, track},
                        Point{right - 1, bottom - 1, track}, Point{middle, top + 16, track}}) {
    EXPECT_EQ(ui_test::WindowPixel(form.get(), p.x, p.y), p.color) << p.x << "," << p.y;
  }
  bar->SetPosition(240);
  EXPECT_NE(ui_test::WindowPixel(form.get(), right - 1, top + 16), track);  // filled to the end
  EXPECT_EQ(ui_test::WindowPixel(form.get(), right, top + 16), frame);      // inside the frame
}

TEST_F(ShownForm, EvenAStepOfAPixelOrTwoIsPaintedAtOnce) {
  auto* bar = Make<TProgressBar>(form.get(), "PB", 8, 40, 393, 33);
  bar->SetMax(1000);
  bar->SetPosition(500);
  Application->ProcessMessages();
  auto row = [&] {
    std::vector<TColor> pixels;
    for (int x = 8; x < 8 + 393; ++x) pixels.push_back(ui_test::WindowPixel(form.get(), x, 40 + 16));
    return pixels;
  };
  const std::vector<TColor> before = row();
  bar->SetPosition(505);  // about two pixels of bar
  EXPECT_NE(row(), before);
}

}  // namespace
}  // namespace ondrova::platform
