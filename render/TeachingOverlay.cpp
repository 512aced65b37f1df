// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TeachingOverlay.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>

#include "model/NumberText.h"
#include "render/Fonts.h"
#include "render/FramePainter.h"
#include "render/LineRule.h"

namespace ondrova::render {

namespace {

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGray = 0xFF808080;
constexpr QRgb kLightGray = 0xFFC0C0C0;  // Qt::lightGray

using Pieces = std::vector<std::pair<std::string, QRgb>>;

QRgb* Row(QImage& image, int64_t y) { return reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y))); }

// The polyline of a row from column 1 on, under the line rule, as the curve is drawn.
void Polyline(QImage& image, const FrameRow& row, QRgb colour) {
  if (image.isNull()) return;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const ClipBox box{0, 0, int64_t{image.width()} - 1, int64_t{image.height()} - 1};
  const int64_t last = static_cast<int64_t>(row.size()) - 1;
  for (int64_t i = 1; i < last; ++i) {
    RasterLine(static_cast<int32_t>(i), row[static_cast<size_t>(i)], static_cast<int32_t>(i + 1),
               row[static_cast<size_t>(i + 1)], box,
               [&](int64_t x, int64_t y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour; });
  }
}

// A filled rectangle, right and bottom edges excluded, clipped to the image.
void Fill(QImage& image, const QRect& r, QRgb colour) {
  const QRect clipped = r.intersected(image.rect());
  if (clipped.isEmpty()) return;
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    std::fill(Row(image, y) + clipped.left(), Row(image, y) + clipped.right() + 1, colour);
}

// The panel's face without antialiasing: the text keeps the few pure colours of the
// frame, which an exported GIF's one palette must hold.
QFont OverlayFont(int pixelSize, bool bold = false) {
  QFont font = PanelFont(pixelSize, bold);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

Pieces InformationPieces(const Velocities& v, Extended t, const std::string& separator) {
  return {{"v_f = " + FormatReview(v.phase, separator), kPhaseMarkerColour},
          {"  v_g = " + FormatReview(v.group, separator), kGroupMarkerColour},
          {"  t = " + FormatReview(t, separator) + " s", kWhite}};
}

}  // namespace

std::string InformationLine(const Velocities& v, Extended t, const std::string& separator) {
  std::string line;
  for (const auto& piece : InformationPieces(v, t, separator)) line += piece.first;
  return line;
}

std::string TimeLine(int32_t frame, int32_t lastFrame, Extended t, const std::string& speed,
                     const std::string& separator) {
  return "Bild " + std::to_string(frame) + " / " + std::to_string(lastFrame) + "  t = " + FormatReview(t, separator) +
         " s  " + speed;
}

TeachingLayer::TeachingLayer() {
  for (FrameRow* row : {&real_, &upper_, &lower_}) row->reserve(7680);
  boxes_.reserve(32);
}

bool TeachingLayer::DrawsRealPart(const SimulationState& state, int32_t CW) {
  return state.Teaching.View == WaveView::RealPart && state.Teaching.HasRealPart(state.Frame, CW);
}

void TeachingLayer::DrawRealPart(QImage& image, const SimulationState& state) {
  const size_t j = static_cast<size_t>(state.Frame);
  const TeachingState& t = state.Teaching;
  Polyline(image, t.Upper[j], kEnvelopeColour);
  Polyline(image, t.Lower[j], kEnvelopeColour);
  Polyline(image, t.Real[j], kWhite);
  upper_.assign(t.Upper[j].begin(), t.Upper[j].end());
  lower_.assign(t.Lower[j].begin(), t.Lower[j].end());
  real_.assign(t.Real[j].begin(), t.Real[j].end());
}

void TeachingLayer::DrawOverlays(QImage& image, const SimulationState& state, const FrameGeometry& geometry,
                                 const PlaybackOverlay& overlay) {
  const TeachingState& t = state.Teaching;
  const bool noRealPart = t.View == WaveView::RealPart && !t.HasRealPart(state.Frame, geometry.width);
  markers_ = {};
  if (image.isNull() || (!t.Markers && !noRealPart && !overlay.timeLine && !overlay.keyBox)) return;

  const double scale = geometry.scale;
  const FrameClock clock = cursor_.At(t.Clock, state.Frame);
  const int32_t left = ScaledLength(kTextLeft, scale);
  const int32_t lineSize = ScaledLength(kLineSize, scale);
  int32_t top = ScaledLength(kTextTop, scale);
  const auto line = [&](const Pieces& pieces) {
    const QRect cell = DrawTextCell(image, left, top, lineSize, pieces);
    top = cell.bottom() + 1 + ScaledLength(2, scale);
  };
  if (t.Markers) line(InformationPieces(t.Speeds, clock.SimTime, t.Separator));
  if (noRealPart) line({{kNoRealPartText, kWhite}});
  if (overlay.timeLine)
    line({{TimeLine(state.Frame, overlay.lastFrame, clock.SimTime, overlay.speed, t.Separator), kWhite}});
  if (overlay.keyBox) DrawKeyBox(image, geometry, overlay.keyRows);
  if (t.Markers) {
    markers_ = MarkerColumnsAt(t.Speeds, clock, geometry.width);
    if (markers_.phase)
      DrawMarker(image, *markers_.phase, ScaledLength(kPhaseMarkerTop, scale), kPhaseMarkerColour, "v_f", geometry);
    if (markers_.group)
      DrawMarker(image, *markers_.group, ScaledLength(kGroupMarkerTop, scale), kGroupMarkerColour, "v_g", geometry);
  }
}

QRect TeachingLayer::DrawTextCell(QImage& image, int32_t left, int32_t top, int pixelSize, const Pieces& pieces) {
  const QFont font = OverlayFont(pixelSize);
  const QFontMetrics metrics(font);
  const CellMetrics cell = CellMetricsOf(font);
  std::vector<QString> texts;
  int width = 0;
  for (const auto& piece : pieces) {
    texts.push_back(QString::fromStdString(piece.first));
    width += metrics.horizontalAdvance(texts.back());
  }
  // A little room on either side, so that no glyph touches the cell's edge.
  const int pad = std::max(1, pixelSize / 8);
  const QRect box(left - pad, top, width + 2 * pad, cell.height());
  Fill(image, box, kBlack);
  boxes_.push_back(box);
  QPainter painter(&image);
  painter.setClipRect(box);
  painter.setFont(font);
  int x = left;
  for (size_t i = 0; i < texts.size(); ++i) {
    painter.setPen(QColor::fromRgb(pieces[i].second));
    painter.drawText(x, top + cell.ascent, texts[i]);
    x += metrics.horizontalAdvance(texts[i]);
  }
  return box;
}

void TeachingLayer::DrawMarker(QImage& image, int32_t column, int32_t top, QRgb colour, const char* label,
                               const FrameGeometry& geometry) {
  if (column < 0 || column >= geometry.width) return;
  const int32_t width = ScaledLength(kMarkerWidth, geometry.scale);
  const int32_t length = ScaledLength(kMarkerLength, geometry.scale);
  // The stroke's left edge on the marker's column, so that a one-pixel look stays on it.
  const QRect stroke(column, top, width, length);
  Fill(image, stroke, colour);
  boxes_.push_back(stroke);
  DrawTextCell(image, column + width + ScaledLength(3, geometry.scale), top,
               ScaledLength(kLabelSize, geometry.scale), {{label, colour}});
}

void TeachingLayer::DrawKeyBox(QImage& image, const FrameGeometry& geometry, std::span<const KeyRow> rows) {
  const double scale = geometry.scale;
  const QFont font = OverlayFont(ScaledLength(kLabelSize, scale));
  const QFont title = OverlayFont(ScaledLength(kLabelSize, scale), true);
  const QFontMetrics metrics(font);
  const CellMetrics cell = CellMetricsOf(font);
  const int pad = ScaledLength(8, scale);
  const int gap = ScaledLength(16, scale);
  const int pitch = cell.height() + ScaledLength(3, scale);
  int keyWidth = 0, actionWidth = QFontMetrics(title).horizontalAdvance(QStringLiteral("Tangenter"));
  for (const KeyRow& row : rows) {
    keyWidth = std::max(keyWidth, metrics.horizontalAdvance(QString::fromUtf8(row.key)));
    actionWidth = std::max(actionWidth, metrics.horizontalAdvance(QString::fromUtf8(row.action)));
  }
  const int width = pad + keyWidth + gap + actionWidth + pad;
  const int height = pad + pitch * static_cast<int>(rows.size() + 1) + pad;
  const QRect box(geometry.width - ScaledLength(8, scale) - width, ScaledLength(kTextTop, scale), width, height);
  Fill(image, box, kBlack);
  boxes_.push_back(box);
  // A gray outline, as thick as the frame lines.
  const int line = ScaledLength(1, scale);
  Fill(image, {box.left(), box.top(), box.width(), line}, kGray);
  Fill(image, {box.left(), box.bottom() + 1 - line, box.width(), line}, kGray);
  Fill(image, {box.left(), box.top(), line, box.height()}, kGray);
  Fill(image, {box.right() + 1 - line, box.top(), line, box.height()}, kGray);

  QPainter painter(&image);
  painter.setClipRect(box.adjusted(line, line, -line, -line));
  int baseline = box.top() + pad + cell.ascent;
  painter.setFont(title);
  painter.setPen(QColor::fromRgb(kWhite));
  painter.drawText(box.left() + pad, baseline, QStringLiteral("Tangenter"));
  painter.setFont(font);
  for (const KeyRow& row : rows) {
    baseline += pitch;
    painter.setPen(QColor::fromRgb(kWhite));
    painter.drawText(box.left() + pad, baseline, QString::fromUtf8(row.key));
    painter.setPen(QColor::fromRgb(kLightGray));
    painter.drawText(box.left() + pad + keyWidth + gap, baseline, QString::fromUtf8(row.action));
  }
}

void TeachingLayer::Erase(QImage& image) {
  Polyline(image, upper_, kBlack);
  Polyline(image, lower_, kBlack);
  Polyline(image, real_, kBlack);
  for (const QRect& box : boxes_) Fill(image, box, kBlack);
  Forget();
}

void TeachingLayer::Forget() {
  real_.clear();
  upper_.clear();
  lower_.clear();
  boxes_.clear();
}

}  // namespace ondrova::render
