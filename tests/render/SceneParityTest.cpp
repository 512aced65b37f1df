// The frame painter against the old window's scene, while both exist: the same frames
// and the same end message, pixel for pixel, at scale 1 and on dense screens.

#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "ImagePixels.h"
#include "RenderSupport.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "render/FramePainter.h"

namespace ondrova::render {
namespace {

using namespace ondrova::platform;

// The scene's picture of frame state.Frame in a back buffer of CW x CH at a scale.
QImage SceneFrame(const SimulationState& state, int32_t CW, int32_t CH, double scale) {
  // The scene's free functions run in drawing order: clear, then grid, then curve, so the curve
  // lies over the grid lines.
  TBitmap buffer;
  buffer.SetSize(CW, CH);
  SetUpDrawing(*buffer.Canvas());
  // Passed to DrawGrid and not read afterwards; the comparison needs only the pixels.
  std::vector<int32_t> ticks;
  ClearScreen(buffer);
  DrawGrid(buffer, state, CW, CH, ticks, scale);
  // state.Frame must index an existing row of Sets; the cast assumes it is not negative.
  DrawCurve(buffer, state.Sets[static_cast<size_t>(state.Frame)]);
  return buffer.Image();
}

// A fresh image and a fresh painter on each call, so no earlier frame can leave pixels behind.
QImage PainterFrame(const SimulationState& state, int32_t CW, int32_t CH, double scale) {
  QImage image = MakeFrameImage(CW, CH);
  FramePainter painter;
  painter.DrawFrame(image, state, {CW, CH, scale});
  return image;
}

struct ParityCase {
  const char* name;
  int32_t CW, CH;
  double scale;
  int32_t frame;
};
// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const ParityCase& c, std::ostream* os) { *os << c.name; }

class DefaultRunParity : public testing::TestWithParam<ParityCase> {};

TEST_P(DefaultRunParity, FramesAreTheScenesFrames) {
  const ParityCase& c = GetParam();
  SimulationState state;
  // The set can only be computed once the parameter texts are accepted, so a rejected update stops
  // the test here.
  ASSERT_EQ(UpdateParameters(state, kInitialParameterTexts, Dispersion::Quadratic, ",", ",").outcome,
            UpdateOutcome::Completed);
  InitViewWindow(state);
  WindowlessHost host;
  ComputeSet(state, {c.CW, c.CH, false}, host);
  // Set after ComputeSet; every frame in the table must be below the number of computed rows.
  state.Frame = c.frame;
  const QImage scene = SceneFrame(state, c.CW, c.CH, c.scale);
  const QImage painter = PainterFrame(state, c.CW, c.CH, c.scale);
  EXPECT_TRUE(test::Differing(painter, scene).empty()) << "differing:" << test::Sample(test::Differing(painter, scene));
}

// The name generator turns each ParityCase name into the test's own name.
INSTANTIATE_TEST_SUITE_P(Table, DefaultRunParity,
                         testing::Values(ParityCase{"FullHdFrame0", 1920, 1080, 1.0, 0},
                                         ParityCase{"FullHdFrame117", 1920, 1080, 1.0, 117},
                                         ParityCase{"FullHdFrame238", 1920, 1080, 1.0, 238},
                                         ParityCase{"Scale1_25Frame40", 1200, 700, 1.25, 40},
                                         ParityCase{"Scale1_5Frame1", 1280, 720, 1.5, 1},
                                         ParityCase{"Scale2Frame200", 1600, 900, 2.0, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowParity, ExtremeRowsAreClippedAlike) {
  SimulationState state;
  state.XMin = -3;
  state.XMax = 7;
  state.Drift = 0.25L;
  state.Frame = 0;
  FrameRow row(300);
  const int32_t values[] = {INT32_MIN, INT32_MAX, -1, 0, 89, 90, 45, INT32_MIN + 1, 44, INT32_MAX - 1, 3};
  // 7 and 11 share no factor, so columns cycle through all 11 values: column 0 gets INT32_MIN, 1
  // gets INT32_MIN + 1, 2 gets 0 and 3 gets 3, so neighbours jump between extremes.
  for (size_t i = 0; i < row.size(); ++i) row[i] = values[(i * 7) % std::size(values)];
  state.Sets = {row};
  for (const double scale : {1.0, 1.5, 3.0}) {
    const test::PixelSet differing = test::Differing(PainterFrame(state, 300, 90, scale), SceneFrame(state, 300, 90, scale));
    EXPECT_TRUE(differing.empty()) << "scale " << scale << ", differing:" << test::Sample(differing);
  }
}

// The old window's end message: a run without frames ends at once with it, on the
// window's canvas (black at the start of a run).
TEST(EndMessageParity, IsTheScenesMessage) {
  test::Window window(800, 300);
  window.state.Frame = 0;
  // The timer is enabled first, so the assertion below shows that UpdateWaves itself switched it
  // off.
  window.timer->SetEnabled(true);
  window.scene->UpdateWaves(window.buffer);
  ASSERT_FALSE(window.timer->Enabled());
  ASSERT_EQ(window.form->PixelRatio(), 1.0);

  QImage image = MakeFrameImage(800, 300);
  DrawEndMessage(image, 1.0);
  int differing = 0, lit = 0;
  for (int32_t y = 0; y < 300; ++y)
    for (int32_t x = 0; x < 800; ++x) {
      const uint32_t ours = test::ColourAt(image, x, y);
      const TColor theirs = window.WindowCanvas().Pixels(x, y);
      // $00BBGGRR on the canvas.
      const uint32_t asRgb = ((theirs & 0xFF) << 16) | (theirs & 0xFF00) | ((theirs >> 16) & 0xFF);
      differing += ours != asRgb;
      lit += ours != test::kBlack;
    }
  // Without this, a message drawn by neither side would still pass as black against black.
  EXPECT_GT(lit, 500);
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace ondrova::render
