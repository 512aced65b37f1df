// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TeachingOverlay.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "model/NumberText.h"
#include "render/Fonts.h"
#include "render/FramePainter.h"
#include "render/OverlayPixels.h"

namespace ondrova::render {

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGray = 0xFF808080;
constexpr QRgb kLightGray = 0xFFC0C0C0;  // Qt::lightGray

constexpr const char* kPausedText = QT_TRANSLATE_NOOP("ondrova::render", "paus");

// The overlay's words in the language of the interface, which the window installs.
QString translated(const char* source) { return QCoreApplication::translate("ondrova::render", source); }
std::string pausedText() { return "  " + translated(kPausedText).toStdString(); }

// The panel's face without antialiasing: the text keeps the few pure colours of the
// frame, which an exported GIF's one palette must hold.
QFont overlayFont(int pixelSize, bool bold = false) {
  QFont font = panelFont(pixelSize, bold);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

// The subscript's size and drop below the baseline for a text of pixelSize.
int subscriptSize(int pixelSize) { return std::max(1, pixelSize * 10 / 13); }
int subscriptDrop(int pixelSize) { return std::max(1, pixelSize * 3 / 13); }

}  // namespace

TextPieces informationPieces(const Velocities& v, Extended t, const std::string& separator, bool paused) {
  TextPieces pieces = {{"v", kPhaseVelocityColour},
                       {"f", kPhaseVelocityColour, true},
                       {" = " + formatReview(v.phase, separator), kPhaseVelocityColour},
                       {"  v", kGroupVelocityColour},
                       {"g", kGroupVelocityColour, true},
                       {" = " + formatReview(v.group, separator), kGroupVelocityColour},
                       {"  t = " + formatReview(t, separator) + " s", kWhite}};
  if (paused) pieces.push_back({pausedText(), kWhite});
  return pieces;
}

std::string informationLine(const Velocities& v, Extended t, const std::string& separator, bool paused) {
  std::string line;
  for (const TextPiece& piece : informationPieces(v, t, separator, paused)) line += piece.text;
  return line;
}

std::string timeLine(int32_t frame, int32_t lastFrame, Extended t, const std::string& speed,
                     const std::string& separator, bool paused) {
  return translated(QT_TRANSLATE_NOOP("ondrova::render", "Bild %1 / %2  t = %3 s  %4"))
             .arg(frame)
             .arg(lastFrame)
             .arg(QString::fromStdString(formatReview(t, separator)), QString::fromStdString(speed))
             .toStdString() +
         (paused ? pausedText() : "");
}

std::string tickNumber(const ComputedRun& run, int32_t frame, int32_t column, int32_t clientWidth,
                       const std::string& separator) {
  // In the frame's view the ticks lie at xMin - j * drift + k * step; in the world, where
  // they stay, at xMin + k * step.
  const ViewEdges& view = run.view;
  const Extended step = (view.xMax - view.xMin) / 10;
  const Extended j = frame;
  const Extended viewX = view.xMin + column * (view.xMax - view.xMin) / clientWidth;
  const Extended k = std::nearbyint((viewX - view.xMin + j * run.drift()) / step);
  Extended x = view.xMin + k * step;
  if (std::fabs(x) < std::fabs(step) * 1e-9L) x = 0;  // the origin, not its rounding rest
  return formatReview(x, separator);
}

std::pair<std::string, std::string> verticalAxisNumbers(const ComputedRun& run, bool realPart,
                                                       const std::string& separator, int32_t clientHeight) {
  const Extended yMax = run.view.yMax;
  if (!realPart) {
    // The row of y is (clientHeight × (yMax − y)) / (yMax × 2) + clientHeight div 3, so
    // row 0 stands for yMax + (clientHeight div 3) × (yMax × 2) / clientHeight.
    const Extended third = static_cast<Extended>(clientHeight / 3);
    const Extended top = yMax + third * (yMax * 2) / static_cast<Extended>(clientHeight);
    return {"|ψ|² = 0", "|ψ|² = " + formatReview(top, separator)};
  }
  // yMax = (peak * 1.5) * peak, and the real view's top lies at peak * 1.5.
  const Extended top = std::sqrt(yMax * 1.5L);
  return {"Re ψ = 0", "Re ψ = " + formatReview(top, separator)};
}

TeachingLayer::TeachingLayer() {
  for (FrameRow* row : {&real_, &upper_, &lower_}) row->reserve(7680);
  boxes_.reserve(32);
}

bool TeachingLayer::drawsRealPart(const ComputedRun& run, int32_t j, const FrameOptions& options) {
  return options.view == WaveView::RealPart && run.hasRealPart(j);
}

void TeachingLayer::drawRealPart(QImage& image, const ComputedRun& run, int32_t frame) {
  const size_t j = static_cast<size_t>(frame);
  const ComputedRun& t = run;
  polyline(image, t.upperRows[j], kEnvelopeColour);
  polyline(image, t.lowerRows[j], kEnvelopeColour);
  polyline(image, t.realRows[j], kWhite);
  upper_.assign(t.upperRows[j].begin(), t.upperRows[j].end());
  lower_.assign(t.lowerRows[j].begin(), t.lowerRows[j].end());
  real_.assign(t.realRows[j].begin(), t.realRows[j].end());
}

void TeachingLayer::drawOverlays(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                                 const FrameGeometry& geometry, std::span<const int32_t> ticks) {
  const PlaybackOverlay& overlay = options.playback;
  const bool noRealPart = options.view == WaveView::RealPart && !run.hasRealPart(j);
  markers_ = {};
  const PredictionPicture& prediction = overlay.prediction;
  if (image.isNull() || (!options.markers && !noRealPart && !overlay.timeLine && !overlay.keyBox && !overlay.axisNumbers &&
                          overlay.lineScale == 1.0 && !prediction.shown &&
                          overlay.notice.empty()))
    return;
  if (overlay.lineScale != 1.0) thickenLines(image, run, j, options, geometry);
  // Texts and markers as large as the projector asks for.
  const FrameGeometry larger{geometry.width, geometry.height, geometry.scale * overlay.lineScale};
  if (overlay.axisNumbers) drawAxisNumbers(image, run, j, options, larger, ticks);
  if (prediction.shown) {
    const bool real = drawsRealPart(run, j, options);
    drawPredictionLines(image, prediction, real ? &run.realRows[static_cast<size_t>(j)] : nullptr, geometry, boxes_);
  }

  const double scale = larger.scale;
  const FrameClock clock = cursor_.at(run.clock, j);
  const int32_t left = scaledLength(kTextLeft, scale);
  const int32_t lineSize = scaledLength(kLineSize, scale);
  int32_t top = scaledLength(kTextTop, scale);
  const auto line = [&](const TextPieces& pieces) {
    const QRect cell = drawTextCell(image, left, top, lineSize, pieces);
    top = cell.bottom() + 1 + scaledLength(2, scale);
  };
  if (options.markers) line(informationPieces(run.velocities, clock.simTime, options.separator, overlay.paused));
  if (noRealPart) line({{translated(kNoRealPartText).toStdString(), kWhite}});
  if (overlay.timeLine) {
    std::string text =
        timeLine(j, overlay.lastFrame, clock.simTime, overlay.speed, options.separator, overlay.paused);
    if (prediction.shown && prediction.targetTime)
      text += "  → t = " + formatReview(*prediction.targetTime, options.separator) + " s";
    line({{text, kWhite}});
  }
  if (prediction.shown && !prediction.line.empty()) line({{prediction.line, kWhite}});
  if (!overlay.notice.empty()) line({{overlay.notice, kWhite}});
  if (overlay.keyBox) drawKeyBox(image, larger, overlay.keyRows);
  if (options.markers) {
    markers_ = markerColumnsAt(run.velocities, clock, geometry.width);
    if (markers_.phase)
      drawMarker(image, *markers_.phase, scaledLength(kPhaseMarkerTop, scale), kPhaseVelocityColour, "f", larger);
    if (markers_.group)
      drawMarker(image, *markers_.group, scaledLength(kGroupMarkerTop, scale), kGroupVelocityColour, "g", larger);
  }
}

QRect TeachingLayer::drawTextCell(QImage& image, int32_t left, int32_t top, int pixelSize, const TextPieces& pieces) {
  const QFont font = overlayFont(pixelSize);
  const QFont small = overlayFont(subscriptSize(pixelSize));
  const QFontMetrics metrics(font), smallMetrics(small);
  const CellMetrics cell = cellMetricsOf(font);
  std::vector<QString> texts;
  std::vector<int> advances;
  int width = 0;
  for (const TextPiece& piece : pieces) {
    texts.push_back(QString::fromStdString(piece.text));
    advances.push_back((piece.subscript ? smallMetrics : metrics).horizontalAdvance(texts.back()));
    width += advances.back();
  }
  // A little room on either side, so that no glyph touches the cell's edge.
  const int pad = std::max(1, pixelSize / 8);
  // A subscript's descender stays inside the cell.
  const bool subscripts = std::any_of(pieces.begin(), pieces.end(), [](const TextPiece& p) { return p.subscript; });
  const QRect box(left - pad, top, width + 2 * pad, cell.height() + (subscripts ? subscriptDrop(pixelSize) : 0));
  fill(image, box, kBlack);
  boxes_.push_back(box);
  QPainter painter(&image);
  painter.setClipRect(box);
  int x = left;
  for (size_t i = 0; i < texts.size(); ++i) {
    painter.setFont(pieces[i].subscript ? small : font);
    painter.setPen(QColor::fromRgb(pieces[i].colour));
    painter.drawText(x, top + cell.ascent + (pieces[i].subscript ? subscriptDrop(pixelSize) : 0), texts[i]);
    x += advances[i];
  }
  return box;
}

void TeachingLayer::drawMarker(QImage& image, int32_t column, int32_t top, QRgb colour, const char* subscript,
                               const FrameGeometry& geometry) {
  if (column < 0 || column >= geometry.width) return;
  const int32_t width = scaledLength(kMarkerWidth, geometry.scale);
  const int32_t length = scaledLength(kMarkerLength, geometry.scale);
  // The stroke's left edge on the marker's column, so that a one-pixel look stays on it.
  const QRect stroke(column, top, width, length);
  fill(image, stroke, colour);
  boxes_.push_back(stroke);
  drawTextCell(image, column + width + scaledLength(3, geometry.scale), top,
               scaledLength(kLabelSize, geometry.scale), {{"v", colour}, {subscript, colour, true}});
}

void TeachingLayer::drawKeyBox(QImage& image, const FrameGeometry& geometry, std::span<const KeyRow> rows) {
  const double scale = geometry.scale;
  const QFont font = overlayFont(scaledLength(kLabelSize, scale));
  const QFont title = overlayFont(scaledLength(kLabelSize, scale), true);
  const QFontMetrics metrics(font);
  const CellMetrics cell = cellMetricsOf(font);
  const int pad = scaledLength(8, scale);
  const int gap = scaledLength(16, scale);
  const int pitch = cell.height() + scaledLength(3, scale);
  const QString heading = translated(QT_TRANSLATE_NOOP("ondrova::render", "Tangenter"));
  int keyWidth = 0, actionWidth = QFontMetrics(title).horizontalAdvance(heading);
  for (const KeyRow& row : rows) {
    keyWidth = std::max(keyWidth, metrics.horizontalAdvance(row.key));
    actionWidth = std::max(actionWidth, metrics.horizontalAdvance(row.action));
  }
  const int width = pad + keyWidth + gap + actionWidth + pad;
  const int height = pad + pitch * static_cast<int>(rows.size() + 1) + pad;
  const QRect box(geometry.width - scaledLength(8, scale) - width, scaledLength(kTextTop, scale), width, height);
  fill(image, box, kBlack);
  boxes_.push_back(box);
  // A gray outline, as thick as the frame lines.
  const int line = scaledLength(1, scale);
  fill(image, {box.left(), box.top(), box.width(), line}, kGray);
  fill(image, {box.left(), box.bottom() + 1 - line, box.width(), line}, kGray);
  fill(image, {box.left(), box.top(), line, box.height()}, kGray);
  fill(image, {box.right() + 1 - line, box.top(), line, box.height()}, kGray);

  QPainter painter(&image);
  painter.setClipRect(box.adjusted(line, line, -line, -line));
  int baseline = box.top() + pad + cell.ascent;
  painter.setFont(title);
  painter.setPen(QColor::fromRgb(kWhite));
  painter.drawText(box.left() + pad, baseline, heading);
  painter.setFont(font);
  for (const KeyRow& row : rows) {
    baseline += pitch;
    painter.setPen(QColor::fromRgb(kWhite));
    painter.drawText(box.left() + pad, baseline, row.key);
    painter.setPen(QColor::fromRgb(kLightGray));
    painter.drawText(box.left() + pad + keyWidth + gap, baseline, row.action);
  }
}

void TeachingLayer::drawAxisNumbers(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                                    const FrameGeometry& geometry, std::span<const int32_t> ticks) {
  const double scale = geometry.scale;
  const int size = scaledLength(kLabelSize, scale);
  const QFont font = overlayFont(size);  // once, not for every tick
  const QFontMetrics metrics(font);
  const int32_t cellHeight = cellMetricsOf(font).height();
  const int32_t gap = scaledLength(3, scale);
  // Above the bottom ticks, right of each tick; a label that would run into the next
  // one is left out.
  const int32_t row = geometry.height - scaledLength(1, scale) - scaledLength(kTickLength, scale) - cellHeight - gap;
  int32_t free = 0;
  for (const int32_t column : ticks) {
    const int32_t left = column + gap;
    const std::string number = tickNumber(run, j, column, geometry.width, options.separator);
    // Left out where it would run into the one before or past the right edge.
    const int32_t width = metrics.horizontalAdvance(QString::fromStdString(number));
    if (left < free || left + width > geometry.width) continue;
    const QRect cell = drawTextCell(image, left, row, size, {{number, kLightGray}});
    free = cell.right() + 1 + gap;
  }
  // The vertical axis at the left edge: its baseline (the bottom, or the middle in the
  // real view) and its top, under the top ticks.
  const bool real = drawsRealPart(run, j, options);
  const auto [baseline, top] = verticalAxisNumbers(run, real, options.separator, geometry.height);
  const int32_t left = scaledLength(kTextLeft, scale);
  // Just above the row of 0: the middle in the real view, five sixths of the height in
  // the squared modulus's (valueToRow of 0).
  const int32_t zeroRow =
      real ? geometry.height / 2 : static_cast<int32_t>(std::lrint(geometry.height / 2.0)) + geometry.height / 3;
  const int32_t baseRow = zeroRow - cellHeight - gap;
  drawTextCell(image, left, baseRow, size, {{baseline, kLightGray}});
  const int32_t topWidth = metrics.horizontalAdvance(QString::fromStdString(top));
  drawTextCell(image, geometry.width - scaledLength(kTextLeft, scale) - topWidth,
               scaledLength(1, scale) + scaledLength(kTickLength, scale) + gap, size, {{top, kLightGray}});
}

void TeachingLayer::thickenLines(QImage& image, const ComputedRun& run, int32_t frame, const FrameOptions& options,
                                 const FrameGeometry& geometry) {
  const double lineScale = options.playback.lineScale;
  const size_t j = static_cast<size_t>(frame);
  const int32_t extra = scaledLength(lineScale >= 2.0 ? 2 : 1, geometry.scale);
  const auto thicken = [&](const FrameRow& row, QRgb colour) {
    for (int32_t d = 1; d <= extra; ++d) {
      // The rows are reused from frame to frame: drawing allocates nothing once warm.
      if (thickCount_ == thickRows_.size()) thickRows_.emplace_back();
      FrameRow& lower = thickRows_[thickCount_++];
      lower.assign(row.begin(), row.end());
      for (int32_t& y : lower) y = y > INT32_MAX - d ? INT32_MAX : y + d;
      polyline(image, lower, colour);
    }
  };
  if (drawsRealPart(run, frame, options)) {
    thicken(run.upperRows[j], kEnvelopeColour);
    thicken(run.lowerRows[j], kEnvelopeColour);
    thicken(run.realRows[j], kWhite);
  } else {
    thicken(run.frames[j], kWhite);
  }
}

void TeachingLayer::erase(QImage& image) {
  for (size_t i = 0; i < thickCount_; ++i) polyline(image, thickRows_[i], kBlack);
  polyline(image, upper_, kBlack);
  polyline(image, lower_, kBlack);
  polyline(image, real_, kBlack);
  for (const QRect& box : boxes_) fill(image, box, kBlack);
  forget();
}

void TeachingLayer::forget() {
  thickCount_ = 0;
  real_.clear();
  upper_.clear();
  lower_.clear();
  boxes_.clear();
}

}  // namespace ondrova::render
