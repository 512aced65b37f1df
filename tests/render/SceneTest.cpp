// Scene drawing: the grid and the curve pixel by pixel, for the default run at full-HD
// width and for hand-made rows and view windows.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "RenderSupport.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"

namespace ondrova::render {
namespace {

using namespace ondrova::platform;
using test::Lit;
using test::PixelSet;
using test::Window;

constexpr int32_t kCW = 1920;
constexpr int32_t kCH = 1080;

// The pixels of the two frame lines and of 14-pixel ticks at the given columns.
PixelSet GridPixels(int32_t CW, int32_t CH, const std::vector<int32_t>& ticks) {
  PixelSet result;
  for (int32_t x = 0; x < CW; ++x) {
    result.insert({x, 0});
    result.insert({x, CH - 1});
  }
  for (const int32_t c : ticks) {
    for (int32_t y = 1; y <= 14; ++y) result.insert({c, y});
    for (int32_t y = CH - 15; y <= CH - 2; ++y) result.insert({c, y});
  }
  return result;
}

std::vector<int32_t> Every192From(int32_t first) {
  std::vector<int32_t> ticks;
  for (int32_t c = first; c < kCW; c += 192) ticks.push_back(c);
  return ticks;
}

// The default run (KMin 6, KMax 7, Prop 1, quadratic, 50 waves, 40 s, Res 6), computed
// once by the model for a 1920 x 1080 client area.
class DefaultRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new SimulationState;
    const ParameterTexts texts = kInitialParameterTexts;
    ASSERT_EQ(UpdateParameters(*run, texts, Dispersion::Quadratic, ",", ",").outcome, UpdateOutcome::Completed);
    InitViewWindow(*run);
    WindowlessHost host;
    ComputeSet(*run, {kCW, kCH, false}, host);
    ASSERT_EQ(run->Sets.size(), 240u);
  }
  static void TearDownTestSuite() {
    delete run;
    run = nullptr;
  }
  void SetUp() override { window.state = *run; }

  static SimulationState* run;
  Window window{kCW, kCH};
};
SimulationState* DefaultRun::run = nullptr;

struct GridCase {
  int32_t frame;
  std::vector<int32_t> ticks;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << "frame " << c.frame; }

class DefaultGrid : public DefaultRun, public testing::WithParamInterface<GridCase> {};

TEST_P(DefaultGrid, HasFrameLinesAndTicksExactly) {
  window.state.Frame = GetParam().frame;
  window.BufferCanvas().Pen()->SetColor(clRed);  // whatever the pen was before
  ClearScreen(window.buffer);
  window.scene->DrawGrid(window.buffer);

  const PixelSet lit = Lit(window.BufferCanvas());
  EXPECT_TRUE(lit == GridPixels(kCW, kCH, GetParam().ticks));
  for (const auto& [x, y] : lit) {
    if (window.BufferCanvas().Pixels(x, y) != clGray) {
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not gray";
      break;
    }
  }
  EXPECT_EQ(window.BufferCanvas().Pen()->Color(), clWhite);
}

INSTANTIATE_TEST_SUITE_P(Frames, DefaultGrid,
                         testing::Values(GridCase{0, Every192From(0)},
                                         // Tick 0 has slid to column -40, out of sight.
                                         GridCase{1, Every192From(152)}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frame); });

class DefaultCurve : public DefaultRun, public testing::WithParamInterface<int32_t> {};

TEST_P(DefaultCurve, StartsAtColumnOneAndLeavesOutItsEndPoint) {
  window.state.Frame = GetParam();
  ClearScreen(window.buffer);
  window.scene->DrawGrid(window.buffer);
  window.scene->PlotWave(window.buffer);

  const FrameRow& R = window.state.Sets[static_cast<size_t>(GetParam())];
  const int32_t last = static_cast<int32_t>(R.size()) - 1;
  ASSERT_EQ(last, kCW - 1);
  TCanvas& canvas = window.BufferCanvas();
  int misses = 0;
  for (int32_t i = 1; i < last; ++i) {
    if (R[i] >= 0 && R[i] < kCH) misses += canvas.Pixels(i, R[i]) != clWhite;
  }
  EXPECT_EQ(misses, 0) << "points of the curve left unpainted";
  for (int32_t y = 0; y < kCH; ++y) {
    if (canvas.Pixels(0, y) == clWhite) {
      ADD_FAILURE() << "column 0 drawn at row " << y;
      break;
    }
  }
  if (R[last] >= 0 && R[last] < kCH) {
    EXPECT_NE(canvas.Pixels(last, R[last]), clWhite);
  }

  // The window shows the whole buffer.
  int differing = 0;
  for (int32_t y = 0; y < kCH; ++y)
    for (int32_t x = 0; x < kCW; ++x) differing += window.WindowCanvas().Pixels(x, y) != canvas.Pixels(x, y);
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Frames, DefaultCurve, testing::Values(0, 1),
                         [](const auto& info) { return "Frame" + std::to_string(info.param); });

// ---- Ticks of hand-made view windows ---------------------------------------------------

struct ViewCase {
  const char* name;
  Extended XMin, XMax, Drift;
  int32_t frame;
  std::vector<int32_t> ticks;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class Views : public testing::TestWithParam<ViewCase> {};

TEST_P(Views, PlaceTheTicks) {
  const ViewCase& v = GetParam();
  Window window(kCW, 40);
  window.state.XMin = v.XMin;
  window.state.XMax = v.XMax;
  window.state.Drift = v.Drift;
  window.state.Frame = v.frame;
  ClearScreen(window.buffer);
  window.scene->DrawGrid(window.buffer);
  EXPECT_TRUE(Lit(window.BufferCanvas()) == GridPixels(kCW, 40, v.ticks));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Views,
    testing::Values(
        // Without drift the ticks stand at k * CW / 10 in every frame; tick 10 lies at
        // column 1920, beyond the last.
        ViewCase{"NoDriftFrame0", -10, 10, 0, 0, Every192From(0)},
        ViewCase{"NoDriftFrame239", -10, 10, 0, 239, Every192From(0)},
        // A view drifting left by half a step a frame: the ticks move right by 96
        // pixels a frame, and none enters from the left, where the first frame began.
        ViewCase{"DriftingLeftFrame1", -10, 10, -1, 1, Every192From(96)},
        ViewCase{"DriftingLeftFrame2", -10, 10, -1, 2, Every192From(192)},
        // Negative width: only tick 0 can be seen.
        ViewCase{"NegativeWidth", 10, -10, 0, 0, {0}},
        // Millions of ticks pass left of the screen every frame.
        ViewCase{"FarDrifted", 1e9L - 10, 1e9L + 10, 5e8L, 2, Every192From(0)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Curves of hand-made rows -----------------------------------------------------------

struct RowCase {
  const char* name;
  int32_t CW, CH;
  FrameRow row;
  PixelSet white;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

PixelSet Column(int32_t x, int32_t fromY, int32_t toY) {
  PixelSet result;
  for (int32_t y = fromY; y <= toY; ++y) result.insert({x, y});
  return result;
}

PixelSet Union(std::initializer_list<PixelSet> sets) {
  PixelSet result;
  for (const PixelSet& s : sets) result.insert(s.begin(), s.end());
  return result;
}

class Rows : public testing::TestWithParam<RowCase> {};

TEST_P(Rows, DrawExactlyTheirSegments) {
  const RowCase& c = GetParam();
  Window window(c.CW, c.CH);
  window.WindowCanvas().Brush()->SetColor(clWhite);
  window.WindowCanvas().FillRect(Rect(0, 0, c.CW, c.CH));
  window.state.Sets = {c.row};
  window.state.Frame = 0;
  ClearScreen(window.buffer);
  window.scene->PlotWave(window.buffer);
  EXPECT_TRUE(Lit(window.BufferCanvas()) == c.white);
  // The buffer reaches the window even when no curve is drawn.
  EXPECT_TRUE(Lit(window.WindowCanvas()) == c.white);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rows,
    testing::Values(
        // Steps of at most one row: each segment paints its start point only. Column 0
        // (row 0) is not joined to column 1; the last point (9, 6) is left out.
        RowCase{"GentleSteps",
                10,
                10,
                {0, 5, 6, 6, 5, 4, 4, 5, 6, 6},
                {{1, 5}, {2, 6}, {3, 6}, {4, 5}, {5, 4}, {6, 4}, {7, 5}, {8, 6}}},
        // Values beyond the top and the bottom: the segments are cut at the edges.
        RowCase{"ClippedValues",
                10,
                20,
                {0, -5, 120, 10, 10, 10, 10, 10, 10, 10},
                Union({Column(1, 0, 19), Column(3, 11, 19), {{3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}}})},
        RowCase{"TwoColumns", 10, 10, {3, 4}, {}},
        RowCase{"OneColumn", 10, 10, {3}, {}},
        RowCase{"NoColumns", 10, 10, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClearScreen, BlanksTheBufferAndLeavesTheWindowAlone) {
  Window window(10, 10);
  window.state.Sets = {{0, 5, 6, 6, 5, 4, 4, 5, 6, 6}};
  ClearScreen(window.buffer);
  window.scene->PlotWave(window.buffer);
  const PixelSet shown = Lit(window.WindowCanvas());
  ASSERT_FALSE(shown.empty());

  ClearScreen(window.buffer);
  EXPECT_TRUE(Lit(window.BufferCanvas()).empty());
  EXPECT_TRUE(Lit(window.WindowCanvas()) == shown);
}

TEST(ClearScreen, UsesTheBuffersBrushOverItsWholeSize) {
  TBitmap buffer;
  buffer.SetSize(7, 5);  // a new bitmap is white
  buffer.Canvas()->Brush()->SetColor(clBlack);
  ClearScreen(buffer);
  EXPECT_TRUE(Lit(*buffer.Canvas()).empty());
}

}  // namespace
}  // namespace ondrova::render
