// SPDX-License-Identifier: GPL-3.0-or-later
// The line rule: start point painted, end point not, any direction, and lines with end
// points anywhere in the int32 range clipped to the box without walking their length.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ImagePixels.h"
#include "render/LineRule.h"

namespace ondrova::render {
namespace {

using test::PixelSet;

// The pixels a polyline through the points paints in a width x height box, each of
// them checked to lie inside the box.
PixelSet Raster(const std::vector<std::pair<int32_t, int32_t>>& points, int32_t width, int32_t height) {
  PixelSet painted;
  const ClipBox box{0, 0, int64_t{width} - 1, int64_t{height} - 1};
  for (size_t i = 1; i < points.size(); ++i) {
    rasterLine(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, box,
               [&](int64_t x, int64_t y) {
                 EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < height) << "plotted outside: " << x << ", " << y;
                 painted.insert({static_cast<int32_t>(x), static_cast<int32_t>(y)});
               });
  }
  return painted;
}

struct Direction {
  const char* name;
  int dx, dy;
};
void PrintTo(const Direction& d, std::ostream* os) { *os << d.name; }

class LineDirections : public testing::TestWithParam<Direction> {};

TEST_P(LineDirections, PaintsTheStartAndOneStepPerMajorCoordinateButNotTheEnd) {
  const Direction d = GetParam();
  const int x0 = 20, y0 = 20, x1 = x0 + d.dx, y1 = y0 + d.dy;
  const PixelSet painted = Raster({{x0, y0}, {x1, y1}}, 40, 40);
  EXPECT_TRUE(painted.count({x0, y0})) << "start point";
  EXPECT_FALSE(painted.count({x1, y1})) << "end point";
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
}

INSTANTIATE_TEST_SUITE_P(EightDirections, LineDirections,
                         testing::Values(Direction{"East", 9, 0}, Direction{"West", -9, 0},
                                         Direction{"South", 0, 9}, Direction{"North", 0, -9},
                                         Direction{"SouthEast", 7, 7}, Direction{"NorthWest", -7, -7},
                                         Direction{"NorthEast", 11, -4}, Direction{"SouthWest", -4, 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineRule, APolylinePaintsEveryJointButNotItsLastPoint) {
  const PixelSet expected = {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}};
  EXPECT_EQ(Raster({{1, 1}, {5, 1}, {5, 4}}, 10, 10), expected);
}

TEST(LineRule, ALineToItsOwnStartPaintsNothing) { EXPECT_TRUE(Raster({{2, 2}, {2, 2}}, 5, 5).empty()); }

TEST(LineRule, ALineEndingJustPastTheBoxPaintsEveryColumn) {
  EXPECT_EQ(Raster({{0, 3}, {6, 3}}, 6, 6).size(), 6u);
}

struct FarLine {
  const char* name;
  int x0, y0, x1, y1;
  std::function<bool(int x, int y)> expected;  // in the 64 x 48 box
};
void PrintTo(const FarLine& l, std::ostream* os) { *os << l.name; }

class FarOutsideLines : public testing::TestWithParam<FarLine> {};

TEST_P(FarOutsideLines, AreClippedToExactlyTheVisiblePixels) {
  const FarLine& line = GetParam();
  PixelSet expected;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      if (line.expected(x, y)) expected.insert({x, y});
  EXPECT_EQ(Raster({{line.x0, line.y0}, {line.x1, line.y1}}, 64, 48), expected);
}

TEST_P(FarOutsideLines, DoNotWalkTheirWholeLength) {
  // Each of these spans up to 2^32 steps; walking them would outlast the test timeout.
  // The pixels outside the box are never visited either.
  const FarLine& line = GetParam();
  const ClipBox box{0, 0, 63, 47};
  int64_t plotted = 0;
  for (int repeat = 0; repeat < 200; ++repeat)
    rasterLine(line.x0, line.y0, line.x1, line.y1, box, [&](int64_t, int64_t) { ++plotted; });
  EXPECT_LE(plotted, 200 * 64);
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

TEST(LineRule, ClipsAtEveryEdgeOfTheBox) {
  PixelSet painted = Raster({{-5, 2}, {12, 2}}, 8, 8);  // enters through the left edge, leaves through the right
  const PixelSet down = Raster({{6, -3}, {6, 20}}, 8, 8);  // enters through the top, leaves through the bottom
  painted.insert(down.begin(), down.end());
  PixelSet expected;
  for (int i = 0; i < 8; ++i) {
    expected.insert({i, 2});
    expected.insert({6, i});
  }
  EXPECT_EQ(painted, expected);
}

}  // namespace
}  // namespace ondrova::render
