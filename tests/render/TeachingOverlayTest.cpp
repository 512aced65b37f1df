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
constexpr uint32_t kYellow = kPhaseVelocityColour & 0xFFFFFF;
constexpr uint32_t kCyan = kGroupVelocityColour & 0xFFFFFF;

// The pixels of a row's polyline from column 1 on, by the line rule.
test::PixelSet PolylinePixels(const FrameRow& row) {
  test::PixelSet pixels;
  const ClipBox box{0, 0, kCW - 1, kCH - 1};
  for (size_t i = 1; i + 1 < row.size(); ++i)
    rasterLine(static_cast<int32_t>(i), row[i], static_cast<int32_t>(i + 1), row[i + 1], box,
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
    SimulationState s;
    applyParameterTexts(s, kInitialParameterTexts, DispersionRelation::Quadratic, ",", ",");
    initViewWindow(s);
    WindowlessHost host;
    RunInput in{kCW, kCH, DispersionRelation::Quadratic};
    in.realPart = true;
    run = computeRun(s, in, host);
    ASSERT_TRUE(run->hasRealPart(239));
  }
  static void TearDownTestSuite() { run.reset(); }

  // Nothing asked for, the numbers with a decimal comma.
  static FrameOptions PlainOptions() {
    FrameOptions o;
    o.separator = ",";
    return o;
  }

  // Frame j of r drawn into a fresh image by a fresh painter.
  QImage Fresh(const ComputedRun& r, int32_t frame, const FrameOptions& o) const {
    QImage fresh = makeFrameImage(kCW, kCH);
    FramePainter p;
    p.drawFrame(fresh, r, frame, o, geometry);
    return fresh;
  }

  static std::shared_ptr<const ComputedRun> run;
  std::shared_ptr<const ComputedRun> state = run;  // the run drawn
  FrameOptions options = PlainOptions();
  int32_t j = 0;  // the frame drawn
  QImage image = makeFrameImage(kCW, kCH);
  FramePainter painter;
  const FrameGeometry geometry{kCW, kCH, 1.0};
};
std::shared_ptr<const ComputedRun> Teaching::run;

// A letter after '_' is a subscript, as v_f and v_g are on the information line; an
// underscore before anything but an ASCII letter stays as it is, and no character is split.
TEST(TextPieces, ALetterAfterAnUnderscoreIsASubscript) {
  struct Case {
    const char* text;
    std::vector<std::pair<std::string, bool>> pieces;
  };
  const Case cases[] = {
      {"utan dispersion: ω = v_g·k  v_g = 4,72 m/s",
       {{"utan dispersion: ω = v", false}, {"g", true}, {"·k  v", false}, {"g", true}, {" = 4,72 m/s", false}}},
      {"v_f", {{"v", false}, {"f", true}}},
      {"no marks", {{"no marks", false}}},
      {"a_", {{"a_", false}}},
      {"x_ω_1 _ k_0", {{"x_ω_1 _ k_0", false}}},
      {"_a_b", {{"a", true}, {"b", true}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const TextPieces pieces = piecesWithSubscripts(c.text, 0xFF123456);
    std::vector<std::pair<std::string, bool>> got;
    for (const TextPiece& p : pieces) {
      EXPECT_EQ(p.colour, 0xFF123456u) << c.text;
      got.emplace_back(p.text, p.subscript);
    }
    EXPECT_EQ(got, c.pieces) << c.text;
  }
}

TEST_F(Teaching, NothingAskedForIsTheSquaredModulusAlone) {
  for (const int32_t frame : {0, 7, 238}) {
    painter.drawFrame(image, *state, frame, options, geometry);
    const QImage expected = Fresh(*state, frame, FrameOptions{});
    EXPECT_TRUE(image == expected) << "frame " << frame << ":" << Sample(Differing(image, expected));
  }
}

TEST_F(Teaching, TheRealPartInsideItsEnvelope) {
  options.view = WaveView::RealPart;
  j = 100;
  painter.drawFrame(image, *state, j, options, geometry);
  const ComputedRun& t = *state;
  const test::PixelSet curve = PolylinePixels(t.realRows[100]);
  test::PixelSet envelope = PolylinePixels(t.upperRows[100]);
  envelope.merge(PolylinePixels(t.lowerRows[100]));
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
  EXPECT_EQ(*std::min_element(t.upperRows[0].begin(), t.upperRows[0].end()), 173);
  EXPECT_EQ(t.realRows[0][960], 173);
  EXPECT_EQ(t.lowerRows[0][960], 907);
}

TEST_F(Teaching, MarkersStandOnTheColumnsOfTheirVelocities) {
  options.markers = true;
  // Frame 6, t = 1: the envelope's centre in the middle, the nearest crest 0.2665 to
  // the right of it (4.9 columns).
  j = 6;
  painter.drawFrame(image, *state, j, options, geometry);
  ASSERT_TRUE(painter.teaching().lastMarkers().phase && painter.teaching().lastMarkers().group);
  EXPECT_EQ(*painter.teaching().lastMarkers().phase, 965);
  EXPECT_EQ(*painter.teaching().lastMarkers().group, 960);
  // Beside the colour a second cue: v_f a hollow mark over a dashed stroke, v_g a filled
  // mark over a solid one, each mark centred on its stroke at the top.
  const auto markLeft = [](int32_t column) { return column + kMarkerWidth / 2 - kMarkerMarkSide / 2; };
  for (int32_t y = kPhaseMarkerTop; y < kPhaseMarkerTop + kMarkerMarkSide; ++y)
    for (int32_t x = markLeft(965); x < markLeft(965) + kMarkerMarkSide; ++x) {
      const bool hole = x >= markLeft(965) + kMarkerOutline && x < markLeft(965) + kMarkerMarkSide - kMarkerOutline &&
                        y >= kPhaseMarkerTop + kMarkerOutline && y < kPhaseMarkerTop + kMarkerMarkSide - kMarkerOutline;
      EXPECT_EQ(ColourAt(image, x, y), hole ? kBlack : kYellow) << x << ", " << y;
    }
  int dashRows = 0, gapRows = 0;
  for (int32_t y = kPhaseMarkerTop + kMarkerMarkSide; y < kPhaseMarkerTop + kMarkerLength; ++y) {
    const bool dash = ColourAt(image, 965, y) == kYellow;
    EXPECT_EQ(ColourAt(image, 966, y), ColourAt(image, 965, y)) << y;
    EXPECT_NE(ColourAt(image, 964, y), kYellow) << y;
    (dash ? dashRows : gapRows)++;
  }
  EXPECT_GE(dashRows, 2 * kMarkerDash);
  EXPECT_GE(gapRows, 2 * kMarkerDashGap);
  for (int32_t y = kGroupMarkerTop; y < kGroupMarkerTop + kMarkerMarkSide; ++y)
    for (int32_t x = markLeft(960); x < markLeft(960) + kMarkerMarkSide; ++x)
      EXPECT_EQ(ColourAt(image, x, y), kCyan) << x << ", " << y;
  for (int32_t y = kGroupMarkerTop; y < kGroupMarkerTop + kMarkerLength; ++y) {
    EXPECT_EQ(ColourAt(image, 960, y), kCyan) << y;
    if (y >= kGroupMarkerTop + kMarkerMarkSide) EXPECT_NE(ColourAt(image, 959, y), kCyan) << y;
  }
  // Their labels beside them, the information line at the top left in their colours.
  EXPECT_TRUE(ContainsTinted(image, {969, kPhaseMarkerTop, 30, 16}, kYellow));
  EXPECT_TRUE(ContainsTinted(image, {964, kGroupMarkerTop, 30, 16}, kCyan));
  const QRect line(kTextLeft, kTextTop, 400, 19);
  EXPECT_TRUE(ContainsTinted(image, line, kYellow));
  EXPECT_TRUE(ContainsTinted(image, line, kCyan));
  EXPECT_TRUE(ContainsTinted(image, line, kWhite));
  // "v" with the subscripts "f" and "g", as the panel's graph writes them.
  EXPECT_EQ(informationLine(state->velocities, 1, ","), "vf = 6,50\u00A0m/s  vg = 13,0\u00A0m/s  t = 1,00\u00A0s");
  EXPECT_EQ(informationLine(state->velocities, 1.0L / 3, "."), "vf = 6.50\u00A0m/s  vg = 13.0\u00A0m/s  t = 0.333\u00A0s");
  EXPECT_EQ(informationLine(state->velocities, 1, ",", true),
            "vf = 6,50\u00A0m/s  vg = 13,0\u00A0m/s  t = 1,00\u00A0s  paus");
  std::vector<std::string> subscripts;
  for (const TextPiece& piece : informationPieces(state->velocities, 1, ","))
    if (piece.subscript) subscripts.push_back(piece.text);
  EXPECT_EQ(subscripts, (std::vector<std::string>{"f", "g"}));
  // The squared modulus stays: markers ask for no other view.
  EXPECT_EQ(ColourAt(image, 500, state->frames[6][500]), kWhite);
}

TEST_F(Teaching, WithoutItsRealPartTheRunSaysSoAndShowsTheModulus) {
  options.view = WaveView::RealPart;
  auto without = std::make_shared<ComputedRun>(*run);
  without->realRows.clear();
  without->upperRows.clear();
  without->lowerRows.clear();
  state = without;
  j = 3;
  painter.drawFrame(image, *state, j, options, geometry);
  EXPECT_EQ(ColourAt(image, 500, state->frames[3][500]), kWhite);
  EXPECT_TRUE(ContainsTinted(image, {kTextLeft, kTextTop, 300, 19}, kWhite));
}

TEST_F(Teaching, PlaybackLinesAndTheKeyBox) {
  EXPECT_EQ(timeLine(12, 238, 2, "×½", ","), "Bild 12 / 238  t = 2,00\u00A0s  ×½");
  EXPECT_EQ(timeLine(12, 238, 2.0L / 3, "×½", ".", true), "Bild 12 / 238  t = 0.667\u00A0s  ×½  paus");
  PlaybackOverlay overlay;
  overlay.timeLine = true;
  overlay.speed = "×2";
  overlay.lastFrame = 238;
  overlay.keyBox = true;
  const KeyRow rows[] = {{"Pause", "paus / fortsätt"}, {"F1", "visa / dölj tangenterna"}};
  overlay.keyRows = rows;
  options.playback = overlay;
  j = 12;
  painter.drawFrame(image, *state, j, options, geometry);
  EXPECT_TRUE(ContainsTinted(image, {kTextLeft, kTextTop, 300, 19}, kWhite));
  // The key box at the top right: a gray outline around its rows.
  const QRect topRight(kCW - 500, kTextTop, 492, 250);
  EXPECT_TRUE(Contains(image, topRight, kGray));
  EXPECT_TRUE(ContainsTinted(image, topRight, kWhite));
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
    options.view = look.view;
    options.markers = look.markers;
    PlaybackOverlay overlay;
    overlay.timeLine = overlay.keyBox = look.lines;
    overlay.speed = "×4";
    options.playback = overlay;
    j = frame;
    painter.drawFrame(image, *state, j, options, geometry);
    const QImage expected = Fresh(*state, j, options);
    EXPECT_TRUE(image == expected) << "frame " << frame << ":" << Sample(Differing(image, expected));
    frame += 37;
  }
}

// Predict, then see: the dashed predictions, the solid answers beside them, the crest
// asked about in the colour of v_f on the real part, the prompt under the lines; and a
// prediction drawn over and taken away again leaves the frame's own picture.
TEST_F(Teaching, PredictionLinesAndTheHighlightedCrest) {
  options.view = WaveView::RealPart;
  j = 60;
  PlaybackOverlay overlay;
  PredictionPicture& p = overlay.prediction;
  p.shown = true;
  p.highlightedCrest = 960;
  p.highlightHalfWidth = 5;
  p.crest = 700;
  p.leftEdge = 900;
  p.rightEdge = 1020;
  p.trueCrest = 720;
  p.trueLeftEdge = 880;
  p.line = "Förutsäg för t = 12,0\u00A0s: klicka där den markerade vågtoppen står då, dra paketets kanter, Enter visar.";
  options.playback = overlay;
  painter.drawFrame(image, *state, j, options, geometry);
  // Dashed: 8 pixels on, 6 off, from the row under the top frame line; 2 pixels wide.
  for (const auto& [column, colour] : {std::pair{700, kYellow}, std::pair{900, kCyan}, std::pair{1020, kCyan}}) {
    SCOPED_TRACE(column);
    for (int32_t y = 200; y < 214; ++y) {
      const bool dash = (y - 1) % 14 < 8;
      for (const int32_t x : {column, column + 1}) {
        if (dash)
          EXPECT_EQ(ColourAt(image, x, y), colour) << x << ", " << y;
        else
          EXPECT_NE(ColourAt(image, x, y), colour) << x << ", " << y;
      }
    }
    EXPECT_NE(ColourAt(image, column + 2, 200), colour);
  }
  // Solid, from the top frame line to the bottom one.
  for (const int32_t y : {1, 207, 500, kCH - 2}) {
    EXPECT_EQ(ColourAt(image, 720, y), kYellow) << y;
    EXPECT_EQ(ColourAt(image, 881, y), kCyan) << y;
  }
  EXPECT_EQ(ColourAt(image, 720, 0), kGray);
  // The crest asked about: the real part's own pixels around column 960 in yellow, the
  // rest of the curve white.
  const FrameRow& real = state->realRows[60];
  EXPECT_EQ(ColourAt(image, 960, real[960]), kYellow);
  EXPECT_EQ(ColourAt(image, 956, real[956]), kYellow);
  EXPECT_EQ(ColourAt(image, 940, real[940]), kWhite);
  // The prompt: its own line at the top left.
  EXPECT_TRUE(ContainsTinted(image, {kTextLeft, kTextTop, 600, 19}, kWhite));

  // The same frame without it: the picture drawn afresh.
  options.playback = {};
  painter.drawFrame(image, *state, j, options, geometry);
  const QImage expected = Fresh(*state, j, options);
  EXPECT_TRUE(image == expected) << Sample(Differing(image, expected));
}

// The numbered axes: round values of x in the frame's own view at their columns, so a
// value keeps its number as the view drifts past it; the vertical axis at the rows of its
// round values.
TEST(AxisNumbers, RoundValuesAtTheirColumnsAndRows) {
  struct Label {
    int32_t at;
    std::string text;
    bool operator==(const AxisLabel& l) const { return at == l.at && text == l.text; }
  };
  const auto expect = [](const std::vector<AxisLabel>& got, const std::vector<Label>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
      EXPECT_TRUE(want[i] == got[i]) << got[i].at << " \"" << got[i].text << "\", not " << want[i].at << " \""
                                     << want[i].text << '"';
    }
  };
  // The texts below are written with a plain space; the labels put a no-break one.
  const auto spaced = [](std::vector<AxisLabel> labels) {
    for (AxisLabel& l : labels)
      for (size_t at; (at = l.text.find("\u00A0")) != std::string::npos;) l.text.replace(at, 2, " ");
    return labels;
  };
  // 10 m over 1000 columns, at most 5 steps: every 2 m, 200 columns apart.
  expect(spaced(horizontalAxisLabels({0, 10, 0}, 1000, 5, ",")),
         {{0, "0 m"}, {200, "2 m"}, {400, "4 m"}, {600, "6 m"}, {800, "8 m"}});
  // A quarter of a metre later the same values stand 25 columns further left.
  expect(spaced(horizontalAxisLabels({0.25L, 10.25L, 0}, 1000, 5, ",")),
         {{175, "2 m"}, {375, "4 m"}, {575, "6 m"}, {775, "8 m"}, {975, "10 m"}});
  expect(spaced(horizontalAxisLabels({-1.5L, 1.5L, 0}, 600, 6, ".")),
         {{0, "-1.5 m"}, {100, "-1 m"}, {200, "-0.5 m"}, {300, "0 m"}, {400, "0.5 m"}, {500, "1 m"}});
  expect(spaced(horizontalAxisLabels({1e-6L, 1.1e-5L, 0}, 1000, 5, ",")),
         {{100, "2 µm"}, {300, "4 µm"}, {500, "6 µm"}, {700, "8 µm"}, {900, "10 µm"}});

  ComputedRun s;
  s.view = {0, 10, 6};
  // 900 rows: yMax at row 300, the top row 300 rows above it, 2 × 6 × 300 / 900 = 4 higher.
  expect(verticalAxisLabels(s, false, 900, 5, ","),
         {{750, "0"}, {600, "2"}, {450, "4"}, {300, "6"}, {150, "8"}, {0, "10"}});
  // The real view's half range √(6 × 1,5) = 3, its 0 in the middle; -3 lies on row 900,
  // below the frame.
  expect(verticalAxisLabels(s, true, 900, 6, ","),
         {{750, "-2"}, {600, "-1"}, {450, "0"}, {300, "1"}, {150, "2"}, {0, "3"}});
}

TEST_F(Teaching, TopAxisNumberSaysWhatTheSumCanReachAtMost) {
  // The default run's scale: 50 waves in phase, yMax = (50 × 1,5) × 50.
  const Extended yMax = 3750;
  EXPECT_EQ(verticalAxisHeading(true, "70", yMax, ","), "Re ψ = 70  (summans största möjliga värde: 50,0)");
  EXPECT_EQ(verticalAxisHeading(false, "5000", yMax, "."),
            "|ψ|² = 5000  (summans största möjliga värde: 2500)");
}

TEST_F(Teaching, AxisNumbersOnlyWhenAskedForAndGoneAgainAfter) {
  options = PlainOptions();
  j = 50;
  const QImage plain = Fresh(*state, j, options);
  PlaybackOverlay numbered;
  numbered.axisNumbers = true;
  options.playback = numbered;
  painter.drawFrame(image, *state, j, options, geometry);
  // Light gray numbers with their ticks above the bottom ticks and up the left edge.
  const int32_t labels = kCH - 1 - kTickLength - 30;
  EXPECT_TRUE(Contains(image, QRect(0, labels, kCW, 28), 0xC0C0C0));
  EXPECT_TRUE(Contains(image, QRect(0, 100, 100, kCH - 200), 0xC0C0C0));
  EXPECT_FALSE(Contains(plain, QRect(0, 0, kCW, kCH), 0xC0C0C0));
  // Off again: the next frame is the plain one, pixel for pixel.
  options.playback = {};
  j = 51;
  painter.drawFrame(image, *state, j, options, geometry);
  EXPECT_TRUE(image == Fresh(*state, j, options));
}

// For a projector: x2 draws the curve three rows thick and the markers twice as large;
// back at x1 the frame is the plain one again.
TEST_F(Teaching, LargerLinesForAProjector) {
  options = PlainOptions();
  j = 60;
  PlaybackOverlay projector;
  projector.lineScale = 2.0;
  options.playback = projector;
  painter.drawFrame(image, *state, j, options, geometry);
  const FrameRow& row = state->frames[60];
  int thick = 0;
  for (int32_t x = 600; x < 800; ++x) {
    const int32_t y = row[static_cast<size_t>(x)];
    thick += ColourAt(image, x, y) == kWhite && ColourAt(image, x, y + 1) == kWhite && ColourAt(image, x, y + 2) == kWhite;
  }
  EXPECT_EQ(thick, 200);
  options.playback = {};
  j = 61;
  painter.drawFrame(image, *state, j, options, geometry);
  EXPECT_TRUE(image == Fresh(*state, j, options));

  // The markers' strokes: twice as wide and long.
  FrameOptions marked = PlainOptions();
  marked.markers = true;
  const QImage one = Fresh(*run, 60, marked);
  marked.playback = projector;
  const QImage two = Fresh(*run, 60, marked);
  const auto yellow = [](const QImage& image) {
    int count = 0;
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < kCW; ++x) count += ColourAt(image, x, y) == kYellow;
    return count;
  };
  EXPECT_GT(yellow(two), 3 * yellow(one));
}

}  // namespace
}  // namespace ondrova::render
