// SPDX-License-Identifier: GPL-3.0-or-later
// The grid on dense screens: lengths scale with the screen, frame lines and ticks stay
// whole device pixels, the curve stays one pixel wide.

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <string>
#include <vector>

#include "ImagePixels.h"
#include "render/FramePainter.h"

namespace ondrova::render {
namespace {

using test::ColourAt;
using test::kGray;
using test::Lit;
using test::PixelSet;

// "1.25" -> "1_25", for test names.
std::string ScaleName(double scale) {
  // std::to_string prints six decimals, so 1.25 gives "1.250000"; trailing zeros are cut to
  // "1.25", and a bare point is dropped too, so 2.0 becomes "2." and then "2".
  std::string text = std::to_string(scale);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  for (char& c : text)
    if (c == '.') c = '_';
  return text;
}

// One row of the scaledLength table: a logical length, a screen scale and the device pixels
// expected.
struct LengthCase {
  int32_t length;
  double scale;
  int32_t expected;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.length << " at " << c.scale; }

class ScaledLengths : public testing::TestWithParam<LengthCase> {};

// 14 at 1.25 is 17.5 and expects 18, while 1 at 0.4 is 0.4 and still expects 1, so no length
// shrinks to nothing.
TEST_P(ScaledLengths, AreWholePixelsAndNeverLessThanOne) {
  EXPECT_EQ(scaledLength(GetParam().length, GetParam().scale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledLengths,
                         testing::Values(LengthCase{1, 1.0, 1}, LengthCase{14, 1.0, 14},
                                         LengthCase{32, 1.0, 32}, LengthCase{1, 1.25, 1},
                                         LengthCase{14, 1.25, 18}, LengthCase{1, 1.5, 2},
                                         LengthCase{14, 1.5, 21}, LengthCase{100, 1.5, 150},
                                         LengthCase{1, 2.0, 2}, LengthCase{14, 2.0, 28},
                                         LengthCase{32, 2.0, 64}, LengthCase{1, 0.4, 1}),
                         [](const auto& info) {
                           // Gives names such as "14At1_25", since a test name cannot hold a
                           // point.
                           return std::to_string(info.param.length) + "At" + ScaleName(info.param.scale);
                         });

// Frame lines `thickness` rows deep and ticks `thickness` columns wide and `length`
// rows long, hanging from the lines' inner edges.
PixelSet ScaledGrid(int32_t clientWidth, int32_t clientHeight, const std::vector<int32_t>& ticks, int32_t thickness,
                    int32_t length) {
  // Builds the exact lit set expected: at thickness 2 and height 120 the frame lines fill rows 0–1
  // and 118–119, and a 28-row tick fills rows 2–29 and 90–117 of its columns.
  PixelSet result;
  for (int32_t x = 0; x < clientWidth; ++x)
    for (int32_t r = 0; r < thickness; ++r) {
      result.insert({x, r});
      result.insert({x, clientHeight - 1 - r});
    }
  for (const int32_t c : ticks)
    for (int32_t x = c; x < c + thickness && x < clientWidth; ++x)
      for (int32_t y = 0; y < length; ++y) {
        result.insert({x, thickness + y});
        result.insert({x, clientHeight - thickness - 1 - y});
      }
  return result;
}

struct GridScaleCase {
  double scale;
  int32_t thickness, length;
};
void PrintTo(const GridScaleCase& c, std::ostream* os) { *os << "scale " << c.scale; }

class ScaledGrids : public testing::TestWithParam<GridScaleCase> {};

TEST_P(ScaledGrids, HaveThickerLinesAndLongerTicks) {
  // No drift: ticks at k * clientWidth / 10, here every 64 columns of a 640-column image.
  ComputedRun run;
  // With drift 0 the ticks stay at fixed columns whatever frame is drawn.
  run.view = {-10, 10, 0};
  run.clock.drift = 0;
  QImage image = makeFrameImage(640, 120);
  FramePainter painter;
  painter.drawGrid(image, run, 3, {640, 120, GetParam().scale});
  const std::vector<int32_t>& ticks = painter.tickColumns();
  EXPECT_EQ(ticks, (std::vector<int32_t>{0, 64, 128, 192, 256, 320, 384, 448, 512, 576}));
  // Set equality means nothing else may be lit: no curve, no stray pixels.
  EXPECT_TRUE(Lit(image) == ScaledGrid(640, 120, ticks, GetParam().thickness, GetParam().length))
      << "lit:" << test::Sample(Lit(image));
  // The first tick row, just under the top line, is gray.
  EXPECT_EQ(ColourAt(image, 64, GetParam().thickness), kGray);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledGrids,
                         testing::Values(GridScaleCase{1.0, 1, 14}, GridScaleCase{1.25, 1, 18},
                                         GridScaleCase{1.5, 2, 21}, GridScaleCase{2.0, 2, 28},
                                         GridScaleCase{3.0, 3, 42}),
                         [](const auto& info) { return "Scale" + ScaleName(info.param.scale); });

TEST(ScaledCurve, StaysOnePixelWide) {
  QImage image = makeFrameImage(8, 8);
  FramePainter::drawCurve(image, FrameRow{0, 4, 4, 4, 4, 4, 4, 4});
  // The expected pixels lie in one row: columns 1 to 6 at row 4, nothing at column 0, whose row is
  // 0, nor at column 7.
  EXPECT_TRUE(Lit(image) == (PixelSet{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}));
}

}  // namespace
}  // namespace ondrova::render
