// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The dispersion graph's geometry: omega(k) over the packet's wave numbers with a margin;
// the sum's wave numbers as dots on the curve (a band where they lie too close to tell
// apart) with their amplitudes as bars standing on a baseline of their own under the plot;
// the axes' ends; the chord from the origin to (k0, omega(k0)), whose slope is the phase
// velocity, and the tangent at k0, whose slope is the group velocity; the numbers in the
// review's format. Nothing it computes raises an error: where the numbers do not map
// there is no layout.

#include <QLine>
#include <QPolygon>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/Amplitudes.h"
#include "model/Dispersion.h"

namespace ondrova::render {

// What the graph is drawn from: the parameters of a completed update.
struct GraphParameters {
  Extended kMin = 0, kMax = 0, waveNumberStep = 0, proportionality = 0;
  DispersionRelation dispersion = DispersionRelation::Quadratic;
  Amplitudes amplitudes = Amplitudes::Equal;
};

// Where each part of the graph lies, in the widget's logical pixels.
struct GraphLayout {
  // The axes' numbers: their face's pixel size and their distance to the axis, which the
  // layout makes room for and the painter keeps.
  static constexpr int kNumberSize = 10;
  static constexpr int kNumberGap = 4;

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

// Where the note at the chord's edge end ("mot origo") goes, a text of noteSize (its
// advance, ascent + descent) with its baseline ascent below the top: just right of that
// end with its baseline 6 pixels above it, inside the plot; where that covers the wave
// numbers' dots or band or the curve, the nearest place that covers none of them, and
// where none is clear, the first. Nothing where the chord does not leave the plot.
std::optional<QRect> originNoteRect(const GraphLayout& g, QSize noteSize, int ascent);

// The pixels of area, row by row, whose centres polygon holds by the odd-even rule, as
// QPolygonF::containsPoint finds them (1 inside, 0 outside): a row's crossings are found
// once for all its pixels, where containsPoint goes over every edge for every pixel.
std::vector<uint8_t> pixelsInside(const QPolygonF& polygon, QRect area);

}  // namespace ondrova::render
