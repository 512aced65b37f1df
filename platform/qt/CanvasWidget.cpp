#include "platform/qt/CanvasWidget.h"

#include <QPaintEvent>
#include <QPainter>

#include "platform/Control.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

CanvasWidget::CanvasWidget() {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CanvasWidget::ResizeImage(int width, int height) {
  if (image_.width() == width && image_.height() == height) return;
  if (width <= 0 || height <= 0) {
    image_ = QImage();
    return;
  }
  image_ = QImage(width, height, QImage::Format_RGB32);
  image_.fill(ToQRgb(LinkedControl()->Color()));
}

void CanvasWidget::CanvasChanged(const TRect& area) {
  if (painting_) return;  // Paint draws; the paint event shows it
  const QRect rect(area.Left, area.Top, static_cast<int>(area.Width()), static_cast<int>(area.Height()));
  drawnOnCanvas_ += rect;
  update(rect);
}

void CanvasWidget::RepaintAll() {
  drawnOnCanvas_ = QRegion();
  repaint();
}

void CanvasWidget::paintEvent(QPaintEvent* event) {
  const QColor background = ToQColor(LinkedControl()->Color());
  const QRegion asked = event->region() - drawnOnCanvas_;
  drawnOnCanvas_ = QRegion();
  if (!asked.isEmpty()) {
    painting_ = true;
    if (!image_.isNull()) {
      QPainter erase(&image_);
      for (const QRect& rect : asked) erase.fillRect(rect, background);
    }
    PaintContent();
    painting_ = false;
  }

  QPainter painter(this);
  for (const QRect& rect : event->region()) {
    painter.fillRect(rect, background);  // beyond the image, if the widget is larger
    painter.drawImage(rect.topLeft(), image_, rect);
  }
}

}  // namespace ondrova::platform
