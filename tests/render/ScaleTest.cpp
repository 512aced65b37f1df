// The grid and the end message on dense screens: lengths scale with the screen, frame
// lines and ticks stay whole device pixels, the curve stays one pixel wide; and the
// windowless drawing at scale 1 is the window's drawing.

#include <gtest/gtest.h>

#include <QImage>
#include <ostream>
#include <vector>

#include "RenderSupport.h"

namespace ondrova::render {
namespace {

using namespace ondrova::platform;
using test::Lit;
using test::PixelSet;
using test::Window;

struct LengthCase {
  int32_t length;
  double scale;
  int32_t expected;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.length << " at " << c.scale; }

class ScaledLengths : public testing::TestWithParam<LengthCase> {};

TEST_P(ScaledLengths, AreWholePixelsAndNeverLessThanOne) {
  EXPECT_EQ(ScaledLength(GetParam().length, GetParam().scale), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledLengths,
                         testing::Values(LengthCase{1, 1.0, 1}, LengthCase{14, 1.0, 14},
                                         LengthCase{32, 1.0, 32}, LengthCase{1, 1.25, 1},
                                         LengthCase{14, 1.25, 18}, LengthCase{1, 1.5, 2},
                                         LengthCase{14, 1.5, 21}, LengthCase{100, 1.5, 150},
                                         LengthCase{1, 2.0, 2}, LengthCase{14, 2.0, 28},
                                         LengthCase{32, 2.0, 64}, LengthCase{1, 0.4, 1}));

// Frame lines `thickness` rows deep and ticks `thickness` columns wide and `length`
// rows long, hanging from the lines' inner edges.
PixelSet ScaledGrid(int32_t CW, int32_t CH, const std::vector<int32_t>& ticks, int32_t thickness,
                    int32_t length) {
  PixelSet result;
  for (int32_t x = 0; x < CW; ++x)
    for (int32_t r = 0; r < thickness; ++r) {
      result.insert({x, r});
      result.insert({x, CH - 1 - r});
    }
  for (const int32_t c : ticks)
    for (int32_t x = c; x < c + thickness && x < CW; ++x)
      for (int32_t y = 0; y < length; ++y) {
        result.insert({x, thickness + y});
        result.insert({x, CH - thickness - 1 - y});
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
  // No drift: ticks at k * CW / 10, here every 64 columns of a 640-column buffer.
  SimulationState state;
  state.XMin = -10;
  state.XMax = 10;
  state.Drift = 0;
  state.Frame = 3;
  TBitmap buffer;
  buffer.SetSize(640, 120);
  buffer.Canvas()->Brush()->SetColor(clBlack);
  buffer.Canvas()->Pen()->SetColor(clRed);  // whatever the pen was before
  std::vector<int32_t> ticks;
  ClearScreen(buffer);
  DrawGrid(buffer, state, 640, 120, ticks, GetParam().scale);
  EXPECT_EQ(ticks, (std::vector<int32_t>{0, 64, 128, 192, 256, 320, 384, 448, 512, 576}));
  EXPECT_TRUE(Lit(*buffer.Canvas()) == ScaledGrid(640, 120, ticks, GetParam().thickness, GetParam().length));
  EXPECT_EQ(buffer.Canvas()->Pixels(64, GetParam().thickness), clGray);
  EXPECT_EQ(buffer.Canvas()->Pen()->Color(), clWhite);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledGrids,
                         testing::Values(GridScaleCase{1.0, 1, 14}, GridScaleCase{1.25, 1, 18},
                                         GridScaleCase{1.5, 2, 21}, GridScaleCase{2.0, 2, 28},
                                         GridScaleCase{3.0, 3, 42}));

TEST(ScaledCurve, StaysOnePixelWide) {
  TBitmap buffer;
  buffer.SetSize(8, 8);
  buffer.Canvas()->Brush()->SetColor(clBlack);
  buffer.Canvas()->Pen()->SetColor(clWhite);
  ClearScreen(buffer);
  DrawCurve(buffer, FrameRow{0, 4, 4, 4, 4, 4, 4, 4});
  EXPECT_TRUE(Lit(*buffer.Canvas()) == (PixelSet{{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}}));
}

// The windowless steps at scale 1 draw what the window's scene draws, bit for bit.
TEST(WindowlessDrawing, AtScaleOneIsTheScenesDrawing) {
  Window window(300, 90);
  window.state.XMin = -10;
  window.state.XMax = 10;
  window.state.Drift = 1.5L;
  window.state.Frame = 1;
  window.state.Sets = {FrameRow(300, 10), FrameRow(300, 0)};
  for (int32_t i = 0; i < 300; ++i) window.state.Sets[1][static_cast<size_t>(i)] = (i * 7) % 90;
  ASSERT_EQ(window.form->PixelRatio(), 1.0);
  ClearScreen(window.buffer);
  window.scene->DrawGrid(window.buffer);
  window.scene->PlotWave(window.buffer);

  TBitmap alone;
  alone.SetSize(300, 90);
  alone.Canvas()->Brush()->SetColor(clBlack);
  alone.Canvas()->Pen()->SetColor(clWhite);
  std::vector<int32_t> ticks;
  ClearScreen(alone);
  DrawGrid(alone, window.state, 300, 90, ticks);
  DrawCurve(alone, window.state.Sets[1]);
  EXPECT_TRUE(alone.Image() == window.buffer.Image());
}

}  // namespace
}  // namespace ondrova::render
