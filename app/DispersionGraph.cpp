// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DispersionGraph.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "app/PanelLook.h"
#include "model/Dispersion.h"
#include "model/NumberText.h"
#include "model/Velocities.h"
#include "model/WaveNumberSequence.h"
#include "render/Fonts.h"

namespace ondrova {

namespace {

// The plot's place in the widget: right of the omega axis's numbers (40 pixels in, more for
// wide ones), 10 pixels from the right, 8 from the top; under it the wave-number axis and its
// numbers, then the bars on their baseline, the velocities at the bottom.
constexpr int kPlotMinLeft = 40, kPlotRightInset = 10, kPlotTop = 8, kPlotBottomInset = 76;
constexpr int kNumberGap = 4;  // between an axis and its numbers
constexpr int kBarBaselineBelowPlot = 46;
constexpr int kBarDepth = 22;
constexpr int kLabelBaselineInset = 10, kLabelLeft = 10;
// Dots closer than this are a band.
constexpr Extended kMinDotSpacing = 4;
constexpr double kBandHalfWidth = 3;
constexpr int kFontSize = 13, kSubscriptSize = 10;

// A segment clipped to [left, right] x [top, bottom] (Liang-Barsky), or nothing where
// none of it lies inside.
std::optional<std::pair<QPoint, QPoint>> clip(Extended x0, Extended y0, Extended x1, Extended y1,
                                              const QRect& r) {
  Extended t0 = 0, t1 = 1;
  const Extended dx = x1 - x0, dy = y1 - y0;
  const auto edge = [&](Extended p, Extended q) {  // inside where p t <= q
    if (p == 0) return q >= 0;
    const Extended t = q / p;
    if (p < 0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
    return true;
  };
  if (!edge(-dx, x0 - r.left()) || !edge(dx, r.right() - x0) || !edge(-dy, y0 - r.top()) ||
      !edge(dy, r.bottom() - y0))
    return std::nullopt;
  const auto at = [&](Extended t) {
    const Extended x = t == 0 ? x0 : t == 1 ? x1 : x0 + t * dx;
    const Extended y = t == 0 ? y0 : t == 1 ? y1 : y0 + t * dy;
    return QPoint(std::clamp(static_cast<int>(std::lround(x)), r.left(), r.right()),
                  std::clamp(static_cast<int>(std::lround(y)), r.top(), r.bottom()));
  };
  return std::pair{at(t0), at(t1)};
}

bool finite(std::initializer_list<Extended> values) {
  return std::all_of(values.begin(), values.end(), [](Extended v) { return std::isfinite(v); });
}

}  // namespace

std::optional<GraphLayout> layOutGraph(const GraphParameters& p, QSize size, std::string_view separator) {
  GraphLayout g;
  const Dispersion& dispersion = dispersionOf(p.dispersion);
  const auto omega = [&](Extended k) { return dispersion.omega(p.proportionality, k); };

  // The wave numbers with a tenth of their range on either side; a single one with a
  // tenth of its size.
  const Extended kLow = std::min(p.kMin, p.kMax), kHigh = std::max(p.kMin, p.kMax);
  const Extended span = kHigh - kLow;
  const Extended margin = span > 0 ? span / 10 : kLow != 0 ? std::fabs(kLow) / 10 : 1;
  const Extended kLeft = kLow - margin, kRight = kHigh + margin;
  // omega over them, with a twelfth of its range above and below.
  Extended wLow = std::min(omega(kLeft), omega(kRight)), wHigh = std::max(omega(kLeft), omega(kRight));
  // Where k = 0 lies inside, the plot takes in omega(0) = 0: a curve may turn there.
  if (kLeft < 0 && kRight > 0) {
    wLow = std::min<Extended>(wLow, 0);
    wHigh = std::max<Extended>(wHigh, 0);
  }
  const Extended wMargin = (wHigh - wLow) / 12;
  const Extended wBottom = wLow - wMargin, wTop = wHigh + wMargin;
  if (!finite({kLeft, kRight, wBottom, wTop, kRight - kLeft, wTop - wBottom}) || !(kRight > kLeft) ||
      !(wTop > wBottom))
    return std::nullopt;
  g.kLeft = QString::fromStdString(formatReview(kLeft, separator));
  g.kRight = QString::fromStdString(formatReview(kRight, separator));
  g.omegaBottom = QString::fromStdString(formatReview(wBottom, separator));
  g.omegaTop = QString::fromStdString(formatReview(wTop, separator));

  // The omega axis's numbers stand left of it, right-aligned: the plot starts after the wider.
  const QFontMetrics numbers(render::panelFont(kSubscriptSize));
  const int numberWidth = std::max(numbers.horizontalAdvance(g.omegaBottom), numbers.horizontalAdvance(g.omegaTop));
  const int plotLeft = std::max(kPlotMinLeft, 3 + numberWidth + kNumberGap + 1);
  g.plot = QRect(QPoint(plotLeft, kPlotTop),
                 QPoint(size.width() - 1 - kPlotRightInset, size.height() - 1 - kPlotBottomInset));
  g.axisY = g.plot.bottom() + 1;
  g.barBaseline = g.plot.bottom() + kBarBaselineBelowPlot;
  if (g.plot.width() < 2 || g.plot.height() < 2) return std::nullopt;

  const Extended left = g.plot.left(), right = g.plot.right(), top = g.plot.top(), bottom = g.plot.bottom();
  const Extended xScale = (right - left) / (kRight - kLeft), yScale = (bottom - top) / (wTop - wBottom);
  const auto X = [&](Extended k) { return left + (k - kLeft) * xScale; };
  const auto Y = [&](Extended w) { return top + (wTop - w) * yScale; };
  const auto kAt = [&](Extended x) { return kLeft + (x - left) / xScale; };
  if (!finite({xScale, yScale}) || !(xScale > 0) || !(yScale > 0)) return std::nullopt;

  for (int x = g.plot.left(); x <= g.plot.right(); ++x)
    g.curve << QPointF(x, static_cast<double>(Y(omega(kAt(x)))));

  // The velocities at the middle wave number.
  const Velocities v = velocitiesAt(p.kMin, p.kMax, p.proportionality, p.dispersion);
  const Extended k0 = v.k0;
  const Extended w0 = omega(k0);
  const Extended vf = v.phase;
  const Extended vg = v.group;
  if (!finite({k0, w0, vf, vg})) return std::nullopt;
  g.phaseVelocity = QString::fromStdString(formatReview(vf, separator));
  g.groupVelocity = QString::fromStdString(formatReview(vg, separator));
  g.centre = QString::fromStdString(formatReview(k0, separator));

  const Extended x0 = X(k0), y0 = Y(w0);
  const Extended originX = X(0), originY = Y(0);
  if (finite({originX, originY}) && (originX != x0 || originY != y0)) {
    if (const auto chord = clip(originX, originY, x0, y0, g.plot)) {
      g.chord = QLine(chord->first, chord->second);
      g.chordLeavesPlot = !(originX >= left && originX <= right && originY >= top && originY <= bottom);
    }
  }
  const auto tangentAt = [&](Extended k) { return Y(w0 + vg * (k - k0)); };
  const Extended tl = tangentAt(kLeft), tr = tangentAt(kRight);
  if (!finite({tl, tr})) return std::nullopt;
  const auto tangent = clip(left, tl, right, tr, g.plot);
  if (!tangent) return std::nullopt;  // it passes through (k0, omega(k0)), inside the plot
  g.tangent = QLine(tangent->first, tangent->second);

  // The sum's wave numbers, stepped as the run steps them, as far as they can be told
  // apart. Amplitudes from the model's own weights.
  SimulationState range;
  range.kMin = p.kMin;
  range.kMax = p.kMax;
  const auto weight = [&](Extended k) {
    return p.amplitudes == Amplitudes::Equal ? Extended{1} : gaussWeight(gaussSpectrumOf(range), k);
  };
  const int baseline = g.barBaseline;
  try {
    const size_t cap = static_cast<size_t>(g.plot.width()) / static_cast<size_t>(kMinDotSpacing) + 2;
    std::vector<Extended> ks;
    const SequenceEnd end = visitWaveNumbers(
        WaveNumberSequence{p.kMin, p.kMax, p.waveNumberStep}, std::numeric_limits<int64_t>::max(), [&](Extended k) {
          if (!ks.empty() && (ks.size() > cap || (k - ks.back()) * xScale < kMinDotSpacing)) return false;
          ks.push_back(k);
          return true;
        });
    // A step that never reaches kMax has no sum to show.
    const bool ends = end == SequenceEnd::Reached || end == SequenceEnd::Overflows;
    const bool dense = end == SequenceEnd::Stopped;
    if (ends) {
      for (const Extended kn : ks) {
        const double x = static_cast<double>(X(kn));
        g.dots.emplace_back(x, static_cast<double>(Y(omega(kn))));
        g.bars.emplace_back(x, baseline, x, baseline - kBarDepth * static_cast<double>(weight(kn)));
      }
    } else if (dense) {
      // The stretch of the curve from kMin to kMax that the wave numbers fill, widened by
      // kBandHalfWidth up and down: its upper edge left to right, then its lower edge back.
      const Extended from = X(p.kMin), to = X(p.kMax);
      std::vector<QPointF> onCurve;
      const auto along = [&](Extended x) {
        onCurve.emplace_back(static_cast<double>(x), static_cast<double>(Y(omega(kAt(x)))));
        g.barArea << QPointF(static_cast<double>(x), baseline - kBarDepth * static_cast<double>(weight(kAt(x))));
      };
      g.barArea << QPointF(static_cast<double>(from), baseline);
      along(from);
      for (int x = static_cast<int>(std::floor(from)) + 1; x < to; ++x) along(x);
      along(to);
      g.barArea << QPointF(static_cast<double>(to), baseline);
      for (const QPointF& c : onCurve) g.band << c - QPointF(0, kBandHalfWidth);
      for (auto c = onCurve.rbegin(); c != onCurve.rend(); ++c) g.band << *c + QPointF(0, kBandHalfWidth);
    }
  } catch (const std::exception&) {
    return std::nullopt;  // a weight the arithmetic cannot form
  }
  return g;
}

QString originNote() { return DispersionGraph::tr("mot origo"); }

QString descriptionOf(const std::optional<GraphLayout>& layout) {
  if (!layout) return DispersionGraph::tr("Tom: parametrarna kan inte visas.");
  return DispersionGraph::tr("Vid vågtalet k0 = %1 är fashastigheten %2 och grupphastigheten %3.")
      .arg(layout->centre, layout->phaseVelocity, layout->groupVelocity);
}

namespace {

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
  setAccessibleDescription(descriptionOf(layout_));
}

void DispersionGraph::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange) {
    setTexts();
    update();
  }
  QWidget::changeEvent(event);
}

void DispersionGraph::showParameters(const GraphParameters& p, std::string_view separator) {
  setGraphLayout(layOutGraph(p, size(), separator));
}

void DispersionGraph::showEmpty() { setGraphLayout(std::nullopt); }

void DispersionGraph::setGraphLayout(std::optional<GraphLayout> layout) {
  layout_ = std::move(layout);
  const QString description = descriptionOf(layout_);
  if (description != accessibleDescription()) setAccessibleDescription(description);
  update();
}

void DispersionGraph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(kReviewGray);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  if (!layout_) return;
  const GraphLayout& g = *layout_;

  // The axes along the plot's left and bottom edges, numbered at both ends.
  const int axisX = g.plot.left() - 1;
  painter.drawLine(axisX, g.plot.top(), axisX, g.axisY);
  painter.drawLine(axisX, g.axisY, g.plot.right(), g.axisY);
  painter.drawLine(g.plot.left(), g.barBaseline, g.plot.right(), g.barBaseline);
  const QFontMetrics numbers(subscriptFont_), letters(labelFont_);
  const int numberRight = axisX - kNumberGap;
  painter.setFont(subscriptFont_);
  painter.drawText(numberRight - numbers.horizontalAdvance(g.omegaTop), g.plot.top() + numbers.ascent() - 1,
                   g.omegaTop);
  painter.drawText(numberRight - numbers.horizontalAdvance(g.omegaBottom), g.axisY, g.omegaBottom);
  const int kBaseline = g.axisY + kNumberGap + numbers.ascent();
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
  QColor wave = kWaveColor;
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
    painter.setPen(kChordColor);
    painter.drawLine(*g.chord);
  }
  painter.setPen(kTangentColor);
  painter.drawLine(g.tangent);
  // The curve over the lines: near k0 the tangent would hide it.
  painter.setPen(QPen(kCurveColor, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawPolyline(g.curve);
  painter.setPen(Qt::NoPen);
  painter.setBrush(wave);
  for (const QPointF& dot : g.dots) painter.drawEllipse(dot, 2.0, 2.0);
  painter.restore();

  // Where the origin lies outside the plot, a note at the chord's edge end says where it leads.
  if (g.chord && g.chordLeavesPlot) {
    const QString note = originNote();
    const QPoint end = g.chord->p1();
    const int x = std::clamp(end.x() + 3, g.plot.left() + 1, g.plot.right() - numbers.horizontalAdvance(note));
    const int y = std::clamp(end.y() - 6, g.plot.top() + numbers.ascent(), g.plot.bottom() - numbers.descent());
    painter.setPen(kChordColor);
    painter.setFont(subscriptFont_);
    painter.drawText(x, y, note);
  }

  // The labels: each velocity in its line's colour, k0 on the right.
  const int baseline = height() - 1 - kLabelBaselineInset;
  int x = kLabelLeft;
  x = drawVelocity(painter, labelFont_, subscriptFont_, x, baseline, QStringLiteral("f"), g.phaseVelocity, kChordColor);
  drawVelocity(painter, labelFont_, subscriptFont_, x + 24, baseline, QStringLiteral("g"), g.groupVelocity, kTangentColor);
  const QFont &font = labelFont_, &small = subscriptFont_;
  const QString value = QStringLiteral(" = ") + g.centre;
  const int width = QFontMetrics(font).horizontalAdvance(QStringLiteral("k") + value) +
                    QFontMetrics(small).horizontalAdvance(QStringLiteral("0"));
  int cx = g.plot.right() + 1 - width;
  painter.setPen(kReviewGray);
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
