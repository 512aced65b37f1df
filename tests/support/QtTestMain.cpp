// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for tests that need Qt's widgets: Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise, one QApplication for the whole run, the panel's
// fonts registered as the program registers them, and the user's settings in a folder
// of the run's own: the window remembers what is chosen, and no test may find what
// another left, nor change the user's.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>

#include "render/Fonts.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  const QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QApplication application(argc, argv);
  ondrova::render::registerFonts();
  return RUN_ALL_TESTS();
}
