/*
 * Gives TPanel a widget that fills itself with the panel's colour. It accepts key presses and
 * mouse presses and releases, so none of them reaches the form. A left double-click with no child
 * under its point raises OnDblClick through Application->Dispatch.
 */
#include "platform/Panel.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/Application.h"
#include "platform/qt/Bridge.h"
#include "platform/qt/QtConvert.h"

namespace ondrova::platform {

// The panel's window: the one way its double-click reaches it.
class TPanel::Widget : public QWidget, public ControlLink {
 public:
  explicit Widget(TPanel* panel) : panel_(panel) { setAttribute(Qt::WA_OpaquePaintEvent); }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.fillRect(event->rect(), ToQColor(panel_->Color()));
  }
  void keyPressEvent(QKeyEvent* event) override { event->accept(); }  // never on to the form
  void mousePressEvent(QMouseEvent* event) override { event->accept(); }
  void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    // childAt finds any descendant at the point, so a double-click on a nested control is not on
    // the background.
    const bool onBackground = childAt(event->position().toPoint()) == nullptr;
    if (event->button() != Qt::LeftButton || !onBackground) return;
    // Copied so that the lambda holds the panel itself rather than this widget.
    TPanel* panel = panel_;
    Application->Dispatch(panel, [panel] { if (panel->OnDblClick) panel->OnDblClick(panel); });
  }

 private:
  TPanel* panel_;
};

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, new Widget(this)) {}

}  // namespace ondrova::platform
