#pragma once
// A widget that shows a canvas image: the base of the form's and the custom controls'
// widgets; used only inside platform/.
//
// Where the window system asks for a repaint, the widget paints its control's colour
// and then lets PaintContent draw (a custom control's Paint); a form has no Paint, so
// such a repaint shows its background colour, as the desktop does. What was drawn on
// the canvas since the last paint is shown as drawn.

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "platform/qt/Bridge.h"

namespace ondrova::platform {

class CanvasWidget : public QWidget, public ControlLink {
 public:
  CanvasWidget();

  QImage* Image() { return &image_; }
  // Gives the image a new size, painted in the control's colour.
  void ResizeImage(int width, int height);
  // The canvas was drawn on in the area: show it.
  void CanvasChanged(const TRect& area);
  // Repaint now as the window system would.
  void RepaintAll();

 protected:
  void paintEvent(QPaintEvent* event) override;
  virtual void PaintContent() {}

 private:
  QImage image_;
  QRegion drawnOnCanvas_;  // since the last paint
  bool painting_ = false;
};

}  // namespace ondrova::platform
