// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/TeachingOverlay.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "model/ModelError.h"
#include "model/Quantity.h"
#include "model/RealPart.h"
#include "model/ViewWindow.h"
#include "render/Fonts.h"
#include "render/FramePainter.h"
#include "render/OverlayPixels.h"
#include "render/Theme.h"

namespace ondrova::render {

namespace {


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
  TextPieces pieces = {{"v", colours().phaseVelocity},
                       {"f", colours().phaseVelocity, true},
                       {" = " + quantityText(v.phase, Unit::MetrePerSecond, separator), colours().phaseVelocity},
                       {"  v", colours().groupVelocity},
                       {"g", colours().groupVelocity, true},
                       {" = " + quantityText(v.group, Unit::MetrePerSecond, separator), colours().groupVelocity},
                       {"  t = " + quantityText(t, Unit::Second, separator), colours().text}};
  if (paused) pieces.push_back({pausedText(), colours().text});
  return pieces;
}

TextPieces piecesWithSubscripts(const std::string& text, QRgb colour) {
  TextPieces pieces;
  size_t from = 0;
  for (size_t mark = 0; mark + 1 < text.size(); ++mark) {
    const unsigned char next = static_cast<unsigned char>(text[mark + 1]);
    if (text[mark] != '_' || next >= 0x80 || !std::isalpha(next)) continue;  // '_' before anything else is itself
    if (mark > from) pieces.push_back({text.substr(from, mark - from), colour});
    pieces.push_back({text.substr(mark + 1, 1), colour, true});
    from = mark + 2;
    ++mark;
  }
  if (from < text.size()) pieces.push_back({text.substr(from), colour});
  return pieces;
}

std::string informationLine(const Velocities& v, Extended t, const std::string& separator, bool paused) {
  std::string line;
  for (const TextPiece& piece : informationPieces(v, t, separator, paused)) line += piece.text;
  return line;
}

std::string timeLine(int32_t frame, int32_t lastFrame, Extended t, const std::string& speed,
                     const std::string& separator, bool paused) {
  return translated(QT_TRANSLATE_NOOP("ondrova::render", "Bild %1 / %2  t = %3  %4"))
             .arg(frame)
             .arg(lastFrame)
             .arg(QString::fromStdString(quantityText(t, Unit::Second, separator)), QString::fromStdString(speed))
             .toStdString() +
         (paused ? pausedText() : "");
}

std::vector<AxisLabel> horizontalAxisLabels(const FrameClock& frame, int32_t clientWidth, int maxCount,
                                            const std::string& separator) {
  std::vector<AxisLabel> labels;
  const RoundAxis axis = roundAxisValues(frame.xMin, frame.xMax, maxCount);
  const std::vector<std::string> texts = axisTexts(axis, Unit::Metre, separator);
  const ViewEdges view{frame.xMin, frame.xMax, 0};
  for (size_t i = 0; i < axis.values.size(); ++i) {
    try {
      const int32_t column = worldToColumn(view, axis.values[i], clientWidth);
      if (column >= 0 && column < clientWidth) labels.push_back({column, texts[i]});
    } catch (const FloatError&) {
      // A view beyond the arithmetic's range has no numbers to show.
    }
  }
  return labels;
}

std::string verticalAxisName(bool realPart) { return realPart ? "Re ψ" : "|ψ|²"; }

std::string verticalAxisHeading(bool realPart, const std::string& number, Extended yMax,
                                const std::string& separator) {
  // Both views scale to yMax = (peak × 1.5) × peak.
  const Extended peak = std::sqrt(yMax / 1.5L);
  const std::string largest = quantityText(realPart ? peak : peak * peak, Unit::None, separator);
  return verticalAxisName(realPart) + " = " + number + "  " +
         translated(QT_TRANSLATE_NOOP("ondrova::render", "(summans största möjliga värde: %1)"))
             .arg(QString::fromStdString(largest))
             .toStdString();
}

std::vector<AxisLabel> verticalAxisLabels(const ComputedRun& run, bool realPart, int32_t clientHeight, int maxCount,
                                          const std::string& separator) {
  std::vector<AxisLabel> labels;
  const Extended yMax = run.view.yMax;
  if (!(yMax > 0) || !std::isfinite(yMax) || clientHeight <= 0) return labels;
  // The squared modulus: row 0 stands for yMax + (clientHeight div 3) × (yMax × 2) /
  // clientHeight. The real view: yMax = (peak × 1.5) × peak, its half range peak × 1.5.
  const Extended third = static_cast<Extended>(clientHeight / 3);
  const Extended top = realPart ? std::sqrt(yMax * 1.5L)
                                : yMax + third * (yMax * 2) / static_cast<Extended>(clientHeight);
  const RoundAxis axis = roundAxisValues(realPart ? -top : 0, top, maxCount);
  const std::vector<std::string> texts = axisTexts(axis, Unit::None, separator);
  for (size_t i = 0; i < axis.values.size(); ++i) {
    try {
      const int32_t row = realPart ? realValueToRow(top, axis.values[i], clientHeight)
                                   : valueToRow(run.view, axis.values[i], clientHeight);
      if (row >= 0 && row < clientHeight) labels.push_back({row, texts[i]});
    } catch (const FloatError&) {
    }
  }
  return labels;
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
  polyline(image, t.upperRows[j], colours().envelope);
  polyline(image, t.lowerRows[j], colours().envelope);
  polyline(image, t.realRows[j], colours().curve);
  upper_.assign(t.upperRows[j].begin(), t.upperRows[j].end());
  lower_.assign(t.lowerRows[j].begin(), t.lowerRows[j].end());
  real_.assign(t.realRows[j].begin(), t.realRows[j].end());
}

void TeachingLayer::drawOverlays(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                                 const FrameGeometry& geometry) {
  const PlaybackOverlay& overlay = options.playback;
  const bool noRealPart = options.view == WaveView::RealPart && !run.hasRealPart(j);
  markers_ = {};
  texts_.clear();
  const PredictionPicture& prediction = overlay.prediction;
  if (image.isNull() || (!options.markers && !noRealPart && !overlay.timeLine && !overlay.keyBox && !overlay.axisNumbers &&
                          overlay.lineScale == 1.0 && !prediction.shown &&
                          overlay.notice.empty() && options.caption.empty()))
    return;
  if (overlay.lineScale != 1.0) thickenLines(image, run, j, options, geometry);
  // Texts and markers as large as the projector asks for.
  const FrameGeometry larger{geometry.width, geometry.height, geometry.scale * overlay.lineScale};
  if (prediction.shown) {
    const bool real = drawsRealPart(run, j, options);
    drawPredictionLines(image, prediction, real ? &run.realRows[static_cast<size_t>(j)] : nullptr, geometry, boxes_);
  }
  // The end message is written over the last frame at its own place, in the screen's
  // scale: no text of ours goes there, on any frame, so that none jumps at the end.
  // Nor under a control over the run's top (the live controls), whose rows the window
  // names: the texts start below both.
  const QRect endMessage = overlay.coveredTop > 0
                               ? endMessageRect(geometry.scale).united(QRect(0, 0, geometry.width, overlay.coveredTop))
                               : endMessageRect(geometry.scale);

  // By priority: the key box, the lines, the markers, then the axis numbers wherever
  // they find room.
  QRect keyBox;
  if (overlay.keyBox) keyBox = drawKeyBox(image, larger, overlay.keyRows, endMessage);

  const FrameClock clock = cursor_.at(run.clock, j);
  std::vector<TextPieces> lines;
  if (!options.caption.empty()) lines.push_back(piecesWithSubscripts(options.caption, colours().text));
  if (options.markers) lines.push_back(informationPieces(run.velocities, clock.simTime, options.separator, overlay.paused));
  if (noRealPart) lines.push_back({{translated(kNoRealPartText).toStdString(), colours().text}});
  if (overlay.timeLine) {
    std::string text =
        timeLine(j, overlay.lastFrame, clock.simTime, overlay.speed, options.separator, overlay.paused);
    if (prediction.shown && prediction.targetTime)
      text += "  → t = " + quantityText(*prediction.targetTime, Unit::Second, options.separator);
    lines.push_back({{text, colours().text}});
  }
  if (prediction.shown && !prediction.line.empty()) lines.push_back({{prediction.line, colours().text}});
  if (!overlay.notice.empty()) lines.push_back({{overlay.notice, colours().text}});
  drawLines(image, lines, larger, keyBox, endMessage);

  const double scale = larger.scale;
  if (options.markers) {
    markers_ = markerColumnsAt(run.velocities, clock, geometry.width);
    if (markers_.phase)
      drawMarker(image, *markers_.phase, scaledLength(kPhaseMarkerTop, scale), colours().phaseVelocity, "f", larger,
                 endMessage);
    if (markers_.group)
      drawMarker(image, *markers_.group, scaledLength(kGroupMarkerTop, scale), colours().groupVelocity, "g", larger,
                 endMessage);
  }
  if (overlay.axisNumbers) drawAxisNumbers(image, run, j, options, larger, endMessage);
}

bool TeachingLayer::isFree(const QRect& r, const QRect& endMessage) const {
  if (r.intersects(endMessage)) return false;
  return std::none_of(texts_.begin(), texts_.end(), [&](const QRect& t) { return r.intersects(t); });
}

namespace {

// A piece of a line up to and with a space, where the line may break after it.
struct Word {
  size_t piece;
  QString text;
  int advance;
  bool breakAfter;
};

}  // namespace

void TeachingLayer::drawLines(QImage& image, const std::vector<TextPieces>& lines, const FrameGeometry& geometry,
                              const QRect& keyBox, const QRect& endMessage) {
  const double scale = geometry.scale;
  const int32_t left = scaledLength(kTextLeft, scale);
  const int32_t margin = scaledLength(kTextLeft, scale);
  const int pixelSize = scaledLength(kLineSize, scale);
  const int32_t gap = scaledLength(2, scale);
  const int32_t pad = std::max(1, pixelSize / 8);
  const QFontMetrics metrics(overlayFont(pixelSize)), smallMetrics(overlayFont(subscriptSize(pixelSize)));
  const int32_t cellHeight = cellMetricsOf(overlayFont(pixelSize)).height();
  int32_t top = scaledLength(kTextTop, scale);
  for (const TextPieces& pieces : lines) {
    std::vector<Word> words;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const QString text = QString::fromStdString(pieces[i].text);
      qsizetype from = 0;
      while (from < text.size()) {
        const qsizetype space = text.indexOf(u' ', from);
        const qsizetype end = space < 0 ? text.size() : space + 1;
        const QString part = text.mid(from, end - from);
        words.push_back({i, part, (pieces[i].subscript ? smallMetrics : metrics).horizontalAdvance(part), space >= 0});
        from = end;
      }
    }
    // "t = 13,3 s" and "→ t" stay on one row.
    for (size_t w = 0; w < words.size(); ++w) {
      const QString word = words[w].text.trimmed();
      if (word.endsWith(u'=') || word == QStringLiteral("→") ||
          (w + 1 < words.size() && words[w + 1].text.startsWith(u'=')))
        words[w].breakAfter = false;
    }
    const bool subscripts = std::any_of(pieces.begin(), pieces.end(), [](const TextPiece& p) { return p.subscript; });
    const int32_t height = cellHeight + (subscripts ? subscriptDrop(pixelSize) : 0);
    size_t next = 0;
    while (next < words.size()) {
      // Below the end message's place where a row would meet it; beside the key box,
      // or below it where not even a word fits there.
      const auto rowsMeet = [&](const QRect& r) { return !r.isNull() && top < r.bottom() + 1 && r.top() < top + height; };
      if (rowsMeet(endMessage) && endMessage.right() >= left) top = endMessage.bottom() + 1 + gap;
      const bool besideKeyBox = rowsMeet(keyBox);
      const int32_t right = besideKeyBox ? keyBox.left() - margin : geometry.width - margin;
      const int32_t room = right - left - 2 * pad;
      // As many words as fit, up to a place where the line may break.
      size_t end = next, fitting = next;
      int width = 0;
      while (end < words.size()) {
        width += words[end].advance;
        ++end;
        if (width > room) break;
        if (words[end - 1].breakAfter || end == words.size()) fitting = end;
      }
      if (fitting == next) {
        if (besideKeyBox) {
          top = keyBox.bottom() + 1 + gap;
          continue;
        }
        // Not even one word fits the frame: it goes as it is, clipped.
        fitting = next;
        while (fitting < words.size() && !words[fitting].breakAfter) ++fitting;
        fitting = std::min(fitting + 1, words.size());
      }
      TextPieces row;
      for (size_t w = next; w < fitting; ++w) {
        const TextPiece& piece = pieces[words[w].piece];
        if (w > next && words[w].piece == words[w - 1].piece)
          row.back().text += words[w].text.toStdString();
        else
          row.push_back({words[w].text.toStdString(), piece.colour, piece.subscript});
      }
      // A break's space is not drawn at the row's end.
      while (!row.empty() && !row.back().text.empty() && row.back().text.back() == ' ') row.back().text.pop_back();
      next = fitting;
      // A row below the frame's bottom (large sizes on a small screen, with the key box
      // open) is left out with the rows after it, rather than drawn off the screen.
      if (top + height > geometry.height) return;
      const QRect cell = drawTextCell(image, left, top, pixelSize, row);
      texts_.push_back(cell);
      top = cell.bottom() + 1 + gap;
    }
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
  fill(image, box, colours().background);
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
                               const FrameGeometry& geometry, const QRect& endMessage) {
  if (column < 0 || column >= geometry.width) return;
  const double scale = geometry.scale;
  const int32_t width = scaledLength(kMarkerWidth, scale);
  const int32_t length = scaledLength(kMarkerLength, scale);
  const int labelSize = scaledLength(kLabelSize, scale);
  const int32_t gap = scaledLength(3, scale);
  // Beside the colour a second cue (Theme.h): v_f a hollow mark over a dashed stroke, v_g
  // a filled mark over a solid one, centred on the stroke at its top.
  const bool phase = std::string_view(subscript) == "f";
  const int32_t markSide = scaledLength(kMarkerMarkSide, scale);
  const int32_t markLeft = column + width / 2 - markSide / 2;
  const int32_t leftEdge = std::min(column, markLeft), rightEdge = std::max(column + width, markLeft + markSide);
  // The label right of the stroke, or left of it at the frame's right edge.
  const QFontMetrics metrics(overlayFont(labelSize)), small(overlayFont(subscriptSize(labelSize)));
  const int32_t pad = std::max(1, labelSize / 8);
  const int32_t labelWidth = metrics.horizontalAdvance(u'v') + small.horizontalAdvance(QString::fromUtf8(subscript));
  const bool labelLeft = rightEdge + gap + labelWidth + pad > geometry.width;
  const int32_t labelLeftEdge = labelLeft ? leftEdge - gap - labelWidth : rightEdge + gap;
  const int32_t labelHeight = cellMetricsOf(overlayFont(labelSize)).height() + subscriptDrop(labelSize);
  // Below any text it would cover: the stroke and its label together.
  const auto area = [&](int32_t t) {
    const int32_t l = std::min(leftEdge, labelLeftEdge - pad), r = std::max(rightEdge, labelLeftEdge + labelWidth + pad);
    return QRect(l, t, r - l, std::max(length, labelHeight));
  };
  for (int guard = 0; guard < 64 && !isFree(area(top), endMessage); ++guard) {
    int32_t below = top;
    const QRect a = area(top);
    if (a.intersects(endMessage)) below = std::max(below, endMessage.bottom() + 1 + gap);
    for (const QRect& t : texts_)
      if (a.intersects(t)) below = std::max(below, t.bottom() + 1 + gap);
    top = below;
  }
  // The key box and the lines go first: where they leave no room below them, the marker
  // waits until the box is closed rather than leave the frame.
  if (area(top).bottom() >= geometry.height) return;
  const QRect stroke(column, top, width, length);
  if (phase) {
    const int32_t dash = scaledLength(kMarkerDash, scale), period = dash + scaledLength(kMarkerDashGap, scale);
    for (int32_t y = top + markSide; y < top + length; y += period)
      fill(image, QRect(column, y, width, std::min(dash, top + length - y)), colour);
  } else {
    fill(image, stroke, colour);
  }
  const QRect mark(markLeft, top, markSide, markSide);
  fill(image, mark, colour);
  if (phase) {
    const int32_t outline = scaledLength(kMarkerOutline, scale);
    fill(image, mark.adjusted(outline, outline, -outline, -outline), colours().background);
  }
  boxes_.push_back(stroke);
  boxes_.push_back(mark);
  drawTextCell(image, labelLeftEdge, top, labelSize, {{"v", colour}, {subscript, colour, true}});
  texts_.push_back(area(top));
}

QRect TeachingLayer::drawKeyBox(QImage& image, const FrameGeometry& geometry, std::span<const KeyRow> rows,
                                const QRect& endMessage) {
  // The rows in as few columns as keep the box within two fifths of the frame's height,
  // so that the markers and lines placed below it stay on the screen at large sizes; as
  // many as the frame's width holds.
  struct Column {
    size_t first = 0, count = 0;
    int keyWidth = 0, actionWidth = 0;
  };
  struct Plan {
    QFont font, title;
    int ascent = 0, pad = 0, gap = 0, pitch = 0, line = 0;
    std::vector<Column> columns;
    QRect box;
  };
  const QString heading = translated(QT_TRANSLATE_NOOP("ondrova::render", "Tangenter"));
  const auto planAt = [&](double scale) {
    Plan p;
    p.font = overlayFont(scaledLength(kLabelSize, scale));
    p.title = overlayFont(scaledLength(kLabelSize, scale), true);
    const QFontMetrics metrics(p.font);
    const CellMetrics cell = cellMetricsOf(p.font);
    p.ascent = cell.ascent;
    p.pad = scaledLength(8, scale);
    p.gap = scaledLength(16, scale);
    p.pitch = cell.height() + scaledLength(3, scale);
    p.line = scaledLength(1, scale);
    const int margin = scaledLength(8, scale);
    const int headingWidth = QFontMetrics(p.title).horizontalAdvance(heading);
    const auto columnsOf = [&](size_t n) {
      const size_t perColumn = std::max<size_t>(1, (rows.size() + n - 1) / n);
      std::vector<Column> columns;
      for (size_t first = 0; columns.empty() || first < rows.size(); first += perColumn) {
        Column c{first, first < rows.size() ? std::min(perColumn, rows.size() - first) : 0};
        if (columns.empty()) c.actionWidth = headingWidth;
        for (size_t i = c.first; i < c.first + c.count; ++i) {
          c.keyWidth = std::max(c.keyWidth, metrics.horizontalAdvance(rows[i].key));
          c.actionWidth = std::max(c.actionWidth, metrics.horizontalAdvance(rows[i].action));
        }
        columns.push_back(c);
      }
      return columns;
    };
    const auto widthOf = [&](const std::vector<Column>& columns) {
      int width = 2 * p.pad + 2 * p.gap * static_cast<int>(columns.size() - 1);
      for (const Column& c : columns) width += c.keyWidth + p.gap + c.actionWidth;
      return width;
    };
    const auto heightOf = [&](const std::vector<Column>& columns) {
      return p.pad + p.pitch * static_cast<int>(columns.front().count + 1) + p.pad;
    };
    // A box that reaches left over the end message's place starts below it.
    const int textTop = scaledLength(kTextTop, scale);
    const auto topOf = [&](const std::vector<Column>& columns) {
      const int left = geometry.width - margin - widthOf(columns);
      return left <= endMessage.right() ? std::max(textTop, endMessage.bottom() + 1 + margin) : textTop;
    };
    p.columns = columnsOf(1);
    for (size_t n = 2; n <= 3 && heightOf(p.columns) * 5 > geometry.height * 2; ++n) {
      std::vector<Column> more = columnsOf(n);
      // More columns where the frame's width holds them and the box then ends higher.
      if (widthOf(more) > geometry.width - 2 * margin ||
          topOf(more) + heightOf(more) >= topOf(p.columns) + heightOf(p.columns))
        break;
      p.columns = std::move(more);
    }
    const int width = widthOf(p.columns);
    p.box = QRect(geometry.width - margin - width, topOf(p.columns), width, heightOf(p.columns));
    return p;
  };
  // As large as asked where it fits the frame; else smaller, step by step, down to a
  // third of the size asked (×3 down to ×1), so that no key is off the screen.
  const QRect frame(0, 0, geometry.width, geometry.height);
  Plan plan = planAt(geometry.scale);
  for (double scale = geometry.scale / 1.25; !frame.contains(plan.box) && scale >= geometry.scale / 3 - 1e-9;
       scale /= 1.25) {
    Plan smaller = planAt(scale);
    plan = std::move(smaller);
  }
  const QRect box = plan.box;
  fill(image, box, colours().background);
  boxes_.push_back(box);
  texts_.push_back(box);
  // A gray outline, as thick as the frame lines.
  const int line = plan.line;
  fill(image, {box.left(), box.top(), box.width(), line}, colours().frameLine);
  fill(image, {box.left(), box.bottom() + 1 - line, box.width(), line}, colours().frameLine);
  fill(image, {box.left(), box.top(), line, box.height()}, colours().frameLine);
  fill(image, {box.right() + 1 - line, box.top(), line, box.height()}, colours().frameLine);

  QPainter painter(&image);
  painter.setClipRect(box.adjusted(line, line, -line, -line));
  const int firstBaseline = box.top() + plan.pad + plan.ascent;
  painter.setFont(plan.title);
  painter.setPen(QColor::fromRgb(colours().text));
  painter.drawText(box.left() + plan.pad, firstBaseline, heading);
  painter.setFont(plan.font);
  int left = box.left() + plan.pad;
  for (const Column& c : plan.columns) {
    int baseline = firstBaseline;
    for (size_t i = c.first; i < c.first + c.count; ++i) {
      baseline += plan.pitch;
      painter.setPen(QColor::fromRgb(colours().text));
      painter.drawText(left, baseline, rows[i].key);
      painter.setPen(QColor::fromRgb(colours().quietText));
      painter.drawText(left + c.keyWidth + plan.gap, baseline, rows[i].action);
    }
    left += c.keyWidth + plan.gap + c.actionWidth + 2 * plan.gap;
  }
  return box;
}

int32_t horizontalAxisNumbersTop(const FrameGeometry& geometry) {
  const double scale = geometry.scale;
  const int32_t cellHeight = cellMetricsOf(overlayFont(scaledLength(kLabelSize, scale))).height();
  const int32_t tickBottom = geometry.height - scaledLength(1, scale) - scaledLength(kTickLength, scale);
  return tickBottom - scaledLength(6, scale) - scaledLength(3, scale) - cellHeight;
}

void TeachingLayer::drawAxisNumbers(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                                    const FrameGeometry& geometry, const QRect& endMessage) {
  const double scale = geometry.scale;
  const int size = scaledLength(kLabelSize, scale);
  const QFont font = overlayFont(size);  // once, not for every number
  const QFontMetrics metrics(font);
  const int32_t cellHeight = cellMetricsOf(font).height();
  const int32_t pad = std::max(1, size / 8);
  const int32_t gap = scaledLength(3, scale);
  const int32_t margin = scaledLength(kTextLeft, scale);
  // The round values' own ticks, light gray like their numbers, beside the grid's: just
  // above the bottom ticks, and at the left edge.
  const int32_t line = scaledLength(1, scale);
  const int32_t tick = scaledLength(6, scale);
  const int32_t tickBottom = geometry.height - scaledLength(1, scale) - scaledLength(kTickLength, scale);
  const int32_t labelTop = horizontalAxisNumbersTop(geometry);
  const auto widthOf = [&](const std::string& text) { return metrics.horizontalAdvance(QString::fromStdString(text)); };

  // Along x: as many round values as leave room between their numbers.
  const FrameClock clock = cursor_.at(run.clock, j);
  std::vector<AxisLabel> across;
  std::vector<int32_t> lefts;
  for (int count = std::max(1, geometry.width / scaledLength(100, scale)); count >= 1; count = count * 2 / 3) {
    across = horizontalAxisLabels(clock, geometry.width, count, options.separator);
    lefts.clear();
    int32_t free = 0;
    bool fits = true;
    for (const AxisLabel& label : across) {
      const int32_t width = widthOf(label.text);
      // Centred on its tick, kept inside the frame.
      const int32_t l = std::clamp(label.at - width / 2, margin, std::max(margin, geometry.width - margin - width));
      if (l - pad < free) fits = false;
      lefts.push_back(l);
      free = l + width + pad + 2 * gap;
    }
    if (fits || count == 1) break;
  }
  for (size_t i = 0; i < across.size(); ++i) {
    const QRect cell(lefts[i] - pad, labelTop, widthOf(across[i].text) + 2 * pad, cellHeight);
    const QRect mark(across[i].at, tickBottom - tick, line, tick);
    if (!isFree(cell, endMessage) || !isFree(mark, endMessage)) continue;
    fill(image, mark, colours().quietText);
    boxes_.push_back(mark);
    texts_.push_back(drawTextCell(image, lefts[i], labelTop, size, {{across[i].text, colours().quietText}}));
  }

  // Up the left edge: each number just above its tick, so that none lies on the row it
  // names (the real part's rest line runs along its 0).
  const bool real = drawsRealPart(run, j, options);
  const int32_t zeroRow =
      real ? geometry.height / 2 : static_cast<int32_t>(std::lrint(geometry.height / 2.0)) + geometry.height / 3;
  const int32_t span = real ? geometry.height : zeroRow;
  const int count = std::max(1, span / (3 * cellHeight));
  std::vector<AxisLabel> up = verticalAxisLabels(run, real, geometry.height, count, options.separator);
  // From the top down, so that the highest number drawn carries the axis's name.
  bool named = false;
  for (auto label = up.rbegin(); label != up.rend(); ++label) {
    const std::string text =
        named ? label->text : verticalAxisHeading(real, label->text, run.view.yMax, options.separator);
    const QRect mark(0, label->at, tick, line);
    const int32_t top = label->at - gap / 2 - cellHeight;
    const QRect cell(tick + gap - pad, top, widthOf(text) + 2 * pad, cellHeight);
    // Clear of the grid's ticks at the top and the bottom.
    if (top < line + scaledLength(kTickLength, scale) + gap || label->at >= tickBottom - tick ||
        !isFree(cell, endMessage) || !isFree(mark, endMessage))
      continue;
    fill(image, mark, colours().quietText);
    boxes_.push_back(mark);
    texts_.push_back(drawTextCell(image, tick + gap, top, size, {{text, colours().quietText}}));
    named = true;
  }
}

int32_t extraLineWidth(double lineScale, double scale) {
  if (lineScale <= 1.0) return 0;
  return scaledLength(lineScale >= 3.0 ? 3 : lineScale >= 2.0 ? 2 : 1, scale);
}

void TeachingLayer::thickenLines(QImage& image, const ComputedRun& run, int32_t frame, const FrameOptions& options,
                                 const FrameGeometry& geometry) {
  const size_t j = static_cast<size_t>(frame);
  const int32_t extra = extraLineWidth(options.playback.lineScale, geometry.scale);
  // Copies lower for the flat parts of a line, and to the right for its steep ones (the
  // real part's carrier is mostly steep): as wide across as down.
  const auto thicken = [&](const FrameRow& row, QRgb colour) {
    for (int32_t d = 1; d <= extra; ++d) {
      // The rows are reused from frame to frame: drawing allocates nothing once warm.
      if (thickCount_ == thickRows_.size()) {
        thickRows_.emplace_back();
        thickShifts_.emplace_back();
      }
      FrameRow& lower = thickRows_[thickCount_];
      thickShifts_[thickCount_++] = 0;
      lower.assign(row.begin(), row.end());
      for (int32_t& y : lower) y = y > INT32_MAX - d ? INT32_MAX : y + d;
      polyline(image, lower, colour);
    }
    for (int32_t d = 1; d <= extra; ++d) {
      if (thickCount_ == thickRows_.size()) {
        thickRows_.emplace_back();
        thickShifts_.emplace_back();
      }
      FrameRow& right = thickRows_[thickCount_];
      thickShifts_[thickCount_++] = d;
      right.assign(row.begin(), row.end());
      polylineShifted(image, right, colour, d);
    }
  };
  if (drawsRealPart(run, frame, options)) {
    thicken(run.upperRows[j], colours().envelope);
    thicken(run.lowerRows[j], colours().envelope);
    thicken(run.realRows[j], colours().curve);
  } else {
    thicken(run.frames[j], colours().curve);
  }
}

void TeachingLayer::erase(QImage& image) {
  for (size_t i = 0; i < thickCount_; ++i) polylineShifted(image, thickRows_[i], colours().background, thickShifts_[i]);
  polyline(image, upper_, colours().background);
  polyline(image, lower_, colours().background);
  polyline(image, real_, colours().background);
  for (const QRect& box : boxes_) fill(image, box, colours().background);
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
