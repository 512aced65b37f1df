/*
 * Draws a label's single line of text and sizes the label to it. The widget fills the asked area
 * with the label's colour, then draws the caption in the label's font and font colour with its
 * baseline one ascent below the top. AdjustSize runs on construction, on a new caption, on an
 * AutoSize assignment and on a font change.
 */
#include "platform/Label.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/qt/Bridge.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

namespace {

class LabelWidget : public QWidget, public ControlLink {
 public:
  explicit LabelWidget(TLabel* label) : label_(label) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(label_->Color()));
    const QFont font = ToQFont(*label_->Font());
    painter.setFont(font);
    painter.setPen(ToQColor(label_->Font()->Color()));
    painter.drawText(0, CellMetricsOf(font).ascent, ToQString(label_->Caption()));
  }

 private:
  TLabel* label_;
};

}  // namespace

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner, new LabelWidget(this)) { AdjustSize(); }

void TLabel::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  AdjustSize();
  Invalidate();
}

void TLabel::SetAutoSize(bool value) {
  autoSize_ = value;
  AdjustSize();
}

void TLabel::AdjustSize() {
  // Turning AutoSize off keeps the last size; an empty caption gives width 0 but a full line
  // height.
  if (!autoSize_) return;
  const QFont font = ToQFont(*Font());
  SetBounds(Left(), Top(), QFontMetrics(font).horizontalAdvance(ToQString(caption_)), CellMetricsOf(font).Height());
}

}  // namespace ondrova::platform
