/*
 * Answers size questions about the primary screen from Qt: its full geometry, and its available
 * geometry as a TRect with exclusive right and bottom. Without a primary screen, the sizes are 0
 * and the work area is an empty rectangle.
 */
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace ondrova::platform {

TScreen* const Screen = new TScreen;  // lives as long as the process

int32_t TScreen::Width() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().width() : 0;
}

int32_t TScreen::Height() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 0;
}

}  // namespace ondrova::platform

namespace ondrova::platform {

TRect TScreen::WorkAreaRect() const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  return {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()};
}

}  // namespace ondrova::platform
