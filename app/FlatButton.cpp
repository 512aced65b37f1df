// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FlatButton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>

#include "render/Fonts.h"
#include "render/Theme.h"

namespace ondrova {

namespace {

// Inverts every other pixel of the outline of area, each pixel once, the pixels whose
// coordinates add up to an even number: the dotted focus outline. In logical pixels, so
// at any scale a dot is one logical pixel.
void invertDottedOutline(QPainter& painter, const QRect& area) {
  if (area.isEmpty()) return;
  const int left = area.left(), right = area.right(), top = area.top(), bottom = area.bottom();
  painter.save();
  painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  auto invert = [&painter](int x, int y) {
    if ((x + y) % 2 == 0) painter.fillRect(QRect(x, y, 1, 1), Qt::white);
  };
  for (int x = left; x <= right; ++x) {
    invert(x, top);
    if (bottom != top) invert(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    invert(left, y);
    if (right != left) invert(right, y);
  }
  painter.restore();
}

// What assistive technology sees: a push button named by its caption whose press action
// clicks it, checkable or not. Qt's own interface for a QAbstractButton would make a
// checkable one a check box.
class FlatButtonAccessible : public QAccessibleWidget {
 public:
  explicit FlatButtonAccessible(FlatButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) return button()->text();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.checkable = button()->isCheckable();
    state.checked = button()->isChecked();
    return state;
  }
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) {
      names << pressAction();
      if (button()->isCheckable()) names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == pressAction() || (name == toggleAction() && button()->isCheckable())) {
      button()->click();
    } else {
      QAccessibleWidget::doAction(name);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("Space")};
    return QAccessibleWidget::keyBindingsForAction(name);
  }

 private:
  FlatButton* button() const { return static_cast<FlatButton*>(widget()); }
};

QAccessibleInterface* accessibleFor(const QString& className, QObject* object) {
  if (className != QLatin1String(FlatButton::staticMetaObject.className())) return nullptr;
  auto* button = qobject_cast<FlatButton*>(object);
  return button ? new FlatButtonAccessible(button) : nullptr;
}

}  // namespace

FlatButton::FlatButton(QWidget* parent) : FlatButton(QString(), parent) {}

FlatButton::FlatButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
  static const bool accessibleFactoryInstalled = (QAccessible::installFactory(accessibleFor), true);
  (void)accessibleFactoryInstalled;
  setText(text);
  // Flat: the plain look is the surface it stands on (the panel's Window colour), not
  // the Button colour QAbstractButton asks for.
  setBackgroundRole(QPalette::Window);
  // Focus by Tab, the arrow keys and setFocus only, never by a click.
  setFocusPolicy(Qt::TabFocus);
  // Every pixel is painted.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor FlatButton::fill() const {
  if (isChecked()) return QColor::fromRgb(render::colours().checkedFill);
  if (hasFocus()) return QColor::fromRgb(render::colours().focusedFill);
  return palette().color(backgroundRole());
}

QColor FlatButton::inkOn(const QColor& fill) {
  const int mean = (fill.red() + fill.green() + fill.blue()) / 3;
  return mean > 127 ? QColor(Qt::black) : QColor(Qt::white);
}

void FlatButton::paintEvent(QPaintEvent*) {
  const QColor background = fill();
  const QColor ink = inkOn(background);
  QPainter painter(this);

  // Filled rectangles, not a stroked outline: at any scale the outline is whole device
  // pixels of one colour.
  painter.fillRect(rect(), ink);
  const QRect inside = rect().adjusted(1, 1, -1, -1);
  if (inside.isValid()) painter.fillRect(inside, background);

  const QString caption = text();
  if (!caption.isEmpty()) {
    const QFont& captionFont = font();
    const render::CellMetrics cell = render::cellMetricsOf(captionFont);
    const int advance = QFontMetrics(captionFont).horizontalAdvance(caption);
    const int x = width() / 2 - advance / 2;
    const int y = height() / 2 - cell.height() / 2;
    // Text stands on a solid background, its own cell, as everywhere on the panel; a
    // caption wider than the button covers the outline.
    painter.fillRect(QRect(x, y, advance, cell.height()), background);
    painter.setFont(captionFont);
    painter.setPen(ink);
    painter.drawText(x, y + cell.ascent, caption);
  }

  if (hasFocus()) invertDottedOutline(painter, QRect(QPoint(4, 4), QPoint(width() - 6, height() - 6)));
}

void FlatButton::focusInEvent(QFocusEvent* event) {
  // QAbstractButton would take the Tab stop from the other buttons of its group, as for
  // radio buttons, and the arrows would no longer reach them either: every flat button
  // keeps the focus policy it was given.
  QWidget::focusInEvent(event);
}

void FlatButton::mousePressEvent(QMouseEvent* event) {
  // QAbstractButton's own handling would set the pressed state and repaint for it;
  // the look does not show it.
  if (event->button() == Qt::LeftButton) leftPressed_ = true;
  event->accept();
}

void FlatButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && leftPressed_) {
    leftPressed_ = false;
    if (hitButton(event->position().toPoint())) click();
  }
  event->accept();
}

void FlatButton::mouseMoveEvent(QMouseEvent* event) { event->accept(); }

void FlatButton::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click: the first press already made its click.
  event->accept();
}

void FlatButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // On the press, so a held key clicks with every repeat.
      click();
      event->accept();
      return;
    case Qt::Key_Left:
    case Qt::Key_Up:
      focusSibling(false);
      event->accept();
      return;
    case Qt::Key_Right:
    case Qt::Key_Down:
      focusSibling(true);
      event->accept();
      return;
    default:
      QAbstractButton::keyPressEvent(event);
  }
}

void FlatButton::keyReleaseEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The press has clicked already.
      event->accept();
      return;
    default:
      QAbstractButton::keyReleaseEvent(event);
  }
}

void FlatButton::focusSibling(bool forward) {
  // Unlike Tab, this also stops at controls that are no tab stops but take the focus
  // otherwise, such as the read-only review fields.
  QWidget* const parent = parentWidget();
  auto step = [forward](QWidget* widget) {
    return forward ? widget->nextInFocusChain() : widget->previousInFocusChain();
  };
  for (QWidget* candidate = step(this); candidate && candidate != this; candidate = step(candidate)) {
    if (candidate->parentWidget() == parent && candidate->focusPolicy() != Qt::NoFocus &&
        candidate->isVisible() && candidate->isEnabled()) {
      // Not a tab reason: an edit reached by an arrow keeps its cursor and selection.
      candidate->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

}  // namespace ondrova
