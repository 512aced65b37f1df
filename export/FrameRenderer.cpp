// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/FrameRenderer.h"

#include <string>

#include "export/ExportError.h"

namespace ondrova::exporting {

FrameRenderer::FrameRenderer(SimulationState& run, const render::FrameGeometry& geometry)
    : run_(run), savedFrame_(run.Frame), geometry_(geometry) {
  const int32_t CW = geometry.width;
  if (CW <= 0 || geometry.height <= 0) throw ExportError("Animationen har ingen storlek");
  for (const FrameRow& row : run.Sets) {
    // A run computed at another width (or cut short by an error) is not this size's.
    if (row.size() != static_cast<size_t>(CW))
      throw ExportError("Bilderna är inte beräknade för bredden " + std::to_string(CW));
  }
  frames_ = run.Sets.size() >= 2 ? static_cast<int32_t>(run.Sets.size() - 1) : 0;
  image_ = render::MakeFrameImage(CW, geometry.height);
}

FrameRenderer::~FrameRenderer() { run_.Frame = savedFrame_; }

void FrameRenderer::Draw(int32_t index) {
  run_.Frame = index;
  painter_.DrawFrame(image_, run_, geometry_);
}

// The image is Format_RGB32: every pixel a QRgb with an opaque alpha.
const uint32_t* FrameRenderer::Row(int32_t y) const {
  return reinterpret_cast<const uint32_t*>(image_.constScanLine(y));
}

}  // namespace ondrova::exporting
