// LineTo: start point painted, end point not, any direction, and lines with end points
// anywhere in the int32 range clipped to the bitmap without walking their length.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "PixelSupport.h"

namespace ondrova::platform {
namespace {

using test::MakeBlack;
using test::PixelSet;
using test::PixelsNotOf;

// Tests Canvas::LineTo. A line paints its start point but not its end point, paints one pixel per
// step along the major axis, and leaves the pen at the end point. Parameterised suites cover the
// eight directions, with Direction giving the offset from (20,20). They also cover lines whose end
// points reach the int32 extremes; FarLine pairs such a line with a predicate for the exact
// visible pixels. Clipping and the pen modes that combine the pen colour with the pixel underneath
// are checked last.
struct Direction {
  const char* name;
  int dx, dy;
};

class LineDirections : public testing::TestWithParam<Direction> {};

TEST_P(LineDirections, PaintsTheStartAndOneStepPerMajorCoordinateButNotTheEnd) {
  const Direction d = GetParam();
  TBitmap bitmap;
  MakeBlack(bitmap, 40, 40);
  const int x0 = 20, y0 = 20, x1 = x0 + d.dx, y1 = y0 + d.dy;
  bitmap.Canvas()->MoveTo(x0, y0);
  bitmap.Canvas()->LineTo(x1, y1);

  const PixelSet painted = PixelsNotOf(bitmap, clBlack);
  EXPECT_TRUE(painted.count({x0, y0})) << "start point";
  EXPECT_FALSE(painted.count({x1, y1})) << "end point";
  // When |dx| equals |dy|, the x axis counts as major. For NorthEast (11,-4) that gives 11 steps
  // and 11 painted pixels.
  const bool xMajor = std::abs(d.dx) >= std::abs(d.dy);
  const int steps = std::max(std::abs(d.dx), std::abs(d.dy));
  EXPECT_EQ(painted.size(), static_cast<size_t>(steps));
  std::set<int> majors;
  for (auto [x, y] : painted) {
    EXPECT_GE(x, std::min(x0, x1));
    EXPECT_LE(x, std::max(x0, x1));
    EXPECT_GE(y, std::min(y0, y1));
    EXPECT_LE(y, std::max(y0, y1));
    majors.insert(xMajor ? x : y);
  }
  EXPECT_EQ(majors.size(), painted.size()) << "one pixel per step along the major axis";
  // After drawing, the pen sits on the unpainted end point, ready for the next LineTo.
  EXPECT_EQ(bitmap.Canvas()->PenPos(), (TPoint{x1, y1}));
}

INSTANTIATE_TEST_SUITE_P(EightDirections, LineDirections,
                         testing::Values(Direction{"East", 9, 0}, Direction{"West", -9, 0},
                                         Direction{"South", 0, 9}, Direction{"North", 0, -9},
                                         Direction{"SouthEast", 7, 7}, Direction{"NorthWest", -7, -7},
                                         Direction{"NorthEast", 11, -4}, Direction{"SouthWest", -4, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasLine, APolylinePaintsEveryJointButNotItsLastPoint) {
  TBitmap bitmap;
  MakeBlack(bitmap, 10, 10);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.MoveTo(1, 1);
  canvas.LineTo(5, 1);
  canvas.LineTo(5, 4);
  // The joint (5,1) is painted as the start of the second segment; the last point (5,4) is not
  // painted.
  const PixelSet expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
  EXPECT_EQ(PixelsNotOf(bitmap, clBlack), expected);
}

TEST(CanvasLine, ALineToTheCurrentPointPaintsNothing) {
  TBitmap bitmap;
  MakeBlack(bitmap, 5, 5);
  bitmap.Canvas()->MoveTo(2, 2);
  bitmap.Canvas()->LineTo(2, 2);
  EXPECT_TRUE(PixelsNotOf(bitmap, clBlack).empty());
}

TEST(CanvasLine, PenPosAssignmentMovesWithoutDrawing) {
  TBitmap bitmap;
  MakeBlack(bitmap, 6, 6);
  bitmap.Canvas()->SetPenPos({0, 3});
  bitmap.Canvas()->LineTo(6, 3);
  // Columns 0 through 5 are painted, and the excluded end at column 6 lies outside the bitmap
  // anyway.
  EXPECT_EQ(PixelsNotOf(bitmap, clBlack).size(), 6u);
}

struct FarLine {
  const char* name;
  int x0, y0, x1, y1;
  std::function<bool(int x, int y)> expected;  // on the 64 x 48 bitmap
};

class FarOutsideLines : public testing::TestWithParam<FarLine> {};

TEST_P(FarOutsideLines, AreClippedToExactlyTheVisiblePixels) {
  const FarLine& line = GetParam();
  TBitmap bitmap;
  MakeBlack(bitmap, 64, 48);
  bitmap.Canvas()->MoveTo(line.x0, line.y0);
  bitmap.Canvas()->LineTo(line.x1, line.y1);
  // Scans every pixel of the 64 x 48 bitmap to turn the predicate into the exact expected set.
  PixelSet expected;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (line.expected(x, y)) expected.insert({x, y});
  EXPECT_EQ(PixelsNotOf(bitmap, clBlack), expected);
}

TEST_P(FarOutsideLines, DoNotWalkTheirWholeLength) {
  // Each of these spans up to 2^32 steps; walking them would outlast the test timeout.
  const FarLine& line = GetParam();
  TBitmap bitmap;
  MakeBlack(bitmap, 64, 48);
  // Two hundred repeats make any per-step walk over about 2^32 steps far too slow to finish.
  for (int repeat = 0; repeat < 200; ++repeat) {
    bitmap.Canvas()->MoveTo(line.x0, line.y0);
    bitmap.Canvas()->LineTo(line.x1, line.y1);
  }
  SUCCEED();
}

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

INSTANTIATE_TEST_SUITE_P(
    Int32Extremes, FarOutsideLines,
    testing::Values(
        FarLine{"HorizontalAcross", kMin, 7, kMax, 7, [](int, int y) { return y == 7; }},
        FarLine{"HorizontalBackwards", kMax, 7, kMin, 7, [](int, int y) { return y == 7; }},
        FarLine{"VerticalUp", 3, kMax, 3, kMin, [](int x, int) { return x == 3; }},
        FarLine{"Diagonal", kMin, kMin, kMax, kMax, [](int x, int y) { return x == y; }},
        FarLine{"DiagonalBackwards", kMax, kMax, kMin, kMin, [](int x, int y) { return x == y; }},
        // Slope exactly 1/2 through the origin; halves round away from the start.
        FarLine{"HalfSlope", kMin, -(1 << 30), kMax - 1, (1 << 30) - 1,
                [](int x, int y) { return y == (x + 1) / 2; }},
        FarLine{"PassesAbove", kMin, -5, kMax, -5, [](int, int) { return false; }},
        FarLine{"PassesBesideTheCorner", kMin, kMax, kMax, kMin, [](int, int) { return false; }},
        FarLine{"TouchesTheCorner", kMin + 1, kMax, kMax, kMin + 1,
                [](int x, int y) { return x == 0 && y == 0; }},
        FarLine{"EndsInside", kMin, 10, 20, 10, [](int x, int y) { return y == 10 && x < 20; }},
        FarLine{"StartsInsideLeavesFar", 5, 5, 5, kMax, [](int x, int y) { return x == 5 && y >= 5; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasLine, ClipsAtEveryEdgeOfTheBitmap) {
  TBitmap bitmap;
  MakeBlack(bitmap, 8, 8);
  TCanvas& canvas = *bitmap.Canvas();
  canvas.MoveTo(-5, 2);  // enters through the left edge, leaves through the right
  canvas.LineTo(12, 2);
  // Both lines cross two opposite edges, so clipping applies at both ends of each line.
  canvas.MoveTo(6, -3);  // enters through the top, leaves through the bottom
  canvas.LineTo(6, 20);
  PixelSet expected;
  for (int i = 0; i < 8; ++i) {
    expected.insert({i, 2});
    expected.insert({6, i});
  }
  EXPECT_EQ(PixelsNotOf(bitmap, clBlack), expected);
}

struct ModeCase {
  TPenMode mode;
  TColor under, pen, result;
};

class PenModes : public testing::TestWithParam<ModeCase> {};

TEST_P(PenModes, CombineThePenWithThePixel) {
  const ModeCase c = GetParam();
  TBitmap bitmap;
  bitmap.SetSize(3, 1);
  bitmap.Canvas()->Brush()->SetColor(c.under);
  // The fill covers all three pixels, so pixel 2, the unpainted end of the line, shows the colour
  // underneath unchanged.
  bitmap.Canvas()->FillRect({0, 0, 3, 1});
  bitmap.Canvas()->Pen()->SetColor(c.pen);
  bitmap.Canvas()->Pen()->SetMode(c.mode);
  bitmap.Canvas()->MoveTo(0, 0);
  bitmap.Canvas()->LineTo(2, 0);
  EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), c.result);
  EXPECT_EQ(bitmap.Canvas()->Pixels(2, 0), c.under);
}

INSTANTIATE_TEST_SUITE_P(All, PenModes,
                         testing::Values(ModeCase{pmCopy, 0x123456, clWhite, clWhite},
                                         ModeCase{pmNot, 0x123456, clWhite, 0xEDCBA9},
                                         ModeCase{pmXor, 0x123456, 0x0000FF, 0x1234A9}),
                         [](const auto& info) {
                           return std::string(info.param.mode == pmCopy  ? "Copy"
                                              : info.param.mode == pmNot ? "Not"
                                                                         : "Xor");
                         });

}  // namespace
}  // namespace ondrova::platform
