// Rectangles, focus rectangles, text and bitmap copies on a canvas: the exclusive right
// and bottom edges, the inverted dotted outline, the opaque text background, clipping.

#include <gtest/gtest.h>

#include <climits>

#include "PixelSupport.h"
#include "platform/Errors.h"

namespace ondrova::platform {
namespace {

using test::MakeBlack;
using test::PixelSet;
using test::PixelsNotOf;

// Tests the canvas primitives other than lines, plus bitmap resizing. Block builds the set of
// pixels in a half-open rectangle, for comparison with PixelsNotOf on a bitmap filled with black
// by MakeBlack. Most tests draw one shape and then compare every changed pixel, which catches
// stray pixels as well as missing ones. Coordinates at the int32 limits check that clipping
// happens without overflow or a crash, and an empty bitmap checks that drawing on zero pixels is
// ignored.
PixelSet Block(int left, int top, int right, int bottom) {
  PixelSet result;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) result.insert({x, y});
  return result;
}

TEST(CanvasFillRect, LeavesOutTheRightAndBottomEdges) {
  TBitmap bitmap;
  MakeBlack(bitmap, 10, 10);
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  // The rectangle {2,3,6,5} fills columns 2 to 5 and rows 3 to 4, eight pixels in all.
  bitmap.Canvas()->FillRect({2, 3, 6, 5});
  EXPECT_EQ(PixelsNotOf(bitmap, clBlack), Block(2, 3, 6, 5));
}

TEST(CanvasFillRect, TheBitmapsOwnRectangleCoversEveryPixel) {
  TBitmap bitmap;
  bitmap.SetSize(7, 5);  // a new area is white
  bitmap.Canvas()->Brush()->SetColor(clBlack);
  bitmap.Canvas()->FillRect({0, 0, bitmap.Width(), bitmap.Height()});
  EXPECT_TRUE(PixelsNotOf(bitmap, clBlack).empty());
}

TEST(CanvasFillRect, ExtremeCoordinatesAreClipped) {
  TBitmap bitmap;
  MakeBlack(bitmap, 6, 4);
  bitmap.Canvas()->Brush()->SetColor(clGray);
  // A rectangle spanning the full int32 range is clipped to exactly the whole bitmap.
  bitmap.Canvas()->FillRect({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
  EXPECT_TRUE(PixelsNotOf(bitmap, clGray).empty());
}

TEST(CanvasFillRect, AClearBrushPaintsNothing) {
  TBitmap bitmap;
  MakeBlack(bitmap, 6, 4);
  bitmap.Canvas()->Brush()->SetColor(clWhite);
  // With bsClear the brush colour is set but never applied.
  bitmap.Canvas()->Brush()->SetStyle(bsClear);
  bitmap.Canvas()->FillRect({0, 0, 6, 4});
  EXPECT_TRUE(PixelsNotOf(bitmap, clBlack).empty());
}

TEST(CanvasRectangle, OutlinesWithThePenAndFillsTheInsideWithTheBrush) {
  TBitmap bitmap;
  MakeBlack(bitmap, 10, 10);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.Pen()->SetColor(clWhite);
  canvas.Brush()->SetColor(clGray);
  canvas.Rectangle(1, 2, 7, 6);  // columns 1..6, rows 2..5
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool inside = x >= 1 && x < 7 && y >= 2 && y < 6;
      const bool edge = inside && (x == 1 || x == 6 || y == 2 || y == 5);
      // The pen paints the outermost ring of the half-open rectangle; the brush fills the pixels
      // strictly inside.
      const TColor expected = edge ? clWhite : inside ? clGray : clBlack;
      EXPECT_EQ(canvas.Pixels(x, y), expected) << x << "," << y;
    }
  }
}

TEST(CanvasRectangle, TheWholeBitmapRectangleOutlinesItsOutermostPixels) {
  TBitmap bitmap;
  MakeBlack(bitmap, 5, 4);
  bitmap.Canvas()->Brush()->SetColor(clBlack);
  // With a black brush, only the pen's outline differs from the black background.
  bitmap.Canvas()->Rectangle(0, 0, 5, 4);
  PixelSet border = Block(0, 0, 5, 4);
  // The expected border is the whole 5 x 4 block minus its 3 x 2 interior.
  for (auto pixel : Block(1, 1, 4, 3)) border.erase(pixel);
  EXPECT_EQ(PixelsNotOf(bitmap, clBlack), border);
}

TEST(CanvasDrawFocusRect, InvertsEveryOtherPixelOfTheOutlineWithExclusiveEdges) {
  TBitmap bitmap;
  MakeBlack(bitmap, 20, 15);
  bitmap.Canvas()->DrawFocusRect({4, 4, 20 - 5, 15 - 5});  // columns 4 and 14, rows 4 and 9
  const PixelSet changed = PixelsNotOf(bitmap, clBlack);
  ASSERT_FALSE(changed.empty());
  for (auto [x, y] : changed) {
    EXPECT_TRUE(x == 4 || x == 14 || y == 4 || y == 9) << x << "," << y;
    EXPECT_TRUE(x >= 4 && x <= 14 && y >= 4 && y <= 9) << x << "," << y;
    // The outline inverts pixels, so a black pixel turns white.
    EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), clWhite) << "inverted black";
  }
  // Dotted: along each edge, neighbours differ.
  for (int x = 4; x < 14; ++x) EXPECT_NE(changed.count({x, 4}), changed.count({x + 1, 4})) << x;
  for (int y = 4; y < 9; ++y) EXPECT_NE(changed.count({14, y}), changed.count({14, y + 1})) << y;
  // Each of the four edges carries dots.
  for (auto onEdge : {+[](int x, int) { return x == 4; }, +[](int x, int) { return x == 14; },
                      +[](int, int y) { return y == 4; }, +[](int, int y) { return y == 9; }}) {
    int dots = 0;
    for (auto [x, y] : changed) dots += onEdge(x, y);
    EXPECT_GE(dots, 2);
  }
}

TEST(CanvasDrawFocusRect, DrawnTwiceRestoresThePicture) {
  TBitmap bitmap;
  MakeBlack(bitmap, 12, 12);
  bitmap.Canvas()->Brush()->SetColor(0x3366CC);
  // The left half is coloured and the right half black, so the restoring test covers two different
  // colours.
  bitmap.Canvas()->FillRect({0, 0, 6, 12});
  bitmap.Canvas()->DrawFocusRect({1, 1, 11, 11});
  bitmap.Canvas()->DrawFocusRect({1, 1, 11, 11});
  EXPECT_EQ(PixelsNotOf(bitmap, clBlack), Block(0, 0, 6, 12));
  // The dot at (3,1) lies on the outline over the coloured half, and inverting twice brings back
  // its exact colour.
  EXPECT_EQ(bitmap.Canvas()->Pixels(3, 1), 0x3366CC);
}

TEST(CanvasDrawFocusRect, ARectangleReachingOutsideIsClipped) {
  TBitmap bitmap;
  MakeBlack(bitmap, 6, 6);
  bitmap.Canvas()->DrawFocusRect({INT_MIN, 2, INT_MAX, 4});
  // The horizontal span is clipped to the bitmap, but its top and bottom rows 2 and 3 are still
  // drawn.
  for (auto [x, y] : PixelsNotOf(bitmap, clBlack)) EXPECT_TRUE(y == 2 || y == 3) << x << "," << y;
  EXPECT_FALSE(PixelsNotOf(bitmap, clBlack).empty());
}

class CanvasText : public testing::Test {
 protected:
  void SetUp() override {
    MakeBlack(bitmap, 120, 40);
    // A 16-pixel white font on a solid brush, so background, glyphs and untouched pixels can each
    // be told apart.
    canvas().Font()->SetHeight(16);
    canvas().Font()->SetColor(clWhite);
    canvas().Brush()->SetColor(0x0000FF);
  }
  TCanvas& canvas() { return *bitmap.Canvas(); }
  TBitmap bitmap;
};

TEST_F(CanvasText, ASolidBrushPaintsTheWholeTextRectangle) {
  const TSize extent = canvas().TextExtent("Ag");
  canvas().TextOut(5, 3, "Ag");
  int textPixels = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 120; ++x) {
      const TColor pixel = canvas().Pixels(x, y);
      const bool inside = x >= 5 && x < 5 + extent.cx && y >= 3 && y < 3 + extent.cy;
      if (!inside) {
        EXPECT_NE(pixel, 0x0000FF) << "background outside the text rectangle at " << x << "," << y;
      } else {
        EXPECT_NE(pixel, clBlack) << "background painted at " << x << "," << y;
        // Counts pixels inside the text rectangle that differ from the brush colour, which must be
        // glyph pixels.
        textPixels += pixel != 0x0000FF;
      }
    }
  }
  EXPECT_GT(textPixels, 10) << "the glyphs are drawn over the background";
  // TextOut advances the pen x by the text width and leaves the pen y at the text's top.
  EXPECT_EQ(canvas().PenPos(), (TPoint{5 + extent.cx, 3}));
}

TEST_F(CanvasText, AClearBrushLeavesTheBackgroundAlone) {
  canvas().Brush()->SetStyle(bsClear);
  canvas().TextOut(5, 3, "Ag");
  for (auto [x, y] : PixelsNotOf(bitmap, clBlack)) EXPECT_NE(canvas().Pixels(x, y), 0x0000FF);
  EXPECT_FALSE(PixelsNotOf(bitmap, clBlack).empty());
}

TEST_F(CanvasText, TextHalfOutsideIsCutOff) {
  canvas().TextOut(-10, -5, "Wåg");
  const TSize extent = canvas().TextExtent("Wåg");
  // The text starts at x -10, so column extent.cx - 11 is its last visible column and extent.cx -
  // 10 is the first beyond it.
  EXPECT_NE(canvas().Pixels(extent.cx - 11, 0), clBlack);
  EXPECT_EQ(canvas().Pixels(extent.cx - 10, 0), clBlack);
  EXPECT_NE(canvas().Pixels(0, extent.cy - 6), clBlack);
  EXPECT_EQ(canvas().Pixels(0, extent.cy - 5), clBlack);
  // Positions at the int32 limits must neither crash nor overflow.
  canvas().TextOut(INT_MAX - 3, INT_MIN, "far away");
  canvas().TextOut(INT_MIN, INT_MAX, "far away");
}

TEST_F(CanvasText, ExtentGrowsWithTextAndFont) {
  // Empty text has width zero, and doubling the font height increases the measured height.
  EXPECT_EQ(canvas().TextWidth(""), 0);
  EXPECT_LT(canvas().TextWidth("Min"), canvas().TextWidth("Minimum"));
  const int height16 = canvas().TextHeight("Å");
  canvas().Font()->SetHeight(32);
  EXPECT_GT(canvas().TextHeight("Å"), height16);
}

TEST(CanvasDraw, CopiesTheBitmapUnscaledAndClipped) {
  TBitmap source;
  MakeBlack(source, 3, 2);
  source.Canvas()->SetPixels(0, 0, 0x010203);
  source.Canvas()->SetPixels(2, 1, 0x040506);
  TBitmap target;
  MakeBlack(target, 6, 6);
  target.Canvas()->Brush()->SetColor(clWhite);
  target.Canvas()->FillRect({0, 0, 6, 6});
  target.Canvas()->Draw(4, 2, source);  // columns 4..5 visible, 6 cut off
  EXPECT_EQ(target.Canvas()->Pixels(4, 2), 0x010203);
  // Source pixels that were not set keep the black from MakeBlack and are copied as black.
  EXPECT_EQ(target.Canvas()->Pixels(5, 2), clBlack);
  EXPECT_EQ(target.Canvas()->Pixels(5, 3), clBlack);
  EXPECT_EQ(target.Canvas()->Pixels(3, 2), clWhite);
  EXPECT_EQ(target.Canvas()->Pixels(4, 4), clWhite);
  target.Canvas()->Draw(-2, -1, source);  // only its bottom-right pixel lands
  EXPECT_EQ(target.Canvas()->Pixels(0, 0), 0x040506);
  EXPECT_EQ(target.Canvas()->Pixels(1, 0), clWhite);
  // A copy placed wholly outside at the int32 limits must draw nothing and not fail.
  target.Canvas()->Draw(INT_MAX, INT_MIN, source);
}

TEST(Bitmap, ResizingKeepsTheOverlapAndPaintsTheNewPartWhite) {
  TBitmap bitmap;
  MakeBlack(bitmap, 4, 3);
  bitmap.Canvas()->SetPixels(3, 2, clGray);
  bitmap.SetWidth(6);
  bitmap.SetHeight(2);
  EXPECT_EQ(bitmap.Width(), 6);
  EXPECT_EQ(bitmap.Height(), 2);
  // The overlapping 4 x 2 area keeps its black, and the added columns are white.
  EXPECT_EQ(bitmap.Canvas()->Pixels(3, 1), clBlack);
  EXPECT_EQ(bitmap.Canvas()->Pixels(5, 1), clWhite);
  // The gray pixel at row 2 is lost when the height shrinks; Pixels returns -1 outside the bitmap.
  EXPECT_EQ(bitmap.Canvas()->Pixels(3, 2), -1) << "outside";
  EXPECT_EQ(bitmap.Canvas()->Pen()->Color(), clWhite) << "the canvas keeps its settings";
}

TEST(Bitmap, AnEmptyBitmapTakesDrawingSilently) {
  TBitmap bitmap;
  bitmap.Canvas()->FillRect({0, 0, 10, 10});
  bitmap.Canvas()->MoveTo(0, 0);
  bitmap.Canvas()->LineTo(10, 10);
  bitmap.Canvas()->TextOut(0, 0, "x");
  // The bitmap has no pixels, so every read is outside, yet TextOut still advances the pen by the
  // text width.
  EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), -1);
  EXPECT_EQ(bitmap.Canvas()->PenPos(), (TPoint{bitmap.Canvas()->TextWidth("x"), 0}));
}

TEST(Bitmap, AnImpossibleSizeIsOutOfMemoryAndChangesNothing) {
  TBitmap bitmap;
  MakeBlack(bitmap, 3, 3);
  // The failed resize throws EOutOfMemory, and both the size and the pixels stay as they were.
  EXPECT_THROW(bitmap.SetSize(INT_MAX, INT_MAX), EOutOfMemory);
  EXPECT_EQ(bitmap.Width(), 3);
  EXPECT_EQ(bitmap.Canvas()->Pixels(2, 2), clBlack);
}

}  // namespace
}  // namespace ondrova::platform
