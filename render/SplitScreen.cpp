// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/SplitScreen.h"

#include <QCoreApplication>

#include "model/Dispersion.h"
#include "model/Quantity.h"

namespace ondrova::render {

namespace {

// Marked for translation only; each string is looked up at draw time through translated(), in the
// same context as its mark.
constexpr const char* kTwinText = QT_TRANSLATE_NOOP("ondrova::render", "utan dispersion: ω = v_g·k");
constexpr const char* kSameAsRunText =
    QT_TRANSLATE_NOOP("ondrova::render", "Linjär relation: körningen är redan utan dispersion");
constexpr const char* kBeyondMemoryText =
    QT_TRANSLATE_NOOP("ondrova::render", "Tvillingen utan dispersion fick inte plats i minnet");

// Called at each use, so the captions follow the translator that is installed when the frame is
// drawn.
std::string translated(const char* source) {
  return QCoreApplication::translate("ondrova::render", source).toStdString();
}

}  // namespace

// The relation's formula, followed by its constant in the unit that belongs to that relation.
std::string runCaption(const ComputedRun& run, const std::string& separator) {
  return std::string(dispersionOf(run.dispersion).formula) + "  c = " +
         quantityText(run.parameters.proportionality, constantUnitOf(run.dispersion), separator);
}

// draw() passes the twin here, so the velocity shown is the twin's own group velocity.
std::string twinCaption(const ComputedRun& run, const std::string& separator) {
  return translated(kTwinText) + "  v_g = " + quantityText(run.velocities.group, Unit::MetrePerSecond, separator);
}

// NotAsked and Computed give an empty string, so drawOverlays adds no caption line for them.
std::string aloneCaption(const ComputedRun& run) {
  switch (run.twinState) {
    case TwinState::SameAsRun:
      return translated(kSameAsRunText);
    case TwinState::BeyondMemory:
      return translated(kBeyondMemoryText);
    case TwinState::NotAsked:
    case TwinState::Computed:
      break;
  }
  return {};
}

SplitScreen::SplitScreen() = default;
SplitScreen::~SplitScreen() = default;

// The lower half starts where the upper half ends, and both heights are clamped to the image. For
// example, with an image of 600 rows, upperHeight 400 and lowerHeight 300, the halves get rows
// 0–399 and 400–599 (200 rows).
void SplitScreen::attach(QImage& image, int32_t upperHeight, int32_t lowerHeight) {
  const bool intact = !upperHalf_.isNull() && image.cacheKey() == key_ && upperHeight == upperHeight_;
  uchar* bits = image.bits();  // a shared image is copied here: its pixels are then ours
  // Keeping the same half images lets each painter erase only the pixels it drew there itself.
  if (intact && bits == bits_) return;
  const qsizetype stride = image.bytesPerLine();
  const int32_t width = image.width();
  upperHalf_ = QImage(bits, width, std::min(upperHeight, image.height()), stride, QImage::Format_RGB32);
  const int32_t lowerTop = std::min(upperHeight, image.height());
  lowerHalf_ = QImage(bits + lowerTop * stride, width, std::min(lowerHeight, image.height() - lowerTop), stride,
                      QImage::Format_RGB32);
  bits_ = bits;
  upperHeight_ = upperHeight;
}

void SplitScreen::draw(FramePainter& upper, QImage& image, const ComputedRun& run, int32_t j,
                       const FrameOptions& options, const FrameGeometry& geometry) {
  upperOptions_ = options;
  // With no twin, the whole image goes to the upper painter, and the caption gives the reason, or
  // is empty.
  if (!run.twin) {
    // Drawn alone, with the reason on its first line.
    upperOptions_.caption = aloneCaption(run);
    return upper.drawRun(image, run, j, upperOptions_, geometry);
  }
  if (image.isNull()) return;
  const ComputedRun& twin = *run.twin;
  attach(image, run.clientHeight, twin.clientHeight);
  upperOptions_.caption = runCaption(run, options.separator);
  // Only these fields are copied, so the lower half never gets the time line, the key box, the
  // prediction or the notice.
  lowerOptions_.view = options.view;
  lowerOptions_.markers = options.markers;
  lowerOptions_.separator = options.separator;
  lowerOptions_.playback.axisNumbers = options.playback.axisNumbers;
  lowerOptions_.playback.lineScale = options.playback.lineScale;
  lowerOptions_.playback.paused = options.playback.paused;
  lowerOptions_.caption = twinCaption(twin, options.separator);
  upper.drawRun(upperHalf_, run, j, upperOptions_, {geometry.width, run.clientHeight, geometry.scale});
  // Once j is past the twin's last frame, the lower half is left as it was last drawn.
  if (j < twin.frameCount() && !lowerHalf_.isNull())
    lower_.drawRun(lowerHalf_, twin, j, lowerOptions_, {geometry.width, twin.clientHeight, geometry.scale});
  // The key is stored after drawing, so the next attach keeps the halves unless the image changed
  // some other way.
  key_ = image.cacheKey();
}

}  // namespace ondrova::render
