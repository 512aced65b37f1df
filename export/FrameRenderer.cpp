// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FrameRenderer.h"

#include <string>
#include <utility>

#include "export/ExportError.h"

namespace ondrova::exporting {

FrameRenderer::FrameRenderer(const ComputedRun& run, const render::FrameGeometry& geometry,
                             render::FrameOptions options)
    : run_(run), geometry_(geometry), options_(std::move(options)) {
  const int32_t clientWidth = geometry.width;
  if (clientWidth <= 0 || geometry.height <= 0)
    throw ExportError(userText(translatable("Export", "Animationen har ingen storlek")));
  for (const FrameRow& row : run.frames) {
    // A run computed at another width (or cut short by an error) is not this size's.
    if (row.size() != static_cast<size_t>(clientWidth))
      throw ExportError(userText(translatable("Export", "Bilderna är inte beräknade för bredden %1"),
                                 {literalText(std::to_string(clientWidth))}));
  }
  frames_ = run.frames.size() >= 2 ? static_cast<int32_t>(run.frames.size() - 1) : 0;
  image_ = render::makeFrameImage(clientWidth, geometry.height);
}

void FrameRenderer::draw(int32_t index) { painter_.drawFrame(image_, run_, index, options_, geometry_); }

// The image is Format_RGB32: every pixel a QRgb with an opaque alpha.
const uint32_t* FrameRenderer::row(int32_t y) const {
  return reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
}

}  // namespace ondrova::exporting
