// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/MeasureOverlay.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/Prediction.h"
#include "model/Quantity.h"
#include "render/Fonts.h"
#include "render/FramePainter.h"
#include "render/LineRule.h"
#include "render/OverlayPixels.h"
#include "render/TeachingOverlay.h"
#include "render/TextWrap.h"

namespace ondrova::render {

namespace {

// Translation context for measureText; it must match the context that every QT_TRANSLATE_NOOP in
// this file names, or the marked texts are not found when translated.
constexpr const char* kContext = "ondrova::MeasureOverlay";
// The dash, gap and label-gap lengths are at 96 dpi and go through scaledLength; the width chart's
// dot size is used as it stands, in device pixels.
constexpr int32_t kDotSize = 3;
constexpr int32_t kCrestDash = 4;
constexpr int32_t kProbeDash = 10, kProbeGap = 5;
constexpr int32_t kLabelGap = 4;

// Looks source up in kContext, so source must be a literal also marked with QT_TRANSLATE_NOOP
// under that context for it to reach the translations.
QString measureText(const char* source) { return QCoreApplication::translate(kContext, source); }

QString quantity(Extended value, Unit unit, const std::string& separator) {
  return QString::fromStdString(quantityText(value, unit, separator));
}

// Per cent with two decimals: the agreement is read against 1 %, where three significant
// digits of a small difference ("-8,53E-3") would hide that it is small.
QString percent(Extended value, const std::string& separator) {
  // "%+.2f" always writes a sign. A value that rounds to zero from below, such as -0.004, prints
  // "-0.00" and is turned into "+0.00". The point then becomes the separator: -8.53 with "," gives
  // "-8,53", then a no-break space and "%".
  char text[32];
  std::snprintf(text, sizeof text, "%+.2f", static_cast<double>(value));
  std::string out = text;
  if (out == "-0.00") out = "+0.00";
  if (const size_t dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, separator);
  return QString::fromStdString(out + kNoBreakSpace + "%");
}

// The frame of the measurements to use for frame j, clamped to the last one measured: 10 measured
// frames and j = 15 give 9. With no frames it is -1, which callers check or guard against.
int32_t lastIndex(const RunMeasurements& m, int32_t j) {
  return std::min<int32_t>(j, static_cast<int32_t>(m.frames.size()) - 1);
}

// A vertical line from top to bottom (excluded), its left edge on the column; dashed
// where dash > 0.
QRect verticalLine(QImage& image, int32_t column, int32_t top, int32_t bottom, int32_t width, int32_t dash, int32_t gap,
                   QRgb colour) {
  // A strip with bottom at or above top is empty. The whole strip is returned even when it is
  // dashed, so that erasing it also covers the gaps. Example with dash 10, gap 5, top 0 and bottom
  // 23: pieces at 0–9 and 15–22, the last one cut to the 8 rows left.
  const QRect strip(column, top, width, std::max(bottom - top, 0));
  if (dash <= 0) {
    fill(image, strip, colour);
  } else {
    for (int32_t y = top; y < bottom; y += dash + gap) fill(image, QRect(column, y, width, std::min(dash, bottom - y)), colour);
  }
  return strip;
}

// The line rule's segment, clipped to box.
void segment(QImage& image, const QRect& box, int32_t x0, int32_t y0, int32_t x1, int32_t y1, QRgb colour) {
  // Clipping to both the box and the image keeps every pixel that rasterLine hands back inside the
  // image's memory. Under the line rule the end point is left out, so callers that want the last
  // column pass one past it.
  const QRect clip = box.intersected(image.rect());
  if (clip.isEmpty()) return;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const ClipBox c{clip.left(), clip.top(), clip.right(), clip.bottom()};
  // Writes 32-bit pixels straight into the scan line y, indexed by x, with no further bounds
  // check; the clip box above is what keeps these writes in range.
  rasterLine(x0, y0, x1, y1, c, [&](int64_t x, int64_t y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour; });
}

// A one-pixel outline drawn on the box's own edge pixels, with the right and bottom edges
// included, in the frame-line colour.
void frameBox(QImage& image, const QRect& box) {
  fill(image, QRect(box.left(), box.top(), box.width(), 1), colours().frameLine);
  fill(image, QRect(box.left(), box.bottom(), box.width(), 1), colours().frameLine);
  fill(image, QRect(box.left(), box.top(), 1, box.height()), colours().frameLine);
  fill(image, QRect(box.right(), box.top(), 1, box.height()), colours().frameLine);
}

// A chart's title cut short with "…" where the chart is narrower than it (large lines on
// a small screen), so that it stays inside its chart and the frame.
QString chartTitle(const QString& title, const QRect& box, int pixelSize) {
  // Same pad as drawText adds on each side. The room is the box width less the 4-pixel title
  // offset and both pads, never negative.
  const int pad = std::max(1, pixelSize / 8);
  return QFontMetrics(panelFont(pixelSize)).elidedText(title, Qt::ElideRight, std::max(box.width() - 4 - 2 * pad, 0));
}

}  // namespace

// Maps x in metres to a device column through frame j's clock: column = (x - xMin) * width / (xMax
// - xMin), rounded half up. Example: xMin 0, xMax 10, width 800 and x 2,5 give 200. A non-finite
// column, or one beyond 1e9 in size, gives nothing, which keeps the int32 cast in range.
std::optional<int32_t> toolColumn(const ComputedRun& run, int32_t j, Extended x, int32_t clientWidth) {
  FrameClockCursor cursor;
  const FrameClock c = cursor.at(run.clock, j);
  const Extended column = (x - c.xMin) * clientWidth / (c.xMax - c.xMin);
  if (!std::isfinite(column) || std::fabs(column) > 1e9L) return std::nullopt;
  return static_cast<int32_t>(std::floor(column + 0.5L));
}

// One readout per tool that is switched on, always in the order probes, crest, width, ruler, all
// read at frame j clamped to the measured frames. Returns nothing when there are no measurements,
// no tool on or no frames.
std::vector<QString> measureLines(const MeasurePicture& picture, const ComputedRun& run, int32_t j,
                                  const std::string& separator) {
  std::vector<QString> lines;
  const RunMeasurements* m = picture.measurements.get();
  if (!m || !picture.anyOn() || m->frames.empty()) return lines;
  const int32_t upTo = lastIndex(*m, j);
  // Safe to index, because frames is not empty here and upTo therefore is at least 0.
  const FrameMeasure& f = m->frames[static_cast<size_t>(std::max(upTo, 0))];
  const auto q = [&](Extended value, Unit unit) { return quantity(value, unit, separator); };
  if (picture.probes) {
    if (m->probes.empty()) {
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Sonder: klicka där en sond ska stå.")));
    } else if (m->probes.size() == 1) {
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Sond 1 vid x = %1: klicka där den andra ska stå.")).arg(q(m->probes[0], Unit::Metre)));
    } else {
      // Both arrival times and the measured v_g are taken from the frames up to upTo, so the
      // readout stays on "waiting" until the packet's peak has passed both probes during the
      // playback so far.
      const std::optional<Extended> t1 = peakArrival(*m, 0, upTo), t2 = peakArrival(*m, 1, upTo);
      const std::optional<Extended> v = probeGroupVelocity(*m, upTo);
      if (!t1 || !t2 || !v) {
        lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Sonder vid x = %1 och %2: väntar på att paketets topp passerar båda."))
                            .arg(q(m->probes[0], Unit::Metre), q(m->probes[1], Unit::Metre)));
      } else {
        // Where percentDifference gives nothing, the difference is shown as a dash.
        const std::optional<Extended> diff = percentDifference(*v, m->model.group);
        lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Sonder: flygtid %1 över %2, v_g uppmätt %3, modellens %4 (%5 skillnad)."))
                            .arg(q(*t2 - *t1, Unit::Second), q(m->probes[1] - m->probes[0], Unit::Metre),
                                 q(*v, Unit::MetrePerSecond), q(m->model.group, Unit::MetrePerSecond),
                                 diff ? percent(*diff, separator) : QStringLiteral("–")));
      }
    }
  }
  // Four cases in order: a run with no real part to follow, crests moving too fast to follow, a
  // measured v_f, and a crest still being followed.
  if (picture.crest) {
    if (run.realRows.empty()) {
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Topp: körningen har ingen realdel att följa en topp på.")));
    } else if (!m->crest.followable) {
      // The move per frame in wavelengths, or 0 where no wavelength is known, so the readout never
      // divides by zero.
      const Extended wavelengths = m->crest.wavelength > 0 ? m->crest.movePerFrame / m->crest.wavelength : 0;
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Topp: topparna flyttar %1 våglängder per bild, mer än en halv: bilderna visar en "
                         "stroboskopbild och toppen kan inte följas. Den kan följas från Upplösning %2."))
                          .arg(q(wavelengths, Unit::None),
                               q(roundUpSignificant(m->crest.neededFrameRate), Unit::None)));
    } else if (const std::optional<Extended> v = crestVelocity(*m, upTo)) {
      const std::optional<Extended> diff = percentDifference(*v, m->model.phase);
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Topp: v_f uppmätt %1, modellens %2 (%3 skillnad)."))
                          .arg(q(*v, Unit::MetrePerSecond), q(m->model.phase, Unit::MetrePerSecond),
                               diff ? percent(*diff, separator) : QStringLiteral("–")));
    } else {
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Topp: följs; v_f mäts när toppen har rört sig.")));
    }
  }
  if (picture.widthChart) {
    const QString t = q(f.time, Unit::Second);
    // Four cases: no width could be measured, a theory width to compare against, the linear
    // relation, and no theory at all.
    if (!f.width) {
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Bredd (FWHM av |ψ|²) vid t = %1: kunde inte mätas.")).arg(t));
    } else if (f.theoryWidth) {
      const std::optional<Extended> diff = percentDifference(*f.width, *f.theoryWidth);
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Bredd (FWHM av |ψ|²) vid t = %1: uppmätt %2, teori %3 (%4 skillnad)."))
                          .arg(t, q(*f.width, Unit::Metre), q(*f.theoryWidth, Unit::Metre),
                               diff ? percent(*diff, separator) : QStringLiteral("–")));
    } else if (run.dispersion == DispersionRelation::Linear) {
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Bredd (FWHM av |ψ|²) vid t = %1: uppmätt %2. Ingen teorikurva för lika amplituder; under "
                         "den linjära relationen är bredden konstant."))
                          .arg(t, q(*f.width, Unit::Metre)));
    } else {
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Bredd (FWHM av |ψ|²) vid t = %1: uppmätt %2. Ingen teorikurva: formeln gäller gaussiska "
                         "amplituder."))
                          .arg(t, q(*f.width, Unit::Metre)));
    }
  }
  if (picture.ruler) {
    // The ruler's length is shown unsigned, whichever end lies to the left; it is also given in
    // wavelengths when the crest's wavelength is known.
    const Extended dx = std::fabs(picture.rulerEnd - picture.rulerStart);
    if (m->crest.wavelength > 0)
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Linjal: Δx = %1 = %2 våglängder 2π/k0."))
                          .arg(q(dx, Unit::Metre), q(dx / m->crest.wavelength, Unit::None)));
    else
      lines.push_back(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Linjal: Δx = %1.")).arg(q(dx, Unit::Metre)));
  }
  return lines;
}

// Three charts side by side, each (width - 4 gaps) / 3 wide, with a gap at both edges and between
// them. Example: width 1000 and gap 10 give 320, at 10, 340 and 670. The probe strips take the
// first slots and the width chart the third.
MeasureLayout measureLayout(const MeasurePicture& picture, const FrameGeometry& geometry, double lineScale) {
  MeasureLayout layout;
  const double s = geometry.scale;
  // A ninth of the frame's height, held between the scaled minimum and maximum chart heights.
  const int32_t height =
      std::clamp(geometry.height / 9, scaledLength(kChartMinHeight, s), scaledLength(kChartMaxHeight, s));
  const int32_t bottom = geometry.height - scaledLength(kChartBottom, s);
  const int32_t gap = scaledLength(kChartGap, s);
  const int32_t width = std::max((geometry.width - 4 * gap) / 3, 1);
  for (int p = 0; p < kMaxProbes; ++p)
    layout.probeStrips[p] = QRect(gap + p * (width + gap), bottom - height, width, height);
  layout.widthChart = QRect(gap + 2 * (width + gap), bottom - height, width, height);
  const bool charts = picture.probes || picture.widthChart;
  // The readouts end above the charts only when a chart is shown; otherwise they reach down to
  // where the charts would stand.
  layout.textBottom = charts ? bottom - height - gap : bottom;
  // Clear of the four lines of text the tools may have.
  const int32_t lines = 4 * cellMetricsOf(panelFont(scaledLength(kLineSize, s * lineScale))).height();
  // The ruler sits at three quarters of the height, or higher where it must clear four text lines
  // and its own end marks above the text bottom.
  layout.rulerRow = std::min(geometry.height * 3 / 4, layout.textBottom - lines - scaledLength(kRulerEndHeight, s));
  return layout;
}

// Room for the rectangles a typical frame paints, so recording them does not usually grow the
// vector.
MeasureLayer::MeasureLayer() { painted_.reserve(64); }

// Undoes this layer's last drawing by painting each recorded rectangle with the background, then
// forgets them; the next draw starts a new list.
void MeasureLayer::erase(QImage& image) {
  for (const QRect& r : painted_) fill(image, r, colours().background);
  painted_.clear();
}

// The box is the text's advance plus a pad on each side, one cell high. It is painted with the
// background first and recorded for erase. The text is clipped to it and set on a baseline one
// ascent below top.
QRect MeasureLayer::drawText(QImage& image, int32_t left, int32_t top, int pixelSize, const QString& text, QRgb colour) {
  const QFont font = panelFont(pixelSize);
  const CellMetrics cell = cellMetricsOf(font);
  const int pad = std::max(1, pixelSize / 8);
  const QRect box(left - pad, top, QFontMetrics(font).horizontalAdvance(text) + 2 * pad, cell.height());
  fill(image, box, colours().background);
  painted_.push_back(box);
  QPainter painter(&image);
  painter.setClipRect(box);
  painter.setFont(font);
  painter.setPen(QColor::fromRgb(colour));
  painter.drawText(left, top + cell.ascent, text);
  return box;
}

void MeasureLayer::drawProbeStrip(QImage& image, const RunMeasurements& m, int probe, int32_t j, bool realPart,
                                  const QRect& box, int pixelSize, const std::string& separator) {
  // The strip is cleared, recorded and framed even for a probe not yet placed, so an empty slot
  // still shows its frame.
  fill(image, box, colours().background);
  painted_.push_back(box);
  frameBox(image, box);
  const QRgb colour = probeColour(probe);
  if (probe >= static_cast<int>(m.probes.size())) return;
  const QString title = measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Sond %1: x = %2"))
                            .arg(probe + 1)
                            .arg(QString::fromStdString(quantityText(m.probes[static_cast<size_t>(probe)], Unit::Metre,
                                                                     separator)));
  drawText(image, box.left() + 4, box.top() + 2, pixelSize, chartTitle(title, box, pixelSize), colour);
  // A curve needs at least two frames, to give a time span, and a positive peak, to give a
  // vertical scale.
  if (m.frames.size() < 2 || !(m.peak > 0)) return;
  // Under the title.
  const QRect plot = box.adjusted(2, cellMetricsOf(panelFont(pixelSize)).height() + 4, -2, -2);
  if (plot.height() < 4) return;
  // Time runs over all measured frames, not only those up to j, so the time axis stays the same
  // throughout the playback.
  const Extended t0 = m.frames.front().time, span = m.frames.back().time - t0;
  if (!(span > 0)) return;
  // |ψ|² from 0 to a little above the peak's, or Re ψ around the middle.
  const Extended top = realPart ? m.peak * 1.1L : m.peak * m.peak * 1.1L;
  const Extended bottom = realPart ? -top : 0;
  const auto x = [&](Extended t) {
    return plot.left() + static_cast<int32_t>(std::lround(static_cast<double>((t - t0) / span * (plot.width() - 1))));
  };
  const auto y = [&](Extended v) {
    const Extended r = (top - std::clamp(v, bottom, top)) / (top - bottom);
    return plot.top() + static_cast<int32_t>(std::lround(static_cast<double>(r * (plot.height() - 1))));
  };
  // The zero line's end is right() + 1 because the line rule leaves the end pixel out.
  if (realPart) segment(image, plot, plot.left(), y(0), plot.right() + 1, y(0), colours().frameLine);
  std::optional<QPoint> last;
  for (int32_t i = 0; i <= lastIndex(m, j); ++i) {
    const FrameMeasure& f = m.frames[static_cast<size_t>(i)];
    const std::optional<Extended>& v = realPart ? f.realProbes[static_cast<size_t>(probe)] : f.probes[static_cast<size_t>(probe)];
    // A frame without a value breaks the polyline, so gaps in the measurements show as gaps in the
    // curve.
    if (!v) {
      last.reset();
      continue;
    }
    const QPoint p(x(f.time), y(*v));
    if (last) segment(image, plot, last->x(), last->y(), p.x(), p.y(), colour);
    last = p;
  }
}

void MeasureLayer::drawWidthChart(QImage& image, const ComputedRun& run, const RunMeasurements& m, int32_t j,
                                  const QRect& box, int pixelSize) {
  fill(image, box, colours().background);
  painted_.push_back(box);
  frameBox(image, box);
  drawText(image, box.left() + 4, box.top() + 2, pixelSize,
           chartTitle(m.lastTheoryWidth > 0 ? measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Bredd (FWHM): uppmätt ●, teori —")) : measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "Bredd (FWHM): uppmätt ●")),
                      box, pixelSize),
           colours().text);
  if (m.frames.size() < 2) return;
  // The highest width is searched over every frame and includes the last theory width, so the
  // vertical scale stays fixed while the run plays. Headroom of 15 % is added below.
  Extended highest = m.lastTheoryWidth;
  for (const FrameMeasure& f : m.frames)
    if (f.width) highest = std::max(highest, *f.width);
  if (!(highest > 0)) return;
  const QRect plot = box.adjusted(3, cellMetricsOf(panelFont(pixelSize)).height() + 4, -3, -3);
  if (plot.height() < 4) return;
  const Extended t0 = m.frames.front().time, span = m.frames.back().time - t0;
  if (!(span > 0)) return;
  const Extended top = highest * 1.15L;
  const auto y = [&](Extended w) {
    const Extended r = (top - std::clamp<Extended>(w, 0, top)) / top;
    return plot.top() + static_cast<int32_t>(std::lround(static_cast<double>(r * (plot.height() - 1))));
  };
  if (m.lastTheoryWidth > 0) {
    std::optional<QPoint> last;
    // The theory curve is sampled at every second column over the whole time span, independent of
    // j; a time with no theory value is skipped and its neighbours are joined.
    for (int32_t c = 0; c < plot.width(); c += 2) {
      const std::optional<Extended> w = theoryWidth(run, t0 + span * c / std::max(plot.width() - 1, 1));
      if (!w) continue;
      const QPoint p(plot.left() + c, y(*w));
      if (last) segment(image, plot, last->x(), last->y(), p.x(), p.y(), colours().theoryCurve);
      last = p;
    }
  }
  const int32_t dot = kDotSize;
  for (int32_t i = 0; i <= lastIndex(m, j); ++i) {
    const FrameMeasure& f = m.frames[static_cast<size_t>(i)];
    if (!f.width) continue;
    const int32_t px = plot.left() + static_cast<int32_t>(std::lround(static_cast<double>((f.time - t0) / span * (plot.width() - 1))));
    // A small square centred on each measured width up to frame j, clipped to the plot.
    fill(image, QRect(px - dot / 2, y(*f.width) - dot / 2, dot, dot).intersected(plot), colours().curve);
  }
}

void MeasureLayer::draw(QImage& image, const ComputedRun& run, int32_t j, const MeasurePicture& picture, WaveView view,
                        const std::string& separator, double lineScale, const FrameGeometry& geometry) {
  // Every frame starts with no texts, readouts, labels or charts. The readouts and labels are only
  // collected here and are placed and drawn later by drawTexts.
  texts_.clear();
  lines_.clear();
  labels_.clear();
  charts_.clear();
  const RunMeasurements* m = picture.measurements.get();
  if (!picture.anyOn() || !m || image.isNull() || m->frames.empty()) return;
  const double s = geometry.scale;
  const MeasureLayout layout = measureLayout(picture, geometry, lineScale);
  const int32_t lineWidth = scaledLength(kToolLineWidth, s * lineScale);
  const int32_t frameLine = scaledLength(1, s);
  const int labelSize = scaledLength(kLabelSize, s * lineScale);
  const int textSize = scaledLength(kLineSize, s * lineScale);
  const int32_t lineBottom = layout.textBottom;
  const int32_t upTo = lastIndex(*m, j);
  // Whether the probe strips show Re ψ or |ψ|² follows the same decision as the teaching views for
  // this view.
  const bool realPart = TeachingLayer::drawsRealPart(run, j, FrameOptions{.view = view});
  const auto chosen = [&](ToolPoint p) { return picture.chosen == p; };
  // Kept for drawTexts, which runs after other layers have claimed their places.
  lineBottom_ = lineBottom;
  textSize_ = textSize;
  labelSize_ = labelSize;
  const QFontMetrics labelMetrics(panelFont(labelSize));
  const int32_t labelGap = scaledLength(kLabelGap, s);
  // Right of its line, or left of it where the frame ends.
  const auto besideLine = [&](const QString& text, QRgb colour, int32_t column, int32_t top, bool down) {
    const int32_t left = column + lineWidth + labelGap;
    labels_.push_back({text, colour, left, top, column - labelGap - labelMetrics.horizontalAdvance(text), down});
  };

  if (picture.probes) {
    for (size_t p = 0; p < m->probes.size(); ++p) {
      const std::optional<int32_t> column = toolColumn(run, j, m->probes[p], geometry.width);
      // A probe whose column lies off the frame gets neither line nor label, but its strip below
      // is still drawn.
      if (!column || *column < 0 || *column >= geometry.width) continue;
      // The chosen one solid, the other dashed; each with its letter and number.
      const bool solid = chosen(static_cast<ToolPoint>(p));
      painted_.push_back(verticalLine(image, *column, frameLine, lineBottom, lineWidth, solid ? 0 : scaledLength(kProbeDash, s),
                                      scaledLength(kProbeGap, s), probeColour(p)));
      besideLine(QStringLiteral("S%1").arg(p + 1), probeColour(p), *column,
                 lineBottom - cellMetricsOf(panelFont(labelSize)).height(), false);
    }
    // All strips are drawn even when fewer probes are set, so the charts keep their places.
    for (int p = 0; p < kMaxProbes; ++p) {
      drawProbeStrip(image, *m, p, j, realPart, layout.probeStrips[p], labelSize, separator);
      charts_.push_back(layout.probeStrips[p]);
    }
  }
  // A crest line appears only when the clamped frame has a crest position.
  if (picture.crest && upTo >= 0 && m->frames[static_cast<size_t>(upTo)].crest) {
    const std::optional<int32_t> column = toolColumn(run, j, *m->frames[static_cast<size_t>(upTo)].crest, geometry.width);
    if (column && *column >= 0 && *column < geometry.width) {
      const int32_t dash = scaledLength(kCrestDash, s);
      painted_.push_back(verticalLine(image, *column, frameLine, lineBottom, lineWidth, dash, dash, colours().phaseVelocity));
      besideLine(measureText(QT_TRANSLATE_NOOP("ondrova::MeasureOverlay", "topp")), colours().phaseVelocity, *column,
                 scaledLength(82, s), true);
    }
  }
  if (picture.widthChart) {
    drawWidthChart(image, run, *m, j, layout.widthChart, labelSize);
    charts_.push_back(layout.widthChart);
  }
  if (picture.ruler) {
    const std::optional<int32_t> a = toolColumn(run, j, picture.rulerStart, geometry.width);
    const std::optional<int32_t> b = toolColumn(run, j, picture.rulerEnd, geometry.width);
    if (a && b) {
      const int32_t half = scaledLength(kRulerEndHeight, s) / 2;
      const int32_t row = layout.rulerRow;
      // Clamping to -1 and width keeps the bar within one pixel of the frame when an end lies far
      // off screen. The width adds lineWidth so the bar covers the right end's line.
      const int32_t left = std::clamp(std::min(*a, *b), -1, geometry.width);
      const int32_t right = std::clamp(std::max(*a, *b), -1, geometry.width);
      const QRect bar(left, row, right - left + lineWidth, lineWidth);
      fill(image, bar, colours().ruler);
      painted_.push_back(bar);
      for (const auto& [column, point] : {std::pair{*a, ToolPoint::RulerStart}, std::pair{*b, ToolPoint::RulerEnd}}) {
        // End marks off the frame are skipped; the bar still shows.
        if (column < -lineWidth || column > geometry.width) continue;
        const int32_t grow = chosen(point) ? half : 0;  // the chosen end stands taller
        painted_.push_back(verticalLine(image, column, row - half - grow, row + half + grow, lineWidth, 0, 0, colours().ruler));
      }
      const QString label = QStringLiteral("Δx = ") +
                            QString::fromStdString(quantityText(std::fabs(picture.rulerEnd - picture.rulerStart),
                                                                Unit::Metre, separator));
      // Above the taller, chosen end mark, so the label never touches either end.
      const int32_t labelTop = row - 2 * half - cellMetricsOf(panelFont(labelSize)).height();
      // From the middle of the bar, or as far right as keeps it inside the frame.
      const int32_t pad = std::max(1, labelSize / 8);
      const int32_t middle = std::clamp((left + right) / 2, 0, std::max(geometry.width - 1, 0));
      // Example: width 800, label advance 120, pad 2 and middle 750 give min(750, 678) = 678, the
      // right-most start that keeps the label inside. drawTexts switches to it when the box from
      // the middle leaves the frame.
      const int32_t inside = std::max(pad, std::min(middle, geometry.width - pad - labelMetrics.horizontalAdvance(label)));
      labels_.push_back({label, colours().ruler, middle, labelTop, inside, false});
    }
  }
  lines_ = measureLines(picture, run, j, separator);
}

// Must give the same box as drawText, since the placement below tests these boxes and drawText
// then paints exactly them.
QRect MeasureLayer::textBox(int32_t left, int32_t top, int pixelSize, const QString& text) const {
  const QFont font = panelFont(pixelSize);
  const int pad = std::max(1, pixelSize / 8);
  return QRect(left - pad, top, QFontMetrics(font).horizontalAdvance(text) + 2 * pad, cellMetricsOf(font).height());
}

// Runs after the other layers; taken holds the rectangles they already cover. Each text drawn here
// is added to texts_, so later texts keep clear of earlier ones.
void MeasureLayer::drawTexts(QImage& image, std::span<const QRect> taken, const FrameGeometry& geometry) {
  texts_.clear();
  if (image.isNull() || (lines_.empty() && labels_.empty())) return;
  const double s = geometry.scale;
  const QRect frame = QRect(0, 0, geometry.width, geometry.height).intersected(image.rect());
  const QRect endMessage = endMessageRect(s);
  // Whatever a text of ours would meet at r, the texts of ours drawn so far among it.
  const auto meets = [&](const QRect& r, auto&& each) {
    for (const QRect& t : taken)
      if (r.intersects(t)) each(t);
    for (const QRect& t : charts_)
      if (r.intersects(t)) each(t);
    for (const QRect& t : texts_)
      if (r.intersects(t)) each(t);
    if (r.intersects(endMessage)) each(endMessage);
  };
  // Free means wholly inside the frame and overlapping nothing.
  const auto isFree = [&](const QRect& r) {
    bool free = frame.contains(r);
    meets(r, [&](const QRect&) { free = false; });
    return free;
  };
  // The readouts keep below the top third, where the frame's own lines and markers are,
  // and above the ticks at the top in any case.
  const int32_t ceiling = std::max(scaledLength(kTextTop, s), geometry.height / 3);

  // The readouts, the last line just above the charts, each wrapped to the frame's width.
  // Where not all fit, those of most value stay, which is the order measureLines gives
  // them: the probes' v_g against the model (the lesson's measurement), the crest's v_f,
  // the width against theory, then the ruler, whose Δx its own label shows as well.
  {
    const QFontMetrics metrics(panelFont(textSize_));
    const int32_t left = scaledLength(kTextLeft, s);
    const int32_t pad = std::max(1, textSize_ / 8);
    // Margins of kTextLeft on both sides, less the pads drawText adds.
    const int32_t room = geometry.width - left - scaledLength(kTextLeft, s) - 2 * pad;
    std::vector<std::vector<QString>> wrapped;
    for (const QString& line : lines_) wrapped.push_back(wrapAtSpaces(line, metrics, room));
    // Each row from the bottom up, above whatever it would meet; the tops of the rows of
    // the lines kept, or none where they do not all fit.
    std::vector<std::pair<QString, int32_t>> rows;
    std::vector<bool> kept(lines_.size(), false);
    // Stacks the kept lines' rows upward from lineBottom_. Each row is pushed above whatever it
    // meets, trying at most 64 times. The whole set fails if any row ends above the ceiling,
    // outside the frame or still covering something.
    const auto place = [&]() {
      rows.clear();
      for (size_t l = 0; l < lines_.size(); ++l)
        if (kept[l])
          for (const QString& row : wrapped[l]) rows.push_back({row, 0});
      int32_t bottom = lineBottom_;
      for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        QRect box = textBox(left, bottom, textSize_, row->first);
        box.moveBottom(bottom - 1);
        for (int guard = 0; guard < 64; ++guard) {
          int32_t above = box.top();
          bool met = false;
          meets(box, [&](const QRect& t) { above = std::min(above, t.top()), met = true; });
          if (!met) break;
          box.moveBottom(above - 1);
        }
        if (box.top() < ceiling || !frame.contains(box) || !isFree(box)) return false;
        row->second = box.top();
        bottom = box.top();
      }
      return true;
    };
    // Each line in turn kept where it still finds room with those kept before it, in
    // their order on the frame.
    for (size_t l = 0; l < lines_.size(); ++l) {
      // Greedy: a line stays only if it fits together with those kept before it, so earlier lines
      // take priority.
      kept[l] = true;
      if (!place()) kept[l] = false;
    }
    // Placed once more because the last trial may have been a rejected line, which leaves rows
    // from a failed set.
    if (place())
      for (const auto& [text, top] : rows) texts_.push_back(drawText(image, left, top, textSize_, text, colours().text));
  }

  // The labels beside their tools, moved along their lines past what they would cover, or
  // left out where they find no room above the charts.
  const int32_t top = scaledLength(kTextTop, s);
  for (const Label& label : labels_) {
    QRect box = textBox(label.left, label.top, labelSize_, label.text);
    int32_t left = label.left;
    // A label that would leave the frame right of its line is tried left of it instead.
    if (!frame.contains(box)) {
      left = label.leftOfLine;
      box = textBox(left, label.top, labelSize_, label.text);
    }
    for (int guard = 0; guard < 64 && !isFree(box); ++guard) {
      int32_t to = box.top();
      bool met = false;
      // Downward labels jump below the lowest rectangle they meet, upward ones above the highest,
      // and this repeats until the label is free, it leaves the band between the top and
      // lineBottom_, or 64 tries are used.
      if (label.down) {
        meets(box, [&](const QRect& t) { to = std::max(to, t.bottom() + 1), met = true; });
        box.moveTop(to);
      } else {
        meets(box, [&](const QRect& t) { to = std::min(to, t.top()), met = true; });
        box.moveBottom(to - 1);
      }
      if (!met) break;  // only the frame's edge in the way
      if (box.top() < top || box.bottom() >= lineBottom_) break;
    }
    // A label that found no free place in the band is left out for this frame.
    if (box.top() < top || box.bottom() >= lineBottom_ || !isFree(box)) continue;
    texts_.push_back(drawText(image, left, box.top(), labelSize_, label.text, label.colour));
  }
}

}  // namespace ondrova::render
