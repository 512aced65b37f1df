// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DispersionGraph.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/PanelLook.h"
#include "render/Fonts.h"

namespace ondrova {

namespace {

// The labels' face, and the smaller one of the axes' numbers and the subscripts.
constexpr int kFontSize = 13, kSubscriptSize = render::GraphLayout::kNumberSize;
// The velocities' line: its baseline above the bottom edge, its left end.
constexpr int kLabelBaselineInset = 10, kLabelLeft = 10;
constexpr int kAccentRoom = 3;

// A chart to assistive technology, with the widget's name and description.
class GraphAccessible : public QAccessibleWidget {
 public:
  explicit GraphAccessible(QWidget* graph) : QAccessibleWidget(graph, QAccessible::Chart) {}
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  if (className != QLatin1String(DispersionGraph::staticMetaObject.className())) return nullptr;
  auto* graph = qobject_cast<DispersionGraph*>(object);
  return graph ? new GraphAccessible(graph) : nullptr;
}

// "v" with a subscript, " = " and the value, in one colour from (x, baseline); returns
// where the next text may start.
int drawVelocity(QPainter& painter, const QFont& font, const QFont& small, int x, int baseline,
                 const QString& subscript, const QString& value, const QColor& color) {
  painter.setPen(color);
  painter.setFont(font);
  painter.drawText(x, baseline, QStringLiteral("v"));
  x += QFontMetrics(font).horizontalAdvance(QStringLiteral("v"));
  painter.setFont(small);
  painter.drawText(x, baseline + 3, subscript);
  x += QFontMetrics(small).horizontalAdvance(subscript);
  painter.setFont(font);
  const QString rest = QStringLiteral(" = ") + value;
  painter.drawText(x, baseline, rest);
  return x + QFontMetrics(font).horizontalAdvance(rest);
}

}  // namespace

QString originNote() { return DispersionGraph::tr("mot origo"); }

QString descriptionOf(const std::optional<render::GraphLayout>& layout, const QString& whyEmpty) {
  if (!layout && !whyEmpty.isEmpty()) return DispersionGraph::tr("Tom: %1.").arg(whyEmpty);
  if (!layout) return DispersionGraph::tr("Tom: parametrarna kan inte visas.");
  return DispersionGraph::tr("Vid vågtalet k0 = %1 är fashastigheten %2 och grupphastigheten %3.")
      .arg(layout->centre, layout->phaseVelocity, layout->groupVelocity);
}

DispersionGraph::DispersionGraph(QWidget* parent)
    : QWidget(parent), labelFont_(render::panelFont(kFontSize)), subscriptFont_(render::panelFont(kSubscriptSize)) {
  static const bool accessibleFactoryInstalled = (QAccessible::installFactory(accessibleFor), true);
  (void)accessibleFactoryInstalled;
  setPanelColors(*this, kReviewGray);
  setAutoFillBackground(true);
  resize(kSize);
  setTexts();
}

void DispersionGraph::setTexts() {
  setAccessibleName(tr("Dispersionsgraf"));
  setAccessibleDescription(descriptionOf(layout_, whyEmpty_));
}

void DispersionGraph::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setTexts();
    update();
  }
  QWidget::changeEvent(event);
}

void DispersionGraph::showParameters(const render::GraphParameters& p, std::string_view separator) {
  setGraphLayout(render::layOutGraph(p, size(), separator));
}

void DispersionGraph::showEmpty(const QString& why) {
  whyEmpty_ = why;
  setGraphLayout(std::nullopt);
}

void DispersionGraph::setGraphLayout(std::optional<render::GraphLayout> layout) {
  layout_ = std::move(layout);
  if (layout_) whyEmpty_.clear();
  const QString description = descriptionOf(layout_, whyEmpty_);
  if (description != accessibleDescription()) setAccessibleDescription(description);
  update();
}

QRect DispersionGraph::whyEmptyRect() const {
  if (layout_ || whyEmpty_.isEmpty()) return {};
  // Room above the ascent for the rings and accents of capitals (Å).
  const QFontMetrics metrics(labelFont_);
  const int inset = kLabelLeft, lineHeight = metrics.height() + 2 * kAccentRoom;
  return {inset, (height() - lineHeight) / 2, width() - 2 * inset, lineHeight};
}

void DispersionGraph::paintEvent(QPaintEvent*) {
  const render::ThemeColours& theme = render::colours();
  const QColor frameColor = QColor::fromRgb(theme.reviewText), curveColor = QColor::fromRgb(theme.graphCurve),
               chordColor = QColor::fromRgb(theme.phaseVelocity), tangentColor = QColor::fromRgb(theme.groupVelocity);
  QPainter painter(this);
  painter.setPen(frameColor);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!layout_) {
    // One line in the middle, cut short where it would leave the frame.
    const QRect line = whyEmptyRect();
    if (line.isEmpty()) return;
    painter.setFont(labelFont_);
    const QFontMetrics metrics(labelFont_);
    painter.drawText(line.left(), line.top() + kAccentRoom + metrics.ascent(),
                     metrics.elidedText(whyEmpty_, Qt::ElideRight, line.width()));
    return;
  }
  const render::GraphLayout& g = *layout_;

  // The axes along the plot's left and bottom edges, numbered at both ends.
  const int axisX = g.plot.left() - 1;
  painter.drawLine(axisX, g.plot.top(), axisX, g.axisY);
  painter.drawLine(axisX, g.axisY, g.plot.right(), g.axisY);
  painter.drawLine(g.plot.left(), g.barBaseline, g.plot.right(), g.barBaseline);
  const QFontMetrics numbers(subscriptFont_), letters(labelFont_);
  const int numberRight = axisX - render::GraphLayout::kNumberGap;
  painter.setFont(subscriptFont_);
  painter.drawText(numberRight - numbers.horizontalAdvance(g.omegaTop), g.plot.top() + numbers.ascent() - 1,
                   g.omegaTop);
  painter.drawText(numberRight - numbers.horizontalAdvance(g.omegaBottom), g.axisY, g.omegaBottom);
  const int kBaseline = g.axisY + render::GraphLayout::kNumberGap + numbers.ascent();
  painter.drawText(g.plot.left(), kBaseline, g.kLeft);
  painter.drawText(g.plot.right() + 1 - numbers.horizontalAdvance(g.kRight), kBaseline, g.kRight);
  painter.setFont(labelFont_);
  const QString kName = QStringLiteral("k"), omegaName = QStringLiteral("ω");
  painter.drawText(g.plot.center().x() - letters.horizontalAdvance(kName) / 2, kBaseline + 1, kName);
  painter.drawText(numberRight - letters.horizontalAdvance(omegaName),
                   g.plot.center().y() + letters.ascent() / 2, omegaName);

  // Everything inside is drawn antialiased through the pixels' centres.
  painter.save();
  painter.setClipRect(QRect(g.plot.left(), g.plot.top(), g.plot.width(), height() - g.plot.top() - 1));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0.5, 0.5);
  QColor wave = QColor::fromRgb(theme.graphWave);
  if (!g.barArea.isEmpty()) {
    QColor fill = wave;
    fill.setAlpha(150);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPolygon(g.barArea);
  }
  if (!g.band.isEmpty()) {
    QColor band = wave;
    band.setAlpha(110);
    painter.setPen(Qt::NoPen);
    painter.setBrush(band);
    painter.drawPolygon(g.band);
  }
  // A bar is a column of whole pixels standing on the baseline, as long as its amplitude.
  painter.setPen(wave);
  painter.setBrush(Qt::NoBrush);
  for (const QLineF& bar : g.bars) {
    const int x = static_cast<int>(std::lround(bar.x1()));
    const int length = static_cast<int>(std::lround(bar.length()));
    if (length > 0) painter.drawLine(x, g.barBaseline - 1, x, g.barBaseline - length);
  }
  painter.restore();

  painter.save();
  painter.setClipRect(g.plot.adjusted(0, 0, 1, 1));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(0.5, 0.5);
  if (g.chord) {
    // v_f dashed, v_g solid: told apart also without their colours.
    painter.setPen(QPen(chordColor, 1, Qt::DashLine));
    painter.drawLine(*g.chord);
  }
  painter.setPen(tangentColor);
  painter.drawLine(g.tangent);
  // The curve over the lines: near k0 the tangent would hide it.
  painter.setPen(QPen(curveColor, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(g.curve);
  painter.setPen(Qt::NoPen);
  painter.setBrush(wave);
  for (const QPointF& dot : g.dots) painter.drawEllipse(dot, 2.0, 2.0);
  painter.restore();

  // Where the origin lies outside the plot, a note at the chord's edge end says where it leads.
  if (g.chord && g.chordLeavesPlot) {
    const QString note = originNote();
    const QRect place = *render::originNoteRect(g, QSize(numbers.horizontalAdvance(note), numbers.ascent() + numbers.descent()),
                                                numbers.ascent());
    painter.setPen(chordColor);
    painter.setFont(subscriptFont_);
    painter.drawText(place.left(), place.top() + numbers.ascent(), note);
  }

  // The labels: each velocity in its line's colour, k0 on the right.
  const int baseline = height() - 1 - kLabelBaselineInset;
  int x = kLabelLeft;
  x = drawVelocity(painter, labelFont_, subscriptFont_, x, baseline, QStringLiteral("f"), g.phaseVelocity, chordColor);
  drawVelocity(painter, labelFont_, subscriptFont_, x + 24, baseline, QStringLiteral("g"), g.groupVelocity, tangentColor);
  const QFont &font = labelFont_, &small = subscriptFont_;
  const QString value = QStringLiteral(" = ") + g.centre;
  const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("k") + value) +
                    QFontMetrics(small).horizontalAdvance(QStringLiteral("0"));
  int cx = g.plot.right() + 1 - width;
  painter.setPen(frameColor);
  painter.setFont(font);
  painter.drawText(cx, baseline, QStringLiteral("k"));
  cx += QFontMetrics(font).horizontalAdvance(QStringLiteral("k"));
  painter.setFont(small);
  painter.drawText(cx, baseline + 3, QStringLiteral("0"));
  cx += QFontMetrics(small).horizontalAdvance(QStringLiteral("0"));
  painter.setFont(font);
  painter.drawText(cx, baseline, value);
}

}  // namespace ondrova
