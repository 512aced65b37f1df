// SPDX-License-Identifier: GPL-3.0-or-later
#include "render/FramePainter.h"

#include <QColor>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "model/GridTicks.h"
#include "render/Fonts.h"
#include "render/LineRule.h"
#include "render/SplitScreen.h"
#include "render/Theme.h"

namespace ondrova::render {

namespace {


// Direct access to the rows of a 32-bit image. Taking the bits once keeps the
// per-pixel work free of QImage's detach checks.
class Pixels {
 public:
  explicit Pixels(QImage& image)
      : bits_(image.isNull() ? nullptr : image.bits()),
        stride_(image.bytesPerLine()),
        box_{0, 0, int64_t{image.width()} - 1, int64_t{image.height()} - 1} {
    Q_ASSERT(image.isNull() || image.depth() == 32);
  }

  bool empty() const { return bits_ == nullptr; }
  QRgb* row(int64_t y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

  // The line rule's pixels from (x0, y0) to (x1, y1) inside the image, in colour.
  void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, QRgb colour) const {
    rasterLine(x0, y0, x1, y1, box_, [&](int64_t x, int64_t y) { row(y)[x] = colour; });
  }

 private:
  uchar* bits_;
  qsizetype stride_;
  ClipBox box_;
};

// Coordinates beyond int32 (a client area near the limit, an absurd scale) are pinned to
// it: such points lie far outside any image, where the clipped line rule paints nothing
// more.
int32_t clampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

int32_t scaledLength(int32_t length, double scale) {
  if (scale == 1.0) return length;
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(length * scale)));
}

QImage makeFrameImage(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return {};
  // The pixels start on a page boundary, so that the rows of two frame images of one
  // size lie at the same offset within their pages. Copying a frame onto the window's
  // image then takes the fast path of memcpy: at some other offsets (16 bytes apart
  // within a page, which two malloc'd images easily are) the copy's string instructions
  // run several times slower on some CPUs.
  constexpr size_t kPage = 4096;
  const size_t bytesPerLine = size_t{static_cast<uint32_t>(width)} * sizeof(QRgb);
  // Beyond 2 GiB QImage refuses the buffer anyway; no screen comes near it.
  constexpr size_t kLargest = size_t{1} << 31;
  if (static_cast<size_t>(height) > (kLargest - kPage) / bytesPerLine) throw std::bad_alloc();
  const size_t bytes = (bytesPerLine * static_cast<size_t>(height) + kPage - 1) / kPage * kPage;
  void* pixels = std::aligned_alloc(kPage, bytes);
  if (!pixels) throw std::bad_alloc();
  QImage image(static_cast<uchar*>(pixels), width, height, static_cast<qsizetype>(bytesPerLine),
               QImage::Format_RGB32, [](void* p) { std::free(p); }, pixels);
  if (image.isNull()) {
    std::free(pixels);
    throw std::bad_alloc();
  }
  image.fill(colours().background);
  return image;
}

namespace {

// The frame lines: `thickness` rows at the bottom (clientHeight - 1 - r) and at the top (r).
void drawFrameLines(const Pixels& pixels, int32_t clientWidth, int32_t clientHeight, int64_t thickness) {
  for (int64_t r = 0; r < thickness; ++r) pixels.line(0, clampToInt32(clientHeight - 1 - r), clientWidth, clampToInt32(clientHeight - 1 - r), colours().frameLine);
  for (int64_t r = 0; r < thickness; ++r) pixels.line(0, clampToInt32(r), clientWidth, clampToInt32(r), colours().frameLine);
}

// Each tick `thickness` columns wide and `length` long, hanging from the inner edge of
// each frame line.
void drawTicks(const Pixels& pixels, const std::vector<int32_t>& ticks, int32_t clientHeight, int64_t thickness,
               int64_t length, QRgb colour) {
  for (const int32_t c : ticks) {
    for (int64_t d = 0; d < thickness; ++d) {
      const int32_t x = clampToInt32(c + d);
      pixels.line(x, clampToInt32(clientHeight - thickness - length), x, clampToInt32(clientHeight - thickness), colour);
      pixels.line(x, clampToInt32(thickness), x, clampToInt32(thickness + length), colour);
    }
  }
}

// Column 0 is left out: the curve starts at column 1.
void drawPolyline(const Pixels& pixels, const FrameRow& row, QRgb colour) {
  const int64_t last = static_cast<int64_t>(row.size()) - 1;
  for (int64_t i = 1; i < last; ++i) {
    pixels.line(static_cast<int32_t>(i), row[static_cast<size_t>(i)], static_cast<int32_t>(i + 1),
                row[static_cast<size_t>(i + 1)], colour);
  }
}

bool operator==(const FrameGeometry& a, const FrameGeometry& b) {
  return a.width == b.width && a.height == b.height && a.scale == b.scale;
}

}  // namespace

FramePainter::FramePainter() {
  // A screen shows about eleven ticks, and an 8K screen is 7680 columns wide; room for
  // them up front keeps even the first frame free of allocation.
  ticks_.reserve(64);
  drawnTicks_.reserve(64);
  drawnRow_.reserve(7680);
}

bool FramePainter::holdsLastFrame(const QImage& image, const ComputedRun& run, const FrameGeometry& geometry) const {
  return drawn_ && !image.isNull() && image.cacheKey() == drawnKey_ && &run == drawnRun_ && geometry == drawnGeometry_;
}

FramePainter::~FramePainter() = default;

void FramePainter::drawFrame(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                             const FrameGeometry& geometry) {
  if (run.twinState == TwinState::NotAsked) return drawRun(image, run, j, options, geometry);
  if (!split_) split_ = std::make_unique<SplitScreen>();
  split_->draw(*this, image, run, j, options, geometry);
}

void FramePainter::drawRun(QImage& image, const ComputedRun& run, int32_t j, const FrameOptions& options,
                           const FrameGeometry& geometry) {
  const FrameRow& row = run.frames[static_cast<size_t>(j)];
  const bool realPart = TeachingLayer::drawsRealPart(run, j, options);
  if (holdsLastFrame(image, run, geometry)) {
    // Only the frame lines stay from one frame to the next: the last curve and ticks
    // go black, and drawGrid repaints the lines where those crossed them.
    const Pixels pixels(image);
    drawPolyline(pixels, drawnRow_, colours().background);
    drawTicks(pixels, drawnTicks_, geometry.height, scaledLength(1, geometry.scale),
              scaledLength(kTickLength, geometry.scale), colours().background);
    teaching_.erase(image);
    measure_.erase(image);
  } else {
    clear(image);
    teaching_.forget();
    measure_.forget();
  }
  drawGrid(image, run, j, geometry);
  if (realPart)
    teaching_.drawRealPart(image, run, j);
  else
    drawCurve(image, row);
  // The tools under the teaching views' texts and key box.
  measure_.draw(image, run, j, options.playback.measure, options.view, options.separator, options.playback.lineScale,
                geometry);
  teaching_.drawOverlays(image, run, j, options, geometry);
  // The tools' labels and readouts where the teaching views' texts leave room.
  measure_.drawTexts(image, teaching_.textRects(), geometry);

  drawn_ = !image.isNull();
  drawnKey_ = image.cacheKey();
  drawnRun_ = &run;
  drawnGeometry_ = geometry;
  drawnTicks_.assign(ticks_.begin(), ticks_.end());
  if (realPart)
    drawnRow_.clear();
  else
    drawnRow_.assign(row.begin(), row.end());
}

void FramePainter::clear(QImage& image) {
  if (!image.isNull()) image.fill(colours().background);
}

void FramePainter::drawGrid(QImage& image, const ComputedRun& run, int32_t j, const FrameGeometry& geometry) {
  // Lines one pixel thick at 96 dpi: a whole number of device pixels, never less than one.
  const int64_t thickness = scaledLength(1, geometry.scale);
  const int64_t tickLength = scaledLength(kTickLength, geometry.scale);
  visibleTickColumns(run, j, geometry.width, ticks_);
  const Pixels pixels(image);
  if (pixels.empty()) return;
  drawFrameLines(pixels, geometry.width, geometry.height, thickness);
  drawTicks(pixels, ticks_, geometry.height, thickness, tickLength, colours().frameLine);
}

void FramePainter::drawCurve(QImage& image, const FrameRow& row) {
  const Pixels pixels(image);
  if (pixels.empty()) return;
  drawPolyline(pixels, row, colours().curve);
}

QRect endMessageRect(double scale) {
  const QFont font = panelFont(pointsToPixels(scaledLength(kEndMessageSize, scale)));
  return QRect(scaledLength(kEndMessageX, scale), scaledLength(kEndMessageY, scale),
               QFontMetrics(font).horizontalAdvance(QString::fromUtf8(kEndMessage)), cellMetricsOf(font).height());
}

void drawEndMessage(QImage& image, double scale) {
  const QFont font = panelFont(pointsToPixels(scaledLength(kEndMessageSize, scale)));
  const QString text = QString::fromUtf8(kEndMessage);
  const CellMetrics cell = cellMetricsOf(font);
  const int64_t x = scaledLength(kEndMessageX, scale);
  const int64_t y = scaledLength(kEndMessageY, scale);
  const int64_t right = x + QFontMetrics(font).horizontalAdvance(text);
  const int64_t bottom = y + cell.height();
  if (image.isNull()) return;
  if (right <= 0 || bottom <= 0 || x >= image.width() || y >= image.height()) return;

  // Text on a solid background: the whole cell black first, then the glyphs.
  const Pixels pixels(image);
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t top = std::max<int64_t>(y, 0);
  const int64_t cellRight = std::min<int64_t>(right, image.width());
  const int64_t cellBottom = std::min<int64_t>(bottom, image.height());
  for (int64_t row = top; row < cellBottom; ++row)
    std::fill(pixels.row(row) + left, pixels.row(row) + cellRight, colours().background);

  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(QColor(colours().text));
  painter.drawText(static_cast<int>(x), static_cast<int>(y + cell.ascent), text);
}

}  // namespace ondrova::render
