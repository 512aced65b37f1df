// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parameter panel's flat button: a filled rectangle with a one-pixel outline and a
// centred caption, in one of three looks (checked, focused, plain), painted at the
// device's resolution.
//
// It clicks on a left click (press, then release inside), never on the right button,
// and at once on each press of Space or Return while it has the focus; the arrow keys
// move the focus to the previous or next sibling in the window's focus chain. A mouse
// press never takes the focus (focus policy Qt::TabFocus).
//
// A checkable button is the panel's latched choice: checked is the highlighted look.
// QAbstractButton's own pressed state (isDown) does not change the look.

#include <QAbstractButton>
#include <QColor>
#include <QString>

class QFocusEvent;
class QKeyEvent;
class QMouseEvent;
class QPaintEvent;

namespace ondrova {

class FlatButton : public QAbstractButton {
  Q_OBJECT

 public:
  // The fills of the checked look and of the focused look in the dark theme
  // (render/Theme.h); a button paints in the theme in use.
  static constexpr QColor kCheckedFill{0xFF, 0xD3, 0x89};
  static constexpr QColor kFocusedFill{0x66, 0x66, 0x66};

  explicit FlatButton(QWidget* parent = nullptr);
  explicit FlatButton(const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // The fill of the current look.
  QColor fill() const;
  // Outline and caption on a fill: black on a light fill, white on a dark one (the
  // mean of red, green and blue, rounded down, above 127 is light).
  static QColor inkOn(const QColor& fill);
  // Gives the focus to the next (or previous) sibling in the focus chain that can take
  // it, wrapping around.
  void focusSibling(bool forward);

  bool leftPressed_ = false;  // a left press waiting for its release
};

}  // namespace ondrova
