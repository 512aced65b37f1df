// SPDX-License-Identifier: GPL-3.0-or-later
// The dispersion graph and the choice of amplitudes on the panel: the layout drawn as
// laid out (its geometry is tested in tests/render), what a screen reader hears, a redraw
// on every change of a text, an empty frame and no message for a text that is no number,
// and a Gaussian run started from the window.

#include <QAccessible>
#include <QEvent>
#include <algorithm>
#include <cmath>

#include "model/Amplitudes.h"
#include "tests/app/WindowFixture.h"

namespace ondrova {
namespace {

using test::Localised;

constexpr QSize kGraphSize = DispersionGraph::kSize;

render::GraphParameters Parameters(Extended kMin, Extended kMax, Extended prop, Extended waves, bool linear,
                           Amplitudes amplitudes = Amplitudes::Equal) {
  return {kMin, kMax, (kMax - kMin) / waves, prop,
          linear ? DispersionRelation::Linear : DispersionRelation::Quadratic, amplitudes};
}

// Which of the given colours a pixel is closest to: antialiased lines blend at their edges.
QColor Nearest(QColor pixel, std::initializer_list<QColor> colours) {
  const auto distance = [&](const QColor& c) {
    const int r = pixel.red() - c.red(), g = pixel.green() - c.green(), b = pixel.blue() - c.blue();
    return r * r + g * g + b * b;
  };
  return *std::min_element(colours.begin(), colours.end(),
                           [&](const QColor& a, const QColor& b) { return distance(a) < distance(b); });
}

QImage Drawn(const render::GraphParameters& p, std::string_view separator = ",") {
  DispersionGraph graph;
  graph.showParameters(p, separator);
  return graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Drawn as laid out: both ends of the tangent and the chord's far end from k0 in their
// colours (in the middle, k0's dot lies over both lines).
TEST(DispersionGraphDrawing, TheLinesAreDrawnToTheirEndPixels) {
  const QImage image = Drawn(Parameters(6, 7, 1, 50, false));
  ASSERT_EQ(image.size(), kGraphSize);
  const QColor chord = DispersionGraph::kChordColor, tangent = DispersionGraph::kTangentColor;
  const auto at = [&](QPoint p) {
    return Nearest(QColor(image.pixel(p)), {chord, tangent, DispersionGraph::kCurveColor, kReviewGray,
                                            QColor(Qt::black)});
  };
  // Each velocity in the run's colour for it.
  EXPECT_EQ(chord.rgb(), render::kPhaseVelocityColour);
  EXPECT_EQ(tangent.rgb(), render::kGroupVelocityColour);
  EXPECT_EQ(at({40, 60}), chord);
  EXPECT_EQ(at({40, 75}), tangent);
  EXPECT_EQ(at({366, 14}), tangent);
  // One step past each end lies outside the plot: the omega axis on the left, nothing on the right.
  EXPECT_EQ(at({39, 60}), kReviewGray);
  EXPECT_EQ(at({367, 14}), QColor(Qt::black));
}

// The axes' ends in the review's number format with the user's separator, drawn beside the
// axes; the omega axis's numbers push the plot right where they are wide, never off the frame.
TEST(DispersionGraphDrawing, AxesNumberedAtBothEnds) {
  struct Case {
    const char* name;
    render::GraphParameters p;
    const char* separator;
    const char *kLeft, *kRight, *omegaBottom, *omegaTop;
  };
  const Case cases[] = {
      {.name = "quadratic, defaults",
       .p = Parameters(6, 7, 1, 50, false),
       .separator = ",",
       .kLeft = "5,9",
       .kRight = "7,1",
       .omegaBottom = "33,51",  // 5.9^2 less a twelfth of 7.1^2 - 5.9^2
       .omegaTop = "51,71"},
      {.name = "linear, 3 k over -2 to 4, a point",
       .p = Parameters(-2, 4, 3, 50, true),
       .separator = ".",
       .kLeft = "-2.6",
       .kRight = "4.6",
       .omegaBottom = "-9.6",
       .omegaTop = "15.6"},
      {.name = "linear at the speed of light",
       .p = Parameters(6, 7, 299792458, 50, true),
       .separator = ",",
       .kLeft = "5,9",
       .kRight = "7,1",
       .omegaBottom = "1,7388E9",
       .omegaTop = "2,15851E9"},
  };
  for (const Case& c : cases) {
    const std::optional<render::GraphLayout> g = render::layOutGraph(c.p, kGraphSize, c.separator);
    ASSERT_TRUE(g) << c.name;
    EXPECT_EQ(g->kLeft, c.kLeft) << c.name;
    EXPECT_EQ(g->kRight, c.kRight) << c.name;
    EXPECT_EQ(g->omegaBottom, c.omegaBottom) << c.name;
    EXPECT_EQ(g->omegaTop, c.omegaTop) << c.name;

    // Text beside each end: left of the omega axis at its top and bottom, under the
    // wave-number axis at its left and right; the frame's inner column stays clear.
    const QImage image = Drawn(c.p, c.separator);
    const auto inked = [&](QRect r) {
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if (QColor(image.pixel(x, y)) != QColor(Qt::black)) return true;
      return false;
    };
    const int axisX = g->plot.left() - 1;
    EXPECT_TRUE(inked(QRect(QPoint(2, g->plot.top()), QPoint(axisX - 2, g->plot.top() + 8)))) << c.name;
    EXPECT_TRUE(inked(QRect(QPoint(2, g->axisY - 8), QPoint(axisX - 2, g->axisY)))) << c.name;
    EXPECT_TRUE(inked(QRect(QPoint(g->plot.left(), g->axisY + 2), QPoint(g->plot.left() + 12, g->axisY + 14))))
        << c.name;
    EXPECT_TRUE(inked(QRect(QPoint(g->plot.right() - 12, g->axisY + 2), QPoint(g->plot.right(), g->axisY + 14))))
        << c.name;
    EXPECT_FALSE(inked(QRect(1, 1, 1, kGraphSize.height() - 2))) << c.name;
  }
}

// The bars stand upwards on their baseline, under the wave-number axis's numbers and above
// the velocities; nothing of them under the baseline.
TEST(DispersionGraphDrawing, BarsStandOnTheirBaseline) {
  const render::GraphParameters p = Parameters(6, 7, 1, 50, false);
  const std::optional<render::GraphLayout> g = render::layOutGraph(p, kGraphSize, ",");
  ASSERT_TRUE(g);
  ASSERT_FALSE(g->bars.empty());
  const QImage image = Drawn(p);
  const QColor wave = DispersionGraph::kWaveColor;
  for (const QLineF& bar : g->bars) {
    EXPECT_EQ(bar.y1(), g->barBaseline);
    EXPECT_LT(bar.y2(), bar.y1());  // upwards
    EXPECT_GT(bar.y2(), g->axisY + 14);  // clear of the axis's numbers
    const int x = static_cast<int>(std::lround(bar.x1()));
    EXPECT_EQ(QColor(image.pixel(x, g->barBaseline - 1)), wave);
    EXPECT_EQ(QColor(image.pixel(x, g->barBaseline - 22)), wave);  // equal amplitudes: all of it
    EXPECT_NE(QColor(image.pixel(x, g->barBaseline - 23)), wave);
    EXPECT_EQ(QColor(image.pixel(x, g->barBaseline + 1)), QColor(Qt::black));
  }
  // The dense band's area stands on the same baseline.
  const std::optional<render::GraphLayout> dense = render::layOutGraph(Parameters(6, 7, 1, 500, false), kGraphSize, ",");
  ASSERT_TRUE(dense);
  for (const QPointF& corner : dense->barArea) EXPECT_LE(corner.y(), dense->barBaseline);
}

// Where the origin lies outside, a note in the chord's colour by its end on the edge;
// where it lies inside, none.
TEST(DispersionGraphDrawing, ANoteWhereTheChordLeadsToAnOriginOutside) {
  // Pixels in the chord's colour more than two pixels off its line: the note's.
  const auto noteInk = [](const render::GraphParameters& p) {
    const std::optional<render::GraphLayout> g = render::layOutGraph(p, kGraphSize, ",");
    const QImage image = Drawn(p);
    const QLineF chord(*g->chord);
    int n = 0;
    for (int y = g->plot.top(); y <= g->plot.bottom(); ++y)
      for (int x = g->plot.left(); x <= g->plot.right(); ++x) {
        const QPointF d = QPointF(x, y) - chord.p1();
        const QPointF along = chord.p2() - chord.p1();
        const double t = std::clamp(QPointF::dotProduct(d, along) / QPointF::dotProduct(along, along), 0.0, 1.0);
        if (QLineF(QPointF(x, y), chord.pointAt(t)).length() <= 2) continue;
        if (Nearest(QColor(image.pixel(x, y)), {DispersionGraph::kChordColor, DispersionGraph::kTangentColor,
                                                DispersionGraph::kCurveColor, DispersionGraph::kWaveColor,
                                                QColor(Qt::black)}) == DispersionGraph::kChordColor)
          ++n;
      }
    return n;
  };
  EXPECT_GT(noteInk(Parameters(6, 7, 1, 50, false)), 10);
  EXPECT_EQ(noteInk(Parameters(-2, 4, 3, 50, true)), 0);
  EXPECT_EQ(originNote(), "mot origo");
}

// What a screen reader hears: both velocities at k0 as the layout writes them, or that
// the frame is empty.
TEST(DispersionGraphDescription, BothVelocitiesOrAnEmptyFrame) {
  const std::optional<render::GraphLayout> q = render::layOutGraph(Parameters(6, 7, 1, 50, false), kGraphSize, ",");
  ASSERT_TRUE(q);
  EXPECT_EQ(descriptionOf(q), "Vid vågtalet k0 = 6,5 är fashastigheten 6,5 och grupphastigheten 13.");
  EXPECT_EQ(descriptionOf(std::nullopt), "Tom: parametrarna kan inte visas.");
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
  int paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
};

class DispersionGraphTest : public test::WindowTest {
 protected:
  QImage Graph() const {
    return GraphWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The frame alone: its gray outline on black.
  // Nothing inside the frame but the line that says why it is empty.
  bool IsEmptyFrame(const QImage& image) const {
    const QRect why = GraphWidget()->whyEmptyRect();
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        if (why.contains(x, y)) continue;
        const bool edge = x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
        if (QColor(image.pixel(x, y)) != (edge ? kReviewGray : QColor(Qt::black))) return false;
      }
    return true;
  }
  static QString Velocity(const char* comma) { return QString::fromStdString(Localised({comma})[0]); }
};

TEST_F(DispersionGraphTest, StandsUnderTheReviewAndReadsOutBothVelocities) {
  DispersionGraph* graph = GraphWidget();
  EXPECT_EQ(graph->geometry(), QRect(728, 414, 377, 156));
  EXPECT_TRUE(graph->isVisible());
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(graph);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::Chart);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Dispersionsgraf");
  EXPECT_EQ(accessible->text(QAccessible::Description),
            "Vid vågtalet k0 = " + Velocity("6,5") + " är fashastigheten " + Velocity("6,5") +
                " och grupphastigheten 13.");
  ASSERT_TRUE(graph->graphLayout());
  EXPECT_EQ(graph->graphLayout()->dots.size(), 51u);
  Click(Button("Linjär"));
  EXPECT_EQ(accessible->text(QAccessible::Description),
            "Vid vågtalet k0 = " + Velocity("6,5") + " är fashastigheten 1 och grupphastigheten 1.");
}

TEST_F(DispersionGraphTest, RedrawsWhenATextChanges) {
  PaintCounter counter(GraphWidget());
  const QImage before = Graph();
  const QLine tangentBefore = GraphWidget()->graphLayout()->tangent;
  Edit("Antal vågor:")->setFocus();
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);  // "5": six wave numbers
  ASSERT_TRUE(Until([&] { return counter.paints > 0; }));
  EXPECT_EQ(GraphWidget()->graphLayout()->dots.size(), 6u);
  EXPECT_NE(Graph(), before);

  counter.paints = 0;
  Edit("Vågtal: Min")->setFocus();
  Key(Qt::Key_End);
  Key(Qt::Key_Backspace);
  Type(Edit("Vågtal: Min"), "5");  // kMin 5: another k0, another tangent
  ASSERT_TRUE(Until([&] { return counter.paints > 0; }));
  EXPECT_NE(GraphWidget()->graphLayout()->tangent, tangentBefore);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DispersionGraphTest, AnEmptyFrameAndNoMessageForATextThatIsNoNumber) {
  for (const char* text : {"abc", "-", "1e", "6 7"}) {
    Edit("Vågtal: Max")->setText(text);
    QCoreApplication::processEvents();
    const bool number = std::string(text) == "1e";  // 1e reads as 1
    EXPECT_EQ(IsEmptyFrame(Graph()), !number) << text;
    EXPECT_EQ(GraphWidget()->accessibleDescription(), number ? descriptionOf(GraphWidget()->graphLayout())
                                                                        : "Tom: Vågtal: Max: inte ett tal.")
        << text;
    // The frame says it in one line, in the middle, inside the frame.
    const QRect why = GraphWidget()->whyEmptyRect();
    EXPECT_EQ(why.isEmpty(), number) << text;
    if (!number) {
      EXPECT_TRUE(QRect(QPoint(1, 1), GraphWidget()->size() - QSize(2, 2)).contains(why));
      const QImage shot = Graph();
      bool written = false;
      for (int y = why.top(); y <= why.bottom(); ++y)
        for (int x = why.left(); x <= why.right(); ++x) written = written || QColor(shot.pixel(x, y)) != Qt::black;
      EXPECT_TRUE(written) << text;
    }
  }
  // The guard's texts too: empty, or a plain "0".
  for (const char* text : {"", "0"}) {
    Edit("Vågtal: Max")->setText(text);
    EXPECT_TRUE(IsEmptyFrame(Graph())) << text;
  }
  EXPECT_TRUE(errors.empty());
  Edit("Vågtal: Max")->setText("7");
  EXPECT_FALSE(IsEmptyFrame(Graph()));
}

TEST_F(DispersionGraphTest, AReviewErrorLeavesTheGraphEmptyAndIsTheOnlyMessage) {
  Edit("Upplösning [1/s]:")->setText(Velocity("0,0"));
  EXPECT_EQ(errors, std::vector<std::string>{"Floating point division by zero"});
  EXPECT_TRUE(IsEmptyFrame(Graph()));
  // Choosing the amplitudes redraws the graph only: the review's error is not raised again.
  Click(Button("Amplituder: Gauss"));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(IsEmptyFrame(Graph()));
}

TEST_F(DispersionGraphTest, AmplitudeButtonsActAsAPair) {
  FlatButton* equal = Button("Amplituder: Lika");
  FlatButton* gauss = Button("Amplituder: Gauss");
  EXPECT_EQ(equal->geometry(), QRect(880, 384, 105, 24));
  EXPECT_EQ(gauss->geometry(), QRect(1000, 384, 105, 24));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(equal)->text(QAccessible::Name), "Amplituder: Lika");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(gauss)->text(QAccessible::Name), "Amplituder: Gauss");
  EXPECT_TRUE(equal->isChecked());
  EXPECT_FALSE(gauss->isChecked());
  const QImage equalGraph = Graph();
  std::vector<QString> review;
  for (QLineEdit* e : ReviewFields()) review.push_back(e->text());

  Click(gauss);
  EXPECT_TRUE(gauss->isChecked());
  EXPECT_FALSE(equal->isChecked());
  EXPECT_NE(Graph(), equalGraph);
  EXPECT_LT(GraphWidget()->graphLayout()->bars.front().length(), 3);
  Click(gauss);
  EXPECT_TRUE(gauss->isChecked());
  Click(equal);
  EXPECT_TRUE(equal->isChecked());
  EXPECT_FALSE(gauss->isChecked());
  EXPECT_EQ(Graph(), equalGraph);
  for (size_t i = 0; i < review.size(); ++i) EXPECT_EQ(ReviewField(i)->text(), review[i]);
  EXPECT_TRUE(errors.empty());
}

// A run started with "Gauss": the Gaussian scale, and the peak of frame 0 at half the
// height of the screen.
TEST_F(DispersionGraphTest, AGaussianRunFromTheWindow) {
  Click(Button("Amplituder: Gauss"));
  Edit("Längd [s]:")->setText("1");
  Click(Button("Påbörja simulation"));
  ASSERT_EQ(Frames().size(), 6u);
  SimulationState s = State();
  const Extended W = weightSum(amplitudeWeights(s, Amplitudes::Gauss, *waveNumbers(s)));
  EXPECT_EQ(State().yMax, mul(mul(W, 1.5L), W));
  const QSize device = window->deviceClientSize();
  ASSERT_EQ(device.width() % 2, 0);
  EXPECT_EQ(Frames()[0][static_cast<size_t>(device.width() / 2)], device.height() / 2);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace ondrova
