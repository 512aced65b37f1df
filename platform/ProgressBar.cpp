#include "platform/ProgressBar.h"

#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <algorithm>

#include "platform/Errors.h"
#include "platform/qt/Bridge.h"

namespace ondrova::platform {

namespace {

class ProgressWidget : public QProgressBar, public ControlLink {
 public:
  ProgressWidget() { setTextVisible(false); }

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }  // never on to the form

  // The whole track, as a platform bar shows it: a one-pixel frame around a dark
  // background, and the smooth fill from the left in proportion to the position.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, QColor(0x80, 0x80, 0x80));
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, QColor(0x30, 0x30, 0x30));
    const int64_t range = int64_t{maximum()} - minimum();
    if (range <= 0 || inner.width() <= 0) return;
    const int64_t done = int64_t{value()} - minimum();
    const int fill = static_cast<int>(inner.width() * std::clamp<int64_t>(done, 0, range) / range);
    painter.fillRect(QRect(inner.left(), inner.top(), fill, inner.height()), palette().highlight());
  }
};

}  // namespace

TProgressBar::TProgressBar(TComponent* AOwner) : TWinControl(AOwner, new ProgressWidget) {
  SetBounds(0, 0, 150, 17);
  ShowPosition();
}

void TProgressBar::SetMin(int32_t value) {
  if (value == min_) return;
  if (value > max_) throw EPropertyOutOfRange(ClassName());
  min_ = value;
  position_ = std::max(position_, min_);
  ShowPosition();
}

void TProgressBar::SetMax(int32_t value) {
  if (value == max_) return;
  if (value < min_) throw EPropertyOutOfRange(ClassName());
  max_ = value;
  position_ = std::min(position_, max_);
  ShowPosition();
}

void TProgressBar::SetPosition(int32_t value) {
  value = std::clamp(value, min_, max_);
  if (value == position_) return;
  position_ = value;
  ShowPosition();
}

void TProgressBar::ShowPosition() {
  auto* bar = static_cast<QProgressBar*>(Handle());
  // Qt animates a "busy" bar when the range is empty; an empty range here is an empty bar.
  if (min_ == max_) {
    bar->setRange(0, 1);
    bar->setValue(0);
  } else {
    bar->setRange(min_, max_);
    bar->setValue(position_);
  }
  // Painted now: the computation that moves the bar does not return to the event loop.
  bar->repaint();
}

}  // namespace ondrova::platform
