#pragma once
// A widget that shows a canvas image: the base of the form's and the custom controls'
// widgets; used only inside platform/.
//
// Where the window system asks for a repaint, the widget paints its control's colour
// and then lets PaintContent draw (a custom control's Paint); a form has no Paint, so
// such a repaint shows its background colour, as the desktop does. What was drawn on
// the canvas since the last paint is shown as drawn.
//
// A control's image is in the control's own (logical) pixels and the toolkit scales it
// to the screen. A form's image is in device pixels (SetDevicePixels): on a screen of
// scale 2 a 1600 x 900 client area has a 3200 x 1800 image, shown 1:1, so what the
// form's canvas draws is as sharp as the screen allows. At scale 1 both are the same.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/qt/Bridge.h"

namespace ondrova::platform {

class CanvasWidget : public QWidget, public ControlLink {
 public:
  CanvasWidget();

  QImage* Image() { return &image_; }
  // The image holds device pixels from now on (the form's canvas).
  void SetDevicePixels() { devicePixels_ = true; }
  // Device pixels per logical pixel on the widget's screen now.
  qreal PixelRatio() const;
  // The image size for a logical size: the size itself, or in device pixels.
  QSize ImageSizeFor(int width, int height) const;
  // Gives the image a new size for a client area of width x height logical pixels,
  // painted in the control's colour. Also makes the image follow a new pixel ratio.
  void ResizeImage(int width, int height);
  // The canvas was drawn on in the area: show it.
  void CanvasChanged(const TRect& area);
  // Repaint now as the window system would.
  void RepaintAll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  virtual void PaintContent() {}

 private:
  // The image's rectangle in widget (logical) coordinates: covers rect of the image.
  QRect LogicalRect(const QRect& imageRect) const;

  QImage image_;
  bool devicePixels_ = false;
  qreal imageRatio_ = 1;  // device pixels per logical pixel of image_
  QRegion drawnOnCanvas_;  // since the last paint, in widget coordinates
  bool painting_ = false;
};

}  // namespace ondrova::platform
