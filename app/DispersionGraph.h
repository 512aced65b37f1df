// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dispersion relation drawn on the panel as render/GraphLayout lays it out: the
// curve, the sum's wave numbers as dots or a band with their amplitudes as bars, axes
// "k" and "ω" numbered at both ends, the chord (phase velocity) and the tangent (group
// velocity) at k0, each labelled with its velocity in its line's colour. It follows the
// review: for parameters the review cannot show it is an empty frame, and nothing it
// computes ever raises an error of its own.

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>
#include <optional>
#include <string_view>

#include "render/GraphLayout.h"
#include "render/TeachingOverlay.h"

class QPaintEvent;

namespace ondrova {

// The panel and the window speak of the graph's parameters and layout as render lays it out.

// The note by the chord where it leaves the plot towards an origin outside it.
QString originNote();

// What a screen reader says about a layout: both velocities at k0; for none, that the
// frame is empty, and why where that is given.
QString descriptionOf(const std::optional<render::GraphLayout>& layout, const QString& whyEmpty = {});

class DispersionGraph : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize kSize{377, 156};
  // The dark theme's colours (render/Theme.h); the graph paints in the theme in use.
  static constexpr QColor kCurveColor{qRed(render::kDarkColours.graphCurve), qGreen(render::kDarkColours.graphCurve),
                                      qBlue(render::kDarkColours.graphCurve)};
  // The velocities' colours of the run: v_f the chord, v_g the tangent.
  static inline const QColor kChordColor = QColor::fromRgb(render::kPhaseVelocityColour);
  static inline const QColor kTangentColor = QColor::fromRgb(render::kGroupVelocityColour);
  static constexpr QColor kWaveColor{qRed(render::kDarkColours.graphWave), qGreen(render::kDarkColours.graphWave),
                                     qBlue(render::kDarkColours.graphWave)};  // dots, band and bars

  explicit DispersionGraph(QWidget* parent = nullptr);

  // Draws the graph of these parameters; an empty frame where they cannot be drawn.
  void showParameters(const render::GraphParameters& p, std::string_view separator);
  // An empty frame, with one line inside that says why where that is given.
  void showEmpty(const QString& why = {});
  const std::optional<render::GraphLayout>& graphLayout() const { return layout_; }
  // Where the line that says why the frame is empty stands; empty while it shows none.
  QRect whyEmptyRect() const;

 protected:
  void changeEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void setTexts();
  void setGraphLayout(std::optional<render::GraphLayout> layout);

  std::optional<render::GraphLayout> layout_;
  QString whyEmpty_;  // with an empty frame only
  QFont labelFont_, subscriptFont_;  // the labels' faces, made once
};

}  // namespace ondrova
