// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/GraphLayout.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdint>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>
#include <vector>

#include "model/NumberText.h"
#include "model/SimulationState.h"
#include "model/Velocities.h"
#include "model/WaveNumberSequence.h"
#include "render/Fonts.h"

namespace ondrova::render {

namespace {

// The plot's place in the widget: right of the omega axis's numbers (40 pixels in, more for
// wide ones), 10 pixels from the right, 8 from the top; under it the wave-number axis and its
// numbers, then the bars on their baseline, the velocities at the bottom.
constexpr int kPlotMinLeft = 40, kPlotRightInset = 10, kPlotTop = 8, kPlotBottomInset = 76;
constexpr int kBarBaselineBelowPlot = 46;
constexpr int kBarDepth = 22;
// Dots closer than this are a band.
constexpr Extended kMinDotSpacing = 4;
constexpr double kBandHalfWidth = 3;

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
  const QFontMetrics numbers(panelFont(GraphLayout::kNumberSize));
  const int numberWidth = std::max(numbers.horizontalAdvance(g.omegaBottom), numbers.horizontalAdvance(g.omegaTop));
  const int plotLeft = std::max(kPlotMinLeft, 3 + numberWidth + GraphLayout::kNumberGap + 1);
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

std::vector<uint8_t> pixelsInside(const QPolygonF& polygon, QRect area) {
  const int w = std::max(0, area.width()), h = std::max(0, area.height());
  std::vector<uint8_t> inside(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const int n = static_cast<int>(polygon.size());
  std::vector<double> crossings;
  for (int y = 0; y < h && n > 0; ++y) {
    // Where the edges cross the row's centre line, as containsPoint counts them: edges
    // level within qFuzzyCompare pass, an edge holds its lower end and not its upper.
    const double cy = area.top() + y + 0.5;
    crossings.clear();
    for (int i = 0; i < n; ++i) {
      QPointF a = polygon[i], b = polygon[(i + 1) % n];
      if (qFuzzyCompare(a.y(), b.y())) continue;
      if (b.y() < a.y()) std::swap(a, b);
      if (cy >= a.y() && cy < b.y()) crossings.push_back(a.x() + ((b.x() - a.x()) / (b.y() - a.y())) * (cy - a.y()));
    }
    std::sort(crossings.begin(), crossings.end());
    // A centre is inside where an odd number of crossings lie at or left of it.
    size_t left = 0;
    for (int x = 0; x < w; ++x) {
      const double cx = area.left() + x + 0.5;
      while (left < crossings.size() && crossings[left] <= cx) ++left;
      inside[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = left % 2;
    }
  }
  return inside;
}

std::optional<QRect> originNoteRect(const GraphLayout& g, QSize noteSize, int ascent) {
  if (!g.chord || !g.chordLeavesPlot || g.plot.isEmpty()) return std::nullopt;
  const QRect plot = g.plot;
  const int w = plot.width() + 1, h = plot.height() + 1;  // the plot includes its right and bottom edges
  // What the note must not cover, pixel by pixel over the plot, with a pixel's room.
  std::vector<uint8_t> taken(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  const auto take = [&](QPointF p, int around) {
    const int x0 = static_cast<int>(std::floor(p.x())) - plot.left(), y0 = static_cast<int>(std::floor(p.y())) - plot.top();
    for (int y = std::max(0, y0 - around); y <= std::min(h - 1, y0 + around); ++y)
      for (int x = std::max(0, x0 - around); x <= std::min(w - 1, x0 + around); ++x)
        taken[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] = 1;
  };
  const auto takeLine = [&](QPointF a, QPointF b) {
    const int steps = std::max(1, static_cast<int>(std::ceil(QLineF(a, b).length() * 2)));
    for (int i = 0; i <= steps; ++i) take(a + (b - a) * (static_cast<double>(i) / steps), 1);
  };
  for (int i = 1; i < g.curve.size(); ++i) takeLine(g.curve[i - 1], g.curve[i]);
  for (const QPointF& dot : g.dots) take(dot, 4);
  if (!g.band.isEmpty()) {
    const QRectF bounds = g.band.boundingRect();
    const QRect around(QPoint(std::max(0, static_cast<int>(bounds.left()) - plot.left() - 1) + plot.left(),
                              std::max(0, static_cast<int>(bounds.top()) - plot.top() - 1) + plot.top()),
                       QPoint(std::min(w - 1, static_cast<int>(bounds.right()) - plot.left() + 1) + plot.left(),
                              std::min(h - 1, static_cast<int>(bounds.bottom()) - plot.top() + 1) + plot.top()));
    const std::vector<uint8_t> inside = pixelsInside(g.band, around);
    for (int y = 0; y < around.height(); ++y)
      for (int x = 0; x < around.width(); ++x)
        if (inside[static_cast<size_t>(y) * static_cast<size_t>(around.width()) + static_cast<size_t>(x)])
          take(QPointF(x + around.left(), y + around.top()), 1);
  }
  // Sums over rectangles in constant time.
  std::vector<int> sums(static_cast<size_t>(w + 1) * static_cast<size_t>(h + 1), 0);
  const auto at = [&](int x, int y) -> int& { return sums[static_cast<size_t>(y) * static_cast<size_t>(w + 1) + static_cast<size_t>(x)]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      at(x + 1, y + 1) = taken[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] + at(x, y + 1) +
                         at(x + 1, y) - at(x, y);
  const int nw = noteSize.width(), nh = noteSize.height();
  const QPoint end = g.chord->p1();
  // Just right of the end, its baseline 6 pixels above it, kept inside the plot.
  const int baseline = std::clamp(end.y() - 6, plot.top() + ascent, std::max(plot.top() + ascent, plot.bottom() - (nh - ascent)));
  const QPoint preferred(std::clamp(end.x() + 3, plot.left() + 1, std::max(plot.left() + 1, plot.right() - nw)),
                         baseline - ascent);
  std::optional<QPoint> best;
  long bestDistance = 0;
  const auto free = [&](int x, int y) { return at(x + nw, y + nh) - at(x, y + nh) - at(x + nw, y) + at(x, y) == 0; };
  const int px = preferred.x() - plot.left(), py = preferred.y() - plot.top();
  if (px >= 0 && py >= 0 && px + nw <= w && py + nh <= h && free(px, py)) return QRect(preferred, noteSize);
  for (int y = 0; y + nh <= h; ++y)
    for (int x = 0; x + nw <= w; ++x) {
      if (!free(x, y)) continue;
      const long dx = x + plot.left() - preferred.x(), dy = y + plot.top() - preferred.y();
      const long distance = dx * dx + dy * dy;
      if (!best || distance < bestDistance) {
        best = QPoint(x + plot.left(), y + plot.top());
        bestDistance = distance;
      }
    }
  return QRect(best.value_or(preferred), noteSize);
}

}  // namespace ondrova::render
