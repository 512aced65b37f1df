// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the window shows while the parameter panel is hidden: an image in device pixels,
// shown 1:1, as Qt's Scribble example keeps and paints its image. Frames are copied in
// from the back buffer; the end message is written on it.

#include <QImage>
#include <QWidget>

namespace ondrova {

class RunView : public QWidget {
 public:
  explicit RunView(QWidget* parent = nullptr);

  const QImage& image() const { return image_; }
  // A frame composed in the back buffer, copied in at the top left.
  void showFrame(const QImage& frame);
  // Black all over.
  void clear();
  // "Simulation avslutad." written over what is shown.
  void showEndMessage();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // A new black image for the widget's size, in device pixels; also follows a new
  // pixel ratio.
  void fitImage();

  QImage image_;  // device pixels; drawn into as such, whatever the screen's ratio
  qreal imageRatio_ = 1;  // the screen's device pixels per logical pixel for image_
};

// The size of a widget in device pixels, as a run is computed and drawn for it.
QSize deviceSize(const QWidget& widget);

}  // namespace ondrova
