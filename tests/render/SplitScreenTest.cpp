// SPDX-License-Identifier: GPL-3.0-or-later
// A run with its twin without dispersion on a split screen, and the lab frame's still
// ticks: each half is its own run's frame in its own rows, the painter's erase of the
// last frame leaves exactly what a fresh drawing shows, and a run whose twin was asked
// for but not drawn says why.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ImagePixels.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"
#include "render/SplitScreen.h"

namespace ondrova::render {
namespace {

using test::ColourAt;
using test::Differing;
using test::Sample;

constexpr int32_t kW = 480;
constexpr int32_t kH = 271;  // odd: the twin's half is a row higher

std::shared_ptr<const ComputedRun> RunOf(DispersionRelation relation, const char* constant, ViewFrame frame,
                                         Comparison comparison) {
  SimulationState s;
  const ParameterTexts texts = {"6", "7", constant, "50", "8", "6"};
  EXPECT_EQ(applyParameterTexts(s, texts, relation, ".", ".").outcome, UpdateOutcome::Completed);
  initViewWindow(s);
  WindowlessHost host;
  RunInput in{kW, kH, relation};
  in.realPart = true;
  in.frame = frame;
  in.comparison = comparison;
  return computeRun(s, in, host);
}

FrameOptions Options(WaveView view, bool markers, bool axisNumbers) {
  FrameOptions options;
  options.view = view;
  options.markers = markers;
  options.separator = ",";
  options.playback.axisNumbers = axisNumbers;
  return options;
}

QImage Fresh(const ComputedRun& run, int32_t j, const FrameOptions& options) {
  QImage image = makeFrameImage(kW, kH);
  FramePainter painter;
  painter.drawFrame(image, run, j, options, {kW, kH, 1.0});
  return image;
}

struct Case {
  const char* name;
  ViewFrame frame;
  WaveView view;
  bool markers, axisNumbers;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SplitScreenFrames : public testing::TestWithParam<Case> {};

TEST_P(SplitScreenFrames, EachHalfIsItsRunsFrameAndPlaysLikeAFreshDrawing) {
  const Case c = GetParam();
  const auto run = RunOf(DispersionRelation::Quadratic, "0.77", c.frame, Comparison::Nondispersive);
  ASSERT_TRUE(run->twin);
  const ComputedRun& twin = *run->twin;
  const int32_t upper = kH / 2;
  const FrameOptions options = Options(c.view, c.markers, c.axisNumbers);
  QImage played = makeFrameImage(kW, kH);
  FramePainter painter;
  for (int32_t j = 0; j < run->frameCount(); ++j) {
    painter.drawFrame(played, *run, j, options, {kW, kH, 1.0});
    // The same pixels as a painter that never drew before: nothing of the last frame
    // stays, in either half.
    const QImage fresh = Fresh(*run, j, options);
    const auto differing = Differing(played, fresh);
    ASSERT_TRUE(differing.empty()) << "frame " << j << ": " << Sample(differing);
  }
  const int32_t j = run->frameCount() / 2;
  const QImage image = Fresh(*run, j, options);
  // Each half's frame lines, the upper half's bottom line just above the lower's top one.
  for (const int32_t y : {0, upper - 1, upper, kH - 1}) EXPECT_EQ(ColourAt(image, kW / 2, y), test::kGray) << y;
  if (c.view == WaveView::Modulus) {
    // The curves in their own rows: the run's above, the twin's below, where they lie
    // inside their half and clear of the texts.
    int checked = 0;
    for (int32_t i = kW / 4; i < 3 * kW / 4; ++i) {
      const int32_t y = run->frames[static_cast<size_t>(j)][static_cast<size_t>(i)];
      const int32_t y2 = twin.frames[static_cast<size_t>(j)][static_cast<size_t>(i)];
      if (y > 60 && y < upper - 20) {
        EXPECT_EQ(ColourAt(image, i, y), test::kWhite) << i;
        ++checked;
      }
      if (y2 > 60 && y2 < twin.clientHeight - 20) {
        EXPECT_EQ(ColourAt(image, i, upper + y2), test::kWhite) << i;
        ++checked;
      }
    }
    EXPECT_GT(checked, kW / 4);
  }
}

INSTANTIATE_TEST_SUITE_P(Views, SplitScreenFrames,
                         testing::Values(Case{"travelling", ViewFrame::Comoving, WaveView::Modulus, false, false},
                                         Case{"lab", ViewFrame::Lab, WaveView::Modulus, false, false},
                                         Case{"labRealPartMarkers", ViewFrame::Lab, WaveView::RealPart, true, false},
                                         Case{"travellingAxisNumbers", ViewFrame::Comoving, WaveView::RealPart, true, true}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(SplitScreen, EachHalfSaysWhatItShows) {
  const auto run = RunOf(DispersionRelation::Quadratic, "0.77", ViewFrame::Comoving, Comparison::Nondispersive);
  EXPECT_EQ(runCaption(*run, ","), "ω = c·k²  c = 0,770\u00A0m²/s");
  EXPECT_EQ(twinCaption(*run->twin, ","), "utan dispersion: ω = v_g·k  v_g = 10,0\u00A0m/s");
  QImage image = makeFrameImage(kW, kH);
  FramePainter painter;
  painter.drawFrame(image, *run, 0, Options(WaveView::Modulus, false, false), {kW, kH, 1.0});
  ASSERT_FALSE(painter.teaching().textRects().empty());
  EXPECT_LT(painter.teaching().textRects().front().bottom(), kH / 2);
  // The twin's line lies in the lower half (in that half's own rows).
  ASSERT_FALSE(image.isNull());
  bool lowerText = false;
  for (int32_t y = kH / 2 + 15; y < kH / 2 + 45 && !lowerText; ++y)
    for (int32_t x = 8; x < 200 && !lowerText; ++x) lowerText = ColourAt(image, x, y) == test::kWhite;
  EXPECT_TRUE(lowerText);
}

TEST(SplitScreen, ARunDrawnAloneSaysWhy) {
  const auto linear = RunOf(DispersionRelation::Linear, "10", ViewFrame::Comoving, Comparison::Nondispersive);
  EXPECT_FALSE(linear->twin);
  EXPECT_EQ(aloneCaption(*linear), "Linjär relation: körningen är redan utan dispersion");
  // Drawn as one run over the whole height, with the line: only the line differs from
  // the run without the choice.
  const auto plain = RunOf(DispersionRelation::Linear, "10", ViewFrame::Comoving, Comparison::None);
  FramePainter painter;
  QImage image = makeFrameImage(kW, kH);
  painter.drawFrame(image, *linear, 3, Options(WaveView::Modulus, false, false), {kW, kH, 1.0});
  ASSERT_EQ(painter.teaching().textRects().size(), 1u);
  const QRect line = painter.teaching().textRects().front();
  const QImage alone = Fresh(*plain, 3, Options(WaveView::Modulus, false, false));
  for (const auto& [x, y] : Differing(image, alone)) EXPECT_TRUE(line.contains(x, y)) << x << "," << y;
}

TEST(LabFrame, TheTicksStandStillAndTheCurveCrosses) {
  const auto lab = RunOf(DispersionRelation::DeepWater, "2600", ViewFrame::Lab, Comparison::None);
  FramePainter painter;
  QImage image = makeFrameImage(kW, kH);
  painter.drawFrame(image, *lab, 0, {}, {kW, kH, 1.0});
  const std::vector<int32_t> ticks0 = painter.tickColumns();
  for (int32_t j = 1; j < lab->frameCount(); ++j) {
    painter.drawFrame(image, *lab, j, {}, {kW, kH, 1.0});
    EXPECT_EQ(painter.tickColumns(), ticks0) << j;
  }
  // In the travelling view they slide.
  const auto travelling = RunOf(DispersionRelation::DeepWater, "2600", ViewFrame::Comoving, Comparison::None);
  painter.drawFrame(image, *travelling, 0, {}, {kW, kH, 1.0});
  const std::vector<int32_t> slid0 = painter.tickColumns();
  painter.drawFrame(image, *travelling, 1, {}, {kW, kH, 1.0});
  EXPECT_NE(painter.tickColumns(), slid0);
}

}  // namespace
}  // namespace ondrova::render
