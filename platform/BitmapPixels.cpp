#include "platform/BitmapPixels.h"

#include <QImage>

#include "platform/Bitmap.h"

namespace ondrova::platform {

// The bitmap's image is Format_RGB32: every pixel a QRgb with an opaque alpha.
const uint32_t* PixelRow(const TBitmap& bitmap, int32_t y) {
  return reinterpret_cast<const uint32_t*>(bitmap.Image().constScanLine(y));
}

std::ptrdiff_t PixelRowStride(const TBitmap& bitmap) { return bitmap.Image().bytesPerLine(); }

}  // namespace ondrova::platform
