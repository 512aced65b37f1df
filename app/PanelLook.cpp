// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PanelLook.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include "render/Fonts.h"

namespace ondrova {

namespace {

// The properties a widget keeps its colours' names in.
constexpr const char* kInkProperty = "ondrovaInk";
constexpr const char* kBarProperty = "ondrovaBar";

// Sets the palette's Active, Inactive and Disabled groups alike, so a control keeps its look when
// the window loses focus or the control is disabled. A bar takes the theme's bar fill as its
// Window colour, and every other widget takes the panel background. The text colour is shown
// through themedInk but stored under its dark-theme name, so that applyTheme can map it again.
void setColors(QWidget& widget, const QColor& text, bool bar) {
  const render::ThemeColours& theme = render::colours();
  const QColor background = QColor::fromRgb(theme.panelBackground);
  const QColor ink = themedInk(text);
  QPalette palette = widget.palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Window, bar ? QColor::fromRgb(theme.barFill) : background);
    palette.setColor(group, QPalette::Base, background);
    palette.setColor(group, QPalette::Button, background);
    palette.setColor(group, QPalette::WindowText, ink);
    palette.setColor(group, QPalette::Text, ink);
    palette.setColor(group, QPalette::ButtonText, ink);
  }
  widget.setPalette(palette);
  // The dark value is stored, not the themed ink. If the themed ink were stored, a second theme
  // change would look up a colour that no longer matches any dark entry.
  widget.setProperty(kInkProperty, text);
  widget.setProperty(kBarProperty, bar);
}

}  // namespace

QColor themedInk(const QColor& dark) {
  using render::ThemeColours;
  const ThemeColours& theme = render::colours();
  // Walks four pointers to members and compares the colour with each field of kDarkColours. The
  // first equal field picks the same field of the theme in use, so kReviewGray becomes
  // theme.reviewText.
  for (QRgb ThemeColours::* ink :
       {&ThemeColours::panelText, &ThemeColours::reviewText, &ThemeColours::staleReview, &ThemeColours::markRed})
    if (dark.rgb() == render::kDarkColours.*ink) return QColor::fromRgb(theme.*ink);
  return dark;
}

void setPanelColors(QWidget& widget, const QColor& text) { setColors(widget, text, false); }

void setBarColors(QWidget& widget) { setColors(widget, Qt::white, true); }

void applyTheme(QWidget& root) {
  // findChildren searches all descendants, and prepending adds root itself. Widgets without the
  // ink property are only repainted, which suits widgets that look up their colours while
  // painting.
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (QWidget* widget : widgets) {
    const QVariant ink = widget->property(kInkProperty);
    if (ink.isValid()) setColors(*widget, ink.value<QColor>(), widget->property(kBarProperty).toBool());
    widget->update();
  }
}

PanelLabel::PanelLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAutoFillBackground(true);
}

void PanelLabel::setCaption(const QString& text) {
  setText(text);
  // The width is the text's advance and the height is the cell's, so labels of the same size have
  // the same height.
  resize(QFontMetrics(font()).horizontalAdvance(text), render::cellMetricsOf(font()).height());
}

void PanelLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  // Draws at the cell's ascent rather than through QLabel's layout, so the baseline matches an
  // edit placed at the same top.
  painter.drawText(0, render::cellMetricsOf(font()).ascent, text());
}

PanelLabel* makeLabel(QWidget* parent, int left, int top, const QString& text, int pixelSize,
                      const QColor& color, bool bold) {
  auto* label = new PanelLabel(text, parent);
  label->setFont(render::panelFont(pixelSize, bold));
  setPanelColors(*label, color);
  label->move(left, top);
  // Called after setFont, so the size is measured with the label's own font.
  label->setCaption(text);
  return label;
}

QLineEdit* makeEdit(QWidget* parent, const QRect& bounds, const QString& text, int pixelSize,
                    const QColor& color) {
  auto* edit = new QLineEdit(text, parent);
  edit->setFrame(false);
  edit->setFont(render::panelFont(pixelSize));
  setPanelColors(*edit, color);
  edit->setGeometry(bounds);
  // At the top, not centred: QLineEdit keeps a one-pixel margin above Qt's ascent,
  // the top margin makes up the rest to the cell's ascent.
  edit->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Example: with a cell ascent of 16 and a Qt ascent of 13, the margin is 16 - 13 - 1 = 2.
  const int top = render::cellMetricsOf(edit->font()).ascent - edit->fontMetrics().ascent() - 1;
  edit->setTextMargins(0, top, 0, 0);
  return edit;
}

}  // namespace ondrova
