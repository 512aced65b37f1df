#pragma once
// TBitmap: an off-screen 32-bit picture with its own canvas. A new bitmap is empty
// (0 x 0). Changing the size keeps the pixels of the part that stays and paints the
// new part white; the canvas keeps its pen, brush and font.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Component.h"

class QImage;

namespace ondrova::platform {

class TBitmap : public TPersistent {
 public:
  TBitmap();
  ~TBitmap() override;
  std::string ClassName() const override { return "TBitmap"; }

  int32_t Width() const { return width_; }
  void SetWidth(int32_t width) { SetSize(width, height_); }
  int32_t Height() const { return height_; }
  void SetHeight(int32_t height) { SetSize(width_, height); }
  // Raises EOutOfMemory when the pixels cannot be allocated; the bitmap is unchanged then.
  void SetSize(int32_t width, int32_t height);

  TCanvas* Canvas() { return canvas_.get(); }

  // The pixels, for this layer's own use.
  const ::QImage& Image() const { return *image_; }

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::unique_ptr<::QImage> image_;
  std::unique_ptr<TCanvas> canvas_;
};

}  // namespace ondrova::platform
