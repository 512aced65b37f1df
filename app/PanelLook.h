// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The look of the panels: black backgrounds, Tahoma in pixel sizes, and text cells
// measured as the desktop measures them (render/Fonts.h), so that a label and an edit
// with the same top put their text on the same baseline. Positions are for 96 pixels
// per inch; Qt scales them to the screen.

#include <QColor>
#include <QLabel>
#include <QLineEdit>

#include "render/Theme.h"

namespace ondrova {

// The review's and the credit line's text: the desktop's gray, not Qt::gray.
inline constexpr QColor kReviewGray{qRed(render::kDarkColours.reviewText), qGreen(render::kDarkColours.reviewText),
                                    qBlue(render::kDarkColours.reviewText)};

// The theme's panel background and the given text colour for the widget and what it
// contains. text is named by its dark theme's value (Qt::white, kReviewGray, the stale
// review's, the marks' red: render/Theme.h) and shown in the theme in use's own; the
// widget keeps the name, so that applyTheme colours it again.
void setPanelColors(QWidget& widget, const QColor& text);
// The control bar's: its fill behind white text.
void setBarColors(QWidget& widget);
// The theme in use's colour for a panel ink named by its dark value; others as they are.
QColor themedInk(const QColor& dark);
// Every widget from root down coloured again in the theme in use, and repainted.
void applyTheme(QWidget& root);

// A label whose text stands at the cell's ascent below its top, sized to its text.
class PanelLabel : public QLabel {
 public:
  PanelLabel(const QString& text, QWidget* parent);
  // A new text, with the label sized to it.
  void setCaption(const QString& text);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

PanelLabel* makeLabel(QWidget* parent, int left, int top, const QString& text, int pixelSize,
                      const QColor& color, bool bold = false);

// A frameless single-line edit whose text sits at the top, on a label's baseline.
QLineEdit* makeEdit(QWidget* parent, const QRect& bounds, const QString& text, int pixelSize,
                    const QColor& color);

}  // namespace ondrova
