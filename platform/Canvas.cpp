/*
 * Draws straight into the pixels of a QImage it does not own, using its own clipping and pen modes
 * for lines, rectangles and focus outlines, and QPainter only for text. After every drawing call
 * the changed area is clipped to the image and passed to the change callback, if there is one.
 * Coordinates are widened to int64_t before any sums, so edges near the int32_t limits cannot
 * overflow.
 */
#include "platform/Canvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/Bitmap.h"
#include "platform/LineRaster.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

namespace {

// The part of [a, b) that lies in [0, limit).
struct Span {
  int32_t from, to;
  bool Empty() const { return from >= to; }
};
// Both ends are clamped separately, for example a=-5, b=20, limit=10 gives [0, 10); spans wholly
// outside come out empty.
Span ClipSpan(int64_t a, int64_t b, int32_t limit) {
  return {static_cast<int32_t>(std::clamp<int64_t>(a, 0, limit)),
          static_cast<int32_t>(std::clamp<int64_t>(b, 0, limit))};
}

QRgb* Row(QImage& image, int32_t y) { return reinterpret_cast<QRgb*>(image.scanLine(y)); }

void FillSpans(QImage& image, Span xs, Span ys, QRgb color) {
  if (xs.Empty() || ys.Empty()) return;
  for (int32_t y = ys.from; y < ys.to; ++y) std::fill(Row(image, y) + xs.from, Row(image, y) + xs.to, color);
}

}  // namespace

TCanvas::TCanvas(QImage* image, std::function<void(const TRect& area)> changed)
    : image_(image), changed_(std::move(changed)) {}

// Areas wholly outside the image are not reported.
void TCanvas::Changed(int64_t left, int64_t top, int64_t right, int64_t bottom) {
  if (!changed_) return;
  const Span xs = ClipSpan(left, right, image_->width());
  const Span ys = ClipSpan(top, bottom, image_->height());
  if (!xs.Empty() && !ys.Empty()) changed_({xs.from, ys.from, xs.to, ys.to});
}

TRect TCanvas::ClipRect() const {
  if (image_->isNull()) return {};
  return {0, 0, image_->width(), image_->height()};
}

TColor TCanvas::Pixels(int32_t X, int32_t Y) const {
  // Outside the image the answer is -1, not a colour.
  if (X < 0 || Y < 0 || X >= image_->width() || Y >= image_->height()) return -1;
  return FromQRgb(reinterpret_cast<const QRgb*>(image_->constScanLine(Y))[X]);
}

void TCanvas::SetPixels(int32_t X, int32_t Y, TColor color) {
  if (X < 0 || Y < 0 || X >= image_->width() || Y >= image_->height()) return;
  Row(*image_, Y)[X] = ToQRgb(color);
  Changed(X, Y, int64_t{X} + 1, int64_t{Y} + 1);
}

void TCanvas::LineTo(int32_t X, int32_t Y) {
  const TPoint from = penPos_;
  // The pen position moves even when nothing is drawn (null image or clear pen).
  penPos_ = {X, Y};
  if (image_->isNull() || pen_.Style() == psClear) return;

  const int32_t w = image_->width();
  const int32_t h = image_->height();
  const QRgb color = ToQRgb(pen_.Color());
  // XOR uses only the colour bits, so the alpha of each pixel stays opaque.
  const QRgb xorBits = color & 0x00FFFFFF;
  const TPenMode mode = pen_.Mode();
  auto paint = [&](int64_t x, int64_t y) {
    QRgb& pixel = Row(*image_, static_cast<int32_t>(y))[x];
    switch (mode) {
      case pmCopy: pixel = color; break;
      case pmNot: pixel ^= 0x00FFFFFF; break;
      case pmXor: pixel ^= xorBits; break;
    }
  };

  const int32_t width = pen_.Width();
  if (width <= 1) {
    RasterLine(from.X, from.Y, X, Y, ClipBox{0, 0, w - 1, h - 1}, paint);
  } else {
    // A square tip of width pixels around each point of the thin line.
    const int64_t before = (width - 1) / 2;
    const int64_t after = width / 2;
    const ClipBox grown{-after, -after, w - 1 + before, h - 1 + before};
    RasterLine(from.X, from.Y, X, Y, grown, [&](int64_t x, int64_t y) {
      for (int64_t ty = std::max<int64_t>(y - before, 0); ty <= std::min<int64_t>(y + after, h - 1); ++ty)
        for (int64_t tx = std::max<int64_t>(x - before, 0); tx <= std::min<int64_t>(x + after, w - 1); ++tx)
          paint(tx, ty);
    });
  }
  // The reported area is padded by the whole pen width on every side, wider than any tip reaches.
  const int64_t reach = width;
  Changed(std::min(from.X, X) - reach, std::min(from.Y, Y) - reach, int64_t{std::max(from.X, X)} + reach + 1,
          int64_t{std::max(from.Y, Y)} + reach + 1);
}

void TCanvas::FillRect(const TRect& rect) {
  if (image_->isNull() || brush_.Style() == bsClear) return;
  FillSpans(*image_, ClipSpan(rect.Left, rect.Right, image_->width()),
            ClipSpan(rect.Top, rect.Bottom, image_->height()), ToQRgb(brush_.Color()));
  Changed(rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TCanvas::Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  if (image_->isNull()) return;
  int64_t left = std::min(X1, X2), right = std::max(X1, X2);
  int64_t top = std::min(Y1, Y2), bottom = std::max(Y1, Y2);
  // A rectangle with no width or no height draws nothing.
  if (left == right || top == bottom) return;
  const int32_t w = image_->width();
  const int32_t h = image_->height();

  int64_t inset = 0;  // thickness of the outline
  if (pen_.Style() != psClear) {
    // The outline is at most half the size, rounded up, so opposite sides never overlap: pen 5 on
    // a 6 by 4 rectangle gives min(5, 3, 2) = 2.
    inset = std::min<int64_t>({pen_.Width(), (right - left + 1) / 2, (bottom - top + 1) / 2});
    const QRgb color = ToQRgb(pen_.Color());
    const TPenMode mode = pen_.Mode();
    auto outline = [&](int64_t x0, int64_t x1, int64_t y0, int64_t y1) {
      const Span xs = ClipSpan(x0, x1, w);
      const Span ys = ClipSpan(y0, y1, h);
      if (mode == pmCopy) return FillSpans(*image_, xs, ys, color);
      for (int32_t y = ys.from; y < ys.to; ++y)
        for (int32_t x = xs.from; x < xs.to; ++x)
          Row(*image_, y)[x] ^= (mode == pmNot ? 0x00FFFFFF : color & 0x00FFFFFF);
    };
    // The side columns leave out the top and bottom rows, so no corner pixel is touched twice,
    // which would undo the Not and Xor modes.
    outline(left, right, top, top + inset);                            // top rows
    outline(left, right, bottom - inset, bottom);                      // bottom rows
    outline(left, left + inset, top + inset, bottom - inset);          // left columns
    outline(right - inset, right, top + inset, bottom - inset);        // right columns
  }
  if (brush_.Style() == bsSolid) {
    // The brush fills only inside the outline; with a clear pen inset is 0 and it fills the whole
    // rectangle.
    FillSpans(*image_, ClipSpan(left + inset, right - inset, w), ClipSpan(top + inset, bottom - inset, h),
              ToQRgb(brush_.Color()));
  }
  Changed(left, top, right, bottom);
}

void TCanvas::DrawFocusRect(const TRect& rect) {
  if (image_->isNull()) return;
  const int64_t left = rect.Left, right = rect.Right, top = rect.Top, bottom = rect.Bottom;
  if (right <= left || bottom <= top) return;
  const int32_t w = image_->width();
  const int32_t h = image_->height();
  auto invert = [&](int64_t x, int64_t y) {
    // Only pixels with an even x + y are inverted, giving a dotted outline; a second call on the
    // same rectangle restores it.
    if (x < 0 || y < 0 || x >= w || y >= h || ((x + y) & 1) != 0) return;
    Row(*image_, static_cast<int32_t>(y))[x] ^= 0x00FFFFFF;
  };
  // Each outline pixel once: the top and bottom rows, then the columns between them.
  const Span xs = ClipSpan(left, right, w);
  for (int32_t x = xs.from; x < xs.to; ++x) {
    invert(x, top);
    // A rectangle one row high is not inverted twice on that row; the same holds for one column
    // below.
    if (bottom - 1 != top) invert(x, bottom - 1);
  }
  // The columns start below the top row and end above the bottom row, so corners are inverted
  // once.
  const Span ys = ClipSpan(top + 1, bottom - 1, h);
  for (int32_t y = ys.from; y < ys.to; ++y) {
    invert(left, y);
    if (right - 1 != left) invert(right - 1, y);
  }
  Changed(left, top, right, bottom);
}

int32_t TCanvas::TextWidth(const std::string& text) const { return TextExtent(text).cx; }

int32_t TCanvas::TextHeight(const std::string& text) const { return TextExtent(text).cy; }

TSize TCanvas::TextExtent(const std::string& text) const {
  const QFont qfont = ToQFont(font_);
  // The height comes from the cell metrics, the same as TextOut uses, so measuring and drawing
  // agree.
  return {QFontMetrics(qfont).horizontalAdvance(ToQString(text)), CellMetricsOf(qfont).Height()};
}

void TCanvas::TextOut(int32_t X, int32_t Y, const std::string& text) {
  const QString qtext = ToQString(text);
  const QFont qfont = ToQFont(font_);
  const CellMetrics cell = CellMetricsOf(qfont);
  const int64_t right = int64_t{X} + QFontMetrics(qfont).horizontalAdvance(qtext);
  const int64_t bottom = int64_t{Y} + cell.Height();
  // The pen moves to the end of the text, clamped to the int32_t range, before any early return.
  penPos_ = {static_cast<int32_t>(std::min<int64_t>(right, INT32_MAX)), Y};
  if (image_->isNull() || text.empty()) return;
  if (right <= 0 || bottom <= 0 || X >= image_->width() || Y >= image_->height()) return;

  if (brush_.Style() == bsSolid) {
    FillSpans(*image_, ClipSpan(X, right, image_->width()), ClipSpan(Y, bottom, image_->height()),
              ToQRgb(brush_.Color()));
  }
  QPainter painter(image_);
  painter.setFont(qfont);
  painter.setPen(ToQColor(font_.Color()));
  // QPainter places text by its baseline while Y is the top of the cell, hence the ascent.
  painter.drawText(X, Y + cell.ascent, qtext);
  painter.end();
  // Glyphs may reach a little beyond their advance.
  const int64_t overhang = cell.Height() / 4 + 1;
  Changed(X - overhang, Y, right + overhang, bottom);
}

void TCanvas::Draw(int32_t X, int32_t Y, const TBitmap& graphic) {
  const QImage& source = graphic.Image();
  if (image_->isNull() || source.isNull()) return;
  const Span xs = ClipSpan(X, int64_t{X} + source.width(), image_->width());
  const Span ys = ClipSpan(Y, int64_t{Y} + source.height(), image_->height());
  if (xs.Empty() || ys.Empty()) return;
  for (int32_t y = ys.from; y < ys.to; ++y) {
    // When X is negative the copy starts inside the source: X = -3 and xs.from = 0 read from
    // source column 3; the pixels are copied, not blended.
    const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(y - Y)) + (xs.from - X);
    std::copy(from, from + (xs.to - xs.from), Row(*image_, y) + xs.from);
  }
  Changed(xs.from, ys.from, xs.to, ys.to);
}

}  // namespace ondrova::platform
