// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OffscreenText.h"

#include <QGuiApplication>

#include "render/Fonts.h"

namespace ondrova {

OffscreenText::OffscreenText(bool needed) {
  if (!needed || QCoreApplication::instance()) return;
  // Qt keeps argc and argv for the application's life: static storage. -platform
  // offscreen outranks QT_QPA_PLATFORM, so that no display is looked for.
  static char program[] = "ondrova";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {program, platformOption, platform, nullptr};
  static int argc = 3;
  application_ = std::make_unique<QGuiApplication>(argc, argv);
  render::RegisterFonts();
}

OffscreenText::~OffscreenText() = default;

}  // namespace ondrova
