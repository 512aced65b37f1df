// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgressPanel.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app/PanelLook.h"
#include "app/RunView.h"

namespace ondrova {

namespace {

// The whole track, as a desktop bar shows it: a one-pixel gray frame around a dark
// background and the smooth fill from the left in proportion to the value; an empty
// range is an empty bar, never Qt's busy animation.
class TrackBar : public QProgressBar {
 public:
  explicit TrackBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  // Painted by hand instead of by the style: the outer rectangle takes the edge colour, and the
  // one-pixel-smaller inner rectangle takes the track colour before any fill.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const QRect outer = rect();
    const render::ThemeColours& colours = render::colours();
    painter.fillRect(outer, QColor::fromRgb(colours.progressEdge));
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, QColor::fromRgb(colours.progressTrack));
    // The range and the product below are computed in qint64, so a wide int range cannot overflow;
    // an empty or inverted range leaves only the empty track.
    const qint64 range = qint64{maximum()} - minimum();
    if (range <= 0 || inner.width() <= 0) return;
    const qint64 done = std::clamp<qint64>(qint64{value()} - minimum(), 0, range);
    // With the bar 393 pixels wide the inner width is 391, so at value 50 of 0..100 the fill is
    // 391 * 50 / 100 = 195 pixels, rounded down by integer division.
    const int fill = static_cast<int>(inner.width() * done / range);
    const QRect part(inner.left(), inner.top(), fill, inner.height());
    // A fill colour of zero in the theme means the widget palette's highlight is used instead.
    if (colours.progressFill == 0)
      painter.fillRect(part, palette().highlight());
    else
      painter.fillRect(part, QColor::fromRgb(colours.progressFill));
  }
};

}  // namespace

ProgressPanel::ProgressPanel(QWidget* parent) : QWidget(parent) {
  setPanelColors(*this, Qt::white);
  setAutoFillBackground(true);
  // The bar's width here is the panel's 409 less the 8-pixel margin on each side, which
  // resizeEvent keeps.
  setGeometry(264, 200, 409, 121);
  caption_ = makeLabel(this, 8, 8, QString(), 16, Qt::white, true);
  bar_ = new TrackBar(this);
  bar_->setGeometry(8, 40, 393, 33);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  keys_ = makeLabel(this, 8, 86, QString(), 16, Qt::white);
  setTexts();
  hide();
}

void ProgressPanel::showWork(Work work) {
  work_ = work;
  setTexts();
}

void ProgressPanel::centre() {
  const QWidget* window = parentWidget();
  if (!window) return;
  const QSize device = deviceSize(*window);
  const qreal ratio = window->devicePixelRatioF();
  const auto toDevice = [ratio](int logical) { return static_cast<int>(std::lround(logical * ratio)); };
  const auto toLogical = [ratio](int pixels) { return static_cast<int>(std::lround(pixels / ratio)); };
  // Both sizes are halved in device pixels and only the resulting offset is turned back into
  // logical pixels for move(), so the panel sits centred on the frames as they are drawn.
  move(toLogical(device.width() / 2 - toDevice(width()) / 2), toLogical(device.height() / 2 - toDevice(height()) / 2));
}

void ProgressPanel::showCentred() {
  centre();
  show();
  raise();
  // repaint() paints at once instead of queueing an update, since the event loop may not run while
  // the work goes on.
  repaint();
}

void ProgressPanel::setTexts() {
  caption_->setCaption(work_ == Work::Computing ? tr("Skapar mängder...") : tr("Sparar animation..."));
  keys_->setCaption(tr("[Pause]: Pause / [Home]: Starta om / Esc avbryter"));
}

void ProgressPanel::changeEvent(QEvent* event) {
  // setTexts runs again on a language change so both labels pick up the new translation.
  if (event->type() == QEvent::LanguageChange) setTexts();
  QWidget::changeEvent(event);
}

// The bar keeps its margins to the panel's sides.
void ProgressPanel::resizeEvent(QResizeEvent*) { bar_->resize(width() - 16, bar_->height()); }

}  // namespace ondrova
