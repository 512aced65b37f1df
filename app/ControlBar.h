// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run's control bar: a row of buttons along the bottom of the run screen, one for
// each command of a run that has one (render/RunCommands.h), and a time line that shows
// the frame and its time and can be dragged to any frame. The player shows it when the
// mouse moves during a run and hides it when the mouse rests; it never lies over the
// frames while they are computed, and a saved animation never has it (it is a widget,
// not pixels of the frame).

#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "i18n/Retranslation.h"
#include "render/RunCommands.h"

class QLabel;
class QSlider;

namespace ondrova {

class FlatButton;

// What the bar shows of the run.
struct BarState {
  bool paused = false;
  bool realPart = false;
  bool markers = false;
  bool labFrame = false;  // the view stands still
  bool twin = false;      // the twin without dispersion is asked for
  // The measuring tools that are on.
  bool probes = false, crest = false, widthChart = false, ruler = false;
  const char* speed = "";
  int frame = 0, lastFrame = 0;
  QString time;  // the frame's time, as the time line writes it
};

class ControlBar : public QWidget {
  Q_OBJECT

 public:
  explicit ControlBar(QWidget* parent = nullptr);

  // Logical pixels, at the bottom of the run screen.
  static constexpr int kHeight = 72;
  // The bar as large as the run's lines and texts (1, 1.5, 2 or 3): its buttons, texts
  // and height.
  void setScale(double scale);
  int scaledHeight() const;

  void showState(const BarState& state);
  // Whether the time line is being dragged: the bar stays while it is.
  bool dragging() const;

 signals:
  // A button asked for its command, as its key does.
  void triggered(KeyAction action, int amount);
  // The time line moved to a frame, by the user.
  void frameChosen(int frame);
  // The mouse moved over the bar, or left it.
  void pointerMoved(QPoint global);
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  FlatButton *pauseButton_ = nullptr, *viewButton_ = nullptr, *markersButton_ = nullptr;
  FlatButton *frameButton_ = nullptr, *twinButton_ = nullptr;  // checked while chosen
  FlatButton *probesButton_ = nullptr, *crestButton_ = nullptr, *widthButton_ = nullptr, *rulerButton_ = nullptr;
  QLabel* speedLabel_ = nullptr;
  QLabel* frameLabel_;
  QSlider* timeLine_;
  std::optional<BarState> state_;  // shown last, shown again in a new language
  double scale_ = 1.0;
  std::vector<std::pair<QWidget*, QRect>> baseGeometry_;  // the buttons' and the speed's at x1
  Retranslation texts_;            // the buttons' words, names and tooltips
};

}  // namespace ondrova
