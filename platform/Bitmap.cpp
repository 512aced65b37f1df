/*
 * Keeps a QImage owned by the bitmap and a canvas that draws on it. The canvas is given no change
 * callback, so it reports no changed areas. SetSize replaces the image only when the size really
 * changes.
 */
#include "platform/Bitmap.h"

#include <QImage>
#include <QPainter>

#include "platform/Errors.h"

namespace ondrova::platform {

TBitmap::TBitmap()
    : image_(std::make_unique<QImage>()), canvas_(std::make_unique<TCanvas>(image_.get(), nullptr)) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int32_t width, int32_t height) {
  width = width < 0 ? 0 : width;
  height = height < 0 ? 0 : height;
  // Negative sizes count as 0, and a size of 0 in either direction leaves a null image.
  if (width == width_ && height == height_) return;
  QImage resized;
  if (width > 0 && height > 0) {
    resized = QImage(width, height, QImage::Format_RGB32);
    // Throws before image_ or the size fields change, so the bitmap stays as it was.
    if (resized.isNull()) throw EOutOfMemory();
    resized.fill(Qt::white);
    if (!image_->isNull()) {
      QPainter painter(&resized);
      // Source mode copies the old pixels unblended; drawing at the origin keeps only the part
      // that fits the new size.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.drawImage(0, 0, *image_);
    }
  }
  *image_ = std::move(resized);
  width_ = width;
  height_ = height;
}

}  // namespace ondrova::platform
