// SPDX-License-Identifier: GPL-3.0-or-later
// The teaching views on the default run at full-HD size: nothing of them unless asked
// for; the real part inside its envelope; the markers on the columns of x = v·t; the
// lines of text and the key box; and any frame drawn over any other is the same picture
// as drawn afresh.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "ImagePixels.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/ViewWindow.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"
#include "render/LineRule.h"

namespace ondrova::render {
namespace {

using test::ColourAt;
using test::Differing;
using test::kBlack;
using test::kGray;
using test::kWhite;
using test::Sample;

constexpr int32_t kCW = 1920;
constexpr int32_t kCH = 1080;
constexpr uint32_t kEnvelope = kEnvelopeColour & 0xFFFFFF;
constexpr uint32_t kYellow = kPhaseMarkerColour & 0xFFFFFF;
constexpr uint32_t kCyan = kGroupMarkerColour & 0xFFFFFF;

// The pixels of a row's polyline from column 1 on, by the line rule.
test::PixelSet PolylinePixels(const FrameRow& row) {
  test::PixelSet pixels;
  const ClipBox box{0, 0, kCW - 1, kCH - 1};
  for (size_t i = 1; i + 1 < row.size(); ++i)
    RasterLine(static_cast<int32_t>(i), row[i], static_cast<int32_t>(i + 1), row[i + 1], box,
               [&](int64_t x, int64_t y) { pixels.insert({static_cast<int32_t>(x), static_cast<int32_t>(y)}); });
  return pixels;
}

bool Contains(const QImage& image, const QRect& area, uint32_t colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (ColourAt(image, x, y) == colour) return true;
  return false;
}

// Antialiased text has few pixels of its pure colour: any pixel near it counts.
bool ContainsTinted(const QImage& image, const QRect& area, uint32_t colour) {
  const auto near = [](uint32_t a, uint32_t b, int shift) {
    return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) < 0x50;
  };
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const uint32_t c = ColourAt(image, x, y);
      if (c != kBlack && near(c, colour, 16) && near(c, colour, 8) && near(c, colour, 0)) return true;
    }
  return false;
}

// The default run with its real part, computed once.
class Teaching : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    run = new SimulationState;
    UpdateParameters(*run, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
    InitViewWindow(*run);
    WindowlessHost host;
    RunInput in{kCW, kCH, DispersionRelation::Quadratic};
    in.realPart = true;
    ComputeSet(*run, in, host);
    run->Teaching.Separator = ",";
    ASSERT_TRUE(run->Teaching.HasRealPart(239, kCW));
  }
  static void TearDownTestSuite() {
    delete run;
    run = nullptr;
  }
  void SetUp() override { state = *run; }

  // Frame j drawn into a fresh image by a fresh painter.
  QImage Fresh(const SimulationState& s, const PlaybackOverlay& overlay = {}) const {
    QImage fresh = MakeFrameImage(kCW, kCH);
    FramePainter p;
    p.SetPlaybackOverlay(overlay);
    p.DrawFrame(fresh, s, geometry);
    return fresh;
  }

  static SimulationState* run;
  SimulationState state;
  QImage image = MakeFrameImage(kCW, kCH);
  FramePainter painter;
  const FrameGeometry geometry{kCW, kCH, 1.0};
};
SimulationState* Teaching::run = nullptr;

TEST_F(Teaching, NothingAskedForIsTheSquaredModulusAlone) {
  SimulationState bare = state;
  bare.Teaching = TeachingState{};
  for (const int32_t j : {0, 7, 238}) {
    state.Frame = bare.Frame = j;
    painter.DrawFrame(image, state, geometry);
    const QImage expected = Fresh(bare);
    EXPECT_TRUE(image == expected) << "frame " << j << ":" << Sample(Differing(image, expected));
  }
}

TEST_F(Teaching, TheRealPartInsideItsEnvelope) {
  state.Teaching.View = WaveView::RealPart;
  state.Frame = 100;
  painter.DrawFrame(image, state, geometry);
  const TeachingState& t = state.Teaching;
  const test::PixelSet curve = PolylinePixels(t.Real[100]);
  test::PixelSet envelope = PolylinePixels(t.Upper[100]);
  envelope.merge(PolylinePixels(t.Lower[100]));
  int wrong = 0;
  for (int32_t y = 0; y < kCH; ++y) {
    for (int32_t x = 0; x < kCW; ++x) {
      const uint32_t colour = ColourAt(image, x, y);
      const bool onCurve = curve.count({x, y}) > 0;
      const bool onEnvelope = envelope.count({x, y}) > 0;
      // The curve over the envelope over the grid; nothing else, the modulus included.
      const bool right = onCurve ? colour == kWhite : onEnvelope ? colour == kEnvelope : colour == kBlack || colour == kGray;
      if (!right && wrong++ < 5) ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << colour;
    }
  }
  EXPECT_EQ(wrong, 0);
  // The envelope's peak stands about as high above the baseline (540) as the
  // modulus's (525) above its own (900): 367 rows against 375.
  EXPECT_EQ(*std::min_element(t.Upper[0].begin(), t.Upper[0].end()), 173);
  EXPECT_EQ(t.Real[0][960], 173);
  EXPECT_EQ(t.Lower[0][960], 907);
}

TEST_F(Teaching, MarkersStandOnTheColumnsOfTheirVelocities) {
  state.Teaching.Markers = true;
  // Frame 6, t = 1: the envelope's centre in the middle, the nearest crest 0.2665 to
  // the right of it (4.9 columns).
  state.Frame = 6;
  painter.DrawFrame(image, state, geometry);
  ASSERT_TRUE(painter.Teaching().LastMarkers().phase && painter.Teaching().LastMarkers().group);
  EXPECT_EQ(*painter.Teaching().LastMarkers().phase, 965);
  EXPECT_EQ(*painter.Teaching().LastMarkers().group, 960);
  for (int32_t y = kPhaseMarkerTop; y < kPhaseMarkerTop + kMarkerLength; ++y) {
    EXPECT_EQ(ColourAt(image, 965, y), kYellow) << y;
    EXPECT_EQ(ColourAt(image, 966, y), kYellow) << y;
    EXPECT_NE(ColourAt(image, 964, y), kYellow) << y;
  }
  for (int32_t y = kGroupMarkerTop; y < kGroupMarkerTop + kMarkerLength; ++y) {
    EXPECT_EQ(ColourAt(image, 960, y), kCyan) << y;
    EXPECT_NE(ColourAt(image, 959, y), kCyan) << y;
  }
  // Their labels beside them, the information line at the top left in their colours.
  EXPECT_TRUE(ContainsTinted(image, {969, kPhaseMarkerTop, 30, 16}, kYellow));
  EXPECT_TRUE(ContainsTinted(image, {964, kGroupMarkerTop, 30, 16}, kCyan));
  const QRect line(kTextLeft, kTextTop, 400, 19);
  EXPECT_TRUE(ContainsTinted(image, line, kYellow));
  EXPECT_TRUE(ContainsTinted(image, line, kCyan));
  EXPECT_TRUE(ContainsTinted(image, line, kWhite));
  EXPECT_EQ(InformationLine(state.Teaching.Speeds, 1, ","), "v_f = 6,5  v_g = 13  t = 1 s");
  EXPECT_EQ(InformationLine(state.Teaching.Speeds, 1.0L / 3, "."), "v_f = 6.5  v_g = 13  t = 0.333333 s");
  // The squared modulus stays: markers ask for no other view.
  EXPECT_EQ(ColourAt(image, 500, state.Sets[6][500]), kWhite);
}

TEST_F(Teaching, WithoutItsRealPartTheRunSaysSoAndShowsTheModulus) {
  state.Teaching.View = WaveView::RealPart;
  state.Teaching.Real.clear();
  state.Teaching.Upper.clear();
  state.Teaching.Lower.clear();
  state.Frame = 3;
  painter.DrawFrame(image, state, geometry);
  EXPECT_EQ(ColourAt(image, 500, state.Sets[3][500]), kWhite);
  EXPECT_TRUE(ContainsTinted(image, {kTextLeft, kTextTop, 300, 19}, kWhite));
}

TEST_F(Teaching, PlaybackLinesAndTheKeyBox) {
  EXPECT_EQ(TimeLine(12, 238, 2, "×½", ","), "Bild 12 / 238  t = 2 s  ×½");
  PlaybackOverlay overlay;
  overlay.timeLine = true;
  overlay.speed = "×2";
  overlay.lastFrame = 238;
  overlay.keyBox = true;
  painter.SetPlaybackOverlay(overlay);
  state.Frame = 12;
  painter.DrawFrame(image, state, geometry);
  EXPECT_TRUE(ContainsTinted(image, {kTextLeft, kTextTop, 300, 19}, kWhite));
  // The key box at the top right: a gray outline around its rows.
  const QRect topRight(kCW - 500, kTextTop, 492, 250);
  EXPECT_TRUE(Contains(image, topRight, kGray));
  EXPECT_TRUE(ContainsTinted(image, topRight, kWhite));
  EXPECT_EQ(KeyRows().size(), 9u);
}

// Playback draws each frame over the one before; the picture must be the frame's own,
// whatever the one before showed.
TEST_F(Teaching, EveryFrameDrawnOverAnotherIsItsOwnPicture) {
  struct Look {
    WaveView view;
    bool markers, lines;
  };
  const std::vector<Look> looks = {
      {WaveView::RealPart, true, true}, {WaveView::Modulus, false, false}, {WaveView::RealPart, false, false},
      {WaveView::Modulus, true, false}, {WaveView::RealPart, true, false}, {WaveView::Modulus, false, true},
      {WaveView::Modulus, false, false}};
  int32_t frame = 0;
  for (const Look& look : looks) {
    state.Teaching.View = look.view;
    state.Teaching.Markers = look.markers;
    PlaybackOverlay overlay;
    overlay.timeLine = overlay.keyBox = look.lines;
    overlay.speed = "×4";
    painter.SetPlaybackOverlay(overlay);
    state.Frame = frame;
    painter.DrawFrame(image, state, geometry);
    const QImage expected = Fresh(state, overlay);
    EXPECT_TRUE(image == expected) << "frame " << frame << ":" << Sample(Differing(image, expected));
    frame += 37;
  }
}

}  // namespace
}  // namespace ondrova::render
