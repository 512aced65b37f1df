// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shown, active main window for a test, with its error reports recorded, and the
// user's input as real Qt events.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MainWindow.h"
#include "app/UserLocale.h"

namespace ondrova::test {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>();
    window->setErrorHandler([this](const std::string& m) { errors.push_back(m); });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    window.reset();
    QCoreApplication::processEvents();
  }

  SimulationState& State() { return window->state(); }
  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10)); }
  void DoubleClick(QWidget* widget, QPoint at) { QTest::mouseDClick(widget, Qt::LeftButton, {}, at); }
  // A key press and release where the keyboard focus is, as typed.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window.get(), key, modifiers);
  }
  void Type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }
  // Serves events until the condition holds, for some seconds at most.
  static bool Until(const std::function<bool()>& condition, int ms = 10000) {
    return QTest::qWaitFor(condition, ms);
  }
  // What the window shows now, in device pixels.
  QImage Shot() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  std::unique_ptr<MainWindow> window;
  std::vector<std::string> errors;
};

// The texts in the review with the user's separator in place of the comma.
inline std::vector<std::string> Localised(std::vector<std::string> texts) {
  const std::string sep = DecimalSeparator();
  for (std::string& t : texts)
    for (size_t p = t.find(','); p != std::string::npos; p = t.find(',', p + sep.size())) t.replace(p, 1, sep);
  return texts;
}

}  // namespace ondrova::test
