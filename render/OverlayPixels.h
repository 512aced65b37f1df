// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The overlays' pixels, written straight into a 32-bit image: filled rectangles, and a
// row's polyline under our line rule, as the curve itself is drawn.

#include <QImage>
#include <QRect>
#include <QRgb>
#include <algorithm>
#include <cstdint>

#include "model/SimulationState.h"
#include "render/LineRule.h"

namespace ondrova::render {

// A filled rectangle, right and bottom edges excluded, clipped to the image.
inline void fill(QImage& image, const QRect& r, QRgb colour) {
  const QRect clipped = r.intersected(image.rect());
  if (clipped.isEmpty()) return;
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    std::fill(line + clipped.left(), line + clipped.right() + 1, colour);
  }
}

// The segments of a row's polyline from column from to column to (1 and the last
// column: the whole curve).
inline void polyline(QImage& image, const FrameRow& row, QRgb colour, int64_t from = 1, int64_t to = -1) {
  if (image.isNull()) return;
  if (to < 0) to = static_cast<int64_t>(row.size()) - 1;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const ClipBox box{0, 0, int64_t{image.width()} - 1, int64_t{image.height()} - 1};
  for (int64_t i = from; i < to; ++i) {
    rasterLine(static_cast<int32_t>(i), row[static_cast<size_t>(i)], static_cast<int32_t>(i + 1),
               row[static_cast<size_t>(i + 1)], box,
               [&](int64_t x, int64_t y) { reinterpret_cast<QRgb*>(bits + y * stride)[x] = colour; });
  }
}

// The whole polyline of a row, dx columns to the right: a thicker line's steep parts.
inline void polylineShifted(QImage& image, const FrameRow& row, QRgb colour, int32_t dx) {
  if (image.isNull()) return;
  uchar* bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const ClipBox box{0, 0, int64_t{image.width()} - 1, int64_t{image.height()} - 1};
  const int64_t last = static_cast<int64_t>(row.size()) - 1;
  for (int64_t i = 1; i < last; ++i) {
    const int64_t x = std::min<int64_t>(i + dx, INT32_MAX - 1);
    rasterLine(static_cast<int32_t>(x), row[static_cast<size_t>(i)], static_cast<int32_t>(x + 1),
               row[static_cast<size_t>(i + 1)], box,
               [&](int64_t px, int64_t py) { reinterpret_cast<QRgb*>(bits + py * stride)[px] = colour; });
  }
}

}  // namespace ondrova::render
