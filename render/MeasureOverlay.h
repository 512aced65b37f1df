// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The measuring tools on a frame, each drawn only when it is on (MeasurePicture): two
// probes as dashed vertical lines at their world places with, along the bottom, a strip
// chart each of what passed them so far (|ψ|², or Re ψ in the real view); the followed
// crest as a dotted line; a chart of the packet's width (FWHM of |ψ|²) against time,
// a dot per frame shown so far and, for Gaussian amplitudes, the curve theory gives; a
// ruler between two world places. Their readouts as lines of text at the bottom left,
// above the charts, which the run view's description reads too (measureLines).
// With every tool off nothing is drawn and nothing erased: the frame is what it was.
//
// Text is drawn on a solid black cell in the panel's face: it needs a QGuiApplication.
// Every other part of it is raw pixel work under the line rule.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QString>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/ComputedRun.h"
#include "model/Measurement.h"
#include "model/Teaching.h"
#include "render/Theme.h"

namespace ondrova::render {

struct FrameGeometry;

// The tools' colours, from the theme: each probe its own, the crest the colour of v_f
// (it measures v_f), the ruler and the theory's curve theirs, the width's dots the
// curve's, the chart's frame the frame lines'.
inline QRgb probeColour(int probe) { return probe == 0 ? colours().probe1 : colours().probe2; }

// Places at 96 dpi, scaled like the rest of the frame.
inline constexpr int32_t kToolLineWidth = 2;
inline constexpr int32_t kChartMaxHeight = 90;
inline constexpr int32_t kChartMinHeight = 40;
inline constexpr int32_t kChartBottom = 20;  // above the bottom frame line and its ticks
inline constexpr int32_t kChartGap = 8;
inline constexpr int32_t kRulerEndHeight = 24;

// The points the keys move, in the order Ctrl+Up and Ctrl+Down choose them.
enum class ToolPoint { FirstProbe, SecondProbe, RulerStart, RulerEnd };
inline constexpr int kToolPointCount = 4;

// What the player shows of the tools; all off by default.
struct MeasurePicture {
  bool probes = false;
  bool crest = false;
  bool widthChart = false;
  bool ruler = false;
  // The measurements of the run drawn (its probes' places among them); none: nothing drawn.
  std::shared_ptr<const RunMeasurements> measurements;
  Extended rulerStart = 0;
  Extended rulerEnd = 0;
  ToolPoint chosen = ToolPoint::FirstProbe;
  bool anyOn() const { return probes || crest || widthChart || ruler; }
};

// The readouts of frame j, in the language of the interface: the probes' line, the
// crest's, the width's and the ruler's, for the tools that are on.
std::vector<QString> measureLines(const MeasurePicture& picture, const ComputedRun& run, int32_t j,
                                  const std::string& separator);

// Where the charts stand in a frame: the two probes' strips and the width chart, side by
// side along the bottom.
struct MeasureLayout {
  QRect probeStrips[kMaxProbes];
  QRect widthChart;
  int32_t textBottom = 0;  // the lines of text stand above it
  int32_t rulerRow = 0;    // at three quarters of the height, or above the lines of text
};
MeasureLayout measureLayout(const MeasurePicture& picture, const FrameGeometry& geometry, double lineScale = 1.0);

// The column of world place x in frame j (FrameClock's window); nothing off the int range.
std::optional<int32_t> toolColumn(const ComputedRun& run, int32_t j, Extended x, int32_t clientWidth);

class MeasureLayer {
 public:
  MeasureLayer();
  // The tools that are on, over frame j; lineScale: the lines' size for a projector.
  // Their lines and charts only: the labels and readouts wait for drawTexts.
  void draw(QImage& image, const ComputedRun& run, int32_t j, const MeasurePicture& picture, WaveView view,
            const std::string& separator, double lineScale, const FrameGeometry& geometry);
  // The labels and readouts of the last draw, clear of the rectangles taken (the
  // teaching layer's texts), of the end message's place, of the charts and of one
  // another, inside the frame: a readout too long for the width wraps, and where there
  // is no room some are left out for this frame (readouts by their order of value,
  // labels moved along their line or left out).
  void drawTexts(QImage& image, std::span<const QRect> taken, const FrameGeometry& geometry);
  // Black over everything drawn since the image was last cleared, and forgotten.
  void erase(QImage& image);
  void forget() { painted_.clear(); }
  // The rectangles drawn into by the last frame (for tests).
  const std::vector<QRect>& painted() const { return painted_; }
  // The last frame's readouts and tool labels, each cell as filled (for tests).
  const std::vector<QRect>& textRects() const { return texts_; }

 private:
  QRect drawText(QImage& image, int32_t left, int32_t top, int pixelSize, const QString& text, QRgb colour);
  void drawProbeStrip(QImage& image, const RunMeasurements& m, int probe, int32_t j, bool realPart, const QRect& box,
                      int pixelSize, const std::string& separator);
  void drawWidthChart(QImage& image, const ComputedRun& run, const RunMeasurements& m, int32_t j, const QRect& box,
                      int pixelSize);

  // A tool's label as its tool places it, and where it may go instead: along its line
  // (up or down), or to the other side of the line at the frame's right edge.
  struct Label {
    QString text;
    QRgb colour;
    int32_t left, top;
    int32_t leftOfLine;  // the left when the label stands left of its line
    bool down;
  };
  QRect textBox(int32_t left, int32_t top, int pixelSize, const QString& text) const;

  std::vector<QRect> painted_;
  std::vector<QRect> texts_;  // textRects
  // What draw leaves for drawTexts.
  std::vector<QString> lines_;
  std::vector<Label> labels_;
  std::vector<QRect> charts_;
  int32_t lineBottom_ = 0;
  int textSize_ = 0, labelSize_ = 0;
  FrameClockCursor cursor_;
};

}  // namespace ondrova::render
