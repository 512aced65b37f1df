// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A shown, active main window for a test, with its error reports recorded, and the
// user's input as real Qt events.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimerEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DispersionGraph.h"
#include "app/FlatButton.h"
#include "app/MainWindow.h"
#include "app/PanelLook.h"
#include "app/ParameterPanel.h"
#include "app/Player.h"
#include "app/ProgressPanel.h"
#include "app/RunView.h"
#include "i18n/UserLocale.h"

namespace ondrova::test {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>();
    window->setErrorHandler([this](const std::string& m) { errors.push_back(m); });
    window->setNoticeHandler([this](const std::string& m) { notices.push_back(m); });
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override {
    window.reset();
    QCoreApplication::processEvents();
  }

  SimulationState& State() { return window->state(); }
  // The run the player shows (an empty one before the first start), and its frames.
  const ComputedRun& Run() const {
    static const ComputedRun none;
    return P().run() ? *P().run() : none;
  }
  const FrameSet& Frames() const { return Run().frames; }
  // Holds or resumes the run, as Pause does.
  void SetPaused(bool paused) {
    if (P().paused() != paused) P().togglePause();
  }
  void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(10, 10)); }
  void DoubleClick(QWidget* widget, QPoint at) { QTest::mouseDClick(widget, Qt::LeftButton, {}, at); }
  // A key press and release where the keyboard focus is, as typed.
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window.get(), key, modifiers);
  }
  // A playback tick as the timer delivers it, through the application's event filters:
  // driven by the test, not waited for.
  void DriveTick() {
    QTimerEvent tick(Ticks().timerId());
    QCoreApplication::sendEvent(&Ticks(), &tick);
  }
  void Type(QWidget* widget, const QString& text) { QTest::keyClicks(widget, text); }
  // Serves events until the condition holds, for some seconds at most.
  static bool Until(const std::function<bool()>& condition, int ms = 10000) {
    return QTest::qWaitFor(condition, ms);
  }
  // What the window shows now, in device pixels.
  QImage Shot() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // The controls as a screen reader finds them: by their accessible names.
  template <class Control>
  Control* Named(const QString& name) const {
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      auto* control = dynamic_cast<Control*>(widget);
      QAccessibleInterface* accessible = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
      if (accessible && accessible->text(QAccessible::Name) == name) return control;
    }
    ADD_FAILURE() << "no control named " << name.toStdString();
    return nullptr;
  }
  QLineEdit* Edit(const char* name) const { return Named<QLineEdit>(QString::fromUtf8(name)); }
  FlatButton* Button(const char* name) const { return Named<FlatButton>(QString::fromUtf8(name)); }
  // A label by its text; of two with the same text, the first built: the left column's.
  PanelLabel* Label(const char* text) const { return Named<PanelLabel>(QString::fromUtf8(text)); }
  // The review field the parameter update writes in place i: each quantity's Min, then Max.
  QLineEdit* ReviewField(size_t i) const {
    static const char* const rows[] = {"Periodtid:", "Frekvens:", "Vinkelfrekvens:",
                                       "Våglängd:", "Inverterad våglängd:", "Vågtal:"};
    return Edit((std::string("Parametergranskning, ") + rows[i / 2] + (i % 2 ? " Max" : " Min")).c_str());
  }
  std::vector<QLineEdit*> ReviewFields() const {
    std::vector<QLineEdit*> fields;
    for (size_t i = 0; i < 12; ++i) fields.push_back(ReviewField(i));
    return fields;
  }
  DispersionGraph* GraphWidget() const { return Named<DispersionGraph>(QStringLiteral("Dispersionsgraf")); }
  // The window's parts, by their types (dynamic_cast: not every part has a meta-object).
  template <class Part>
  Part* Find() const {
    for (QWidget* widget : window->findChildren<QWidget*>())
      if (auto* part = dynamic_cast<Part*>(widget)) return part;
    ADD_FAILURE() << "no such part";
    return nullptr;
  }
  ParameterPanel* Panel() const { return Find<ParameterPanel>(); }
  Player& P() const { return *Find<Player>(); }
  QTimer& Ticks() const { return P().ticks(); }
  ProgressPanel* Progress() const { return Find<ProgressPanel>(); }
  RunView* View() const { return Find<RunView>(); }

  std::unique_ptr<MainWindow> window;
  std::vector<std::string> errors;
  std::vector<std::string> notices;
};

// The texts in the review with the user's separator in place of the comma.
inline std::vector<std::string> Localised(std::vector<std::string> texts) {
  const std::string sep = decimalSeparator();
  for (std::string& t : texts)
    for (size_t p = t.find(','); p != std::string::npos; p = t.find(',', p + sep.size())) t.replace(p, 1, sep);
  return texts;
}

}  // namespace ondrova::test
