// SPDX-License-Identifier: GPL-3.0-or-later
// The dispersion graph's layout: where the chord and the tangent end, dots or a band for
// the wave numbers, bars as long as their amplitudes, the velocities in the review's
// format, and no layout where the numbers do not map.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "render/GraphLayout.h"

namespace ondrova::render {
namespace {

constexpr QSize kGraphSize{377, 156};  // the panel's graph

GraphParameters Parameters(Extended kMin, Extended kMax, Extended prop, Extended waves, bool linear,
                           Amplitudes amplitudes = Amplitudes::Equal) {
  return {kMin, kMax, (kMax - kMin) / waves, prop,
          linear ? DispersionRelation::Linear : DispersionRelation::Quadratic, amplitudes};
}

// The plot runs from (40, 8) to (366, 79); the ends worked out by hand from the mapping
// (a tenth of the wave-number range and a twelfth of the omega range as margins).
TEST(GraphLayout, EndPixelsOfTheChordAndTheTangent) {
  struct Case {
    const char* name;
    GraphParameters p;
    QLine chord, tangent;
    bool leavesPlot;
  };
  const Case cases[] = {
      // omega = k^2 over [5.9, 7.1]: the chord comes in at the left edge.
      {.name = "quadratic, defaults",
       .p = Parameters(6, 7, 1, 50, false),
       .chord = QLine(40, 60, 203, 45),
       .tangent = QLine(40, 75, 366, 14),
       .leavesPlot = true},
      // The tangent, slope 8, leaves through the bottom of the plot.
      {.name = "quadratic, 2 k^2 over 1 to 3",
       .p = Parameters(1, 3, 2, 50, false),
       .chord = QLine(40, 68, 203, 53),
       .tangent = QLine(62, 79, 366, 22),
       .leavesPlot = true},
      // The chord lies on the curve and on the tangent.
      {.name = "linear, defaults",
       .p = Parameters(6, 7, 1, 50, true),
       .chord = QLine(40, 74, 203, 44),
       .tangent = QLine(40, 74, 366, 13),
       .leavesPlot = true},
      // The origin inside the plot: the chord starts there.
      {.name = "linear, 3 k over -2 to 4",
       .p = Parameters(-2, 4, 3, 50, true),
       .chord = QLine(158, 52, 203, 44),
       .tangent = QLine(40, 74, 366, 13),
       .leavesPlot = false},
  };
  for (const Case& c : cases) {
    const std::optional<GraphLayout> g = layOutGraph(c.p, kGraphSize, ",");
    ASSERT_TRUE(g) << c.name;
    EXPECT_EQ(g->plot, QRect(QPoint(40, 8), QPoint(366, 79))) << c.name;
    ASSERT_TRUE(g->chord) << c.name;
    EXPECT_EQ(*g->chord, c.chord) << c.name;
    EXPECT_EQ(g->tangent, c.tangent) << c.name;
    EXPECT_EQ(g->chordLeavesPlot, c.leavesPlot) << c.name;
  }
}

TEST(GraphLayout, DotsWhereTheWaveNumbersCanBeToldApartABandWhereNot) {
  struct Case {
    const char* name;
    GraphParameters p;
    size_t dots;
    bool band;
  };
  const Case cases[] = {
      {"51 wave numbers about 6 pixels apart", Parameters(6, 7, 1, 50, false), 51, false},
      {"501, closer than a dot", Parameters(6, 7, 1, 500, false), 0, true},
      {"a million", Parameters(6, 7, 1, 1e6L, true), 0, true},
      {"Min above Max: one wave number", Parameters(7, 6, 1, 50, false), 1, false},
      {"Min equal to Max: one", Parameters(6, 6, 1, 50, true), 1, false},
      {"a negative number of waves: the sum never ends, nothing to show", Parameters(6, 7, 1, -5, false), 0, false},
  };
  for (const Case& c : cases) {
    const std::optional<GraphLayout> g = layOutGraph(c.p, kGraphSize, ",");
    ASSERT_TRUE(g) << c.name;
    EXPECT_EQ(g->dots.size(), c.dots) << c.name;
    EXPECT_EQ(g->bars.size(), c.dots) << c.name;
    EXPECT_EQ(!g->band.isEmpty(), c.band) << c.name;
    EXPECT_EQ(!g->barArea.isEmpty(), c.band) << c.name;
    EXPECT_EQ(g->curve.size(), 327) << c.name;  // a point per column of the plot
    for (const QPointF& dot : g->dots) EXPECT_TRUE(QRectF(g->plot).adjusted(0, 0, 1, 1).contains(dot)) << c.name;
  }
}

// The bars: all as tall as the strip allows for equal amplitudes; Gaussian ones from
// e^-8 of that at kMin and kMax to all of it at k0.
TEST(GraphLayout, BarsAsLongAsTheAmplitudes) {
  const std::optional<GraphLayout> equal = layOutGraph(Parameters(6, 7, 1, 50, false), kGraphSize, ",");
  const std::optional<GraphLayout> gauss =
      layOutGraph(Parameters(6, 7, 1, 50, false, Amplitudes::Gauss), kGraphSize, ",");
  ASSERT_TRUE(equal && gauss);
  ASSERT_EQ(gauss->bars.size(), 51u);
  for (const QLineF& bar : equal->bars) EXPECT_DOUBLE_EQ(bar.length(), 22);
  EXPECT_NEAR(gauss->bars.front().length(), 22 * std::exp(-8.0), 1e-9);
  EXPECT_NEAR(gauss->bars[25].length(), 22, 1e-9);
  for (const QLineF& bar : gauss->bars) EXPECT_EQ(bar.y1(), equal->barBaseline);
}

TEST(GraphLayout, NothingWhereTheNumbersDoNotMap) {
  struct Case {
    const char* name;
    GraphParameters p;
  };
  const Case cases[] = {
      {"omega beyond the extended range", Parameters(6, 7, 1e4931L, 50, false)},
      {"k0 beyond it", Parameters(1e4932L, 1.1e4932L, 1, 50, true)},
      {"a range of no width in omega", Parameters(6, 7, 0, 50, true)},
  };
  for (const Case& c : cases) EXPECT_FALSE(layOutGraph(c.p, kGraphSize, ",")) << c.name;
}

TEST(GraphLayout, VelocitiesInTheReviewsFormat) {
  const std::optional<GraphLayout> q = layOutGraph(Parameters(6, 7, 1, 50, false), kGraphSize, ",");
  ASSERT_TRUE(q);
  EXPECT_EQ(q->phaseVelocity, "6,5");  // c k0
  EXPECT_EQ(q->groupVelocity, "13");   // 2 c k0
  EXPECT_EQ(q->centre, "6,5");
  const std::optional<GraphLayout> l = layOutGraph(Parameters(6, 7, 299792458, 50, true), kGraphSize, ".");
  ASSERT_TRUE(l);
  EXPECT_EQ(l->phaseVelocity, "2.99792E8");  // c, both
  EXPECT_EQ(l->groupVelocity, "2.99792E8");
}

}  // namespace
}  // namespace ondrova::render

namespace ondrova::render {
namespace {

// The note "mot origo" where the chord leaves the plot: inside it, over none of the wave
// numbers' dots or band nor the curve, near the chord's end.
TEST(GraphLayout, TheOriginNoteCoversNothing) {
  const QSize note(50, 13);  // "mot origo" in the graph's small face
  const int ascent = 10;
  struct Case {
    const char* name;
    GraphParameters p;
  };
  const Case cases[] = {
      {"quadratic, defaults", Parameters(6, 7, 1, 50, false)},
      {"linear, defaults", Parameters(6, 7, 1, 50, true)},
      {"quadratic, 2 k^2 over 1 to 3", Parameters(1, 3, 2, 50, false)},
      {"light", {1.1e7L, 1.25e7L, 0.15e7L / 50, 299792458, DispersionRelation::Linear, Amplitudes::Equal}},
      {"electron", {1e9L, 1.5e9L, 0.5e9L / 80, 5.78838175239e-5L, DispersionRelation::Quadratic, Amplitudes::Equal}},
      {"swell", {0.1L, 0.12L, 0.02L / 50, 9.81L, DispersionRelation::DeepWater, Amplitudes::Equal}},
      {"capillary", {3000, 3600, 600.0L / 50, 7.29e-5L, DispersionRelation::Capillary, Amplitudes::Equal}},
      {"quadratic, many waves: a band", Parameters(6, 7, 1, 5000, false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<GraphLayout> g = layOutGraph(c.p, kGraphSize, ",");
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->chordLeavesPlot);
    const std::optional<QRect> r = originNoteRect(*g, note, ascent);
    ASSERT_TRUE(r);
    EXPECT_TRUE(g->plot.contains(*r));
    const QRectF area(*r);
    for (const QPointF& dot : g->dots)
      EXPECT_FALSE(area.intersects(QRectF(dot - QPointF(2, 2), QSizeF(4, 4)))) << dot.x() << ", " << dot.y();
    if (!g->band.isEmpty()) EXPECT_FALSE(g->band.intersects(QPolygonF(area)));
    const auto crosses = [&](QPointF a, QPointF b) {
      for (int i = 0; i <= 400; ++i)
        if (area.contains(a + (b - a) * (i / 400.0))) return true;
      return false;
    };
    for (int i = 1; i < g->curve.size(); ++i) EXPECT_FALSE(crosses(g->curve[i - 1], g->curve[i])) << "the curve, " << i;
    // Near the chord's end on the edge: within a third of the plot.
    const QPoint end = g->chord->p1();
    EXPECT_LT(QLineF(end, r->center()).length(), g->plot.width() / 3.0);
  }
  // No note where the origin lies inside.
  EXPECT_FALSE(originNoteRect(*layOutGraph(Parameters(-2, 4, 3, 50, true), kGraphSize, ","), note, ascent));
  // Where it covers nothing, just right of the chord's end (40, 60), its baseline 6 above.
  EXPECT_EQ(originNoteRect(*layOutGraph(Parameters(6, 7, 1, 50, false), kGraphSize, ","), note, ascent),
            QRect(43, 44, 50, 13));
}

// The band's pixels, found a row at a time, are the pixels whose centres
// QPolygonF::containsPoint finds inside: on real bands, and on shapes made to meet the
// rule's edges (vertices and level edges on pixel centres, an edge ending on one, a
// shape that crosses itself, a hole by the odd-even rule).
TEST(GraphLayout, PixelsInsideAreThoseContainsPointFinds) {
  struct Case {
    const char* name;
    QPolygonF polygon;
  };
  std::vector<Case> cases;
  for (const auto& [name, p] : {std::pair{"a band of 5000 waves", Parameters(6, 7, 1, 5000, false)},
                                std::pair{"a Gaussian band of 500 on a line", Parameters(6, 7, 1, 500, true, Amplitudes::Gauss)},
                                std::pair{"a band across the origin", Parameters(-2, 4, 3, 1e6L, false)}}) {
    const std::optional<GraphLayout> g = layOutGraph(p, kGraphSize, ",");
    ASSERT_TRUE(g && !g->band.isEmpty()) << name;
    cases.push_back({name, g->band});
  }
  cases.push_back({"corners on pixel centres, level edges", QPolygonF({{2.5, 2.5}, {12.5, 2.5}, {12.5, 9.5}, {2.5, 9.5}})});
  cases.push_back({"a bow tie", QPolygonF({{1, 1}, {15, 12}, {15, 1}, {1, 12}})});
  cases.push_back({"a square with a square hole, as one path",
                   QPolygonF({{0, 0}, {16, 0}, {16, 16}, {0, 16}, {0, 0}, {4, 4}, {4, 12}, {12, 12}, {12, 4}, {4, 4}})});
  cases.push_back({"a star of thin spikes", QPolygonF({{8, 0.5}, {9, 7.5}, {15.5, 8}, {9, 8.5}, {8, 15.5}, {7, 8.5}, {0.5, 8}, {7, 7.5}})});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect area = c.polygon.boundingRect().toAlignedRect().adjusted(-2, -2, 2, 2);
    const std::vector<uint8_t> inside = pixelsInside(c.polygon, area);
    ASSERT_EQ(inside.size(), static_cast<size_t>(area.width()) * static_cast<size_t>(area.height()));
    int found = 0, differ = 0;
    for (int y = 0; y < area.height(); ++y)
      for (int x = 0; x < area.width(); ++x) {
        const bool expected = c.polygon.containsPoint(QPointF(area.left() + x + 0.5, area.top() + y + 0.5), Qt::OddEvenFill);
        found += expected;
        differ += (inside[static_cast<size_t>(y * area.width() + x)] != 0) != expected;
      }
    EXPECT_GT(found, 0);
    EXPECT_EQ(differ, 0);
  }
}

}  // namespace
}  // namespace ondrova::render
