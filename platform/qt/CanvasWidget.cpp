/*
 * Keeps a control's canvas image and shows it in the widget. CanvasChanged records each drawn area
 * in drawnOnCanvas_ and schedules an update. paintEvent then erases to the background only the
 * part of the asked region that was not drawn on, lets PaintContent draw, and copies the image to
 * the screen. The copy is 1:1 in logical pixels or scaled down from device pixels by imageRatio_.
 */
#include "platform/qt/CanvasWidget.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "platform/Control.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

CanvasWidget::CanvasWidget() {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

qreal CanvasWidget::PixelRatio() const { return devicePixels_ ? devicePixelRatioF() : 1.0; }

QSize CanvasWidget::ImageSizeFor(int width, int height) const {
  const qreal ratio = PixelRatio();
  if (ratio == 1.0) return {width, height};
  return {qRound(width * ratio), qRound(height * ratio)};
}

void CanvasWidget::ResizeImage(int width, int height) {
  const QSize size = ImageSizeFor(width, height);
  imageRatio_ = PixelRatio();
  // The ratio is recorded before this early return, so a new pixel ratio that yields the same
  // image size still updates imageRatio_.
  if (image_.width() == size.width() && image_.height() == size.height()) return;
  // A zero or negative size leaves a null image, which paintEvent does not erase.
  if (size.width() <= 0 || size.height() <= 0) {
    image_ = QImage();
    return;
  }
  image_ = QImage(size, QImage::Format_RGB32);
  image_.fill(ToQRgb(LinkedControl()->Color()));
}

QRect CanvasWidget::LogicalRect(const QRect& imageRect) const {
  if (imageRatio_ == 1.0) return imageRect;
  // Outward, so that every logical pixel touched by the image rectangle is included.
  const int left = static_cast<int>(std::floor(imageRect.left() / imageRatio_));
  const int top = static_cast<int>(std::floor(imageRect.top() / imageRatio_));
  const int right = static_cast<int>(std::ceil((imageRect.right() + 1) / imageRatio_));
  const int bottom = static_cast<int>(std::ceil((imageRect.bottom() + 1) / imageRatio_));
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void CanvasWidget::CanvasChanged(const TRect& area) {
  if (painting_) return;  // Paint draws; the paint event shows it
  const QRect rect = LogicalRect(
      QRect(area.Left, area.Top, static_cast<int>(area.Width()), static_cast<int>(area.Height())));
  drawnOnCanvas_ += rect;
  update(rect);
}

void CanvasWidget::RepaintAll() {
  drawnOnCanvas_ = QRegion();
  repaint();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  const QColor background = ToQColor(LinkedControl()->Color());
  // Areas drawn on the canvas since the last paint keep their drawing; only the rest is erased and
  // handed to PaintContent.
  const QRegion asked = event->region() - drawnOnCanvas_;
  drawnOnCanvas_ = QRegion();
  if (!asked.isEmpty()) {
    painting_ = true;
    if (!image_.isNull()) {
      QPainter erase(&image_);
      // Scaled so that the asked logical rectangles cover the matching device pixels of the image.
      if (imageRatio_ != 1.0) erase.scale(imageRatio_, imageRatio_);
      for (const QRect& rect : asked) erase.fillRect(rect, background);
    }
    PaintContent();
    painting_ = false;
  }

  QPainter painter(this);
  if (imageRatio_ == 1.0) {
    for (const QRect& rect : event->region()) {
      painter.fillRect(rect, background);  // beyond the image, if the widget is larger
      painter.drawImage(rect.topLeft(), image_, rect);
    }
    return;
  }
  // A device-pixel image: the whole image over the whole widget, clipped to what is
  // asked, so each image pixel lands on one device pixel.
  painter.setClipRegion(event->region());
  for (const QRect& rect : event->region()) painter.fillRect(rect, background);
  painter.drawImage(QRectF(0, 0, image_.width() / imageRatio_, image_.height() / imageRatio_), image_,
                    QRectF(image_.rect()));
}

}  // namespace ondrova::platform
