#include "export/FrameRenderer.h"

#include <string>

#include "export/ExportError.h"
#include "platform/BitmapPixels.h"
#include "platform/Platform.h"
#include "render/Scene.h"

namespace ondrova::exporting {

using namespace platform;

FrameRenderer::FrameRenderer(SimulationState& run, int32_t CW, int32_t CH)
    : run_(run), savedFrame_(run.Frame), width_(CW), height_(CH) {
  if (CW <= 0 || CH <= 0) throw ExportError("Animationen har ingen storlek");
  for (const FrameRow& row : run.Sets) {
    // A run computed at another width (or cut short by an error) is not this size's.
    if (row.size() != static_cast<size_t>(CW))
      throw ExportError("Bilderna är inte beräknade för bredden " + std::to_string(CW));
  }
  frames_ = run.Sets.size() >= 2 ? static_cast<int32_t>(run.Sets.size() - 1) : 0;

  window_ = std::make_unique<TForm>(nullptr);
  window_->SetBorderStyle(bsNone);
  window_->SetColor(clBlack);
  window_->SetClientWidth(CW);
  window_->SetClientHeight(CH);
  timer_ = std::make_unique<TTimer>(nullptr);
  timer_->SetEnabled(false);
  buffer_ = std::make_unique<TBitmap>();
  buffer_->SetSize(CW, CH);
  // The back buffer as the window sets it up.
  render::SetUpDrawing(*buffer_->Canvas());
  scene_ = std::make_unique<render::Scene>(run_, *window_, *timer_);
}

FrameRenderer::~FrameRenderer() { run_.Frame = savedFrame_; }

void FrameRenderer::Draw(int32_t index) {
  run_.Frame = index;
  render::ClearScreen(*buffer_);
  scene_->DrawGrid(*buffer_);
  scene_->PlotWave(*buffer_);
}

const uint32_t* FrameRenderer::Row(int32_t y) const { return PixelRow(*buffer_, y); }

}  // namespace ondrova::exporting
