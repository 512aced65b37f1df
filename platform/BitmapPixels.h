#pragma once
// Read access to a bitmap's pixels for code outside this layer that encodes them
// (the animation export), row by row and without a call per pixel.

#include <cstddef>
#include <cstdint>

namespace ondrova::platform {

class TBitmap;

// Row y of the bitmap: Width() pixels, each 0xFFRRGGBB (red in bits 16-23, unlike
// TColor). Valid until the bitmap's size changes.
const uint32_t* PixelRow(const TBitmap& bitmap, int32_t y);

// The distance in bytes from one row to the next.
std::ptrdiff_t PixelRowStride(const TBitmap& bitmap);

}  // namespace ondrova::platform
