// SPDX-License-Identifier: GPL-3.0-or-later
// Larger lines for a projector: at every size every line of a run is as wide as the size
// asks, across its steep parts as well as down its flat ones: the real part's carrier,
// mostly steep, too. At a screen scale above 1, a line from x1.5 on is at least one
// logical pixel wide.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ostream>

#include "ImagePixels.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"
#include "render/Theme.h"

namespace ondrova::render {
namespace {

using test::ColourAt;

constexpr int32_t kW = 960, kH = 540;

struct Size {
  double lineScale;
  double scale;
  int32_t width;  // in device pixels
};
std::ostream& operator<<(std::ostream& out, const Size& s) {
  return out << "x" << s.lineScale << " at scale " << s.scale;
}

class LineWidths : public testing::TestWithParam<Size> {
 protected:
  static void SetUpTestSuite() {
    SimulationState s;
    applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
    initViewWindow(s);
    WindowlessHost host;
    RunInput in{kW, kH, DispersionRelation::Quadratic};
    in.realPart = true;
    run = computeRun(s, in, host);
  }
  static void TearDownTestSuite() { run.reset(); }
  static std::shared_ptr<const ComputedRun> run;
};
std::shared_ptr<const ComputedRun> LineWidths::run;

// The run of pixels of colour through (x, y), along x or along y.
int32_t RunThrough(const QImage& image, int32_t x, int32_t y, bool across, uint32_t colour) {
  if (ColourAt(image, x, y) != colour) return 0;
  int32_t count = 1;
  for (int32_t d = 1; across ? x - d >= 0 : y - d >= 0; ++d) {
    if (ColourAt(image, across ? x - d : x, across ? y : y - d) != colour) break;
    ++count;
  }
  for (int32_t d = 1; across ? x + d < kW : y + d < kH; ++d) {
    if (ColourAt(image, across ? x + d : x, across ? y : y + d) != colour) break;
    ++count;
  }
  return count;
}

// The carrier's narrowest place across its steep segments, and the squared modulus's
// down its flat parts, in columns or rows of pixels, over the middle of the frame.
TEST_P(LineWidths, EveryLineIsAsWideAsTheSizeAsks) {
  const Size size = GetParam();
  const int32_t j = 60;
  ASSERT_TRUE(run->hasRealPart(j));
  const uint32_t curve = colours().curve & 0xFFFFFFu;
  FrameOptions options;
  options.playback.lineScale = size.lineScale;
  FramePainter painter;

  options.view = WaveView::RealPart;
  QImage image = makeFrameImage(kW, kH);
  painter.drawFrame(image, *run, j, options, FrameGeometry{kW, kH, size.scale});
  const FrameRow& real = run->realRows[static_cast<size_t>(j)];
  const FrameRow& upper = run->upperRows[static_cast<size_t>(j)];
  const FrameRow& lower = run->lowerRows[static_cast<size_t>(j)];
  int32_t acrossSteep = INT32_MAX, steepCount = 0;
  for (int32_t x = kW / 4; x < 3 * kW / 4; ++x) {
    const int32_t y0 = real[static_cast<size_t>(x)], y1 = real[static_cast<size_t>(x + 1)], y = (y0 + y1) / 2;
    // Clear of the envelope, drawn in its own colour, which would cut a run short.
    if (std::abs(y1 - y0) < 16 || std::abs(y - upper[static_cast<size_t>(x)]) < 12 ||
        std::abs(y - lower[static_cast<size_t>(x)]) < 12)
      continue;
    acrossSteep = std::min(acrossSteep, std::max(RunThrough(image, x, y, true, curve), RunThrough(image, x + 1, y, true, curve)));
    ++steepCount;
  }
  ASSERT_GT(steepCount, 10);
  EXPECT_EQ(acrossSteep, size.width) << "the carrier, across its steep parts";

  options.view = WaveView::Modulus;
  painter.drawFrame(image, *run, j, options, FrameGeometry{kW, kH, size.scale});
  const FrameRow& modulus = run->frames[static_cast<size_t>(j)];
  int32_t downFlat = INT32_MAX, flatCount = 0;
  for (int32_t x = 40; x < kW - 40; ++x) {
    const int32_t y = modulus[static_cast<size_t>(x)];
    if (modulus[static_cast<size_t>(x - 1)] != y || modulus[static_cast<size_t>(x + 1)] != y) continue;
    downFlat = std::min(downFlat, RunThrough(image, x, y, false, curve));
    ++flatCount;
  }
  ASSERT_GT(flatCount, 3);
  EXPECT_EQ(downFlat, size.width) << "|ψ|², down its flat parts";
  if (size.lineScale >= 1.5) EXPECT_GE(size.width, size.scale);
}

INSTANTIATE_TEST_SUITE_P(Table, LineWidths,
                         testing::Values(Size{1.0, 1.0, 1}, Size{1.5, 1.0, 2}, Size{2.0, 1.0, 3}, Size{3.0, 1.0, 4},
                                         Size{1.0, 2.0, 1}, Size{1.5, 2.0, 3}, Size{2.0, 2.0, 5},
                                         Size{3.0, 2.0, 7}, Size{1.5, 1.5, 3}));

}  // namespace
}  // namespace ondrova::render
