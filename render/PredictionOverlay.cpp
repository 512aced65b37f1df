// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/PredictionOverlay.h"

#include <algorithm>

#include "render/FramePainter.h"
#include "render/OverlayPixels.h"
#include "render/TeachingOverlay.h"
#include "render/Theme.h"

namespace ondrova::render {

namespace {

// A vertical line between the frame lines, its left edge on the column; dashed or solid.
void verticalLine(QImage& image, int32_t column, bool dashed, QRgb colour, const FrameGeometry& geometry,
                  std::vector<QRect>& painted) {
  // The line's thickness and the frame line's are both scaled with the frame, so the strip stays
  // between the frame lines at any scale.
  const int32_t width = scaledLength(kPredictionLineWidth, geometry.scale);
  const int32_t frameLine = scaledLength(1, geometry.scale);
  const QRect strip(column, frameLine, width, geometry.height - 2 * frameLine);
  // A line wholly off the image is neither drawn nor recorded in painted.
  if (!strip.intersects(image.rect())) return;
  // The whole strip is recorded, gaps included, so an erase over painted also clears a dashed
  // line's gaps.
  painted.push_back(strip);
  if (!dashed) {
    fill(image, strip, colour);
    return;
  }
  const int32_t dash = scaledLength(kDashLength, geometry.scale);
  const int32_t period = dash + scaledLength(kDashGap, geometry.scale);
  // Each period starts a dash, and the last one is cut at the strip's bottom; with a dash of 6 and
  // a gap of 4, dashes start at top, top+10, top+20.
  for (int32_t y = strip.top(); y <= strip.bottom(); y += period)
    fill(image, QRect(column, y, width, std::min(dash, strip.bottom() + 1 - y)), colour);
}

}  // namespace

void drawPredictionLines(QImage& image, const PredictionPicture& picture, const FrameRow* realRow,
                         const FrameGeometry& geometry, std::vector<QRect>& painted) {
  // When hidden, nothing is drawn and painted is left unchanged.
  if (!picture.shown || image.isNull()) return;
  if (picture.highlightedCrest && realRow && realRow->size() > 2) {
    // The real part's own pixels over a wavelength around the crest, recoloured.
    const int64_t last = static_cast<int64_t>(realRow->size()) - 1;
    // Clamped to columns 1 through last; with the crest at 5 and a half width of 10, from is 1 and
    // to is 15.
    const int64_t from = std::max<int64_t>(1, int64_t{*picture.highlightedCrest} - picture.highlightHalfWidth);
    const int64_t to = std::min<int64_t>(last, int64_t{*picture.highlightedCrest} + picture.highlightHalfWidth);
    // Only existing pixels are recoloured, and they are not added to painted.
    polyline(image, *realRow, colours().phaseVelocity, from, to);
  }
  // What happened first: a prediction that hit it stays visible, dashed over it.
  if (picture.trueLeftEdge) verticalLine(image, *picture.trueLeftEdge, false, colours().groupVelocity, geometry, painted);
  if (picture.trueRightEdge) verticalLine(image, *picture.trueRightEdge, false, colours().groupVelocity, geometry, painted);
  if (picture.trueCrest) verticalLine(image, *picture.trueCrest, false, colours().phaseVelocity, geometry, painted);
  // The predicted lines are drawn whenever the picture is shown, after any true lines.
  verticalLine(image, picture.leftEdge, true, colours().groupVelocity, geometry, painted);
  verticalLine(image, picture.rightEdge, true, colours().groupVelocity, geometry, painted);
  verticalLine(image, picture.crest, true, colours().phaseVelocity, geometry, painted);
}

}  // namespace ondrova::render
