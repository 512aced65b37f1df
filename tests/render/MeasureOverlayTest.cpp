// SPDX-License-Identifier: GPL-3.0-or-later
// The measuring tools on a frame: each draws where its world place maps, in its own
// colour; turned off again, the painter's incremental clear leaves exactly the frame
// drawn without them; the readouts carry three significant digits with units, in the
// separator given, and say why where a crest cannot be followed; they stand above the
// charts, wrapped to the frame, and where room is short the most valued are kept.

#include <gtest/gtest.h>

#include <memory>

#include "ImagePixels.h"
#include "model/FrameSet.h"
#include "model/ParameterUpdate.h"
#include "model/WindowlessHost.h"
#include "render/FramePainter.h"
#include "render/Fonts.h"
#include "render/MeasureOverlay.h"
#include "render/TeachingOverlay.h"
#include "render/TextWrap.h"
#include "render/Theme.h"

namespace ondrova::render {
namespace {

using test::ColourAt;
using test::Differing;

constexpr int32_t kW = 640;
constexpr int32_t kH = 360;

std::shared_ptr<const ComputedRun> GaussRun(const ParameterTexts& texts, int32_t width = kW, int32_t height = kH) {
  SimulationState s;
  EXPECT_EQ(applyParameterTexts(s, texts, DispersionRelation::Quadratic, ".", ".").outcome, UpdateOutcome::Completed);
  initViewWindow(s, Amplitudes::Gauss);
  WindowlessHost host;
  RunInput in{width, height, DispersionRelation::Quadratic, Amplitudes::Gauss};
  in.realPart = true;
  return computeRun(s, in, host);
}

MeasurePicture AllOn(const ComputedRun& run, std::vector<Extended> probes) {
  MeasurePicture picture;
  picture.probes = picture.crest = picture.widthChart = picture.ruler = true;
  picture.measurements = std::make_shared<RunMeasurements>(measureRun(run, probes));
  picture.rulerStart = -5;
  picture.rulerEnd = 5;
  return picture;
}

QImage Drawn(const ComputedRun& run, int32_t j, const FrameOptions& options, const FrameGeometry& geometry) {
  QImage image = makeFrameImage(geometry.width, geometry.height);
  FramePainter painter;
  painter.drawFrame(image, run, j, options, geometry);
  return image;
}

TEST(MeasureOverlay, ToolsOffAfterToolsOnLeaveTheFrameAsItWas) {
  // The panel's packet at a frame rate whose crests can be followed.
  const auto run = GaussRun({"6", "7", "1", "50", "4", "20"});
  const FrameGeometry geometry{kW, kH, 1.0};
  for (const WaveView view : {WaveView::Modulus, WaveView::RealPart}) {
    FrameOptions plain;
    plain.view = view;
    FrameOptions tools = plain;
    tools.playback.measure = AllOn(*run, {10, 30});
    QImage image = makeFrameImage(kW, kH);
    FramePainter painter;
    for (int32_t j = 0; j < 30; ++j) painter.drawFrame(image, *run, j, tools, geometry);
    EXPECT_FALSE(Differing(image, Drawn(*run, 29, plain, geometry)).empty());
    // The same painter and image, the tools off: exactly the frame without them.
    painter.drawFrame(image, *run, 30, plain, geometry);
    EXPECT_TRUE(Differing(image, Drawn(*run, 30, plain, geometry)).empty());
    // A picture with every tool off draws nothing either.
    FrameOptions off = plain;
    off.playback.measure.measurements = tools.playback.measure.measurements;
    EXPECT_TRUE(Differing(Drawn(*run, 12, off, geometry), Drawn(*run, 12, plain, geometry)).empty());
  }
}

TEST(MeasureOverlay, EachToolWhereItsPlaceMaps) {
  // In both themes: each tool in its own colour of the theme in use.
  for (const Theme theme : {Theme::Dark, Theme::Light}) {
    useTheme(theme);
    SCOPED_TRACE(codeOf(theme));
    const auto run = GaussRun({"6", "7", "1", "50", "4", "20"});
    const FrameGeometry geometry{kW, kH, 1.0};
    FrameOptions options;
    options.playback.measure = AllOn(*run, {10, 30});
    const int32_t j = 20;
    const QImage image = Drawn(*run, j, options, geometry);
    const MeasureLayout layout = measureLayout(options.playback.measure, geometry);
    // The probes' lines: the first chosen, solid; in their colours above the charts.
    for (int p = 0; p < kMaxProbes; ++p) {
      const std::optional<int32_t> column = toolColumn(*run, j, p == 0 ? 10 : 30, kW);
      ASSERT_TRUE(column && *column > 0 && *column < kW) << p;
      EXPECT_EQ(ColourAt(image, *column, 5), probeColour(p) & 0xFFFFFFu) << p;
    }
    // The ruler's bar between its ends.
    const std::optional<int32_t> a = toolColumn(*run, j, -5, kW), b = toolColumn(*run, j, 5, kW);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(ColourAt(image, (*a + *b) / 2, layout.rulerRow), colours().ruler & 0xFFFFFFu);
    // The followed crest, in v_f's colour, at its first dash.
    const std::optional<Extended> crest = options.playback.measure.measurements->frames[j].crest;
    ASSERT_TRUE(crest);
    const std::optional<int32_t> c = toolColumn(*run, j, *crest, kW);
    ASSERT_TRUE(c);
    EXPECT_EQ(ColourAt(image, *c, 1), colours().phaseVelocity & 0xFFFFFFu);
    // The charts' frames.
    for (const QRect& box : {layout.probeStrips[0], layout.probeStrips[1], layout.widthChart})
      EXPECT_EQ(ColourAt(image, box.right(), box.bottom()), colours().frameLine & 0xFFFFFFu);
    // The width chart holds theory and dots.
    int theory = 0, dots = 0;
    for (int32_t y = layout.widthChart.top(); y <= layout.widthChart.bottom(); ++y)
      for (int32_t x = layout.widthChart.left(); x <= layout.widthChart.right(); ++x) {
        theory += ColourAt(image, x, y) == (colours().theoryCurve & 0xFFFFFFu);
        dots += ColourAt(image, x, y) == (colours().curve & 0xFFFFFFu);
      }
    EXPECT_GT(theory, layout.widthChart.width() / 4);
    EXPECT_GT(dots, 3 * (j + 1) / 2);
  }
  useTheme(Theme::Dark);
}

TEST(MeasureOverlay, ReadoutsWithUnitsAndWhyACrestCannotBeFollowed) {
  // At 6 frames per second the panel's crests move more than half a wavelength a frame.
  const auto run = GaussRun({"6", "7", "1", "50", "4", "6"});
  MeasurePicture picture = AllOn(*run, {10, 30});
  const std::vector<QString> lines = measureLines(picture, *run, 22, ",");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Sonder: flygtid 1,5"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[0].contains(QStringLiteral("modellens 13,0\u00A0m/s"))) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].contains(QStringLiteral("stroboskopbild"))) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Upplösning 13,5."))) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Bredd (FWHM av |ψ|²) vid t = 3,67\u00A0s: uppmätt 1"))) << lines[2].toStdString();
  EXPECT_TRUE(lines[2].contains(QStringLiteral("teori 13,4\u00A0m"))) << lines[2].toStdString();
  EXPECT_EQ(lines[3], QStringLiteral("Linjal: Δx = 10,0\u00A0m = 10,3 våglängder 2π/k0."));
  // Before the peak passed the second probe, the probes wait for it.
  EXPECT_TRUE(measureLines(picture, *run, 5, ".")[0].contains(QStringLiteral("väntar")));
  picture.probes = picture.crest = picture.widthChart = picture.ruler = false;
  EXPECT_TRUE(measureLines(picture, *run, 22, ",").empty());
}


TEST(MeasureOverlay, ReadoutsStackAboveTheChartsAndKeepTheMostValuedWhereRoomIsShort) {
  // At frame 22 every readout is at its longest (ReadoutsWithUnits...). On a large
  // screen at ×1 each stands on one row as ever, the last just above the charts; at ×2
  // they wrap, and on a small frame only some lines, whole, find room.
  const struct {
    int32_t width, height;
    double lineScale;
    bool all;
  } cases[] = {{1920, 1080, 1.0, true}, {kW, kH, 2.0, false}, {1024, 768, 2.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << 'x' << c.height << " ×" << c.lineScale);
    const auto run = GaussRun({"6", "7", "1", "50", "4", "6"}, c.width, c.height);
    const FrameGeometry geometry{c.width, c.height, 1.0};
    FrameOptions options;
    options.playback.measure = AllOn(*run, {10, 30});
    options.playback.lineScale = c.lineScale;
    QImage image = makeFrameImage(c.width, c.height);
    FramePainter painter;
    painter.drawFrame(image, *run, 22, options, geometry);
    const MeasureLayout layout = measureLayout(options.playback.measure, geometry, c.lineScale);
    const int size = scaledLength(kLineSize, c.lineScale);
    const QFontMetrics metrics(panelFont(size));
    const int32_t step = cellMetricsOf(panelFont(size)).height(), pad = std::max(1, size / 8);
    // The readouts' cells: at the left margin, a line high, top down.
    std::vector<QRect> rows;
    for (const QRect& r : painter.measure().textRects())
      if (r.left() == kTextLeft - pad && r.height() == step) rows.push_back(r);
    ASSERT_FALSE(rows.empty());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].bottom(), layout.textBottom - 1 - step * static_cast<int32_t>(rows.size() - 1 - i)) << i;
      EXPECT_LE(rows[i].right(), c.width - kTextLeft) << i;
    }
    // Whole lines in their order, the probes' first among them; all of them where there
    // is room.
    const std::vector<QString> lines = measureLines(options.playback.measure, *run, 22, ".");
    size_t row = 0, whole = 0;
    bool first = false;
    for (size_t l = 0; l < lines.size(); ++l) {
      const std::vector<QString> wrapped = wrapAtSpaces(lines[l], metrics, c.width - 2 * kTextLeft - 2 * pad);
      if (c.lineScale == 1.0) EXPECT_EQ(wrapped.size(), 1u) << "wrapped at ×1";
      if (row + wrapped.size() > rows.size() ||
          rows[row].width() != metrics.horizontalAdvance(wrapped.front()) + 2 * pad)
        continue;
      for (const QString& text : wrapped) EXPECT_EQ(rows[row++].width(), metrics.horizontalAdvance(text) + 2 * pad) << l;
      ++whole;
      first = first || l == 0;
    }
    EXPECT_EQ(row, rows.size()) << "rows that are no whole line";
    EXPECT_TRUE(first);
    if (c.all) EXPECT_EQ(whole, lines.size());
    else EXPECT_LT(whole, lines.size());
  }
}

}  // namespace
}  // namespace ondrova::render
