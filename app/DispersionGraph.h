// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dispersion relation drawn on the panel: omega(k) over the packet's wave numbers
// with a margin; the sum's wave numbers as dots on the curve (a band where they lie too
// close to tell apart) with their amplitudes as bars standing on a baseline of their own
// under the plot; axes "k" and "ω" numbered at both ends; the chord from the origin to
// (k0, omega(k0)), whose slope is the phase velocity, and the tangent at k0,
// whose slope is the group velocity, each labelled with its velocity in the review's
// number format. It follows the review: for parameters the review cannot show it is an
// empty frame, and nothing it computes ever raises an error of its own.

#include <QColor>
#include <QFont>
#include <QLine>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>
#include <vector>

#include "model/Amplitudes.h"
#include "model/Dispersion.h"
#include "model/SimulationState.h"
#include "render/TeachingOverlay.h"

class QPaintEvent;

namespace ondrova {

// What the graph is drawn from: the parameters of a completed update.
struct GraphParameters {
  Extended kMin = 0, kMax = 0, waveNumberStep = 0, proportionality = 0;
  DispersionRelation dispersion = DispersionRelation::Quadratic;
  Amplitudes amplitudes = Amplitudes::Equal;
};

// Where each part of the graph lies, in the widget's logical pixels.
struct GraphLayout {
  QRect plot;  // the curve's area; points map into it, its right and bottom edges included
  int axisY = 0;  // the wave-number axis, just under the plot; the omega axis just left of it
  int barBaseline = 0;  // the bars stand upwards on it
  QString kLeft, kRight, omegaBottom, omegaTop;  // the axes' ends in the review's number format
  QPolygonF curve;
  std::vector<QPointF> dots;  // the sum's wave numbers on the curve, where they can be told apart
  QPolygonF band;             // else the stretch of the curve they cover, as an area
  std::vector<QLineF> bars;   // one per dot, from the baseline up, as long as its amplitude
  QPolygonF barArea;          // or the amplitudes over the band
  std::optional<QLine> chord;  // from the origin (where the plot shows it) to (k0, omega(k0))
  bool chordLeavesPlot = false;  // the origin lies outside: the chord's first end is on the edge
  QLine tangent;               // across the plot
  QString phaseVelocity, groupVelocity, centre;  // v_f, v_g and k0 as the review writes them
};

// The layout for a widget of the given size, or nothing where the numbers do not map
// onto it (a range of zero width, values beyond what the arithmetic holds).
std::optional<GraphLayout> layOutGraph(const GraphParameters& p, QSize size, std::string_view separator);

// The note by the chord where it leaves the plot towards an origin outside it.
QString originNote();

// What a screen reader says about a layout: both velocities at k0.
QString descriptionOf(const std::optional<GraphLayout>& layout);

class DispersionGraph : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{377, 156};
  static constexpr QColor kCurveColor{0xFF, 0xFF, 0xFF};
  // The velocities' colours of the run: v_f the chord, v_g the tangent.
  static inline const QColor kChordColor = QColor::fromRgb(render::kPhaseVelocityColour);
  static inline const QColor kTangentColor = QColor::fromRgb(render::kGroupVelocityColour);
  static constexpr QColor kWaveColor{0xFF, 0xD3, 0x89};  // dots, band and bars

  explicit DispersionGraph(QWidget* parent = nullptr);

  // Draws the graph of these parameters; an empty frame where they cannot be drawn.
  void showParameters(const GraphParameters& p, std::string_view separator);
  // An empty frame.
  void showEmpty();
  const std::optional<GraphLayout>& graphLayout() const { return layout_; }

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setTexts();
  void setGraphLayout(std::optional<GraphLayout> layout);

  std::optional<GraphLayout> layout_;
  QFont labelFont_, subscriptFont_;  // the labels' faces, made once
};

}  // namespace ondrova
