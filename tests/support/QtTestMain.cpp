// SPDX-License-Identifier: GPL-3.0-or-later
// GoogleTest main for tests that need Qt's widgets: Qt's offscreen platform unless
// QT_QPA_PLATFORM says otherwise, one QApplication for the whole run, and the panel's
// fonts registered as the program registers them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>

#include "render/Fonts.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  testing::InitGoogleTest(&argc, argv);
  QApplication application(argc, argv);
  ondrova::render::registerFonts();
  return RUN_ALL_TESTS();
}
