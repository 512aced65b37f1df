// SPDX-License-Identifier: GPL-3.0-or-later
// The frame painter: the grid and the curve pixel by pixel, for the default run at
// full-HD width and for hand-made rows and view windows; clearing and new images.

#include <gtest/gtest.h>

#include <QPainter>
#include <ostream>
#include <string>
#include <vector>

#include "ImagePixels.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"

namespace ondrova::render {
namespace {

using test::ColourAt;
using test::kBlack;
using test::kGray;
using test::kWhite;
using test::Lit;
using test::PixelSet;

constexpr int32_t kCW = 1920;
constexpr int32_t kCH = 1080;

// The pixels of the two frame lines and of 14-pixel ticks at the given columns.
PixelSet GridPixels(int32_t clientWidth, int32_t clientHeight, const std::vector<int32_t>& ticks) {
  PixelSet result;
  for (int32_t x = 0; x < clientWidth; ++x) {
    result.insert({x, 0});
    result.insert({x, clientHeight - 1});
  }
  for (const int32_t c : ticks) {
    for (int32_t y = 1; y <= 14; ++y) result.insert({c, y});
    for (int32_t y = clientHeight - 15; y <= clientHeight - 2; ++y) result.insert({c, y});
  }
  return result;
}

std::vector<int32_t> Every192From(int32_t first) {
  std::vector<int32_t> ticks;
  for (int32_t c = first; c < kCW; c += 192) ticks.push_back(c);
  return ticks;
}

// The default run (kMin 6, kMax 7, proportionality 1, quadratic, 50 waves, 40 s, Res 6), computed
// once by the model for a 1920 x 1080 client area.
class DefaultRun : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    SimulationState s;
    ASSERT_EQ(applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",").outcome,
              UpdateOutcome::Completed);
    initViewWindow(s);
    WindowlessHost host;
    run = computeRun(s, {kCW, kCH, DispersionRelation::Quadratic}, host);
    ASSERT_EQ(run->frames.size(), 240u);
  }
  static void TearDownTestSuite() { run.reset(); }

  static std::shared_ptr<const ComputedRun> run;
  QImage image = makeFrameImage(kCW, kCH);
  FramePainter painter;
  const FrameGeometry geometry{kCW, kCH, 1.0};
};
std::shared_ptr<const ComputedRun> DefaultRun::run;

struct GridCase {
  int32_t frame;
  std::vector<int32_t> ticks;
};
void PrintTo(const GridCase& c, std::ostream* os) { *os << "frame " << c.frame; }

class DefaultGrid : public DefaultRun, public testing::WithParamInterface<GridCase> {};

TEST_P(DefaultGrid, HasFrameLinesAndTicksExactly) {
  image.fill(Qt::red);  // whatever the image held before
  FramePainter::clear(image);
  painter.drawGrid(image, *run, GetParam().frame, geometry);

  const PixelSet lit = Lit(image);
  EXPECT_TRUE(lit == GridPixels(kCW, kCH, GetParam().ticks)) << "lit:" << test::Sample(lit);
  for (const auto& [x, y] : lit) {
    if (ColourAt(image, x, y) != kGray) {
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not gray";
      break;
    }
  }
  EXPECT_EQ(painter.tickColumns(), GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Frames, DefaultGrid,
                         testing::Values(GridCase{0, Every192From(0)},
                                         // Tick 0 has slid to column -40, out of sight.
                                         GridCase{1, Every192From(152)}),
                         [](const auto& info) { return "Frame" + std::to_string(info.param.frame); });

class DefaultCurve : public DefaultRun, public testing::WithParamInterface<int32_t> {};

TEST_P(DefaultCurve, StartsAtColumnOneAndLeavesOutItsEndPoint) {
  painter.drawFrame(image, *run, GetParam(), {}, geometry);

  const FrameRow& R = run->frames[static_cast<size_t>(GetParam())];
  const int32_t last = static_cast<int32_t>(R.size()) - 1;
  ASSERT_EQ(last, kCW - 1);
  int misses = 0;
  for (int32_t i = 1; i < last; ++i) {
    if (R[i] >= 0 && R[i] < kCH) misses += ColourAt(image, i, R[i]) != kWhite;
  }
  EXPECT_EQ(misses, 0) << "points of the curve left unpainted";
  for (int32_t y = 0; y < kCH; ++y) {
    if (ColourAt(image, 0, y) == kWhite) {
      ADD_FAILURE() << "column 0 drawn at row " << y;
      break;
    }
  }
  if (R[last] >= 0 && R[last] < kCH) {
    EXPECT_NE(ColourAt(image, last, R[last]), kWhite);
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, DefaultCurve, testing::Values(0, 1),
                         [](const auto& info) { return "Frame" + std::to_string(info.param); });

// ---- Ticks of hand-made view windows ---------------------------------------------------

struct ViewCase {
  const char* name;
  Extended xMin, xMax, drift;
  int32_t frame;
  std::vector<int32_t> ticks;
};
void PrintTo(const ViewCase& c, std::ostream* os) { *os << c.name; }

class Views : public testing::TestWithParam<ViewCase> {};

TEST_P(Views, PlaceTheTicks) {
  const ViewCase& v = GetParam();
  ComputedRun run;
  run.view = {v.xMin, v.xMax, 0};
  run.clock.drift = v.drift;
  QImage image = makeFrameImage(kCW, 40);
  FramePainter painter;
  painter.drawGrid(image, run, v.frame, {kCW, 40, 1.0});
  EXPECT_TRUE(Lit(image) == GridPixels(kCW, 40, v.ticks)) << "lit:" << test::Sample(Lit(image));
}

INSTANTIATE_TEST_SUITE_P(
    Table, Views,
    testing::Values(
        // Without drift the ticks stand at k * clientWidth / 10 in every frame; tick 10 lies at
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
  int32_t clientWidth, clientHeight;
  FrameRow row;
  PixelSet white;
};
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

PixelSet column(int32_t x, int32_t fromY, int32_t toY) {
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
  QImage image = makeFrameImage(c.clientWidth, c.clientHeight);
  FramePainter::drawCurve(image, c.row);
  EXPECT_TRUE(Lit(image) == c.white) << "lit:" << test::Sample(Lit(image));
  for (const auto& [x, y] : c.white) EXPECT_EQ(ColourAt(image, x, y), kWhite) << x << ", " << y;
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
                Union({column(1, 0, 19), column(3, 11, 19), {{3, 10}, {4, 10}, {5, 10}, {6, 10}, {7, 10}, {8, 10}}})},
        RowCase{"TwoColumns", 10, 10, {3, 4}, {}},
        RowCase{"OneColumn", 10, 10, {3}, {}},
        RowCase{"NoColumns", 10, 10, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Frames drawn over the frame before --------------------------------------------------

// A run whose curves cross everything: the frame lines, the ticks, the image's edges; and
// whose ticks move from frame to frame.
ComputedRun CrossingRun(int32_t clientWidth, int32_t clientHeight, int32_t frames, int32_t pattern) {
  ComputedRun run;
  run.clientWidth = clientWidth;
  run.clientHeight = clientHeight;
  run.view = {-10, 10, 0};
  run.clock.drift = 0.7L;
  for (int32_t j = 0; j < frames; ++j) {
    FrameRow row(static_cast<size_t>(clientWidth));
    for (int32_t i = 0; i < clientWidth; ++i) row[static_cast<size_t>(i)] = (i * (7 + j + pattern) + j * 13) % (clientHeight + 20) - 10;
    run.frames.push_back(std::move(row));
  }
  return run;
}

// Frame j of run drawn on its own, into a new image.
QImage FreshFrame(const ComputedRun& run, int32_t j, const FrameGeometry& geometry) {
  QImage image = makeFrameImage(geometry.width, geometry.height);
  FramePainter painter;
  painter.drawFrame(image, run, j, {}, geometry);
  return image;
}

// What happens to the image between two frames.
enum class Interlude { Nothing, FillRed, SetPixel, ScanLineWrite, QPainterLine, EndMessage, SharedCopy, OtherImage, OtherScale, NewRun };

struct OverCase {
  const char* name;
  Interlude interlude;
  double scale;
};
void PrintTo(const OverCase& c, std::ostream* os) { *os << c.name; }

class FramesOverFrames : public testing::TestWithParam<OverCase> {};

TEST_P(FramesOverFrames, AreTheFramesDrawnOnTheirOwn) {
  constexpr int32_t W = 320, H = 160, kFrames = 12;  // tall enough for the end message
  const OverCase& c = GetParam();
  ComputedRun run = CrossingRun(W, H, kFrames, 0);
  FrameGeometry geometry{W, H, c.scale};
  QImage image = makeFrameImage(W, H);
  QImage other = makeFrameImage(W, H);
  QImage shown;
  QImage shownFrame;
  FramePainter painter;
  for (int32_t frame = 0; frame < kFrames; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    painter.drawFrame(image, run, frame, {}, geometry);
    const QImage fresh = FreshFrame(run, frame, geometry);
    const PixelSet differing = test::Differing(image, fresh);
    ASSERT_TRUE(differing.empty()) << "differing:" << test::Sample(differing);
    if (!shown.isNull()) {
      EXPECT_TRUE(test::Differing(shown, shownFrame).empty()) << "a copy of the image was drawn into";
    }

    switch (c.interlude) {
      case Interlude::Nothing: break;
      case Interlude::FillRed: image.fill(Qt::red); break;
      case Interlude::SetPixel: image.setPixel(frame * 7, frame * 3, qRgb(1, 2, 3)); break;
      case Interlude::ScanLineWrite: reinterpret_cast<QRgb*>(image.scanLine(H / 2))[frame * 5] = qRgb(4, 5, 6); break;
      case Interlude::QPainterLine: {
        QPainter painter(&image);
        painter.setPen(Qt::green);
        painter.drawLine(0, frame, W, H - frame);
        break;
      }
      case Interlude::EndMessage: drawEndMessage(image, 1.0); break;
      case Interlude::SharedCopy:
        shown = image;
        shownFrame = fresh;
        break;
      case Interlude::OtherImage: painter.drawFrame(other, run, frame, {}, geometry); break;
      case Interlude::OtherScale: geometry.scale = geometry.scale == 1.0 ? 1.5 : 1.0; break;
      case Interlude::NewRun:
        // Another run in the same place: what the painter erases is its own copy of what
        // it drew, never read from the run.
        run = CrossingRun(W, H, kFrames, frame + 1);
        break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FramesOverFrames,
    testing::Values(OverCase{"OneAfterAnother", Interlude::Nothing, 1.0},
                    OverCase{"OneAfterAnotherAtScale2", Interlude::Nothing, 2.0},
                    OverCase{"ImageFilled", Interlude::FillRed, 1.0},
                    OverCase{"PixelSet", Interlude::SetPixel, 1.0},
                    OverCase{"ScanLineWritten", Interlude::ScanLineWrite, 1.0},
                    OverCase{"QPainterDrewOnIt", Interlude::QPainterLine, 1.0},
                    OverCase{"EndMessageDrawn", Interlude::EndMessage, 1.0},
                    OverCase{"CopyShownMeanwhile", Interlude::SharedCopy, 1.0},
                    OverCase{"AnotherImageDrawn", Interlude::OtherImage, 1.0},
                    OverCase{"ScaleChanged", Interlude::OtherScale, 1.0},
                    OverCase{"RunReplaced", Interlude::NewRun, 1.0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Clearing and new images ------------------------------------------------------------

TEST(Clear, BlanksADrawnFrame) {
  QImage image = makeFrameImage(10, 10);
  FramePainter::drawCurve(image, {0, 5, 6, 6, 5, 4, 4, 5, 6, 6});
  ASSERT_FALSE(Lit(image).empty());
  FramePainter::clear(image);
  EXPECT_TRUE(Lit(image).empty());
}

TEST(Clear, CoversTheWholeImage) {
  QImage image = test::Filled(7, 5, kWhite);
  FramePainter::clear(image);
  EXPECT_TRUE(Lit(image).empty());
}

struct SizeCase {
  const char* name;
  int32_t width, height;
};
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class FrameImages : public testing::TestWithParam<SizeCase> {};

TEST_P(FrameImages, AreBlackRgb32OrNullWhenEmpty) {
  const SizeCase& c = GetParam();
  const QImage image = makeFrameImage(c.width, c.height);
  if (c.width <= 0 || c.height <= 0) {
    EXPECT_TRUE(image.isNull());
    return;
  }
  EXPECT_EQ(image.format(), QImage::Format_RGB32);
  EXPECT_EQ(image.width(), c.width);
  EXPECT_EQ(image.height(), c.height);
  EXPECT_TRUE(Lit(image).empty());
  // Page-aligned, so that a frame copies onto the window's image at full speed.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(image.constBits()) % 4096, 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameImages,
                         testing::Values(SizeCase{"SevenByFive", 7, 5}, SizeCase{"OnePixel", 1, 1},
                                         SizeCase{"NoWidth", 0, 5}, SizeCase{"NoHeight", 5, 0},
                                         SizeCase{"NegativeWidth", -3, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FrameImages, AnImpossibleSizeIsOutOfMemory) {
  EXPECT_THROW(makeFrameImage(INT32_MAX, INT32_MAX), std::bad_alloc);
}

TEST(NullImage, TakesEveryDrawingSilently) {
  QImage image;
  ComputedRun run;
  run.view = {-10, 10, 0};
  run.frames = {FrameRow{0, 5, 6, 6}};
  FramePainter painter;
  painter.drawFrame(image, run, 0, {}, {4, 4, 1.0});
  EXPECT_TRUE(image.isNull());
}

}  // namespace
}  // namespace ondrova::render
