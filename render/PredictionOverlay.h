// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Predict, then see, on the frame: the crest the class is asked about, highlighted on
// the real part in the colour of v_f; the predictions as dashed vertical lines (the
// crest in the colour of v_f, the packet's two width edges in the colour of v_g); once
// seen, what happened as solid lines in the same colours beside them; and the prompt
// or the result as a line of text under the other lines at the top left. Drawn by the
// teaching layer, under its text, when the window sets it; the export draws none of it.

#include <QImage>
#include <QRect>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/Extended.h"
#include "model/SimulationState.h"

namespace ondrova::render {

struct FrameGeometry;

inline constexpr int32_t kPredictionLineWidth = 2;  // at 96 dpi, like a marker's stroke
inline constexpr int32_t kDashLength = 8;
inline constexpr int32_t kDashGap = 6;

struct PredictionPicture {
  bool shown = false;
  // The crest asked about, on the real part of the frame shown: its column and half a
  // wavelength in columns around it.
  std::optional<int32_t> highlightedCrest;
  int32_t highlightHalfWidth = 0;
  // The predictions, dashed.
  int32_t crest = 0;
  int32_t leftEdge = 0;
  int32_t rightEdge = 0;
  // What happened, solid; nothing where it lies off the frame or was not measured.
  std::optional<int32_t> trueCrest;
  std::optional<int32_t> trueLeftEdge;
  std::optional<int32_t> trueRightEdge;
  // The prompt or the result.
  std::string line;
  // The time asked about, for the time line.
  std::optional<Extended> targetTime;
};

// The lines of a prediction on image (the highlight over the real part's row of the
// frame, when it has one), each rectangle painted added to painted so that it can be
// painted black again.
void drawPredictionLines(QImage& image, const PredictionPicture& picture, const FrameRow* realRow,
                         const FrameGeometry& geometry, std::vector<QRect>& painted);

}  // namespace ondrova::render
