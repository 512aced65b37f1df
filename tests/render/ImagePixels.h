// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading the pixels of a frame image: the colours the frame painter uses, one pixel's
// colour, and the set of pixels that are not black.

#include <QImage>
#include <cstdint>
#include <string>
#include <set>
#include <utility>

namespace ondrova::render::test {

// Colours as 0xRRGGBB, alpha left out.
inline constexpr uint32_t kBlack = 0x000000;
inline constexpr uint32_t kGray = 0x808080;
inline constexpr uint32_t kWhite = 0xFFFFFF;

using Pixel = std::pair<int32_t, int32_t>;  // (x, y)
using PixelSet = std::set<Pixel>;

// The colour of pixel (x, y) of a 32-bit image.
inline uint32_t ColourAt(const QImage& image, int32_t x, int32_t y) {
  return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] & 0xFFFFFFu;
}

// The pixels of the image that are not black.
inline PixelSet Lit(const QImage& image) {
  PixelSet result;
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x)
      if (ColourAt(image, x, y) != kBlack) result.insert({x, y});
  return result;
}

// The pixels of the image that are not of the given colour.
inline PixelSet PixelsNotOf(const QImage& image, uint32_t colour) {
  PixelSet result;
  for (int32_t y = 0; y < image.height(); ++y)
    for (int32_t x = 0; x < image.width(); ++x)
      if (ColourAt(image, x, y) != colour) result.insert({x, y});
  return result;
}

// The pixels in which two images of the same size differ; every pixel of the larger
// when the sizes differ.
inline PixelSet Differing(const QImage& a, const QImage& b) {
  PixelSet result;
  const bool sameSize = a.size() == b.size();
  const QImage& larger = a.width() * a.height() >= b.width() * b.height() ? a : b;
  for (int32_t y = 0; y < larger.height(); ++y)
    for (int32_t x = 0; x < larger.width(); ++x)
      if (!sameSize || ColourAt(a, x, y) != ColourAt(b, x, y)) result.insert({x, y});
  return result;
}

// An image of that size, all of one colour.
inline QImage Filled(int32_t width, int32_t height, uint32_t colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(0xFF000000u | colour);
  return image;
}

// The first few pixels of a set, for a failure message.
inline std::string Sample(const PixelSet& pixels, size_t count = 8) {
  std::string text;
  for (const auto& [x, y] : pixels) {
    if (count-- == 0) return text + " ...";
    text += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
  }
  return text;
}

}  // namespace ondrova::render::test
