// SPDX-License-Identifier: GPL-3.0-or-later
// Two runs at once: frames of two different runs of one size drawn alternately, by one
// painter into one image or into two, and by two painters into two images; every
// picture is the frame as drawn on its own. The painter's incremental clear must never
// erase one run's curve from the other's picture, nor leave it there.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ImagePixels.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"

namespace ondrova::render {
namespace {

using test::Differing;
using test::Sample;

constexpr int32_t kW = 320;
constexpr int32_t kH = 180;

std::shared_ptr<const ComputedRun> SmallRun(const ParameterTexts& texts, DispersionRelation relation) {
  SimulationState s;
  EXPECT_EQ(applyParameterTexts(s, texts, relation, ".", ".").outcome, UpdateOutcome::Completed);
  initViewWindow(s);
  WindowlessHost host;
  RunInput in{kW, kH, relation};
  in.realPart = true;
  return computeRun(s, in, host);
}

// A run and how it is shown.
struct Shown {
  std::shared_ptr<const ComputedRun> run;
  FrameOptions options;
};

QImage Alone(const Shown& shown, int32_t j, const FrameGeometry& geometry) {
  QImage image = makeFrameImage(geometry.width, geometry.height);
  FramePainter painter;
  painter.drawFrame(image, *shown.run, j, shown.options, geometry);
  return image;
}

enum class Setup { OnePainterOneImage, OnePainterTwoImages, TwoPaintersTwoImages };

struct Case {
  const char* name;
  Setup setup;
  bool views;  // the twin with the real part and the markers
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class TwoRuns : public testing::TestWithParam<Case> {
 protected:
  static void SetUpTestSuite() {
    // The panel's packet under the quadratic relation, and a narrower one under the
    // linear one: other curves, other ticks, the same size.
    quadratic = SmallRun({"6", "7", "1", "50", "4", "6"}, DispersionRelation::Quadratic);
    linear = SmallRun({"5", "8", "1", "30", "4", "6"}, DispersionRelation::Linear);
  }
  static void TearDownTestSuite() {
    quadratic.reset();
    linear.reset();
  }
  static std::shared_ptr<const ComputedRun> quadratic, linear;
};
std::shared_ptr<const ComputedRun> TwoRuns::quadratic, TwoRuns::linear;

TEST_P(TwoRuns, DrawnAlternatelyEachFrameIsItsOwn) {
  const Case& c = GetParam();
  ASSERT_EQ(quadratic->frames.size(), 24u);
  ASSERT_EQ(linear->frames.size(), 24u);
  ASSERT_NE(quadratic->frames[5], linear->frames[5]);
  const FrameGeometry geometry{kW, kH, 1.0};
  Shown a{quadratic, {}};
  Shown b{linear, {}};
  if (c.views) {
    b.options.view = WaveView::RealPart;
    b.options.markers = true;
  }
  QImage images[2] = {makeFrameImage(kW, kH), makeFrameImage(kW, kH)};
  FramePainter painters[2];
  const Shown* shown[2] = {&a, &b};
  for (int32_t step = 0; step < 16; ++step) {
    const int side = step % 2;
    // The runs at different frames, one running backwards: the ticks differ too.
    const int32_t j = side == 0 ? step : 22 - step;
    QImage& image = images[c.setup == Setup::OnePainterOneImage ? 0 : side];
    FramePainter& painter = painters[c.setup == Setup::TwoPaintersTwoImages ? side : 0];
    painter.drawFrame(image, *shown[side]->run, j, shown[side]->options, geometry);
    const QImage expected = Alone(*shown[side], j, geometry);
    SCOPED_TRACE("step " + std::to_string(step) + ", frame " + std::to_string(j) + " of run " + std::to_string(side));
    ASSERT_TRUE(image == expected) << Sample(Differing(image, expected));
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TwoRuns,
                         testing::Values(Case{"OnePainterOneImage", Setup::OnePainterOneImage, false},
                                         Case{"OnePainterTwoImages", Setup::OnePainterTwoImages, false},
                                         Case{"TwoPaintersTwoImages", Setup::TwoPaintersTwoImages, false},
                                         Case{"OnePainterOneImageWithViews", Setup::OnePainterOneImage, true},
                                         Case{"OnePainterTwoImagesWithViews", Setup::OnePainterTwoImages, true},
                                         Case{"TwoPaintersTwoImagesWithViews", Setup::TwoPaintersTwoImages, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ondrova::render
