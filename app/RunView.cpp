// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RunView.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cstring>

#include "render/FramePainter.h"
#include "render/Theme.h"

namespace ondrova {

QSize deviceSize(const QWidget& widget) {
  const qreal ratio = widget.devicePixelRatioF();
  if (ratio == 1.0) return widget.size();
  return {qRound(widget.width() * ratio), qRound(widget.height() * ratio)};
}

RunView::RunView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void RunView::fitImage() {
  const QSize size = deviceSize(*this);
  const qreal ratio = devicePixelRatioF();
  if (image_.size() == size && imageRatio_ == ratio) return;
  image_ = render::makeFrameImage(size.width(), size.height());
  imageRatio_ = ratio;
}

void RunView::showFrame(const QImage& frame) {
  fitImage();
  if (image_.isNull() || frame.isNull()) return;
  // Both are 32-bit device-pixel images: a plain copy of the rows that fit.
  const int width = std::min(image_.width(), frame.width());
  const int height = std::min(image_.height(), frame.height());
  for (int y = 0; y < height; ++y)
    std::memcpy(image_.scanLine(y), frame.constScanLine(y), static_cast<size_t>(width) * 4);
  update();
}

void RunView::clear() {
  fitImage();
  render::FramePainter::clear(image_);
  update();
}

void RunView::showEndMessage() {
  fitImage();
  render::drawEndMessage(image_, imageRatio_);
  update();
}

void RunView::resizeEvent(QResizeEvent*) { fitImage(); }

void RunView::paintEvent(QPaintEvent* event) {
  fitImage();
  QPainter painter(this);
  painter.setClipRegion(event->region());
  painter.fillRect(rect(), QColor::fromRgb(render::colours().background));  // beyond the image, if the widget is larger
  // The whole image over the whole widget, so each image pixel lands on one device pixel.
  painter.drawImage(QRectF(0, 0, image_.width() / imageRatio_, image_.height() / imageRatio_), image_,
                    QRectF(image_.rect()));
}

}  // namespace ondrova
