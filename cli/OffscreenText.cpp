// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OffscreenText.h"

#include <QGuiApplication>
#include <cstdio>

#include "render/Fonts.h"

namespace ondrova {

namespace {

// The command prints its own messages only; Qt's notes about the environment it starts
// in (no runtime directory, say) are not the user's business. Its errors still go out.
void keepQtQuiet(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

OffscreenText::OffscreenText(bool needed) {
  if (!needed || QCoreApplication::instance()) return;
  previousHandler_ = qInstallMessageHandler(keepQtQuiet);
  quieted_ = true;
  // Qt keeps argc and argv for the application's life: static storage. -platform
  // offscreen outranks QT_QPA_PLATFORM, so that no display is looked for.
  static char program[] = "ondrova";
  static char platformOption[] = "-platform";
  static char platform[] = "offscreen";
  static char* argv[] = {program, platformOption, platform, nullptr};
  static int argc = 3;
  application_ = std::make_unique<QGuiApplication>(argc, argv);
  render::registerFonts();
}

OffscreenText::~OffscreenText() {
  application_.reset();
  if (quieted_) qInstallMessageHandler(previousHandler_);
}

}  // namespace ondrova
